#pragma once
// The submenu of recently used document pairs, as the main window and the report window
// both show it: one item per pair, newest first, captioned with its primary file and
// enabled while that file exists; a divider; then "remove the missing files" (enabled when
// an item is missing) and "empty the list" (enabled when there is any item).

#include "platform/vcl/vcl_types.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace quill {

namespace vcl {
class TMenuItem;
}

struct TRecentFilesMenuItems {
    vcl::TNotifyEvent fOpen{};
    vcl::TNotifyEvent fRemoveMissing{};
    vcl::TNotifyEvent fClear{};
    QString fRemoveMissingCaption{};
    QString fRemoveMissingHint{};
    QString fClearCaption{};
    QString fClearHint{};
    // An item's hint, from its primary file and whether that file exists.
    std::function<QString(const QString& yPrimary, bool yExists)> fItemHint{};
};

// A menu caption that shows the text literally.
QString mLiteralCaption(const QString& yText);

// Empties vMenu and fills it from the primary files, newest first.
void mRebuildRecentFilesMenu(vcl::TMenuItem& vMenu, const QStringList& yPrimaryFiles,
                             const TRecentFilesMenuItems& yItems);

// The index of the file the clicked item stands for; -1 when Sender is no menu item or the
// menu is older than the list (the entry there is no longer the one shown).
int mClickedRecentFile(TObject* Sender, const QStringList& yPrimaryFiles);

} // namespace quill
