/*
 * Declares the object tree of a report format and the templates that give its collections typed
 * access to their items. The report owns its lists, a list owns its sets and a set owns its
 * levels, while plain parent pointers lead back up. Each collection names its item class through
 * mSetClassReferences, and the casts in TReportListOf depend on that class. Level-set pointers run
 * across the tree from the report to the sets, so they have to let go separately, through
 * mDisconnectAllPointers. The template bodies stand at the end, where any source that includes the
 * header can instantiate them.
 */
#pragma once
// The report-format model: one TQOReport with its version stamp, its field list and five
// master lists of level sets (prefix, colour, styles, size, font name). A set is an
// ordered list of levels, item n for outline level n; the report chooses one set of each
// list through its level-set pointer properties.
//
// The nested classes are declared in report_parts and named inside their owners, so
// TQOReport::TLevelColorList::TOneLevelColorOrderSet::TOneLevelColor reads as in the
// files' element tree.

#include "framework/objects/entities.h"
#include "reports/report_enumerations.h"

#include <QString>
#include <memory>

namespace quill {

// Declared ahead because the parts below name TQOReport as their owner, and TPartOf needs no more
// than a pointer to it.
class TQOReport;

namespace report_parts {

// A part of a report that knows the object it belongs to.
template <class Owner, class Base> class TPartOf : public Base {
public:
    using Base::Base;
    // Null until the part is linked to an owner, so callers must allow for a part that stands
    // alone.
    Owner* pParent() const { return FpParent; }
    // Stores the pointer and does nothing else: it neither adds the part to a list nor takes it
    // out of one. Lists call it from mSetTypedParent.
    void set_pParent(Owner* y) { FpParent = y; }

private:
    // A back pointer without ownership; the part does not free its owner.
    Owner* FpParent = nullptr;
};

// The list operations of the report's collections on their own item class.
template <class Self, class Owner, class Item, class Base>
class TReportListOf : public TPartOf<Owner, Base> {
public:
    // Passes kReportEntitySocket for all four constructor arguments of Base, so a class used as
    // Base must accept four sockets.
    TReportListOf();

