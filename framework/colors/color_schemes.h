#pragma once
// The run-time colour schemes by which every tree node is drawn: colour sets, the override
// sets of a scheme, the schemes, their list with its bin of deleted schemes, and the one
// global list gColorSchemeList (created explicitly by the program entry and by fixtures).

#include "framework/objects/owning_list.h"
#include "platform/core/object.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/font_styles.h"

#include <QString>
#include <QStringList>
#include <climits>
#include <memory>

namespace quill {

class TColorSchemeList;

// The colours and styles of the two parts of a node text, each the set's own value or
// inherited from the scheme's default set.
class TOneColorSet : public TObject {
    QUILL_OBJECT(TOneColorSet, TObject)
public:
    TOneColorSet() = default;
    TOneColorSet(const QString& yName, TOneColorSet* yDefaultColorSet, TColor yNC1, TColor yNC2,
                 bool yCSC, bool yCSS, bool yNC1c, bool yNC2c, bool yNS1c, bool yNS2c,
                 TFontStyles yNS1, TFontStyles yNS2);
    // A working copy of yInputColorSet that inherits from yDefaultColorSet.
    TOneColorSet(TOneColorSet* yInputColorSet, TOneColorSet* yDefaultColorSet);

    TColor pNodeColor1st() const { return FNodeColor1st; }
    void set_pNodeColor1st(TColor y) { FNodeColor1st = y; }
    TColor pNodeColor2nd() const { return FNodeColor2nd; }
    void set_pNodeColor2nd(TColor y) { FNodeColor2nd = y; }
    TFontStyles pNodeStyle1st() const { return FNodeStyle1st; }
    void set_pNodeStyle1st(TFontStyles y) { FNodeStyle1st = y; }
    TFontStyles pNodeStyle2nd() const { return FNodeStyle2nd; }
    void set_pNodeStyle2nd(TFontStyles y) { FNodeStyle2nd = y; }
    bool pNodeColor1stCustom() const { return FNodeColor1stCustom; }
    void set_pNodeColor1stCustom(bool y) { FNodeColor1stCustom = y; }
    bool pNodeColor2ndCustom() const { return FNodeColor2ndCustom; }
    void set_pNodeColor2ndCustom(bool y) { FNodeColor2ndCustom = y; }
    bool pNodeStyle1stCustom() const { return FNodeStyle1stCustom; }
    void set_pNodeStyle1stCustom(bool y) { FNodeStyle1stCustom = y; }
    bool pNodeStyle2ndCustom() const { return FNodeStyle2ndCustom; }
    void set_pNodeStyle2ndCustom(bool y) { FNodeStyle2ndCustom = y; }
    const QString& pName() const { return FpName; }
    void set_pName(const QString& y) { FpName = y; }
    TOneColorSet* pCShadow() const { return FpCShadow; }
    void set_pCShadow(TOneColorSet* y); // copies the values of a new, non-nil source
    TOneColorSet* pDefaultColorSet() const { return FpDefaultColorSet; }
    void set_pDefaultColorSet(TOneColorSet* y) { FpDefaultColorSet = y; }
    bool pNodeUseCustomColor() const { return FpNodeUseCustomColor; }
    void set_pNodeUseCustomColor(bool y) { FpNodeUseCustomColor = y; }
    bool pNodeUseCustomStyles() const { return FpNodeUseCustomStyles; }
    void set_pNodeUseCustomStyles(bool y) { FpNodeUseCustomStyles = y; }
    const QString& pPrefix() const { return FpPrefix; }
    void set_pPrefix(const QString& y) { FpPrefix = y; }

    // Name, colours, styles and the six flags; fallback, prefix and shadow are not compared.
    bool mIsTheSameAsAnother(const TOneColorSet* yAnother) const;
    void mAssignFromAnother(const TOneColorSet* yAnother);
    bool mCompareToShadow() const { return mIsTheSameAsAnother(FpCShadow); }

