/*
 * Computes the size at which a picture is shown under width and height limits, and reads and
 * writes those limits as a token inside a bar-separated Reference text. Fitting runs in two
 * stages: the limits set a size in the picture's own ratio, then the room may shrink it further.
 * On the text side, a Reference is cut into its first three parts and the rest; the first part
 * that parses as a token supplies the limits. Storing goes the same way, changes one part, joins
 * the text again and cuts the result once more to prove that the token can be found.
 */
#include "images/image_size_limits.h"

#include "framework/objects/manager.h"
#include "images/image_texts.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quill {

namespace {

namespace t = texts::image;


int Rounded(double yValue) { return int(std::nearbyint(yValue)); } // half to even

// A width and height rounded, shrunk in their ratio first when a side passes
// kLargestFittedSide (a limit may be any number, negative too), never below 1.
QSize BoundedSize(double yWidth, double yHeight) {
    // A negative side becomes 0 here and 1 at the end. The shrinking has to come before Rounded,
    // whose cast to int is undefined for a double outside the range of int.
    yWidth = std::max(yWidth, 0.0);
    yHeight = std::max(yHeight, 0.0);
    const double largest = std::max(yWidth, yHeight);
    if (largest > kLargestFittedSide) {
        yWidth *= kLargestFittedSide / largest;
        yHeight *= kLargestFittedSide / largest;
    }
    return QSize(Rounded(yWidth), Rounded(yHeight)).expandedTo({1, 1});
}

// Text that is no number, or one too large for int such as 2147483648, counts as 0.
int NumberOrZero(QStringView yText) {
    bool ok = false;
    const int value = yText.toInt(&ok);
    return ok ? value : 0;
}

QString LimitText(int yValue) { return IsLimitSet(yValue) ? QString::number(yValue) : Text(t::kNotSet); }

// The first three parts of a Reference and what follows them, as the bar cut gives them.
struct TReferenceParts {
    std::array<QString, 3> Parts;
    QString Rest;
};

// Each mSnipTokenB call takes one part off the front of Rest, so Parts keeps the order of the text
// and Rest ends up as the uncut remainder.
TReferenceParts CutReference(const QString& yReference) {
    TReferenceParts cut;
    cut.Rest = Trim(yReference);
    for (QString& part : cut.Parts) part = TVRNManager::mSnipTokenB(cut.Rest);
    return cut;
}

} // namespace

// Builds one candidate from each limit in the picture's ratio. A maximum takes the smaller
// candidate, a minimum the larger, so that both limits hold. For 400x200 with limits 100 and 100
// the candidates are 100x50 and 200x100: maximum mode gives 100x50, while in minimum mode a 40x20
// picture grows to 200x100.
QSize mFitToSizeLimits(int yWidth, int yHeight, int yLimitWidth, int yLimitHeight, bool yMaximumMode) {
    const bool widthSet = IsLimitSet(yLimitWidth), heightSet = IsLimitSet(yLimitHeight);
    if (!IsLimitSet(yWidth) || !IsLimitSet(yHeight) || (!widthSet && !heightSet)) return {yWidth, yHeight};
    const double ratio = double(yHeight) / yWidth;
    const QSize widthBound = BoundedSize(yLimitWidth, yLimitWidth * ratio);
    const QSize heightBound = BoundedSize(yLimitHeight / ratio, yLimitHeight);
    QSize fitted;
    if (!widthSet)
        fitted = heightBound;
    else if (!heightSet)
        fitted = widthBound;
    else
        fitted = ((yLimitWidth <= yLimitHeight / ratio) == yMaximumMode) ? widthBound : heightBound;
    // The candidate only replaces a size that breaks a limit; a picture already within them keeps
    // its exact sides.
    const bool replace = yMaximumMode ? (yWidth > fitted.width() || yHeight > fitted.height())
                                      : (yWidth < fitted.width() || yHeight < fitted.height());
    return replace ? fitted : QSize(yWidth, yHeight);
}