    // The cast is unchecked. It holds as long as the list's class reference is Item's own class or
    // one derived from it. Indices count from 0.
    Item* GetpItem(int yIndex) const { return static_cast<Item*>(this->mObjectAtPosition(yIndex)); }
    using Base::mInsertItem;
    // Declaring this overload would hide the inherited mInsertItem; the using line above keeps the
    // inherited form callable as well. The flag yBuildOverlays has no effect in this class.
    Item* mInsertItem(int yIndex, bool yBuildOverlays);
    // mInsertItem at the end; the index it had.
    int mAddNewObject();
    // Add inside a transaction: the new item.
    Item* mAddItem();
    // Deletes the item (clearing every pointer aimed at it) and returns it; nil when it
    // is not in the list.
    Item* mExtractItem(Item* yItem);
    // Every pointer aimed at one of the items lets go, item by item in list order.
    void mDisconnectAllPointers();

protected:
    // Only whether yParent is null counts here: a link stores this list as Self, an unlink stores
    // null. Self must be the class that derives from this template, as in TFieldList deriving from
    // TReportListOf with TFieldList as its first argument, or the cast yields a wrong pointer.
    void mSetTypedParent(TEC_Base* yItem, TEC_BaseWithList* yParent) override {
        static_cast<Item*>(yItem)->set_pParent(yParent ? static_cast<Self*>(this) : nullptr);
    }
};

// A level set: its name, the stored custom flag and its levels.
template <class Self, class Owner, class Item>
class TLevelSetOf : public TReportListOf<Self, Owner, Item, TEC_EPBaseListWithPointer> {
public:
    // Makes the two properties below. The item class is named later, by the constructor of the
    // derived set, so no level may be created before that has run.
    TLevelSetOf();
    TOwned<TEP_string> pName;
    // Starts as false and has the same socket as the name, so a change to either carries
    // nmPublish.
    TOwned<TEP_boolean> pCustomOrderedSet;
    // Every pointer property aimed at the set lets go, the last registered first.
    void mDisconnectAllPointers() { this->pEPPointer()->mClearAllConnections(); }
};

// Sets and lists refer to each other: the owner of a set is its list, and the item of that list is
// the set. These declarations break the circle, since TPartOf stores only a pointer to its owner.
class TLevelPrefixList;
class TLevelColorList;
class TLevelStylesList;
class TLevelPercentSizeList;
class TLevelFontNameList;
class TOneLevePrefixOrderedSet;
class TOneLevelColorOrderSet;
class TOneLevelStylesOrderedSet;
class TOneLevelPercentSizeOrderedSet;
class TLevelFontNameSet;
class TFieldList;

// ---- levels ---------------------------------------------------------------------------------

class TOneLevelPrefix : public TPartOf<TOneLevePrefixOrderedSet, TEC_Base> {
    QUILL_CREATABLE_OBJECT(TOneLevelPrefix, TEC_Base)
public:
    TOneLevelPrefix();
    TOwned<TQORePrefixes::TEP_TEnum> pPrefix;
    // Independent of pPrefix: one property picks the numeral or bullet, the other what stands
    // around it. Capital letters with parentheses, for example, give (A).
    TOwned<TEP_TQORPrefixSurroundMode> pPrefixSurroundMode;
    // Empty because a level has no children or items whose class would have to be named. In the
    // sets and lists the method of the same name does real work.
    virtual void mSetClassReferences() {}
};

class TOneLevelColor : public TPartOf<TOneLevelColorOrderSet, TEC_Base> {
    QUILL_CREATABLE_OBJECT(TOneLevelColor, TEC_Base)
public:
    TOneLevelColor();
    TOwned<TEP_Int32> pTheColor;
    // A level keeps its use-default choice in this flag, apart from the colour, whereas the
    // colours of a TOneField express it with a reserved colour value.
    TOwned<TEP_boolean> pUseDefault;
    virtual void mSetClassReferences() {}
};

// One item of a styles set. It has the same role as the TOneLevel classes in spite of its
// different name.
class TStyles : public TPartOf<TOneLevelStylesOrderedSet, TEC_Base> {
    QUILL_CREATABLE_OBJECT(TStyles, TEC_Base)
public:
    TStyles();
    TOwned<TQOFontStyles::TEP_TSetOf> pFontStyles;
    TOwned<TEP_boolean> pUseDefault;
    virtual void mSetClassReferences() {}
};

class TOneLevelPercentSize : public TPartOf<TOneLevelPercentSizeOrderedSet, TEC_Base> {
    QUILL_CREATABLE_OBJECT(TOneLevelPercentSize, TEC_Base)
public:
    TOneLevelPercentSize();
    // A percentage and not a font size in itself: it starts at 100, while pReportFontSize starts
    // at 10.
    TOwned<TEP_Int32> pPercentSize;
    TOwned<TEP_boolean> pUseDefault;
    virtual void mSetClassReferences() {}
};

class TOneLevelFontName : public TPartOf<TLevelFontNameSet, TEC_Base> {
    QUILL_CREATABLE_OBJECT(TOneLevelFontName, TEC_Base)
public:
    TOneLevelFontName();
    TOwned<TEP_string> pTheFontName;
    TOwned<TEP_boolean> pUseDefault;
    virtual void mSetClassReferences() {}
};

// ---- sets -----------------------------------------------------------------------------------

class TOneLevePrefixOrderedSet
    : public TLevelSetOf<TOneLevePrefixOrderedSet, TLevelPrefixList, TOneLevelPrefix> {
    QUILL_CREATABLE_OBJECT(TOneLevePrefixOrderedSet, TEC_EPBaseListWithPointer)
public:
    using TOneLevelPrefix = report_parts::TOneLevelPrefix;
    // The base constructors have finished by now, so the virtual call reaches this class's own
    // version. It has to run before the first level is inserted, because GetpItem casts the items
    // to TOneLevelPrefix.
    TOneLevePrefixOrderedSet() { mSetClassReferences(); }
    // Reads the class reference kept by the base list, so there is no second field that could get
    // out of step with it.
    const TClass* pClassOfTOneLevelPrefix() const { return pClassOfTEC_Base(); }
    // A derived class may override this to name a subclass of the level, but then its own
    // constructor must call it again, since the call made during construction here does not reach
    // the override.
    virtual void mSetClassReferences() { set_pClassOfTEC_Base(&TOneLevelPrefix::StaticClass()); }
};

// Built like the prefix set. Four pointers of the report can aim at sets of this type: pLevelColor
// and its Prefix, First and Second variants.
class TOneLevelColorOrderSet
    : public TLevelSetOf<TOneLevelColorOrderSet, TLevelColorList, TOneLevelColor> {
    QUILL_CREATABLE_OBJECT(TOneLevelColorOrderSet, TEC_EPBaseListWithPointer)
public:
    using TOneLevelColor = report_parts::TOneLevelColor;
    TOneLevelColorOrderSet() { mSetClassReferences(); }
    const TClass* pClassOfTOneLevelColor() const { return pClassOfTEC_Base(); }
    virtual void mSetClassReferences() { set_pClassOfTEC_Base(&TOneLevelColor::StaticClass()); }
};

class TOneLevelStylesOrderedSet
    : public TLevelSetOf<TOneLevelStylesOrderedSet, TLevelStylesList, TStyles> {
    QUILL_CREATABLE_OBJECT(TOneLevelStylesOrderedSet, TEC_EPBaseListWithPointer)
public:
    using TStyles = report_parts::TStyles;
    TOneLevelStylesOrderedSet() { mSetClassReferences(); }
    const TClass* pClassOfTStyles() const { return pClassOfTEC_Base(); }
    virtual void mSetClassReferences() { set_pClassOfTEC_Base(&TStyles::StaticClass()); }
};

// The item class given to the template, the one in the alias and the one set in
// mSetClassReferences must be the same, here TOneLevelPercentSize; this holds for the other sets
// too.
class TOneLevelPercentSizeOrderedSet
    : public TLevelSetOf<TOneLevelPercentSizeOrderedSet, TLevelPercentSizeList, TOneLevelPercentSize> {
    QUILL_CREATABLE_OBJECT(TOneLevelPercentSizeOrderedSet, TEC_EPBaseListWithPointer)
public:
    using TOneLevelPercentSize = report_parts::TOneLevelPercentSize;
    TOneLevelPercentSizeOrderedSet() { mSetClassReferences(); }
    const TClass* pClassOfTOneLevelPercentSize() const { return pClassOfTEC_Base(); }
    virtual void mSetClassReferences() { set_pClassOfTEC_Base(&TOneLevelPercentSize::StaticClass()); }
};

class TLevelFontNameSet : public TLevelSetOf<TLevelFontNameSet, TLevelFontNameList, TOneLevelFontName> {
    QUILL_CREATABLE_OBJECT(TLevelFontNameSet, TEC_EPBaseListWithPointer)
public:
    using TOneLevelFontName = report_parts::TOneLevelFontName;
    TLevelFontNameSet() { mSetClassReferences(); }
    const TClass* pClassOfTOneLevelFontName() const { return pClassOfTEC_Base(); }
    virtual void mSetClassReferences() { set_pClassOfTEC_Base(&TOneLevelFontName::StaticClass()); }
};

// ---- pointer properties -----------------------------------------------------------------

#define QUILL_REPORT_POINTER(Name, Target)                                                   \
    class Name : public TEP_Pointer<Target> {                                                \
        QUILL_OBJECT(Name, TEP_Base)                                                         \
    public:                                                                                  \
        using TEP_Pointer<Target>::TEP_Pointer;                                              \
    };
// Each use makes a distinct class that inherits the constructors of TEP_Pointer, which lets
// MakePointer build it from a socket alone. The five classes must come before the master lists,
// because each list takes its pointer class in as a nested name.
QUILL_REPORT_POINTER(TEP_TOneLevePrefixOrderedSet, TOneLevePrefixOrderedSet)
QUILL_REPORT_POINTER(TEP_TOneLevelColorOrderSet, TOneLevelColorOrderSet)
QUILL_REPORT_POINTER(TEP_TOneLevelStylesOrderedSet, TOneLevelStylesOrderedSet)
QUILL_REPORT_POINTER(TEP_TOneLevelPercentSizeOrderedSet, TOneLevelPercentSizeOrderedSet)
QUILL_REPORT_POINTER(TEP_TLevelFontNameSet, TLevelFontNameSet)
#undef QUILL_REPORT_POINTER

// ---- master lists -----------------------------------------------------------------------------

#define QUILL_REPORT_MASTER_LIST(List, Set, Pointer)                                         \
    class List : public TReportListOf<List, TQOReport, Set, TEC_BaseWithList> {              \
        QUILL_CREATABLE_OBJECT(List, TEC_BaseWithList)                                       \
    public:                                                                                  \
        using Set = report_parts::Set;                                                       \
        using Pointer = report_parts::Pointer;                                               \
        List() { mSetClassReferences(); }                                                    \
        const TClass* pClassOf##Set() const { return pClassOfTEC_Base(); }                   \
        virtual void mSetClassReferences() { set_pClassOfTEC_Base(&Set::StaticClass()); }    \
    };
QUILL_REPORT_MASTER_LIST(TLevelPrefixList, TOneLevePrefixOrderedSet, TEP_TOneLevePrefixOrderedSet)
QUILL_REPORT_MASTER_LIST(TLevelColorList, TOneLevelColorOrderSet, TEP_TOneLevelColorOrderSet)
QUILL_REPORT_MASTER_LIST(TLevelStylesList, TOneLevelStylesOrderedSet, TEP_TOneLevelStylesOrderedSet)
QUILL_REPORT_MASTER_LIST(TLevelPercentSizeList, TOneLevelPercentSizeOrderedSet,
                         TEP_TOneLevelPercentSizeOrderedSet)
QUILL_REPORT_MASTER_LIST(TLevelFontNameList, TLevelFontNameSet, TEP_TLevelFontNameSet)
#undef QUILL_REPORT_MASTER_LIST

// ---- version stamp and fields -------------------------------------------------------------

class TRVersion : public TPartOf<TQOReport, TEC_Base> {
    QUILL_CREATABLE_OBJECT(TRVersion, TEC_Base)
public:
    // Makes the four numbers with a socket that lacks nmPublish, so setting a version does not
    // carry the mark that the report's other values publish with.
    TRVersion();
    TOwned<TEP_Int32> pRMajorVersion;
    TOwned<TEP_Int32> pRMinorVersion;
    TOwned<TEP_Int32> pRReleaseNumber;
    TOwned<TEP_Int32> pRBuildNumber;
    virtual void mSetClassReferences() {}
};

// How one outline field is exported.
class TOneField : public TPartOf<TFieldList, TEC_Base> {
    QUILL_CREATABLE_OBJECT(TOneField, TEC_Base)
public:
    // Makes all 22 properties below. One that is declared here without being made there stays an
    // empty owner with nothing to read or write.
    TOneField();
    TOwned<TEP_string> pName;
    TOwned<TEP_boolean> pActive;
    TOwned<TEP_boolean> pIsARichEditField;
    TOwned<TEP_string> pLabelString;
    TOwned<TEP_boolean> pShowLabel;
    TOwned<TEP_boolean> pPlaceValueOnLineBelowLabel;
    TOwned<TEP_boolean> pBlankLineAboveField;
    TOwned<TEP_boolean> pBlankLineBelowField;
    TOwned<TEP_boolean> pHideIfFieldIsEmpty;
    TOwned<TEP_Int32> pPrimaryIndent;
    TOwned<TEP_Int32> pSecondaryIndent;
    TOwned<TEP_Int32> pParagraphIndent;
    // Both custom flags start as false while the colours hold the use-default value and the sizes
    // -1, so a new field has no colour or size of its own.
    TOwned<TEP_boolean> pLabelFontAttributesIsCustom;
    TOwned<TEP_boolean> pValueFontAttributesIsCustom;
    TOwned<TEP_Int32> pLabelColor;
    TOwned<TEP_Int32> pValueColor;
    TOwned<TEP_Int32> pLabelSize;
    TOwned<TEP_Int32> pValueSize;
    TOwned<TQOFontStyles::TEP_TSetOf> pLabelFontStyles;
    TOwned<TQOFontStyles::TEP_TSetOf> pValueFontStyles;
    TOwned<TEP_string> pLabelFontName;
    TOwned<TEP_string> pValueFontName;
    virtual void mSetClassReferences() {}
};

// Holds fields instead of sets. No pointer type declared here aims at a field, and
// TQOReport::mDisconnectAllPointers leaves this list out.
class TFieldList : public TReportListOf<TFieldList, TQOReport, TOneField, TEC_BaseWithList> {
    QUILL_CREATABLE_OBJECT(TFieldList, TEC_BaseWithList)
public:
    using TOneField = report_parts::TOneField;
    TFieldList() { mSetClassReferences(); }
    const TClass* pClassOfTOneField() const { return pClassOfTEC_Base(); }
    virtual void mSetClassReferences() { set_pClassOfTEC_Base(&TOneField::StaticClass()); }
};

} // namespace report_parts

// ---- the report ---------------------------------------------------------------------------------

class TQOReport : public TEC_Base {
    QUILL_CREATABLE_OBJECT(TQOReport, TEC_Base)
public:
    using TRVersion = report_parts::TRVersion;
    using TFieldList = report_parts::TFieldList;
    using TLevelPrefixList = report_parts::TLevelPrefixList;
    using TLevelColorList = report_parts::TLevelColorList;
    using TLevelStylesList = report_parts::TLevelStylesList;
    using TLevelPercentSizeList = report_parts::TLevelPercentSizeList;
    using TLevelFontNameList = report_parts::TLevelFontNameList;

