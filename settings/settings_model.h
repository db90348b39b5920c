#pragma once
// The settings object TKTreeIni: everything kept between runs apart from the documents
// (window places, fonts and options, usage statistics, user folders, open and recently
// used outlines and reports, a copy of the colour schemes). Every value is a typed
// property, so changes run in transactions and mark the settings as changed. The colour
// scheme copy has classes of its own (TKTreeIni::TOneColorScheme), apart from the
// run-time schemes the tree is drawn with.

#include "framework/objects/entities.h"
#include "framework/objects/enumerations.h"
#include "framework/objects/model_parts.h"
#include "platform/graphics/font_styles.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

namespace quill {

class TKQInitializeForm;

// The font styles of the settings' colour sets; the bits are those of TFontStyles.
enum TIniFontStyle { gifsBold, gifsItalic, gifsUnderline, gifsStrikeout };
inline constexpr const char* kIniFontStyleNames[] = {"gifsBold", "gifsItalic", "gifsUnderline",
                                                     "gifsStrikeout"};

class TIniFontStyles : public TEnumConverter<TIniFontStyle, kIniFontStyleNames> {
public:
    // The run-time styles and back, masked to the four styles.
    static TFontStyles mToFontStyles(TSetOf ySet) { return FontStylesFromInt(int(ySet.Bits())); }
    static TSetOf mFromFontStyles(TFontStyles yStyles) {
        return TSetOf::FromBits(FontStylesFromInt(FontStylesToInt(yStyles)).Bits());
    }
};

class TKTreeIni : public TEC_Base {
    QUILL_CREATABLE_OBJECT(TKTreeIni, TEC_Base)
public:
    // Every class of the settings knows the object that owns it and names its child
    // classes in mSetClassReferences.
    template <class Base> class TPart : public Base {
    public:
        using Base::Base;
        TObject* pParent() const { return FpParent; }
        void set_pParent(TObject* y) { FpParent = y; }
        virtual void mSetClassReferences() {}

    private:
        TObject* FpParent = nullptr;
    };

    // A list of the settings: typed access to its items of class Item.
    template <class Item> class TList : public TPart<TEC_BaseWithList> {
    public:
        using TItem = Item;
        TList(TSetOfTEOSocket ySocket, TSetOfTEOSocket yListPlugs)
            : TPart<TEC_BaseWithList>(ySocket, yListPlugs, yListPlugs, yListPlugs) {}
        TClassOf<Item> pClassOfItem;

        Item* GetpItem(int yIndex) const { return static_cast<Item*>(mObjectAtPosition(yIndex)); }
        Item* mInsertItem(int yIndex, bool yBuildOverlays) {
            return static_cast<Item*>(TEC_BaseWithList::mInsertItem(yIndex, pClassOfItem.mCreate()));
        }
        void mInsert(int yIndex) override { mInsertItem(yIndex, true); }
        int Add() override {
            const int index = Count();
            mInsertItem(index, true);
            return index;
        }
        int mAddNewObject() { return Add(); }
        Item* mAddItem() {
            Item* item = nullptr;
            mInTransaction([&] {
                const int index = Add();
                item = index < 0 ? nullptr : GetpItem(index);
            });
            return item;
        }
        // Takes the item out (the transaction frees it); nil when it is not an item here.
        Item* mExtractItem(Item* yItem) {
            const int index = IndexOf(yItem);
            if (index < 0) return nullptr;
            Delete(index);
            return yItem;
        }
        void mClear() {
            if (Count() > 0) TEC_BaseWithList::mClear();
        }
        void mSetClassReferences() override { pClassOfItem.set(&Item::StaticClass()); }

    protected:
        // Call from the constructor of the concrete list, after mSetClassReferences.
        void mInitializeList() { set_pClassOfTEC_Base(pClassOfItem()); }
        void mSetTypedParent(TEC_Base* yItem, TEC_BaseWithList* yParent) override {
            static_cast<Item*>(yItem)->set_pParent(yParent);
        }
    };

    class TVersionInformation : public TPart<TEC_Base> {
        QUILL_CREATABLE_OBJECT(TVersionInformation, TEC_Base)
    public:
        TVersionInformation();
        ~TVersionInformation() override;
        TOwned<TEP_Int32> pMajorVersion;
        TOwned<TEP_Int32> pMinorVersion;
        TOwned<TEP_Int32> pReleaseNumber;
        TOwned<TEP_Int32> pBuildNumber;
    };

    class TVisual_Parameters : public TPart<TEC_Base> {
        QUILL_CREATABLE_OBJECT(TVisual_Parameters, TEC_Base)
    public:
        // The main window's normal bounds (-1: not recorded) and whether it was maximized.
        class TLocation : public TPart<TEC_Base> {
            QUILL_CREATABLE_OBJECT(TLocation, TEC_Base)
        public:
            TLocation();
            ~TLocation() override;
            TOwned<TEP_Int32> pLeft;
            TOwned<TEP_Int32> pTop;
            TOwned<TEP_Int32> pWidth;
            TOwned<TEP_Int32> pHeight;
            TOwned<TEP_boolean> pIsMaximized;
            QRect mPositionRect() const;
            void mSaveLocationsFrom(const TKQInitializeForm& yKQInitializeForm);
        };

        TVisual_Parameters();
        ~TVisual_Parameters() override;
        TOwned<TLocation> pLocation;
        TOwned<TEP_boolean> pSubTitleIsVisible;
        TOwned<TEP_boolean> pWrapRichEditLines;
        TOwned<TEP_Int32> pFontSizeForTreeViewPlus;
        TOwned<TEP_Int32> pFontSizeForFields;
        TOwned<TEP_Int32> pFontSizeForTabs;
        TOwned<TEP_string> pCustomFontName;
        TOwned<TEP_boolean> pFontNameIsCustom;
        TOwned<TEP_Int32> pDefaultREFieldsFontSize;
        TOwned<TEP_string> pDefaultREFieldsCustomFontName;
        TOwned<TEP_boolean> pDefaultREFieldsUseCustomFontName;
        TOwned<TEP_boolean> pShowTheSaveAsWarningOnExport;
        TOwned<TEP_boolean> pBuildNewSiblingNodeOnTitleEnterKeyPress;
        TOwned<TEP_boolean> pEnableTreeViewTabToMoveNodes;
        TClassOf<TLocation> pClassOfTLocation;
        void set_pLocation(std::unique_ptr<TLocation> y) { ReplaceOwnedChild(this, pLocation, std::move(y)); }
        void mSetClassReferences() override { pClassOfTLocation.set(&TLocation::StaticClass()); }
        void mClone(TObject* yObject, bool yIncludeChildren) override;
    };

    class TImageFormLocation : public TPart<TEC_Base> {
        QUILL_CREATABLE_OBJECT(TImageFormLocation, TEC_Base)
    public:
        TImageFormLocation();
        ~TImageFormLocation() override;
        TOwned<TEP_boolean> pIsVisible;
        TOwned<TEP_Int32> pLeft;
        TOwned<TEP_Int32> pTop;
        TOwned<TEP_Int32> pWidth;
        TOwned<TEP_Int32> pHeight;
        TOwned<TEP_boolean> pIsMaximized;
        QRect mPositionRect() const;
        // pIsVisible is not touched.
        void mSaveLocationsFrom(const TKQInitializeForm& yKQInitializeForm);
    };

    // The usage statistics and the donation-appeal state of the usage centre.
    class TUsageInformation : public TPart<TEC_Base> {
        QUILL_CREATABLE_OBJECT(TUsageInformation, TEC_Base)
    public:
        TUsageInformation();
        ~TUsageInformation() override;
        TOwned<TEP_TDateTime> pDateFirstUsed;
        TOwned<TEP_TDateTime> pDateOfLastActivity;
        TOwned<TEP_Int32> pNumberOfTimesStarted;
        TOwned<TEP_Int32> pNumberOfActivities;
        TOwned<TEP_Int32> pNumberOfDaysUsed;
        TOwned<TEP_TDateTime> pTotalAmountOfTimeUsed;
        TOwned<TEP_boolean> pdaActive;
        TOwned<TEP_Int32> pdaDCount;
        TOwned<TEP_TDateTime> pdaID;
        TOwned<TEP_TDateTime> pdaRD;
        TOwned<TEP_Int32> pdaMP;
        TOwned<TEP_TDateTime> pdaMD;
        TOwned<TEP_Int32> pdaDUam;
    };

    // The user folders: empty stands for the default name, a relative value for a folder
    // under the base folder.
    class TCustomPaths : public TPart<TEC_Base> {
        QUILL_CREATABLE_OBJECT(TCustomPaths, TEC_Base)
    public:
        TCustomPaths();
        ~TCustomPaths() override;
        TOwned<TEP_string> pCustomBasePath;
        TOwned<TEP_string> pCustomExportPath;
        TOwned<TEP_string> pCustomOutlinePath;
        TOwned<TEP_string> pCustomColorSchemePath;
        TOwned<TEP_string> pCustomReportFormatPath;
    };

    // ---- the lists ----

    // Two file names of a document pair, as items of the open and recent lists.
    template <class Base> class TFilePair : public TPart<Base> {
    public:
        TFilePair();
        ~TFilePair() override;
        TOwned<TEP_string> fFirst;
        TOwned<TEP_string> fSecond;
    };

    class TOpenFile : public TFilePair<TEC_EPBaseWithPointer> {
        QUILL_CREATABLE_OBJECT(TOpenFile, TEC_EPBaseWithPointer)
    public:
        TEP_string* pPrimaryFile() const { return fFirst(); }
        TEP_string* pSecondaryFile() const { return fSecond(); }
    };
    class TEP_TOpenFile : public TEP_Pointer<TOpenFile> {
        QUILL_OBJECT(TEP_TOpenFile, TEP_Base)
    public:
        using TEP_Pointer::TEP_Pointer;
    };
    // The outlines open at the last save, the last tab first, and the active one.
    class TOpenFileList : public TList<TOpenFile> {
        QUILL_CREATABLE_OBJECT(TOpenFileList, TEC_BaseWithList)
    public:
        using TOpenFile = TKTreeIni::TOpenFile;
        using TEP_TOpenFile = TKTreeIni::TEP_TOpenFile;
        TOpenFileList();
        ~TOpenFileList() override;
        TOwned<TEP_TOpenFile> pActiveFile;
    };

    class TOutlineHistoryItem : public TFilePair<TEC_Base> {
        QUILL_CREATABLE_OBJECT(TOutlineHistoryItem, TEC_Base)
    public:
        TEP_string* pOHIPrimaryFile() const { return fFirst(); }
        TEP_string* pOHISecondaryFile() const { return fSecond(); }
    };
    // The recently used outlines, newest first.
    class TOutlineHistoryList : public TList<TOutlineHistoryItem> {
        QUILL_CREATABLE_OBJECT(TOutlineHistoryList, TEC_BaseWithList)
    public:
        using TOutlineHistoryItem = TKTreeIni::TOutlineHistoryItem;
        TOutlineHistoryList();
    };

    class TOpenReport : public TFilePair<TEC_EPBaseWithPointer> {
        QUILL_CREATABLE_OBJECT(TOpenReport, TEC_EPBaseWithPointer)
    public:
        TEP_string* pReportPrimaryFile() const { return fFirst(); }
        TEP_string* pReportSecondaryFile() const { return fSecond(); }
    };
    class TEP_TOpenReport : public TEP_Pointer<TOpenReport> {
        QUILL_OBJECT(TEP_TOpenReport, TEP_Base)
    public:
        using TEP_Pointer::TEP_Pointer;
    };
    // The report window's place and three of its view values.
    class TReportLocationAndSize : public TPart<TEC_Base> {
        QUILL_CREATABLE_OBJECT(TReportLocationAndSize, TEC_Base)
    public:
        TReportLocationAndSize();
        ~TReportLocationAndSize() override;
        TOwned<TEP_Int32> pLeft;
        TOwned<TEP_Int32> pTop;
        TOwned<TEP_Int32> pWidth;
        TOwned<TEP_Int32> pHeight;
        TOwned<TEP_boolean> pIsMaximized;
        TOwned<TEP_Int32> pReportSectionWidth;
        TOwned<TEP_boolean> pExampleWrapLines;
        TOwned<TEP_Int32> pExampleZoomPosition;
        QRect mPositionRect() const;
        // The keeper's place, then the report window's view values (when it has installed
        // its view, see report_window_view.h).
        void mSaveLocationsFrom(const TKQInitializeForm& yKQInitializeForm);
    };
    // The report formats open at the last save, the active one and the report window.
    class TOpenReportList : public TList<TOpenReport> {
        QUILL_CREATABLE_OBJECT(TOpenReportList, TEC_BaseWithList)
    public:
        using TOpenReport = TKTreeIni::TOpenReport;
        using TEP_TOpenReport = TKTreeIni::TEP_TOpenReport;
        using TReportLocationAndSize = TKTreeIni::TReportLocationAndSize;
        TOpenReportList();
        ~TOpenReportList() override;
        TOwned<TEP_TOpenReport> pActiveReport;
        TOwned<TReportLocationAndSize> pReportLocationAndSize;
        TClassOf<TReportLocationAndSize> pClassOfTReportLocationAndSize;
        void set_pReportLocationAndSize(std::unique_ptr<TReportLocationAndSize> y) {
            ReplaceOwnedChild(this, pReportLocationAndSize, std::move(y));
        }
        void mSetClassReferences() override;
        void mClone(TObject* yObject, bool yIncludeChildren) override;
    };

    class TReportHistoryItem : public TFilePair<TEC_Base> {
        QUILL_CREATABLE_OBJECT(TReportHistoryItem, TEC_Base)
    public:
        TEP_string* pRHIPrimaryFile() const { return fFirst(); }
        TEP_string* pRHISecondaryFile() const { return fSecond(); }
    };
    // The recently used report formats, newest first.
    class TReportHistoryList : public TList<TReportHistoryItem> {
        QUILL_CREATABLE_OBJECT(TReportHistoryList, TEC_BaseWithList)
    public:
        using TReportHistoryItem = TKTreeIni::TReportHistoryItem;
        TReportHistoryList();
    };

    // ---- the colour-scheme copy ----

    // The stored fields of one run-time colour set.
    class TOneColorSet : public TPart<TEC_Base> {
        QUILL_CREATABLE_OBJECT(TOneColorSet, TEC_Base)
    public:
        TOneColorSet();
        ~TOneColorSet() override;
        TOwned<TEP_string> pColorSetName;
        TOwned<TEP_Int32> pFirstColor;
        TOwned<TEP_boolean> pFirstColorCustom;
        TOwned<TIniFontStyles::TEP_TSetOf> pFirstFontStyles;
        TOwned<TEP_boolean> pFirstFontStylesCustom;
        TOwned<TEP_boolean> pUseCustomSecondaryColor;
        TOwned<TEP_Int32> pSecondColor;
        TOwned<TEP_boolean> pSecondColorCustom;
        TOwned<TEP_boolean> pUseCustomSecondaryStyles;
        TOwned<TIniFontStyles::TEP_TSetOf> pSecondFontStyles;
        TOwned<TEP_boolean> pSecondFontStylesCustom;
    };
    class TColorSetList : public TList<TOneColorSet> {
        QUILL_CREATABLE_OBJECT(TColorSetList, TEC_BaseWithList)
    public:
        using TOneColorSet = TKTreeIni::TOneColorSet;
        TColorSetList();
    };
    class TOneColorScheme : public TPart<TEC_Base> {
        QUILL_CREATABLE_OBJECT(TOneColorScheme, TEC_Base)
    public:
        using TColorSetList = TKTreeIni::TColorSetList;
        TOneColorScheme();
        ~TOneColorScheme() override;
        TOwned<TEP_string> pName;
        TOwned<TEP_memo> pNotes;
        TOwned<TEP_Int32> pBackgroundColor;
        TOwned<TEP_Int32> pActiveTabColor;
        TOwned<TColorSetList> pColorSetList;
        TClassOf<TColorSetList> pClassOfTColorSetList;
        void set_pColorSetList(std::unique_ptr<TColorSetList> y) {
            ReplaceOwnedChild(this, pColorSetList, std::move(y));
        }
        void mSetClassReferences() override { pClassOfTColorSetList.set(&TColorSetList::StaticClass()); }
        void mClone(TObject* yObject, bool yIncludeChildren) override;
    };
    class TColorSchemeList : public TList<TOneColorScheme> {
        QUILL_CREATABLE_OBJECT(TColorSchemeList, TEC_BaseWithList)
    public:
        using TOneColorScheme = TKTreeIni::TOneColorScheme;
        TColorSchemeList();
        ~TColorSchemeList() override;
        TOwned<TEP_Int32> pDefaultIndex;
        TOwned<TEP_string> pBackgroundCustomColors;
    };

