/*
 * Resolves the colours and styles in which the two parts of a node text are drawn, and keeps the
 * schemes that define them. A list owns its schemes, and a scheme owns a default set, two inactive
 * sets and an ordered list of override sets. Those other sets hold a raw pointer to the scheme's
 * default set and ask it where they have no custom value, so the default set must be made first
 * and freed last. For editing, mAssignFrom fills a second list with copies whose shadow pointers
 * lead back to their sources, and mReturnInformationFrom follows these pointers to write the
 * result back.
 */
#include "framework/colors/color_schemes.h"

#include "platform/core/trim.h"

#include "framework/objects/framework_texts.h"
#include "platform/core/format.h"
#include "platform/regex/regex.h"

namespace quill {

TColorSchemeList* gColorSchemeList = nullptr;

// ---- TOneColorSet ----

TOneColorSet::TOneColorSet(const QString& yName, TOneColorSet* yDefaultColorSet, TColor yNC1,
                           TColor yNC2, bool yCSC, bool yCSS, bool yNC1c, bool yNC2c, bool yNS1c,
                           bool yNS2c, TFontStyles yNS1, TFontStyles yNS2)
    : FNodeColor1st(yNC1), FNodeColor2nd(yNC2), FNodeStyle1st(yNS1), FNodeStyle2nd(yNS2),
      FNodeColor1stCustom(yNC1c), FNodeColor2ndCustom(yNC2c), FNodeStyle1stCustom(yNS1c),
      FNodeStyle2ndCustom(yNS2c), FpName(yName), FpDefaultColorSet(yDefaultColorSet),
      FpNodeUseCustomColor(yCSC), FpNodeUseCustomStyles(yCSS) {}

// A nil input leaves the field defaults in place, because the shadow is already nil and the setter
// returns at once. The fallback is set on its own because copying values never carries it over.
TOneColorSet::TOneColorSet(TOneColorSet* yInputColorSet, TOneColorSet* yDefaultColorSet) {
    set_pCShadow(yInputColorSet);
    FpDefaultColorSet = yDefaultColorSet;
}

// Setting the same source again copies nothing, so it does not refresh the values. Nil drops the
// link but keeps the values copied before.
void TOneColorSet::set_pCShadow(TOneColorSet* y) {
    if (y == FpCShadow) return;
    FpCShadow = y;
    if (y) mAssignFromAnother(y);
}

bool TOneColorSet::mIsTheSameAsAnother(const TOneColorSet* yAnother) const {
    if (!yAnother) return false;
    const auto& a = *yAnother;
    return FpName == a.FpName && FNodeColor1st == a.FNodeColor1st &&
           FNodeColor2nd == a.FNodeColor2nd && FNodeStyle1st == a.FNodeStyle1st &&
           FNodeStyle2nd == a.FNodeStyle2nd && FpNodeUseCustomColor == a.FpNodeUseCustomColor &&
           FpNodeUseCustomStyles == a.FpNodeUseCustomStyles &&
           FNodeColor1stCustom == a.FNodeColor1stCustom &&
           FNodeColor2ndCustom == a.FNodeColor2ndCustom &&
           FNodeStyle1stCustom == a.FNodeStyle1stCustom &&
           FNodeStyle2ndCustom == a.FNodeStyle2ndCustom;
}

// Leaves the fallback, the prefix and the shadow alone. The fallback must stay, since a set copied
// from another scheme has to go on inheriting from the default set of its own scheme.
void TOneColorSet::mAssignFromAnother(const TOneColorSet* yAnother) {
    if (!yAnother || yAnother == this) return;
    const auto& a = *yAnother;
    FpName = a.FpName;
    FNodeColor1st = a.FNodeColor1st;
    FNodeColor2nd = a.FNodeColor2nd;
    FNodeStyle1st = a.FNodeStyle1st;
    FNodeStyle2nd = a.FNodeStyle2nd;
    FpNodeUseCustomColor = a.FpNodeUseCustomColor;
    FpNodeUseCustomStyles = a.FpNodeUseCustomStyles;
    FNodeColor1stCustom = a.FNodeColor1stCustom;
    FNodeColor2ndCustom = a.FNodeColor2ndCustom;
    FNodeStyle1stCustom = a.FNodeStyle1stCustom;
    FNodeStyle2ndCustom = a.FNodeStyle2ndCustom;
}

// The flag decides, not the value: a custom colour of 0 is a chosen black, while 0 without the
// flag falls through. The default set's fields are read directly, so inheritance is one level
// deep.
TColor TOneColorSet::mNodeColor1st() const {
    if (FNodeColor1stCustom) return FNodeColor1st;
    if (FpDefaultColorSet && FpDefaultColorSet->FNodeColor1stCustom)
        return FpDefaultColorSet->FNodeColor1st;
    return clBlack;
}

// Without its own rule for the second part, the set draws both parts in the first colour and
// ignores FNodeColor2nd, even if that is flagged custom. With the rule, the order is own second
// colour, the default set's second colour if that set has the rule too, the default set's first
// colour, then black. The set's own first colour is not consulted on that path.
TColor TOneColorSet::mNodeColor2nd() const {
    if (!FpNodeUseCustomColor) return mNodeColor1st();
    if (FNodeColor2ndCustom) return FNodeColor2nd;
    const TOneColorSet* d = FpDefaultColorSet;
    if (!d) return clBlack;
    if (d->FpNodeUseCustomColor && d->FNodeColor2ndCustom) return d->FNodeColor2nd;
    return d->FNodeColor1stCustom ? d->FNodeColor1st : clBlack;
}

TFontStyles TOneColorSet::mNodeStyle1st() const {
    if (FNodeStyle1stCustom) return FNodeStyle1st;
    if (FpDefaultColorSet && FpDefaultColorSet->FNodeStyle1stCustom)
        return FpDefaultColorSet->FNodeStyle1st;
    return {};
}

// Differs from the first part in its last resort, which is bold instead of plain. A set without
// custom styles takes its own first style, then the default set's first style.
TFontStyles TOneColorSet::mNodeStyle2nd() const {
    const TOneColorSet* d = FpDefaultColorSet;
    if (!FpNodeUseCustomStyles) {
        if (FNodeStyle1stCustom) return FNodeStyle1st;
        if (d && d->FNodeStyle1stCustom) return d->FNodeStyle1st;
        return {fsBold};
    }
    if (FNodeStyle2ndCustom) return FNodeStyle2nd;
    // The default set counts here only if it has custom styles switched on itself; otherwise even
    // its custom first style is passed over and the result is bold.
    if (d && d->FpNodeUseCustomStyles) {
        if (d->FNodeStyle2ndCustom) return d->FNodeStyle2nd;
        if (d->FNodeStyle1stCustom) return d->FNodeStyle1st;
    }
    return {fsBold};
}

// ---- TOverrideModeList ----

bool TOverrideModeList::mIsValid(int yCurrent) const {
    // Zero stands for no override, and the sign plays no part. With 11 sets, modes 1 to 11 and -1
    // to -11 are valid, while 12 is not.
    return yCurrent != 0 && Magnitude(yCurrent) <= Count();
}

// Compares position by position, so the same sets in another order count as different.
bool TOverrideModeList::mIsAllTheSame(const TOverrideModeList* yAnother) const {
    if (!yAnother || yAnother->Count() != Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->mIsTheSameAsAnother(yAnother->Items(i))) return false;
    return true;
}

void TOverrideModeList::mAssignFromOML(const TOverrideModeList* yInputOverrideModeList,
                                       TOneColorSet* yDefaultColorSet) {
    // A filled list keeps its set objects and takes over just their values, so pointers to the
    // sets stay good and each set keeps its present fallback; yDefaultColorSet is not used on this
    // path.
    if (Count() > 0) {
        for (int i = 0; i < Count(); ++i)
            Items(i)->mAssignFromAnother(yInputOverrideModeList->Items(i));
        return;
    }
    // An empty list gets new sets, each shadowing its source and inheriting from the given default
    // set.
    for (int i = 0; i < yInputOverrideModeList->Count(); ++i)
        Add(std::make_unique<TOneColorSet>(yInputOverrideModeList->Items(i), yDefaultColorSet));
}

// A set defined in code: both colours the given one and custom, plain first part, bold
// second part, styles not custom, no rule of its own for the second part.
struct TOverrideModeList::TBuiltInSet {
    const char* fName;
    TColor fColor;