    // Leaves a report with all its properties made and all seven children in place, but with no
    // target in the level-set pointers.
    TQOReport();
    ~TQOReport() override;

    TOwned<TEP_string> pQOReportName;
    // A memo property, unlike the other texts. It shares with the name the habit of stopping the
    // preview when it publishes.
    TOwned<TEP_memo> pQORNotes;
    TOwned<TEP_Int32> pReportFontSize;
    TOwned<TEP_string> pReportFontName;
    TOwned<TEP_Int32> pReportFontColor;
    TOwned<TQOFontStyles::TEP_TSetOf> pReportFontStyles;
    TOwned<TEP_TQORNodeFilter> pNodeFilter;
    TOwned<TEP_boolean> pNodeActiveInactiveFilter;
    TOwned<TEP_TQORReportNodeFieldExport> pNodeFieldExport;
    TOwned<TQOReTitleOnOrOff::TEP_TEnum> pUseTitleMode;
    TOwned<TEP_Int32> pNodeIndent;
    TOwned<TEP_Int32> pNodeLeftIndent;
    TOwned<TEP_TQORPrefixMode> pPrefixMode;
    TOwned<TEP_string> pPrefixTextDivider;
    TOwned<TEP_boolean> pUseTreeViewColors;
    TOwned<TEP_boolean> pUseTreeViewStyles;
    TOwned<TEP_boolean> pBlankLineAboveNode;
    TOwned<TEP_boolean> pBlankLineBelowNode;
    // The type of a pointer limits it to one kind of set: this one cannot aim at a colour set.
    // Prefixes have a single pointer, with no First or Second variant.
    TOwned<TLevelPrefixList::TEP_TOneLevePrefixOrderedSet> pLevelPrefix;
    // Colour, styles, size and font name each have four pointers: a plain one and the Prefix,
    // First and Second variants. They are separate properties, so setting one does not change the
    // other three.
    TOwned<TLevelColorList::TEP_TOneLevelColorOrderSet> pLevelColor;
    TOwned<TLevelColorList::TEP_TOneLevelColorOrderSet> pLevelColorPrefix;
    TOwned<TLevelColorList::TEP_TOneLevelColorOrderSet> pLevelColorFirst;
    TOwned<TLevelColorList::TEP_TOneLevelColorOrderSet> pLevelColorSecond;
    TOwned<TLevelStylesList::TEP_TOneLevelStylesOrderedSet> pLevelFontStyles;
    TOwned<TLevelStylesList::TEP_TOneLevelStylesOrderedSet> pLevelFontStylesPrefix;
    TOwned<TLevelStylesList::TEP_TOneLevelStylesOrderedSet> pLevelFontStylesFirst;
    TOwned<TLevelStylesList::TEP_TOneLevelStylesOrderedSet> pLevelFontStylesSecond;
    TOwned<TLevelPercentSizeList::TEP_TOneLevelPercentSizeOrderedSet> pLevelPercentSize;
    TOwned<TLevelPercentSizeList::TEP_TOneLevelPercentSizeOrderedSet> pLevelPercentSizePrefix;
    TOwned<TLevelPercentSizeList::TEP_TOneLevelPercentSizeOrderedSet> pLevelPercentSizeFirst;
    TOwned<TLevelPercentSizeList::TEP_TOneLevelPercentSizeOrderedSet> pLevelPercentSizeSecond;
    TOwned<TLevelFontNameList::TEP_TLevelFontNameSet> pLevelFontName;
    TOwned<TLevelFontNameList::TEP_TLevelFontNameSet> pLevelFontNamePrefix;
    TOwned<TLevelFontNameList::TEP_TLevelFontNameSet> pLevelFontNameFirst;
    TOwned<TLevelFontNameList::TEP_TLevelFontNameSet> pLevelFontNameSecond;
    TOwned<TEP_TQONodeLevelFormattingMode> pNodeLevelMode;
    // The only property of the report without nmPublish; its socket holds nmPersistB alone.
    TOwned<TEP_Int32> pIndexOfTabControl;