    // Effective values, with the default set as fallback.
    TColor mNodeColor1st() const;
    TColor mNodeColor2nd() const;
    TFontStyles mNodeStyle1st() const;
    TFontStyles mNodeStyle2nd() const;
    bool mNodeColor1stCustom() const { return FNodeColor1stCustom; }
    bool mNodeColor2ndCustom() const { return FNodeColor2ndCustom; }
    bool mNodeStyle1stCustom() const { return FNodeStyle1stCustom; }
    bool mNodeStyle2ndCustom() const { return FNodeStyle2ndCustom; }

private:
    TColor FNodeColor1st = 0;
    TColor FNodeColor2nd = 0;
    TFontStyles FNodeStyle1st;
    TFontStyles FNodeStyle2nd;
    bool FNodeColor1stCustom = false;
    bool FNodeColor2ndCustom = false;
    bool FNodeStyle1stCustom = false;
    bool FNodeStyle2ndCustom = false;
    QString FpName;
    TOneColorSet* FpCShadow = nullptr;
    TOneColorSet* FpDefaultColorSet = nullptr;
    bool FpNodeUseCustomColor = false;
    bool FpNodeUseCustomStyles = false;
    QString FpPrefix;
};

// The override sets of a scheme: position p serves override modes +(p + 1) and -(p + 1).
class TOverrideModeList : public TOwningList<TOneColorSet> {
public:
    // 1 <= |yCurrent| <= Count; any other mode means no override.
    bool mIsValid(int yCurrent) const;
    int mGetPosition(int yInput) const { return mIsValid(yInput) ? Magnitude(yInput) - 1 : -1; }
    bool mIsAllTheSame(const TOverrideModeList* yAnother) const;
    void mAssignFromOML(const TOverrideModeList* yInputOverrideModeList,
                        TOneColorSet* yDefaultColorSet);
    void mBuildOriginalColorScheme(TOneColorSet* yDefaultColorSet);
    void mBuildBlackOnWhiteColorScheme(TOneColorSet* yDefaultColorSet);
    void mBuildWhiteOnBlackColorScheme(TOneColorSet* yDefaultColorSet);

private:
    static int Magnitude(int yMode) {
        return yMode < 0 ? (yMode == INT_MIN ? INT_MAX : -yMode) : yMode;
    }
    struct TBuiltInSet;
    template <std::size_t N>
    void mBuild(const TBuiltInSet (&ySets)[N], TOneColorSet* yDefaultColorSet);
};

class TOneColorScheme : public TObject {
    QUILL_OBJECT(TOneColorScheme, TObject)
public:
    explicit TOneColorScheme(TColorSchemeList* yColorSchemeList);
    TOneColorScheme(TColorSchemeList* yColorSchemeList, TOneColorScheme* yInputColorScheme);
    ~TOneColorScheme() override;

    TOverrideModeList* pOverrideModeList() const { return FpOverrideModeList.get(); }
    void set_pOverrideModeList(std::unique_ptr<TOverrideModeList> y) {
        mReplace(FpOverrideModeList, std::move(y));
    }
    TColor pBackgroundColor() const { return FpBackgroundColor; }
    void set_pBackgroundColor(TColor y) { FpBackgroundColor = y; }
    TOneColorSet* pSchemeDefaultColorSet() const { return FpSchemeDefaultColorSet.get(); }
    void set_pSchemeDefaultColorSet(std::unique_ptr<TOneColorSet> y) {
        mReplace(FpSchemeDefaultColorSet, std::move(y));
    }
    const QString& pColorSchemeName() const { return FpColorSchemeName; }
    void set_pColorSchemeName(const QString& y) { FpColorSchemeName = y; }
    TOneColorSet* pInactiveNodeColorSet() const { return FpInactiveNodeColorSet.get(); }
    void set_pInactiveNodeColorSet(std::unique_ptr<TOneColorSet> y) {
        mReplace(FpInactiveNodeColorSet, std::move(y));
    }
    TOneColorSet* pInactiveParentNodeColorSet() const { return FpInactiveParentNodeColorSet.get(); }
    void set_pInactiveParentNodeColorSet(std::unique_ptr<TOneColorSet> y) {
        mReplace(FpInactiveParentNodeColorSet, std::move(y));
    }
    TColorSchemeList* pParent() const { return FpParent; }
    void set_pParent(TColorSchemeList* y) { FpParent = y; }
    TOneColorScheme* pShadow() const { return FpShadow; }
    void set_pShadow(TOneColorScheme* y); // copies everything of a new, non-nil source
    TColor pActiveTabColor() const { return FpActiveTabColor; }
    void set_pActiveTabColor(TColor y) { FpActiveTabColor = y; }
    const QString& pColorSchemeNotes() const { return FpColorSchemeNotes; }
    void set_pColorSchemeNotes(const QString& y) { FpColorSchemeNotes = y; }

