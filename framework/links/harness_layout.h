#pragma once
// The layout of a model in its document files, declared once per model class and shared
// by every harness family (saving, loading, display). The families are instances of one
// generic engine (framework/links/harnesses.h) that walk these tables; nothing is written class
// by class.
//
// Declaring a model's families
// ----------------------------
// One function per model class returns its layout; each line names an attribute, a
// child entity or the collection's items:
//
//   const TFamilyLayout& KTRootLayout() {
//       static const TFamilyLayout sLayout =
//           TLayoutOf<TKTRoot>("TKTRoot", "KTRoot")            // class, root element
//               .Property("RootTitle", &TKTRoot::pRootTitle)    // primary file only
//               .Property("ViewMode", &TKTRoot::pViewMode, kBothFiles, "TViewModeProp")
//               .Child("NotesFont", &TKTRoot::pNotesFont, FontLayout, kPrimaryFile)
//               .Property("Favourite", &TKTRoot::pFavourite)    // a pointer: target's "SN"
//               .Items("Key", KeyLayout, kBothFiles);           // "TheList" of "Key"
//       return sLayout;
//   }
//   using TKTRoot_Save = TSaveFamily<TKTRoot, KTRootLayout>;   // mXMLQuickSave(...)
//   using TKTRoot_Load = TLoadFamily<TKTRoot, KTRootLayout>;   // mXMLQuickLoad(...)
//
// - Property(attribute, member[, files[, harness class]]): a TOwned<TEP_...> member of
//   the class (or of a base class). Pointer properties (TEP_Pointer) are recognised and
//   written as their target's serial number, "0" for none, in the primary file only.
//   Files: where the attribute is written and read (default: the primary file). The
//   secondary file only ever sets properties declared for it. The harness class name
//   defaults to "T" + attribute name; the family appends "_Save", "_Load", ...
// - Child(element, member, layout[, files]): a TOwned child entity, written as the first
//   child element of that name into the files given (default both).
// - Items(item element, item layout[, files]): for a collection class; the items stand
//   in "TheList" in list order, "TheList" itself only in the files given (default both).
// - The element of an entity holds, in this order: "SN", the view-state attributes of
//   the file, the attributes in declaration order, the child elements in declaration
//   order, then "TheList". ViewStateLast() puts the view-state attributes after the
//   other attributes; ListBeforeChildren() puts "TheList" before the child elements.
// - MergeItemsByNumber(): in the primary file an item element whose "SN" names an item
//   read before merges into that item; by default every element is a new item.
// - Layout functions refer to each other by address, so recursive models (a node whose
//   items are nodes) need no forward tables.

#include "framework/objects/entities.h"
#include "framework/objects/harness_export.h"

#include <QString>
#include <functional>
#include <type_traits>
#include <vector>

namespace quill {

class TFamilyLayout;
using TLayoutRef = const TFamilyLayout& (*)();

// One attribute of an element: a property or a pointer property.
struct TLayoutAttribute {
    QString fName;
    QString fHarnessName;
    std::function<TEP_Base*(TEX_Foundation*)> fProperty;
    TSetOfTPersistMode fFiles;
};

// One child entity, written as an element of its own.
struct TLayoutChild {
    QString fElementName;
    std::function<TEC_Base*(TEX_Foundation*)> fChild;
    TLayoutRef fLayout;
    TSetOfTPersistMode fFiles;
};

class TFamilyLayout {
public:
    // The model class's name (harness names are built from it) and, for a document
    // root, its element name.
    const QString& pClassName() const { return FpClassName; }
    const QString& pElementName() const { return FpElementName; }
    const std::vector<TLayoutAttribute>& pAttributes() const { return FpAttributes; }
    const std::vector<TLayoutChild>& pChildren() const { return FpChildren; }
    // Collections: the items' layout (nil for other classes), element name and files.
    TLayoutRef pItemLayout() const { return FpItemLayout; }
    const QString& pItemElementName() const { return FpItemElementName; }
    TSetOfTPersistMode pListFiles() const { return FpListFiles; }
    // The view-state attributes follow the attributes instead of "SN".
    bool pViewStateLast() const { return FpViewStateLast; }
    // "TheList" comes before the child elements.
    bool pListBeforeChildren() const { return FpListBeforeChildren; }
    // Primary item elements under one serial number merge into one item.
    bool pMergeItemsByNumber() const { return FpMergeItemsByNumber; }

protected:
    QString FpClassName;
    QString FpElementName;
    std::vector<TLayoutAttribute> FpAttributes;
    std::vector<TLayoutChild> FpChildren;
    TLayoutRef FpItemLayout = nullptr;
    QString FpItemElementName;
    TSetOfTPersistMode FpListFiles;
    bool FpViewStateLast = false;
    bool FpListBeforeChildren = false;
    bool FpMergeItemsByNumber = false;
};

// The typed builder of a layout for model class M.
template <class M> class TLayoutOf : public TFamilyLayout {
public:
    explicit TLayoutOf(const char* yClassName, const char* yElementName = "") {
        FpClassName = QString::fromUtf8(yClassName);
        FpElementName = QString::fromUtf8(yElementName);
    }

    template <class C, class P>
    TLayoutOf& Property(const char* yName, TOwned<P> C::*yMember,
                        TSetOfTPersistMode yFiles = kPrimaryFile, const char* yHarnessName = nullptr) {
        static_assert(std::is_base_of_v<C, M> && std::is_base_of_v<TEP_Base, P>);
        const QString name = QString::fromUtf8(yName);
        FpAttributes.push_back(
            {name, yHarnessName ? QString::fromUtf8(yHarnessName) : QStringLiteral("T") + name,
             [yMember](TEX_Foundation* yObject) -> TEP_Base* {
                 return (static_cast<M*>(yObject)->*yMember).get();
             },
             yFiles});
        return *this;
    }

    template <class C, class E>
    TLayoutOf& Child(const char* yElementName, TOwned<E> C::*yMember, TLayoutRef yLayout,
                     TSetOfTPersistMode yFiles = kBothFiles) {
        static_assert(std::is_base_of_v<C, M> && std::is_base_of_v<TEC_Base, E>);
        FpChildren.push_back({QString::fromUtf8(yElementName),
                              [yMember](TEX_Foundation* yObject) -> TEC_Base* {
                                  return (static_cast<M*>(yObject)->*yMember).get();
                              },
                              yLayout, yFiles});
        return *this;
    }

    TLayoutOf& Items(const char* yItemElementName, TLayoutRef yItemLayout,
                     TSetOfTPersistMode yFiles = kBothFiles) {
        static_assert(std::is_base_of_v<TEC_BaseWithList, M>);
        FpItemLayout = yItemLayout;
        FpItemElementName = QString::fromUtf8(yItemElementName);
        FpListFiles = yFiles;
        return *this;
    }

    TLayoutOf& ViewStateLast() {
        FpViewStateLast = true;
        return *this;
    }

    TLayoutOf& ListBeforeChildren() {
        FpListBeforeChildren = true;
        return *this;
    }

    TLayoutOf& MergeItemsByNumber() {
        FpMergeItemsByNumber = true;
        return *this;
    }
};

} // namespace quill