namespace {

// Contradictory limits leave the picture as it is. Otherwise the maximum is applied to the result
// of the minimum and so wins: 50x10 with minimum width 100 grows to 100x20, and maximum height 15
// then brings it to 75x15.
QSize WithinLimits(QSize yPicture, const TImageSizeLimits& l) {
    const bool widthsClash = IsLimitSet(l.MinWidth) && IsLimitSet(l.MaxWidth) && l.MinWidth > l.MaxWidth;
    const bool heightsClash = IsLimitSet(l.MinHeight) && IsLimitSet(l.MaxHeight) && l.MinHeight > l.MaxHeight;
    if (widthsClash || heightsClash) return yPicture;
    const QSize low = mFitToSizeLimits(yPicture.width(), yPicture.height(), l.MinWidth, l.MinHeight, false);
    const QSize high = mFitToSizeLimits(low.width(), low.height(), l.MaxWidth, l.MaxHeight, true);
    QSize size = yPicture;
    if (size.width() < low.width() || size.height() < low.height()) size = low;
    if (size.width() > high.width() || size.height() > high.height()) size = high;
    return size;
}

} // namespace

QSize FittedImageSize(QSize yPicture, const TImageSizeLimits& yLimits, QSize yRoom) {
    const QSize size = WithinLimits(yPicture, yLimits);
    if (!yRoom.isValid() || size.isEmpty() || (size.width() <= yRoom.width() && size.height() <= yRoom.height()))
        return size;
    // The integer scaling can take a thin side to 0: 1000x1 in a room of 100x100 becomes 100x0,
    // raised here to 100x1.
    return size.scaled(yRoom, Qt::KeepAspectRatio).expandedTo({1, 1});
}

// No value means the part is not a token at all; a token without its closing bracket still counts
// as one, with default limits. The prefix ignores case but the item letters do not: "W=300;h=20"
// sets MaxWidth 300 and MinHeight 20. A repeated letter overwrites the earlier value.
std::optional<TImageSizeLimits> ParseImageSizeLimits(const QString& yPart) {
    QString compact = yPart;
    compact.remove(u' ');
    compact = Trim(compact);
    if (!compact.startsWith(Text(t::kTokenPrefix), Qt::CaseInsensitive) &&
        !compact.startsWith(Text(t::kTokenPrefixShort), Qt::CaseInsensitive))
        return std::nullopt;
    TImageSizeLimits limits;
    const qsizetype colon = compact.indexOf(u':');
    const qsizetype close = compact.indexOf(u']', colon + 1);
    if (close < 0) return limits;
    for (QStringView item : QStringView(compact).mid(colon + 1, close - colon - 1).split(u';')) {
        if (item.size() < 2 || item[1] != u'=') continue;
        const int value = NumberOrZero(item.mid(2));
        switch (item[0].unicode()) {
        case 'W': limits.MaxWidth = value; break;
        case 'H': limits.MaxHeight = value; break;
        case 'w': limits.MinWidth = value; break;
        case 'h': limits.MinHeight = value; break;
        default: break;
        }
    }
    return limits;
}

// Limits of 0 or less are left out; with none left the result is an empty string, which
// StoreImageSizeLimits uses to empty the part.
QString ImageSizeLimitsToken(const TImageSizeLimits& l) {
    QStringList items;
    const std::pair<const char*, int> values[] = {{"W=", l.MaxWidth}, {"H=", l.MaxHeight}, {"w=", l.MinWidth}, {"h=", l.MinHeight}};
    for (const auto& [name, value] : values)
        if (value > 0) items << Text(name) + QString::number(value);
    return items.isEmpty() ? QString() : Format(Text(t::kTokenFormat), {items.join(u';')});
}

std::optional<TImageSizeLimits> ImageSizeLimitsOfReference(const QString& yReference) {
    for (const QString& part : CutReference(yReference).Parts)
        if (auto limits = ParseImageSizeLimits(part)) return limits;
    return std::nullopt;
}