    // The children; replace them through the setters below.
    TOwned<TRVersion> pRVersion;
    // Assigning to a child directly would skip the events and the parent link that its setter
    // takes care of.
    TOwned<TFieldList> pFieldList;
    TOwned<TLevelPrefixList> pLevelPrefixList;
    TOwned<TLevelColorList> pLevelColorList;
    TOwned<TLevelStylesList> pLevelStylesList;
    TOwned<TLevelPercentSizeList> pLevelPercentSizeList;
    TOwned<TLevelFontNameList> pLevelFontNameList;
    // Replacing a child fires the old one's before-destroy event and frees it, links the
    // new one under the report and fires its after-create event.
    void set_pRVersion(std::unique_ptr<TRVersion> y);
    // Takes ownership of y, and null removes the child. In this code only the destructor passes
    // null, and mClone relies on the child being there.
    void set_pFieldList(std::unique_ptr<TFieldList> y);
    void set_pLevelPrefixList(std::unique_ptr<TLevelPrefixList> y);
    void set_pLevelColorList(std::unique_ptr<TLevelColorList> y);
    void set_pLevelStylesList(std::unique_ptr<TLevelStylesList> y);
    void set_pLevelPercentSizeList(std::unique_ptr<TLevelPercentSizeList> y);
    void set_pLevelFontNameList(std::unique_ptr<TLevelFontNameList> y);

