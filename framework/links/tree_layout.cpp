/*
 * Writes the tree layout as one line of blank-separated text, reads it back, and works out which
 * divider size to use. Both directions share one name table and one field order, so changing
 * either makes texts kept earlier read differently.
 */
#include "framework/links/tree_layout.h"

#include "framework/links/view_settings.h"

#include <QStringList>
#include <algorithm>
#include <climits>

namespace quill {

namespace {
constexpr const char* kOrientationNames[] = {"top",    "left",    "bottom",    "right",
                                             "alltop", "allleft", "allbottom", "allright"};
}

QString mOrientationName(TTreeViewToPageControlOrientation yOrientation) {
    // The mask keeps the index inside the eight names whatever number the enum holds.
    return QString::fromLatin1(kOrientationNames[yOrientation & 7]);
}

TTreeViewToPageControlOrientation mOrientationFromName(const QString& yName) {
    for (int i = 0; i < 8; ++i)
        if (yName == QLatin1String(kOrientationNames[i])) return TTreeViewToPageControlOrientation(i);
    return tpoTop;
}

int mDividerSize(int yExtent, int ySize, int yOffset, int yMargin) {
    // With extent 500 and margin 180, a stored 350 needs 530 and gives way to 250 plus yOffset; a
    // stored 300 is kept.
    if (ySize >= 0 && std::int64_t(yExtent) >= std::int64_t(ySize) + yMargin) return ySize;
    const std::int64_t centred = std::int64_t(yExtent / 2) + yOffset;
    return int(std::clamp<std::int64_t>(centred, INT_MIN, INT_MAX));
}

bool TTreeLayoutSettings::mIsDefault() const { return *this == TTreeLayoutSettings{}; }

QString TTreeLayoutSettings::mViewStateText() const {
    QStringList fields{mOrientationName(fOrientation)};
    for (int size : fSizes) fields << QString::number(size);
    return fields.join(QLatin1Char(' '));
}

TTreeLayoutSettings TTreeLayoutSettings::mFromViewStateText(const QString& yValue) {
    QString rest = yValue;
    TTreeLayoutSettings s;
    s.fOrientation = mOrientationFromName(mNextViewStateField(rest));
    for (int& size : s.fSizes) size = mViewStateInt(mNextViewStateField(rest), -1);
    return s;
}

} // namespace quill