    std::unique_ptr<TOneColorSet> mCreate(TOneColorSet* yDefaultColorSet) const {
        // Both colour flags are true, so as built the fallback's colours are not reached. Both
        // style flags are false, so the stored plain and bold styles stay unused: the effective
        // styles come from the default set or from the last resorts, plain for the first part and
        // bold for the second.
        return std::make_unique<TOneColorSet>(QString::fromLatin1(fName), yDefaultColorSet, fColor,
                                              fColor, false, false, true, true, false, false,
                                              TFontStyles{}, TFontStyles{fsBold});
    }
};

template <std::size_t N>
void TOverrideModeList::mBuild(const TBuiltInSet (&ySets)[N], TOneColorSet* yDefaultColorSet) {
    // Clearing first lets a rebuild start at position 0 again, so that the first table entry
    // serves modes 1 and -1.
    Clear();
    for (const auto& s : ySets)
        Add(s.mCreate(yDefaultColorSet));
}

void TOverrideModeList::mBuildOriginalColorScheme(TOneColorSet* yDefaultColorSet) {
    // The order is part of the meaning, since a position is an override mode less one: green at
    // position 1 serves modes 2 and -2. Colours are written blue, green, red from the high byte
    // down, so red is 0x0000FF and navy 0x800000.
    static constexpr TBuiltInSet kSets[] = {
        {"black", 0x000000}, {"green", 0x006400},  {"navy", 0x800000},  {"fuchsia", 0xFF00FF},
        {"red", 0x0000FF},   {"purple", 0x800080}, {"olive", 0x008080}, {"maroon", 0x000080},
        {"teal", 0x808000},  {"orange", 0x008CFF}, {"gray", 0x8C8C8C}};
    mBuild(kSets, yDefaultColorSet);
}

void TOverrideModeList::mBuildBlackOnWhiteColorScheme(TOneColorSet* yDefaultColorSet) {
    // Has 11 entries like the other two tables, so a mode valid in one built-in scheme is valid in
    // the others, though its colour may differ: mode 2 is navy here and green in the original
    // scheme.
    static constexpr TBuiltInSet kSets[] = {
        {"black", 0x000000},      {"navy", 0x800000},        {"light blue", 0xFF5555},
        {"maroon", 0x000080},     {"red", 0x0000FF},         {"purple", 0x800080},
        {"dark green", 0x004000}, {"light green", 0x009F00}, {"orange", 0x008CFF},
        {"olive", 0x008080},      {"gray", 0x808080}};
    mBuild(kSets, yDefaultColorSet);
}

void TOverrideModeList::mBuildWhiteOnBlackColorScheme(TOneColorSet* yDefaultColorSet) {
    static constexpr TBuiltInSet kSets[] = {
        {"white", 0xFFFFFF},  {"blue", 0xFF3535},   {"aqua", 0xFFFF00},  {"red", 0x0000FF},
        {"pink", 0x5959FF},   {"yellow", 0x00FFFF}, {"green", 0x008000}, {"lime", 0x00FF00},
        {"orange", 0x008CFF}, {"olive", 0x008080},  {"gray", 0x808080}};
    mBuild(kSets, yDefaultColorSet);
}

// ---- TOneColorScheme ----

TOneColorScheme::TOneColorScheme(TColorSchemeList* yColorSchemeList)
    : FpOverrideModeList(std::make_unique<TOverrideModeList>()), FpParent(yColorSchemeList) {}

// The parent comes from the first argument and is not copied from the input, so a copy can belong
// to another list than its source.
TOneColorScheme::TOneColorScheme(TColorSchemeList* yColorSchemeList,
                                 TOneColorScheme* yInputColorScheme)
    : TOneColorScheme(yColorSchemeList) {
    set_pShadow(yInputColorScheme);
}

// The sets that point to the default set go before it. Left to the reverse order of the members,
// the default set would be freed while the override sets still pointed to it.
TOneColorScheme::~TOneColorScheme() {
    FpOverrideModeList.reset();
    FpInactiveParentNodeColorSet.reset();
    FpInactiveNodeColorSet.reset();
    FpSchemeDefaultColorSet.reset();
}

// Keeps a raw pointer to the source, which this scheme does not own. Nil cuts the link and leaves
// all copied values as they are.
void TOneColorScheme::set_pShadow(TOneColorScheme* y) {
    if (y == FpShadow) return;
    FpShadow = y;
    if (!y) return;
    FpColorSchemeName = y->FpColorSchemeName;
    FpColorSchemeNotes = y->FpColorSchemeNotes;
    FpBackgroundColor = y->FpBackgroundColor;
    FpActiveTabColor = y->FpActiveTabColor;
    // Replacing the default set frees the old one, so this comes first and the pointer is fetched
    // anew below for the sets that inherit from it.
    set_pSchemeDefaultColorSet(
        std::make_unique<TOneColorSet>(y->pSchemeDefaultColorSet(), nullptr));
    TOneColorSet* d = pSchemeDefaultColorSet();
    set_pInactiveNodeColorSet(std::make_unique<TOneColorSet>(y->pInactiveNodeColorSet(), d));
    set_pInactiveParentNodeColorSet(
        std::make_unique<TOneColorSet>(y->pInactiveParentNodeColorSet(), d));
    FpOverrideModeList->mAssignFromOML(y->pOverrideModeList(), d);
    // Sets kept from before must not inherit from the default set just replaced.
    for (int i = 0; i < FpOverrideModeList->Count(); ++i)
        FpOverrideModeList->Items(i)->set_pDefaultColorSet(d);
}

bool TOneColorScheme::mIsExactlyTheSameAs(const TOneColorScheme* yAnother) const {
    if (!yAnother) return false;
    // Two absent sets count as equal, an absent and a present one as different.
    const auto same = [](const TOneColorSet* a, const TOneColorSet* b) {
        return a ? a->mIsTheSameAsAnother(b) : b == nullptr;
    };
    return FpBackgroundColor == yAnother->FpBackgroundColor &&
           FpActiveTabColor == yAnother->FpActiveTabColor &&
           FpColorSchemeName == yAnother->FpColorSchemeName &&
           FpColorSchemeNotes == yAnother->FpColorSchemeNotes &&
           same(pSchemeDefaultColorSet(), yAnother->pSchemeDefaultColorSet()) &&
           same(pInactiveNodeColorSet(), yAnother->pInactiveNodeColorSet()) &&
           same(pInactiveParentNodeColorSet(), yAnother->pInactiveParentNodeColorSet()) &&
           FpOverrideModeList->mIsAllTheSame(yAnother->pOverrideModeList());
}

// Unlike set_pShadow, this writes into the existing sets instead of replacing them and leaves the
// shadow and the parent unchanged. A set absent in the source leaves this scheme's own set
// untouched.
void TOneColorScheme::mAssignFromAnotherScheme(const TOneColorScheme* yAnother) {
    if (!yAnother || yAnother == this) return;
    FpColorSchemeName = yAnother->FpColorSchemeName;
    FpColorSchemeNotes = yAnother->FpColorSchemeNotes;
    FpBackgroundColor = yAnother->FpBackgroundColor;
    FpActiveTabColor = yAnother->FpActiveTabColor;
    // A scheme that lacks a set gets one of its own before it takes the values.
    const auto assign = [](std::unique_ptr<TOneColorSet>& vOwn, const TOneColorSet* yOther,
                           TOneColorSet* yFallback) {
        if (!yOther) return;
        // The values given here are all overwritten by the assignment that follows; only the
        // fallback lasts.
        if (!vOwn)
            vOwn =
                std::make_unique<TOneColorSet>(QString(), yFallback, 0, 0, false, false, false,
                                               false, false, false, TFontStyles{}, TFontStyles{});
        vOwn->mAssignFromAnother(yOther);
    };
    // The default set goes first because the two inactive sets may have to be created with it as
    // their fallback.
    assign(FpSchemeDefaultColorSet, yAnother->pSchemeDefaultColorSet(), nullptr);
    TOneColorSet* d = pSchemeDefaultColorSet();
    assign(FpInactiveNodeColorSet, yAnother->pInactiveNodeColorSet(), d);
    assign(FpInactiveParentNodeColorSet, yAnother->pInactiveParentNodeColorSet(), d);
    FpOverrideModeList->mAssignFromOML(yAnother->pOverrideModeList(), d);
}

struct TOneColorScheme::TBuiltInScheme {
    const char* fName;
    const char* fNotes;
    TColor fBackground;
    TColor fActiveTab;
    const char* fDefaultName;
    TColor fDefaultColor;
    const char* fInactiveName; // also the shadow set
    TColor fInactiveColor;
    // A pointer to the method that fills the override list, so that mBuild can run it once the new
    // default set exists.
    void (TOverrideModeList::*fBuildOverrides)(TOneColorSet*);
};

void TOneColorScheme::mBuild(const TBuiltInScheme& yScheme) {
    const auto set = [](const char* yName, TColor yColor, TOneColorSet* yDefault) {
        return std::make_unique<TOneColorSet>(QString::fromLatin1(yName), yDefault, yColor, yColor,
                                              false, false, true, true, false, false, TFontStyles{},
                                              TFontStyles{fsBold});
    };
    FpColorSchemeName = QString::fromLatin1(yScheme.fName);
    FpColorSchemeNotes = QString::fromLatin1(yScheme.fNotes);
    FpBackgroundColor = yScheme.fBackground;
    FpActiveTabColor = yScheme.fActiveTab;
    set_pSchemeDefaultColorSet(set(yScheme.fDefaultName, yScheme.fDefaultColor, nullptr));
    TOneColorSet* d = pSchemeDefaultColorSet();
    set_pInactiveNodeColorSet(set(yScheme.fInactiveName, yScheme.fInactiveColor, d));
    // A second object with the same values, so that either of the two inactive sets can be changed
    // without the other.
    set_pInactiveParentNodeColorSet(set(yScheme.fInactiveName, yScheme.fInactiveColor, d));
    (FpOverrideModeList.get()->*yScheme.fBuildOverrides)(d);
}

void TOneColorScheme::mBuildTheOriginalColorScheme() {
    mBuild({"The Original Color Scheme",
            "This was the only color scheme that came with the original version of Quillmar "
            "Outline.",
            clWhite, clMoneyGreen, "Default black", clBlack, "clSilver", clSilver,
            &TOverrideModeList::mBuildOriginalColorScheme});
}

void TOneColorScheme::mBuildThePrimaryBlackOnWhiteDefault() {
    mBuild({"Black on White",
            "This is the basic black on white color scheme.  It also contains other colors on "
            "white.",
            clWhite, clSkyBlue, "Default black", clBlack, "clSilver", clSilver,
            &TOverrideModeList::mBuildBlackOnWhiteColorScheme});
}

void TOneColorScheme::mBuildThePrimaryWhiteOnBlackDefault() {
    mBuild({"White on Black",
            "This is the basic white on black color scheme.  It also contains other colors that "
            "will show up on the black background.",
            clBlack, clBlack, "default white", clWhite, "clGray", 0x4E4E4E,
            &TOverrideModeList::mBuildWhiteOnBlackColorScheme});
}

namespace {

bool IsFileNameSpace(QChar c) {
    const char16_t u = c.unicode();
    // Tab to carriage return and 0x85 are control characters in Unicode, not separators, so the
    // category test below would miss them.
    if ((u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0x85 || u == 0xA0) return true;
    const auto category = c.category();
    return category == QChar::Separator_Space || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

} // namespace

// Replaces character for character, so the length stays the same: "Red: A/B" becomes "Red-_A-B".
// Different names can give one result, as "a/b" and "a:b" both give "a-b".
QString TOneColorScheme::mBuildDefaultName() const {
    static const QString kReserved = QStringLiteral("\"*/:<>?\\|");
    QString result = FpColorSchemeName;
    for (QChar& c : result) {
        if (IsFileNameSpace(c))
            c = u'_';
        else if (kReserved.contains(c))
            c = u'-';
    }
    return result;
}

int TOneColorScheme::mColorSetCount() const {
    // The three fixed sets count even while they are nil. A built-in scheme has 3 + 11 = 14
    // positions, 0 to 13.
    return 3 + FpOverrideModeList->Count();
}

TOneColorSet* TOneColorScheme::mColorSetAt(int yPosition) const {
    switch (yPosition) {
    case 0:
        return pSchemeDefaultColorSet();
    case 1:
        return pInactiveNodeColorSet();
    case 2:
        return pInactiveParentNodeColorSet();
    default:
        // Override positions start after the three fixed sets, so position 13 is override set 10,
        // which serves modes 11 and -11.
        return FpOverrideModeList->mItemOrNil(yPosition - 3);
    }
}

// ---- TColorSchemeList ----

TColorSchemeList::TColorSchemeList()
    : FpDeletedColorSchemeList(std::make_unique<TDeleledColorSchemeList>()) {}

TColorSchemeList::~TColorSchemeList() {
    FpBackgroundStrings.clear();
    FpDeletedColorSchemeList.reset();
    Clear();
}

int TColorSchemeList::mClamped(int yIndex) const {
    // The empty list must be handled first, because std::clamp is undefined when the upper bound,
    // here -1, lies below the lower one.
    if (Count() == 0) return -1;
    return std::clamp(yIndex, 0, Count() - 1);
}

int TColorSchemeList::pDefaultIndex() {
    // The getter stores the clamped value, which is why it is not const. Asked on an empty list it
    // stores -1, and after schemes are added it then reads 0, not the initial 1.
    FpDefaultIndex = mClamped(FpDefaultIndex);
    return FpDefaultIndex;
}

void TColorSchemeList::set_pDefaultIndex(int y) {
    FpDefaultIndex = mClamped(y);
}

void TColorSchemeList::mDeleteOneColorScheme(TOneColorScheme* yOneColorScheme) {
    const int i = IndexOf(yOneColorScheme);
    if (i >= 0) mDeleteOneColorSchemeByIndex(i);
}

void TColorSchemeList::mDeleteOneColorSchemeByIndex(int yIndex) {
    // Takes the scheme out without destroying it, so pointers to it stay good while it lies in the
    // bin. Clearing the parent is what makes mIsActive false. The default index is not touched
    // here; the getter clamps it at the next read.
    auto scheme = Extract(yIndex);
    scheme->set_pParent(nullptr);
    FpDeletedColorSchemeList->Add(std::move(scheme));
}

// The scheme is built completely before it joins the list, with this list as its parent.
template <void (TOneColorScheme::*Build)()> void TColorSchemeList::mAddBuilt() {
    auto scheme = std::make_unique<TOneColorScheme>(this);
    (scheme.get()->*Build)();
    Add(std::move(scheme));
}

void TColorSchemeList::mAddTheOriginalColorScheme() {
    mAddBuilt<&TOneColorScheme::mBuildTheOriginalColorScheme>();
}
void TColorSchemeList::mAddThePrimaryBlackOnWhiteColorScheme() {
    mAddBuilt<&TOneColorScheme::mBuildThePrimaryBlackOnWhiteDefault>();
}
void TColorSchemeList::mAddThePrimaryWhiteOnBlackColorScheme() {
    mAddBuilt<&TOneColorScheme::mBuildThePrimaryWhiteOnBlackDefault>();
}

TOneColorScheme* TColorSchemeList::mRetrieveTheColorSchemeByIndex(int yIndex) {
    if (Count() == 0) {
        mAddTheOriginalColorScheme();
        mAddThePrimaryBlackOnWhiteColorScheme();
        mAddThePrimaryWhiteOnBlackColorScheme();
        // Has to follow the three additions, since the setter clamps to the present count. Index 1
        // is the black on white scheme because of the order in which they are added.
        set_pDefaultIndex(1);
    }
    if (yIndex < 0)
        yIndex = pDefaultIndex();
    else if (yIndex >= Count())
        yIndex = 0;
    return Items(yIndex);
}

// Ignores case but not surrounding spaces, unlike mNameAlreadyExists, and gives the first match in
// list order.
TOneColorScheme* TColorSchemeList::mRetrieveTheColorSchemeByName(const QString& yName) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->pColorSchemeName().compare(yName, Qt::CaseInsensitive) == 0) return Items(i);
    return nullptr;
}

// Schemes must match in order as well as in content. The bin, the model and the path are not
// compared.
bool TColorSchemeList::mIsTheSameAs(TColorSchemeList* yAnother) {
    if (!yAnother || pDefaultIndex() != yAnother->pDefaultIndex()) return false;
    if (FpBackgroundStrings.join(u'\n') != yAnother->FpBackgroundStrings.join(u'\n')) return false;
    if (Count() != yAnother->Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->mIsExactlyTheSameAs(yAnother->Items(i))) return false;
    return true;
}


// Schemes before yStartIndex are not looked at; a negative start means the whole list, and a start
// at or past the end finds nothing.
bool TColorSchemeList::mNameAlreadyExists(const QString& yTrialName, int yStartIndex) const {
    const QString trial = Trim(yTrialName);
    for (int i = std::max(yStartIndex, 0); i < Count(); ++i)
        if (Trim(Items(i)->pColorSchemeName()).compare(trial, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The clone is numbered from 2 even if the bare name is free. A number already at the end is
// removed first, so cloning "Plan (2)" gives "Plan (3)" when 2 is taken, not "Plan (2) (2)".
QString TColorSchemeList::mBuildNameForClonedScheme(const QString& yInputName) const {
    static const TRegex kNumbered(QStringLiteral("^.+\\S \\(\\d+\\)$"));
    static const TRegex kEndsInDigit(QStringLiteral("^.+\\d$"));
    QString base = yInputName;
    if (kNumbered.mIsMatch(base)) {
        // Takes off the last digit and the bracket, then the remaining digits, then the space and
        // the opening bracket: "Plan 9 (12)" goes to "Plan 9 (1", "Plan 9 (" and "Plan 9". The
        // opening bracket stops the loop, so digits of the name itself survive.
        base.chop(2);
        while (kEndsInDigit.mIsMatch(base))
            base.chop(1);
        base.chop(2);
    }
    for (int n = 2; n <= 99999; ++n) {
        const QString candidate = Format("%s (%d)", {base, n});
        if (!mNameAlreadyExists(candidate, 0)) return candidate;
    }
    return base + QStringLiteral(" Clone");
}

// Appends to what is already here, so the copied default index points to the matching scheme only
// if this list starts empty. Each copy shadows its source in yInput, and mReturnInformationFrom
// relies on that link later.
void TColorSchemeList::mAssignFrom(TColorSchemeList* yInput) {
    for (int i = 0; i < yInput->Count(); ++i)
        Add(std::make_unique<TOneColorScheme>(this, yInput->Items(i)));
    // Must follow the loop, because the setter clamps to the number of schemes present.
    set_pDefaultIndex(yInput->pDefaultIndex());
    FpBackgroundStrings = yInput->FpBackgroundStrings;
    FpModel = yInput;
}

// Brings this list into the order and content of yAnother while keeping the scheme objects that
// have a copy there. With A, B, C here and copies of C, a new N and A there, the steps give C A B,
// then C N A B, and B at the end goes to the bin.
void TColorSchemeList::mReturnInformationFrom(TColorSchemeList* yAnother) {
    FpBackgroundStrings = yAnother->FpBackgroundStrings;
    for (int i = 0; i < yAnother->Count(); ++i) {
        TOneColorScheme* copy = yAnother->Items(i);
        TOneColorScheme* source = copy->pShadow();
        // The source is looked up in this list before it is written to, so a scheme deleted here
        // in the meantime is not updated in the bin but comes back as a new one.
        const int at = source ? IndexOf(source) : -1;
        if (at >= 0) {
            source->mAssignFromAnotherScheme(copy);
            if (at != i) Move(at, i);
        } else {
            // A scheme added in the dialog (or whose source is no longer here) is new.
            auto fresh = std::make_unique<TOneColorScheme>(this, copy);
            // The constructor has made the copy the shadow of this scheme. The link is cut because
            // the copy belongs to the other list and may be freed with it; the values remain.
            fresh->set_pShadow(nullptr);
            Insert(i, std::move(fresh));
        }
    }
    // What is left past the end has no counterpart in yAnother. Going backwards keeps the lower
    // indexes valid while schemes are taken out.
    for (int i = Count() - 1; i >= yAnother->Count(); --i)
        mDeleteOneColorSchemeByIndex(i);
    set_pDefaultIndex(yAnother->pDefaultIndex());
}

} // namespace quill
