// The limits token, the fitting of a picture between the limits and the storing of new
// limits into a Reference.

#include "framework/objects/manager.h"
#include "images/image_size_limits.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

struct TFitCase {
    QSize Picture;
    TImageSizeLimits Limits;
    QSize Shown;
};

class Fitting : public ::testing::TestWithParam<TFitCase> {};

TEST_P(Fitting, ShowsThePictureAtItsFittedSize) {
    EXPECT_EQ(FittedImageSize(GetParam().Picture, GetParam().Limits), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Images, Fitting,
    ::testing::Values(TFitCase{{1000, 500}, {400, 0, 0, 0}, {400, 200}},      // maximum width alone
                      TFitCase{{1000, 500}, {400, 150, 0, 0}, {300, 150}},    // the tighter maximum binds
                      TFitCase{{100, 80}, {0, 0, 300, 0}, {300, 240}},        // minimum width alone
                      TFitCase{{100, 80}, {0, 0, 300, 100}, {300, 240}},      // the looser minimum binds
                      TFitCase{{50, 500}, {100, 100, 300, 300}, {50, 500}},   // below 60 keeps its size
                      TFitCase{{1000, 500}, {59, 59, 0, 0}, {1000, 500}},     // 59 is not set
                      TFitCase{{1000, 500}, {60, 0, 0, 0}, {60, 30}},         // 60 is
                      TFitCase{{1000, 500}, {400, 0, 500, 0}, {1000, 500}},   // minimum above maximum
                      TFitCase{{1000, 500}, {0, 100, 0, 200}, {1000, 500}},   // likewise for heights
                      TFitCase{{200, 100}, {400, 400, 300, 0}, {300, 150}},   // grown, within the maximum
                      TFitCase{{90, 90}, {0, 0, 0, 0}, {90, 90}},             // no limits
                      TFitCase{{3, 2}, {100, 0, 0, 0}, {3, 2}},               // tiny pictures stay
                      TFitCase{{201, 100}, {67, 0, 0, 0}, {67, 33}}));        // 33.33 rounds to 33

// Document limits of any size: the result stays a real size, and a room bounds it in the
// picture's ratio.
TEST(Fitting, HugeLimitsAreBoundedAndFitTheRoom) {
    constexpr int kHuge = 2000000000;
    const struct {
        QSize Picture;
        TImageSizeLimits Limits;
        QSize Room, Shown;
    } cases[] = {
        {{160, 120}, {0, 0, kHuge, 0}, {1280, 770}, {1026, 770}},
        {{160, 120}, {0, 0, 0, kHuge}, {1280, 770}, {1026, 770}},
        {{160, 120}, {kHuge, kHuge, kHuge, kHuge}, {1024, 700}, {933, 700}},
        {{160, 120}, {0, 0, kHuge, 0}, {}, {kLargestFittedSide, 49152}},
        {{60, kHuge}, {0, 0, kHuge, 0}, {800, 600}, {1, 600}},
        {{160, 120}, {kHuge, -kHuge, -kHuge, -kHuge}, {1280, 770}, {160, 120}}, // negatives are not set
        {{1000, 500}, {400, 0, 0, 0}, {1280, 770}, {400, 200}}, // within the room: as before
        {{3000, 2000}, {}, {1264, 745}, {1117, 745}},           // no limits, larger than the room
        {{3000, 1000}, {}, {1264, 745}, {1264, 421}},           // the width binds
        {{5000, 3}, {}, {1000, 700}, {1000, 1}},                // never below a pixel
    };
    for (const auto& c : cases) EXPECT_EQ(FittedImageSize(c.Picture, c.Limits, c.Room), c.Shown) << c.Limits.MinWidth;
}

TEST(Fitting, RoundsHalvesToEven) {
    // 100 x 25 at width 62 gives 15.5, at width 66 gives 16.5: both round to 16.
    EXPECT_EQ(mFitToSizeLimits(100, 25, 62, 0, true), QSize(100, 25)); // 25 below 60: kept
    EXPECT_EQ(mFitToSizeLimits(400, 100, 62, 0, true), QSize(62, 16));  // 15.5
    EXPECT_EQ(mFitToSizeLimits(400, 100, 66, 0, true), QSize(66, 16));  // 16.5
}

struct TTokenCase {
    const char* Text;
    std::optional<TImageSizeLimits> Limits;
};

class Tokens : public ::testing::TestWithParam<TTokenCase> {};

TEST_P(Tokens, ReadAsTheLimitsTheyHold) { EXPECT_EQ(ParseImageSizeLimits(GetParam().Text), GetParam().Limits); }

INSTANTIATE_TEST_SUITE_P(
    Images, Tokens,
    ::testing::Values(TTokenCase{"[ImageSizeLimits:W=502;H=289;w=273;h=174]", TImageSizeLimits{502, 289, 273, 174}},
                      TTokenCase{" [ image size limit : h = 80 ; W=7 ] ", TImageSizeLimits{7, 0, 0, 80}},
                      TTokenCase{"[IMAGESIZELIMITS:w=10;x=5;W;W=;H=abc;h=1e3]", TImageSizeLimits{0, 0, 10, 0}},
                      TTokenCase{"[ImageSizeLimits:W=100;W=200]", TImageSizeLimits{200, 0, 0, 0}},
                      TTokenCase{"[ImageSizeLimits:W=100;H=50", TImageSizeLimits{}}, // no "]": no items
                      TTokenCase{"[ImageSizeLimits:]", TImageSizeLimits{}},
                      TTokenCase{"[ImageSizeLimits:W=-5;H=99999999999]", TImageSizeLimits{-5, 0, 0, 0}},
                      TTokenCase{"ImageSizeLimits:W=100]", std::nullopt},
                      TTokenCase{"[ImageSize:W=100]", std::nullopt},
                      TTokenCase{"", std::nullopt}));

TEST(Tokens, AreWrittenWithTheSetValuesInOrder) {
    EXPECT_EQ(ImageSizeLimitsToken({502, 289, 273, 174}), "[ImageSizeLimits:W=502;H=289;w=273;h=174]");
    EXPECT_EQ(ImageSizeLimitsToken({0, 289, 0, 174}), "[ImageSizeLimits:H=289;h=174]");
    EXPECT_EQ(ImageSizeLimitsToken({0, 0, 0, 0}), "");
    const TImageSizeLimits limits{640, 0, 61, 300};
    EXPECT_EQ(ParseImageSizeLimits(ImageSizeLimitsToken(limits)), limits);
}

TEST(Tokens, CaptionShowsEachLimitOrNotSet) {
    EXPECT_EQ(ImageSizeLimitsCaption({400, 59, 60, 0}),
              "Edit Image Size Bounds - MAXIMUM Width = 400; Height = not set; minimum width = 60; height = not set;");
}

TEST(Tokens, TheFirstOfThreePartsWithATokenWins) {
    EXPECT_EQ(ImageSizeLimitsOfReference("a.png | [ImageSizeLimits:W=100] | [ImageSizeLimits:W=200]"),
              (TImageSizeLimits{100, 0, 0, 0}));
    EXPECT_EQ(ImageSizeLimitsOfReference("a.png | x | y | [ImageSizeLimits:W=100]"), std::nullopt);
    EXPECT_EQ(ImageSizeLimitsOfReference("[ImageSizeLimits:H=70]"), (TImageSizeLimits{0, 70, 0, 0}));
}

struct TStoreCase {
    const char* Reference;
    bool IsMaxSize;
    int Width, Height;
    TStoredImageSizeLimits::TOutcome Outcome;
    const char* Stored;
};

class Storing : public ::testing::TestWithParam<TStoreCase> {};

TEST_P(Storing, PutsTheTokenWhereTheCutFindsIt) {
    const TStoreCase& c = GetParam();
    const TStoredImageSizeLimits stored = StoreImageSizeLimits(QString::fromUtf8(c.Reference), c.IsMaxSize, c.Width, c.Height);
    EXPECT_EQ(stored.Outcome, c.Outcome);
    EXPECT_EQ(stored.Reference, QString::fromUtf8(c.Stored));
}

using O = TStoredImageSizeLimits;
INSTANTIATE_TEST_SUITE_P(
    Images, Storing,
    ::testing::Values(
        TStoreCase{"<a>\\tree.png", true, 320, 200, O::soChanged, "<a>\\tree.png | [ImageSizeLimits:W=320;H=200]"},
        TStoreCase{"", false, 100, 80, O::soChanged, "[ImageSizeLimits:w=100;h=80]"},
        TStoreCase{"a.png | [ImageSizeLimits:W=320;H=200] | dir", true, 320, 200, O::soUnchanged, ""},
        // a maximum below the minimum lowers the minimum; a minimum above raises the maximum
        TStoreCase{"a.png | [ImageSizeLimits:w=300;h=100]", true, 200, 150, O::soChanged,
                   "a.png | [ImageSizeLimits:W=200;H=150;w=200;h=100]"},
        TStoreCase{"a.png | [ImageSizeLimits:W=200;H=150]", false, 300, 100, O::soChanged,
                   "a.png | [ImageSizeLimits:W=300;H=150;w=300;h=100]"},
        TStoreCase{"a.png | [ImageSizeLimits:W=200;H=150]", true, -5, 0, O::soChanged, "a.png"},
        TStoreCase{"a.png | params | dir", true, 320, 200, O::soNoFreePart, ""},
        TStoreCase{"a.png |  | dir", true, 320, 200, O::soChanged, "a.png | [ImageSizeLimits:W=320;H=200] | dir"},
        // literal bars and quotes written back as the cut read them; later parts kept
        TStoreCase{"a||b.png | \"x|y\" | d||e | four | five", true, 320, 200, O::soNoFreePart, ""},
        TStoreCase{"a||b.png |  | \"x|y\" | four | five||six", true, 320, 200, O::soChanged,
                   "a||b.png | [ImageSizeLimits:W=320;H=200] | \"x|y\" | four | five||six"},
        TStoreCase{"a.png | [ImageSizeLimits:W=100] | | four", false, 70, 70, O::soChanged,
                   "a.png | [ImageSizeLimits:W=100;w=70;h=70] |  | four"},
        // an open quote takes the rest of the text: a token after it would never be read
        TStoreCase{"\"a.png | b", true, 320, 200, O::soNoFreePart, ""}));

TEST(Storing, EscapedPartsCutBackToThemselves) {
    for (const QString part : {"a|b", "|a|", "\"a|b\" c|d", "plain", "x||y", ""}) {
        QString joined = EscapedReferencePart(part) + " | rest";
        EXPECT_EQ(TVRNManager::mSnipTokenB(joined), part) << part.toStdString();
        EXPECT_EQ(joined, "rest") << part.toStdString();
    }
}

} // namespace
} // namespace quill
