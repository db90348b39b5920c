#pragma once
// The class library's root object, its small metaclass and the class-name rule.

#include <QString>
#include <memory>

namespace quill {

class TObject;

// A metaclass: the class's own name, its parent class and, for classes that can be
// created by reference, a factory.
class TClass {
public:
    using Factory = std::unique_ptr<TObject> (*)();

    TClass(const char* yName, const TClass* yParent, Factory yFactory = nullptr)
        : FName(yName), FNameText(QString::fromLatin1(yName)), FParent(yParent), FFactory(yFactory) {}

    // Shares one text: asking for the name allocates nothing.
    QString ClassName() const { return FNameText; }
    const char* RawName() const { return FName; }
    const TClass* ClassParent() const { return FParent; }
    bool InheritsFrom(const TClass& yOther) const;
    bool CanCreate() const { return FFactory != nullptr; }
    std::unique_ptr<TObject> Create() const;

private:
    const char* FName;
    QString FNameText;
    const TClass* FParent;
    Factory FFactory;
};

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const TClass& StaticClass();
    virtual const TClass& ClassType() const { return StaticClass(); }
    // The name that reaches files and messages; never the compiler's type name.
    virtual QString ClassName() const { return ClassType().ClassName(); }
    bool InheritsFrom(const TClass& yClass) const { return ClassType().InheritsFrom(yClass); }
};

template <class T> std::unique_ptr<TObject> CreateInstance() { return std::make_unique<T>(); }

} // namespace quill

// Declares a class's metaclass: QUILL_OBJECT(TKey, TEX_Foundation).
#define QUILL_OBJECT(Name, Parent)                                                            \
public:                                                                                       \
    static const ::quill::TClass& StaticClass() {                                             \
        static const ::quill::TClass sClass(#Name, &Parent::StaticClass());                   \
        return sClass;                                                                        \
    }                                                                                         \
    const ::quill::TClass& ClassType() const override { return StaticClass(); }               \
                                                                                              \
private:

// The same for a class that can be created through its metaclass (default constructor).
#define QUILL_CREATABLE_OBJECT(Name, Parent)                                                  \
public:                                                                                       \
    static const ::quill::TClass& StaticClass() {                                             \
        static const ::quill::TClass sClass(#Name, &Parent::StaticClass(),                    \
                                            &::quill::CreateInstance<Name>);                  \
        return sClass;                                                                        \
    }                                                                                         \
    const ::quill::TClass& ClassType() const override { return StaticClass(); }               \
                                                                                              \
private:
