#pragma once
// Comparable method pointers: an object and one of its methods, as the class library's
// "procedure of object". Two delegates are equal when they name the same method of the
// same object; they are ordered by method, then object. The method's identity is the
// address of a writable per-method tag, which identical-code folding never merges.

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace quill {

namespace detail {
template <auto M> struct TMethodTag {
    static inline char fTag = 0;
};
template <class T> struct TMemberTraits;
template <class C, class R, class... A> struct TMemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Signature = R(A...);
};
template <class C, class R, class... A> struct TMemberTraits<R (C::*)(A...) const> {
    using Class = const C;
    using Signature = R(A...);
};
} // namespace detail

template <class Signature> class TDelegate;

template <class R, class... A> class TDelegate<R(A...)> {
public:
    TDelegate() = default;

    // Wraps method M of yObject.
    template <auto M, class C> static TDelegate Of(C* yObject) {
        TDelegate d;
        d.FObject = const_cast<void*>(static_cast<const void*>(yObject));
        d.FMethodId = &detail::TMethodTag<M>::fTag;
        d.FThunk = [](void* o, A... a) -> R {
            using Cls = typename detail::TMemberTraits<decltype(M)>::Class;
            return (static_cast<Cls*>(o)->*M)(std::forward<A>(a)...);
        };
        return d;
    }

    // Wraps a free function F (no object).
    template <auto F> static TDelegate OfFunction() {
        TDelegate d;
        d.FMethodId = &detail::TMethodTag<F>::fTag;
        d.FThunk = [](void*, A... a) -> R { return F(std::forward<A>(a)...); };
        return d;
    }

    R operator()(A... a) const { return FThunk(FObject, std::forward<A>(a)...); }
    explicit operator bool() const { return FThunk != nullptr; }
    void* Object() const { return FObject; }
    bool IsAssigned() const { return FThunk != nullptr; }

    friend bool operator==(const TDelegate& a, const TDelegate& b) {
        return a.FMethodId == b.FMethodId && a.FObject == b.FObject;
    }
    friend std::strong_ordering operator<=>(const TDelegate& a, const TDelegate& b) {
        auto m = std::compare_three_way{}(a.FMethodId, b.FMethodId);
        if (m != 0) return m;
        return std::compare_three_way{}(a.FObject, b.FObject);
    }
    // The comparer of the handler lists: -1, 0 or 1.
    static int Compare(const TDelegate& a, const TDelegate& b) {
        auto c = a <=> b;
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }

private:
    void* FObject = nullptr;
    const void* FMethodId = nullptr;
    R (*FThunk)(void*, A...) = nullptr;
};

// Method<&TFoo::mOnChange>(this): the delegate for a method, signature deduced.
template <auto M, class C> auto Method(C* yObject) {
    using Sig = typename detail::TMemberTraits<decltype(M)>::Signature;
    return TDelegate<Sig>::template Of<M>(yObject);
}

// The delegates yMake(1) ... yMake(N) of numbered handlers, yMake taking the number as a
// std::integral_constant:
//   Numbered<9>([this](auto n) { return Method<&TFoo::mMark<n()>>(this); })
template <int N, class F> auto Numbered(F&& yMake) {
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return std::array{yMake(std::integral_constant<int, I + 1>{})...};
    }(std::make_integer_sequence<int, N>{});
}

} // namespace quill