    // ---- the root ----

    TKTreeIni();
    ~TKTreeIni() override;

    TOwned<TEP_boolean> pIsANewlyCreatedIniObject;
    TOwned<TVersionInformation> pVersionInformation;
    TOwned<TVisual_Parameters> pVisual_Parameters;
    TOwned<TImageFormLocation> pImageFormLocation;
    TOwned<TUsageInformation> pUsageInformation;
    TOwned<TCustomPaths> pCustomPaths;
    TOwned<TOpenFileList> pOpenFileList;
    TOwned<TOutlineHistoryList> pOutlineHistoryList;
    TOwned<TOpenReportList> pOpenReportList;
    TOwned<TReportHistoryList> pReportHistoryList;
    TOwned<TColorSchemeList> pColorSchemeList;

    TClassOf<TVersionInformation> pClassOfTVersionInformation;
    TClassOf<TVisual_Parameters> pClassOfTVisual_Parameters;
    TClassOf<TImageFormLocation> pClassOfTImageFormLocation;
    TClassOf<TUsageInformation> pClassOfTUsageInformation;
    TClassOf<TCustomPaths> pClassOfTCustomPaths;
    TClassOf<TOpenFileList> pClassOfTOpenFileList;
    TClassOf<TOutlineHistoryList> pClassOfTOutlineHistoryList;
    TClassOf<TOpenReportList> pClassOfTOpenReportList;
    TClassOf<TReportHistoryList> pClassOfTReportHistoryList;
    TClassOf<TColorSchemeList> pClassOfTColorSchemeList;

    // Replacing a section fires the old one's before-destroy event and frees it, links
    // the new one and fires its after-create event.
    template <class T> void mSetSection(TOwned<T> TKTreeIni::*yMember, std::unique_ptr<T> yNew) {
        ReplaceOwnedChild(this, this->*yMember, std::move(yNew));
    }
    TObject* pParent() const { return nullptr; }
    virtual void mSetClassReferences();
    // A deep copy: every section with its children, then the new-object flag.
    void mClone(TObject* yObject, bool yIncludeChildren) override;
};

// The history rules of the windows: the same file is removed first, the new entry goes
// to index 0, and the list keeps at most kHistoryLimit entries. The same file: paths
// whose canonical forms agree, or, for a file that does not exist, equal cleaned
// absolute paths; letter case counts.
inline constexpr int kHistoryLimit = 30;
bool mIsTheSameFile(const QString& yFirst, const QString& ySecond);
void mAddToOutlineHistory(TKTreeIni::TOutlineHistoryList& vList, const QString& yPrimaryFile,
                          const QString& ySecondaryFile);
void mAddToReportHistory(TKTreeIni::TReportHistoryList& vList, const QString& yPrimaryFile,
                         const QString& ySecondaryFile);
// The primary files of a recently-used list (outlines or reports), newest first.
template <class L> QStringList mHistoryPrimaryFiles(const L& yList);
// Deletes, in one transaction, the entries whose primary file matches; whether any went.
using THistoryMatch = std::function<bool(const QString& yPrimaryFile)>;
template <class L> bool mDeleteHistoryItems(L& vList, const THistoryMatch& yMatches);

} // namespace quill