    bool mIsExactlyTheSameAs(const TOneColorScheme* yAnother) const;
    bool mIsActive() const { return FpParent != nullptr; }
    void mAssignFromAnotherScheme(const TOneColorScheme* yAnother);
    void mBuildTheOriginalColorScheme();
    void mBuildThePrimaryBlackOnWhiteDefault();
    void mBuildThePrimaryWhiteOnBlackDefault();
    // The name made safe as a file name.
    QString mBuildDefaultName() const;

    // The set at a position of the fixed order (0 default, 1 inactive, 2 shadow, 3 to 13
    // the override sets); nil past the sets the scheme has.
    TOneColorSet* mColorSetAt(int yPosition) const;
    int mColorSetCount() const;

private:
    template <class P> void mReplace(std::unique_ptr<P>& vHeld, std::unique_ptr<P> yNew) {
        if (yNew.get() == vHeld.get()) {
            (void)yNew.release();
            return;
        }
        vHeld = std::move(yNew);
    }
    struct TBuiltInScheme;
    void mBuild(const TBuiltInScheme& yScheme);

    std::unique_ptr<TOverrideModeList> FpOverrideModeList;
    TColor FpBackgroundColor = 0;
    std::unique_ptr<TOneColorSet> FpSchemeDefaultColorSet;
    QString FpColorSchemeName;
    std::unique_ptr<TOneColorSet> FpInactiveNodeColorSet;
    std::unique_ptr<TOneColorSet> FpInactiveParentNodeColorSet;
    TColorSchemeList* FpParent = nullptr;
    TOneColorScheme* FpShadow = nullptr;
    TColor FpActiveTabColor = 0;
    QString FpColorSchemeNotes;
};

// The bin of deleted schemes: they stay readable (inactive) until their list is destroyed.
class TDeleledColorSchemeList : public TOwningList<TOneColorScheme> {};

class TColorSchemeList : public TOwningList<TOneColorScheme> {
public:
    TColorSchemeList();
    ~TColorSchemeList();

    // Held within 0..Count-1 by the setter and the getter; -1 on an empty list.
    int pDefaultIndex();
    void set_pDefaultIndex(int y);
    QStringList& pBackgroundStrings() { return FpBackgroundStrings; }
    const QStringList& pBackgroundStrings() const { return FpBackgroundStrings; }
    TDeleledColorSchemeList* pGarbageBinForDeletedSchemes() const {
        return FpDeletedColorSchemeList.get();
    }
    TColorSchemeList* pModel() const { return FpModel; }
    void set_pModel(TColorSchemeList* y) { FpModel = y; }
    const QString& pListColorSchemePath() const { return FpListColorSchemePath; }
    void set_pListColorSchemePath(const QString& y) { FpListColorSchemePath = y; }

    void mDeleteOneColorScheme(TOneColorScheme* yOneColorScheme);
    void mDeleteOneColorSchemeByIndex(int yIndex);
    // Never nil: an empty list is filled with the schemes defined in code first; a
    // negative index gives the default scheme, one past the end scheme 0.
    TOneColorScheme* mRetrieveTheColorSchemeByIndex(int yIndex);
    TOneColorScheme* mRetrieveTheColorSchemeByName(const QString& yName) const;
    bool mIsTheSameAs(TColorSchemeList* yAnother);
    bool mNameAlreadyExists(const QString& yTrialName, int yStartIndex) const;
    QString mBuildNameForClonedScheme(const QString& yInputName) const;
    void mAssignFrom(TColorSchemeList* yInput);
    void mReturnInformationFrom(TColorSchemeList* yAnother);
    void mAddTheOriginalColorScheme();
    void mAddThePrimaryBlackOnWhiteColorScheme();
    void mAddThePrimaryWhiteOnBlackColorScheme();

private:
    int mClamped(int yIndex) const;
    template <void (TOneColorScheme::*Build)()> void mAddBuilt();

    int FpDefaultIndex = 1;
    QStringList FpBackgroundStrings;
    std::unique_ptr<TDeleledColorSchemeList> FpDeletedColorSchemeList;
    TColorSchemeList* FpModel = nullptr;
    QString FpListColorSchemePath;
};

// Created right after gVRNManager and freed before it, by the program entry and fixtures.
extern TColorSchemeList* gColorSchemeList;

} // namespace quill