    // The parts have a typed owner, but a report accepts any TObject as its parent. The pointer is
    // null until set and owns nothing.
    TObject* pParent() const { return FpParent; }
    void set_pParent(TObject* y) { FpParent = y; }
    // The class that the constructor creates the child with. It need not be the class of the child
    // now in place, which a setter may have replaced.
    const TClass* pClassOfTRVersion() const { return FpClassOfTRVersion; }
    const TClass* pClassOfTFieldList() const { return FpClassOfTFieldList; }
    const TClass* pClassOfTLevelPrefixList() const { return FpClassOfTLevelPrefixList; }
    const TClass* pClassOfTLevelColorList() const { return FpClassOfTLevelColorList; }
    const TClass* pClassOfTLevelStylesList() const { return FpClassOfTLevelStylesList; }
    const TClass* pClassOfTLevelPercentSizeList() const { return FpClassOfTLevelPercentSizeList; }
    const TClass* pClassOfTLevelFontNameList() const { return FpClassOfTLevelFontNameList; }

    // Called before any child exists. An override in a derived class comes too late for the
    // children made by this constructor.
    virtual void mSetClassReferences();
    // A copy of another report: the children with their items, then every property (a
    // pointer takes the other's target).
    void mClone(TObject* yObject, bool yIncludeChildren) override;
    // Every level-set pointer becomes empty, then every pointer aimed at a set of the five
    // lists lets go.
    void mDisconnectAllPointers();
    // The 17 level-set pointers in declaration order.
    std::vector<TEP_Base*> mLevelSetPointers() const;

    // Publish handlers: the report's own restarts the preview; the name's and the notes'
    // stop it.
    void ExampleRefresh(TObject* ySender);
    // Registered on the plug of the name property itself, so the handler need not look at ySender
    // to tell which value changed.
    void QOReportNameStopRefresh(TObject* ySender);
    void QORNotesStopRefresh(TObject* ySender);

private:
    TObject* FpParent = nullptr;
    // This pointer and the six below are null only until the constructor has called
    // mSetClassReferences.
    const TClass* FpClassOfTRVersion = nullptr;
    const TClass* FpClassOfTFieldList = nullptr;
    const TClass* FpClassOfTLevelPrefixList = nullptr;
    const TClass* FpClassOfTLevelColorList = nullptr;
    const TClass* FpClassOfTLevelStylesList = nullptr;
    const TClass* FpClassOfTLevelPercentSizeList = nullptr;
    const TClass* FpClassOfTLevelFontNameList = nullptr;
};

// ---- template members -----------------------------------------------------------------------

namespace report_parts {

// The same three marks as kReportSocket in report_model.cpp, which is local to that source and
// cannot be used here. Change both together to keep lists and parts alike.
inline constexpr TSetOfTEOSocket kReportEntitySocket{nmPublish, nmPersistA, nmPersistB};

template <class Self, class Owner, class Item, class Base>
TReportListOf<Self, Owner, Item, Base>::TReportListOf()
    : TPartOf<Owner, Base>(kReportEntitySocket, kReportEntitySocket, kReportEntitySocket,
                           kReportEntitySocket) {}

template <class Self, class Owner, class Item, class Base>
Item* TReportListOf<Self, Owner, Item, Base>::mInsertItem(int yIndex, bool) {
    // The base insert is given an index and no object, so it has to make the item itself. The cast
    // is therefore right only after mSetClassReferences has named the item class.
    return static_cast<Item*>(Base::mInsertItem(yIndex));
}

template <class Self, class Owner, class Item, class Base>
int TReportListOf<Self, Owner, Item, Base>::mAddNewObject() {
    // Taken before the insert, because the old count is the index of the new last item: with 3
    // items the result is 3 and the count becomes 4.
    const int index = this->Count();
    mInsertItem(index, true);
    return index;
}

template <class Self, class Owner, class Item, class Base>
Item* TReportListOf<Self, Owner, Item, Base>::mAddItem() {
    // Filled in by the lambda and read after the transaction, hence the capture by reference. A
    // negative index gives null; with 2 items in the list, Add yields 2 and the item at index 2 is
    // returned.
    int index = -1;
    mInTransaction([&] { index = this->Add(); });
    return index < 0 ? nullptr : GetpItem(index);
}

template <class Self, class Owner, class Item, class Base>
Item* TReportListOf<Self, Owner, Item, Base>::mExtractItem(Item* yItem) {
    const int index = this->IndexOf(yItem);
    if (index < 0) return nullptr;
    this->Delete(index);
    return yItem;
}

template <class Self, class Owner, class Item, class Base>
void TReportListOf<Self, Owner, Item, Base>::mDisconnectAllPointers() {
    // One transaction covers the whole walk, however many items there are. For an empty list the
    // loop does nothing.
    mInTransaction([&] {
        // For a set this reaches the version in TLevelSetOf, which hides this one and clears the
        // pointers aimed at the set instead of walking its levels. The body is compiled only for a
        // list that calls it, so only then does the item class need such a method.
        for (int i = 0; i < this->Count(); ++i) GetpItem(i)->mDisconnectAllPointers();
    });
}

template <class Self, class Owner, class Item>
TLevelSetOf<Self, Owner, Item>::TLevelSetOf() {
    mInTransaction([&] {
        // The same marks as kValueSocket in report_model.cpp, repeated because that constant is
        // not visible here.
        const TSetOfTEOSocket socket{nmPublish, nmPersistA};
        pName.reset(this, std::make_unique<TEP_string>(socket, QString()));
        pCustomOrderedSet.reset(this, std::make_unique<TEP_boolean>(socket, false));
    });
}

} // namespace report_parts

} // namespace quill
