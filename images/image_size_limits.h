#pragma once
// The image size limits: the token a Reference carries, the fitting of a picture between
// the limits, and the storing of new limits into a Reference.
//
// A limit below kLimitIsSet (60) is "not set". The token, "[ImageSizeLimits:W=502;H=289;
// w=273;h=174]", stands in one of the first three bar-separated parts of a Reference:
// "W"/"H" the maximum width and height, "w"/"h" the minimum ones.

#include <QSize>
#include <QString>

#include <optional>

namespace quill {

inline constexpr int kLimitIsSet = 60;
// No fitted side grows beyond this, whatever the limits a document holds.
inline constexpr int kLargestFittedSide = 1 << 16;

struct TImageSizeLimits {
    int MaxWidth = 0;
    int MaxHeight = 0;
    int MinWidth = 0;
    int MinHeight = 0;
    bool operator==(const TImageSizeLimits&) const = default;
};

inline bool IsLimitSet(int yValue) { return yValue >= kLimitIsSet; }

// A picture of yWidth x yHeight fitted to one pair of limits: in maximum mode it shrinks to
// the tighter limit, in minimum mode it grows to the looser one, keeping its proportions.
QSize mFitToSizeLimits(int yWidth, int yHeight, int yLimitWidth, int yLimitHeight, bool yMaximumMode);
// The size a picture is shown at: fitted to the minimum limits, then to the maximum ones;
// its own size when the limits contradict each other. A valid yRoom (the client area the
// screen leaves) bounds the result, the picture's proportions kept.
QSize FittedImageSize(QSize yPicture, const TImageSizeLimits& yLimits, QSize yRoom = {});

// The limits a Reference part holds; none when the part is no limits token.
std::optional<TImageSizeLimits> ParseImageSizeLimits(const QString& yPart);
// The token for the limits; empty when every value is 0 or less.
QString ImageSizeLimitsToken(const TImageSizeLimits& yLimits);
// The limits of the first of a Reference's first three parts that holds a token.
std::optional<TImageSizeLimits> ImageSizeLimitsOfReference(const QString& yReference);
// "Edit Image Size Bounds - MAXIMUM Width = ...;": the limits command's caption.
QString ImageSizeLimitsCaption(const TImageSizeLimits& yLimits);

// A part as it must be written so that the bar cut gives it back: bars outside quotes doubled.
QString EscapedReferencePart(const QString& yPart);

// New maximum (yIsMaxSize) or minimum limits stored into a Reference.
struct TStoredImageSizeLimits {
    enum TOutcome { soChanged, soUnchanged, soNoFreePart } Outcome = soUnchanged;
    QString Reference; // the new Reference when changed
};
TStoredImageSizeLimits StoreImageSizeLimits(const QString& yReference, bool yIsMaxSize, int yWidth, int yHeight);

} // namespace quill
