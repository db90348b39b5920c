#pragma once
// Code sections: a node's notes (its code) and summary (its comments) cut at divider lines.
// A line ending in "===" (and followed by CR LF) opens a main section; inside a main
// section a line ending in "...." opens a minor section. Joining the sections again gives
// the text back, unless a GUID was added to a divider or an import was accepted.
//
//   TMainSectionList sections;
//   QString classPath;
//   sections.mBuildSectionsM(plainNotes, options, guidList, inheritedPath, classPath);
//   if (sections.mAsString() != plainNotes) ...   // new GUIDs or imported code
//
// A divider may carry tokens: "[class Name]", "[region Name]", "[notes]" (main dividers),
// "[^]" and "[>]" (comment dividers) and the GUID token "[{...}]" (any divider).

#include "platform/core/set_of.h"

#include <QString>
#include <QStringView>
#include <QUuid>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quill {

enum TExportLanguage { elUnknown, elPascal, elCSharp };

enum TCodeManagerFlags {
    ExportGuids,
    ForceNewGuids,
    ImportChangesUsingGuids,
    Regions,
    TripleBar,
    GeneralComments,
    TopDefaultForGeneralComments,
    AlwaysTop,
    AlwaysSide,
    CodeNotes
};
// A 16-bit set: member n is bit n.
using TCodeManagerPSet = TSetOf<TCodeManagerFlags>;
inline std::uint16_t mCodeManagerBits(TCodeManagerPSet y) { return std::uint16_t(y.Bits()); }

class TGuidCodeList;

// ---- GUIDs

// Makes the GUIDs of new dividers; tests put their own in place. A null result is a failure.
using TGuidMaker = QUuid (*)();
// Installs a maker (nullptr: the system's); returns the one it replaces.
TGuidMaker SetCodeGuidMaker(TGuidMaker yMaker);
// A new GUID; raises "Could Not create a new GUID" when the maker fails.
QUuid mNewCodeGuid();
// The registry form, "{...}" with upper-case hexadecimal digits.
QString mCodeGuidText(const QUuid& yGuid);
// The same written into wText's 38 characters, sixteen digits at a time where SSE2 is
// there; the plain writing is the other machines' and is kept beside it for tests.
void mWriteCodeGuidText(const QUuid& yGuid, char16_t* wText);
void mWriteCodeGuidTextPlain(const QUuid& yGuid, char16_t* wText);
// The positions of a line's GUID tokens: each "[{" (then each "~{") whose closing "}]" or
// "}~" starts 38 characters on. A token is 40 characters long.
std::vector<qsizetype> mGuidTokens(QStringView yLine);
// The first of them, -1 for none.
qsizetype mFindGuidToken(QStringView yLine);
// The GUID of the first token that is not all zero (null for none); raises the conversion
// error for a token that holds no GUID.
QUuid mGuidOfLine(QStringView yLine);
// The line without its all-zero tokens and its first other token (the one mGuidOfLine
// reads): a line whose tokens are all zero keeps none of them.
QString mRemoveGuidToken(QString yLine);
inline constexpr qsizetype kGuidTokenLength = 40;
inline constexpr qsizetype kGuidTextLength = 38;
// The GUID of the registry form "{8-4-4-4-12}" in digits of either case (the all-zero
// one null); false for any other text. Read sixteen digits at a time where SSE2 is there;
// the plain reading is the other machines' and is kept beside it for tests.
bool mReadRegistryGuid(QStringView yText, QUuid& wGuid);
bool mReadRegistryGuidPlain(QStringView yText, QUuid& wGuid);
// The GUID of a 38-character text in braces: null for the all-zero GUID; raises the
// conversion error for anything that is not a GUID.
QUuid mGuidFromText(QStringView yText);

// ---- sections

// A piece of a text cut at divider lines: the divider (without its line break) and the
// contents up to the next one.
struct TDividedPiece {
    QStringView fDivider;
    QStringView fContents;
};

class TOneMinorSection {
public:
    // The divider (reading its GUID and offset), the contents, the placement of comments,
    // and with ExportGuids a new GUID in a non-empty divider that has none (or always,
    // with ForceNewGuids).
    TOneMinorSection(const QString& yDividerLine, const QString& yContents, TCodeManagerPSet yCMPSet);
    // The same over views into a text that outlives the section (its list's text).
    struct TViews {};
    TOneMinorSection(TViews, QStringView yDividerLine, QStringView yContents, TCodeManagerPSet yCMPSet);
    // Moved only: a copy could outlive the text it views.
    TOneMinorSection(TOneMinorSection&&) noexcept = default;
    TOneMinorSection& operator=(TOneMinorSection&&) noexcept = default;
    TOneMinorSection(const TOneMinorSection&) = delete;
    TOneMinorSection& operator=(const TOneMinorSection&) = delete;

    QStringView pDividerLine() const { return FDividerLine; }
    // A different text reads pGuid from its GUID token and sets pOffset.
    void set_pDividerLine(const QString& y);
    QStringView pContents() const { return FContents; }
    void set_pContents(const QString& y);
    // Null when the divider has no GUID.
    const QUuid& pGuid() const { return FGuid; }
    // The number of characters up to blank at the start of the divider.
    int pOffset() const { return FOffset; }
    bool pCommentsOnlyOnTop() const { return FCommentsOnlyOnTop; }

