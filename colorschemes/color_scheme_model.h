#pragma once
// The document model of a colour-scheme file: one scheme with its fourteen colour sets
// (default, inactive, shadow, then the override sets of modes 1 to 11). A transfer form
// only: import and export convert it from and into the run-time scheme.

#include "framework/objects/entities.h"
#include "framework/objects/enumerations.h"

#include <QString>
#include <memory>

namespace quill {

enum TCsFontStyle { csBold, csItalic, csUnderline, csStrikeout };
inline constexpr const char* kCsFontStyleNames[] = {"csBold", "csItalic", "csUnderline",
                                                    "csStrikeout"};
// Bit i is member i, as in the class library's font-style set.
using TCsFontStyles = TEnumConverter<TCsFontStyle, kCsFontStyleNames>;

class TKqColorScheme : public TEC_Base {
    QUILL_CREATABLE_OBJECT(TKqColorScheme, TEC_Base)
public:
    class TCsColorSetList : public TEC_BaseWithList {
        QUILL_CREATABLE_OBJECT(TCsColorSetList, TEC_BaseWithList)
    public:
        class TCsOneColorSet : public TEC_Base {
            QUILL_CREATABLE_OBJECT(TCsOneColorSet, TEC_Base)
        public:
            TCsOneColorSet();
            ~TCsOneColorSet() override;
            TOwned<TEP_string> pCsColorSetName;
            TOwned<TEP_Int32> pCsFirstColor;
            TOwned<TEP_boolean> pCsFirstColorCustom;
            TOwned<TCsFontStyles::TEP_TSetOf> pCsFirstFontStyles;
            TOwned<TEP_boolean> pCsFirstFontStylesCustom;
            TOwned<TEP_boolean> pCsUseCustomSecondaryColor;
            TOwned<TEP_Int32> pCsSecondColor;
            TOwned<TEP_boolean> pCsSecondColorCustom;
            TOwned<TEP_boolean> pCsUseCustomSecondaryStyles;
            TOwned<TCsFontStyles::TEP_TSetOf> pCsSecondFontStyles;
            TOwned<TEP_boolean> pCsSecondFontStylesCustom;
        };

        TCsColorSetList();
        TCsOneColorSet* GetpItem(int yIndex) const {
            return static_cast<TCsOneColorSet*>(mObjectAtPosition(yIndex));
        }
        TCsOneColorSet* mInsertItem(int yIndex);
        // Appends a new default set: the former count, and the new set.
        int mAddNewObject();
        TCsOneColorSet* mAddItem();
        void mClear();
    };
    using TCsOneColorSet = TCsColorSetList::TCsOneColorSet;

    TKqColorScheme();
    ~TKqColorScheme() override;

    TOwned<TEP_string> pCsName;
    TOwned<TEP_memo> pCsNotes;
    TOwned<TEP_Int32> pCsBackgroundColor;
    TOwned<TEP_Int32> pCsActiveTabColor;
    TOwned<TCsColorSetList> pCsColorSetList;
    void set_pCsColorSetList(std::unique_ptr<TCsColorSetList> y);

    const TClass* pClassOfTCsColorSetList() const { return FpClassOfTCsColorSetList; }
    virtual void mSetClassReferences();
    // The properties and, with yIncludeChildren, the sets.
    void mClone(TObject* yObject, bool yIncludeChildren) override;

private:
    const TClass* FpClassOfTCsColorSetList = nullptr;
};

} // namespace quill