QString ImageSizeLimitsCaption(const TImageSizeLimits& l) {
    return Text(t::kLimitsCaptionStart) + LimitText(l.MaxWidth) + u';' + Text(t::kLimitsCaptionHeight) +
           LimitText(l.MaxHeight) + u';' + Text(t::kLimitsCaptionMinWidth) + LimitText(l.MinWidth) + u';' +
           Text(t::kLimitsCaptionMinHeight) + LimitText(l.MinHeight) + u';';
}

// Doubles each bar outside quotes so that it is not taken for a divider: a|"b|c" becomes a||"b|c".
QString EscapedReferencePart(const QString& yPart) {
    QString out;
    out.reserve(yPart.size());
    bool quoted = false;
    for (QChar c : yPart) {
        out += c;
        if (c == u'"') quoted = !quoted;
        else if (c == u'|' && !quoted) out += c;
    }
    return out;
}

TStoredImageSizeLimits StoreImageSizeLimits(const QString& yReference, bool yIsMaxSize, int yWidth, int yHeight) {
    TReferenceParts cut = CutReference(yReference);
    int holder = -1;
    TImageSizeLimits old;
    for (int i = 0; i < 3 && holder < 0; ++i)
        if (auto limits = ParseImageSizeLimits(cut.Parts[size_t(i)])) {
            holder = i;
            old = *limits;
        }
    TImageSizeLimits l = old;
    (yIsMaxSize ? l.MaxWidth : l.MinWidth) = std::max(yWidth, 0);
    (yIsMaxSize ? l.MaxHeight : l.MinHeight) = std::max(yHeight, 0);
    // The pair just given wins and the other gives way: a new maximum width of 150 lowers a
    // minimum of 200 to 150, while a new minimum raises a smaller maximum. A maximum of 0 is no
    // limit and is left alone.
    if (yIsMaxSize) {
        if (l.MaxWidth > 0 && l.MinWidth > l.MaxWidth) l.MinWidth = l.MaxWidth;
        if (l.MaxHeight > 0 && l.MinHeight > l.MaxHeight) l.MinHeight = l.MaxHeight;
    } else {
        if (l.MaxWidth > 0 && l.MinWidth > l.MaxWidth) l.MaxWidth = l.MinWidth;
        if (l.MaxHeight > 0 && l.MinHeight > l.MaxHeight) l.MaxHeight = l.MinHeight;
    }
    TStoredImageSizeLimits stored;
    // This precedes the search for a free part, so a request that changes nothing is not refused
    // when all three parts are taken.
    if (l == old) return stored;
    // An existing token keeps its place; only without one is the first empty part used.
    for (int i = 0; i < 3 && holder < 0; ++i)
        if (cut.Parts[size_t(i)].isEmpty()) holder = i;
    if (holder < 0) {
        stored.Outcome = TStoredImageSizeLimits::soNoFreePart;
        return stored;
    }
    cut.Parts[size_t(holder)] = ImageSizeLimitsToken(l);
    std::array<QString, 3> p;
    for (size_t i = 0; i < 3; ++i) p[i] = EscapedReferencePart(cut.Parts[i]);
    // Rest was never cut, so it goes back without escaping. Without a Rest, empty parts at the end
    // are dropped together with their dividers.
    if (!cut.Rest.isEmpty())
        stored.Reference = Format(Text(t::kThreeParts), {p[0], p[1], p[2]}) + QStringLiteral(" | ") + cut.Rest;
    else if (!p[2].isEmpty())
        stored.Reference = Format(Text(t::kThreeParts), {p[0], p[1], p[2]});
    else if (!p[1].isEmpty())
        stored.Reference = Format(Text(t::kTwoParts), {p[0], p[1]});
    else
        stored.Reference = p[0];
    // A part with an open quote runs to the end of the text: a token after it would be lost.
    if (CutReference(stored.Reference).Parts[size_t(holder)] != cut.Parts[size_t(holder)]) {
        stored.Reference.clear();
        stored.Outcome = TStoredImageSizeLimits::soNoFreePart;
        return stored;
    }
    stored.Outcome = TStoredImageSizeLimits::soChanged;
    return stored;
}

} // namespace quill