    // The line without its GUID token, with "[{GUID}]" before the first yMarkerA, else the
    // first yMarkerB, else at its start.
    static QString mInsertNewGuid(const QString& yLine, const QString& yMarkerA, const QString& yMarkerB,
                                  const QUuid& yNewGuid);
    QString mAsString() const;
    void mAppendTo(QString& wText) const;
    // What the section joins to, in order: the divider, its line break, the contents.
    std::array<QStringView, 3> mParts() const;

private:
    void mInit(QStringView yDividerLine, QStringView yContents, TCodeManagerPSet yCMPSet);

    // Views into the list's text, or into the own texts below once set: moves keep them
    // valid, as a QString's characters stay where they are.
    QStringView FDividerLine;
    QStringView FContents;
    QString FOwnDividerLine;
    QString FOwnContents;
    QUuid FGuid;
    int FOffset = 0;
    bool FCommentsOnlyOnTop = false;
};

// The items of the lists below are held by value; their constness is shallow, as it was
// when they were owned through pointers.
class TOneMainSection {
public:
    TOneMainSection() = default;
    TOneMainSection(TOneMainSection&&) noexcept = default;
    TOneMainSection& operator=(TOneMainSection&&) noexcept = default;
    TOneMainSection(const TOneMainSection&) = delete;
    TOneMainSection& operator=(const TOneMainSection&) = delete;

    int mCount() const { return FFirst ? 1 + int(FMore.size()) : 0; }
    TOneMinorSection* mItem(int yIndex) const {
        return const_cast<TOneMinorSection*>(yIndex == 0 ? &*FFirst : &FMore[size_t(yIndex - 1)]);
    }

    const QString& pFullClassName() const { return FFullClassName; }
    void set_pFullClassName(const QString& y) { FFullClassName = y; }
    const QString& pRegion() const { return FRegion; }
    void set_pRegion(const QString& y) { FRegion = y; }
    bool pIsNotes() const { return FIsNotes; }
    void set_pIsNotes(bool y) { FIsNotes = y; }

    // The first minor section's offset (0 when empty).
    int mOffset() const;
    // The leading blanks of the first minor section's contents.
    int mFirstLineIndent() const;
    int mTotalIndent() const { return mOffset() + mFirstLineIndent(); }
    bool mHasContents() const;

    // A minor section per piece of the main section cut at its "...." dividers, the first
    // opened by the main divider, and offers the imports of yGuidCodeList (may be nil). The
    // views stay valid as long as the section (they are into its list's text).
    void mAddContents(std::span<const TDividedPiece> yPieces, TCodeManagerPSet yCMPSet, TGuidCodeList* yGuidCodeList);
    QString mAsString() const;
    void mAppendTo(QString& wText) const;

private:
    // The first minor section in place (most main sections have only one), then the others.
    std::optional<TOneMinorSection> FFirst;
    std::vector<TOneMinorSection> FMore;
    QString FFullClassName;
    QString FRegion;
    bool FIsNotes = false;
};

class TMainSectionList {
public:
    TMainSectionList() = default;
    TMainSectionList(TMainSectionList&&) noexcept = default;
    TMainSectionList& operator=(TMainSectionList&&) noexcept = default;
    TMainSectionList(const TMainSectionList&) = delete;
    TMainSectionList& operator=(const TMainSectionList&) = delete;

    int mCount() const { return FInPlace + int(FMoreItems.size()); }
    TOneMainSection* mItem(int yIndex) const {
        return const_cast<TOneMainSection*>(yIndex < kInPlace ? &FFirstItems[yIndex] : &FMoreItems[size_t(yIndex - kInPlace)]);
    }
    // The section of that index, nil when the text has fewer.
    TOneMainSection* mSection(int yIndex) const;

    // Appends one main section per "===" divider, and section 0 before the first; the
    // list keeps the text (shared), its sections view it.
    // wNewClassName: the class path of the last section.
    void mBuildSectionsM(const QString& yAllLines, TCodeManagerPSet yCMPSet, TGuidCodeList* yGuidCodeList,
                         const QString& yInheritedClassname, QString& wNewClassName);
    // Takes from vAllLines the text up to the first line that ends in the marker and a CR
    // LF (wCurrentContents) and that line (returned), with its line break. Without one,
    // all of vAllLines is the contents and the result is empty.
    static QString mParse(const QString& yPreviousDivider, const QString& zEndOfLineDivider, QString& vAllLines,
                          QString& wCurrentContents);
    // The position of the last occurrence, -1 for none.
    static qsizetype mLastPos(const QString& ySubString, const QString& yMainString);
    QString mAsString() const;
    // mAsString() == yText, without joining.
    bool mJoinsTo(QStringView yText) const;

private:
    // Keeps the text for its sections' views.
    const QString& mKeepText(const QString& yText);

    // The texts cut, the first call's in FText: the sections' views point into them.
    QString FText;
    std::vector<QString> FMoreTexts;
    // The first main sections in place (most texts have section 0 and one more), then the others.
    static constexpr int kInPlace = 2;
    TOneMainSection FFirstItems[kInPlace];
    int FInPlace = 0;
    std::vector<TOneMainSection> FMoreItems;
};

// The text cut at the lines that end in the marker and CR LF: the first piece has no
// divider, each further one begins with its divider line (without its line break); at
// most yMaxDividers cuts (-1: all).
std::vector<TDividedPiece> mCutAtDividers(QStringView yText, QStringView yMarker, int yMaxDividers = -1);

// The name after a divider token of two or more characters ("[class ", "[region ") up to
// the next "]", taken from the trimmed divider in its own letter case; empty when there is
// none or "]" follows at once.
QString mDividerTokenValue(const QString& yDividerLine, const char* yToken);

} // namespace quill
