/*
 * Keeps a small set in one 64-bit word, so that set operations become single bit operations.
 * Members pass through Index to find their bit, and the operators build their results with
 * FromBits. Sets are passed by value and own nothing.
 */
#pragma once
// A set of the members of an enumeration (at most 64), stored as bits: bit i = member i.

#include <cstdint>
#include <initializer_list>

namespace quill {

template <class E> class TSetOf {
public:
    constexpr TSetOf() = default;
    constexpr TSetOf(std::initializer_list<E> yMembers) {
        for (E e : yMembers) Include(e);
    }
    // Takes the bits as they are; a caller with outside data masks them first, as
    // FontStylesFromInt does.
    static constexpr TSetOf FromBits(std::uint64_t yBits) {
        TSetOf s;
        s.FBits = yBits;
        return s;
    }

    constexpr std::uint64_t Bits() const { return FBits; }
    constexpr bool Contains(E e) const { return (FBits >> Index(e)) & 1u; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    // Including a member twice changes nothing, and the returned reference allows chaining.
    constexpr TSetOf& Include(E e) {
        FBits |= std::uint64_t(1) << Index(e);
        return *this;
    }
    constexpr TSetOf& Exclude(E e) {
        FBits &= ~(std::uint64_t(1) << Index(e));
        return *this;
    }
    constexpr int Count() const { return __builtin_popcountll(FBits); }

    friend constexpr TSetOf operator+(TSetOf a, TSetOf b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr TSetOf operator*(TSetOf a, TSetOf b) { return FromBits(a.FBits & b.FBits); }
    friend constexpr TSetOf operator-(TSetOf a, TSetOf b) { return FromBits(a.FBits & ~b.FBits); }
    friend constexpr bool operator==(TSetOf a, TSetOf b) = default;
    // a <= b: every member of a is in b.
    constexpr bool IsSubsetOf(TSetOf b) const { return (FBits & ~b.FBits) == 0; }

private:
    // The mask keeps the shift count in 0 to 63, where a 64-bit shift is defined.
    static constexpr unsigned Index(E e) { return unsigned(static_cast<int>(e)) & 63u; }
    std::uint64_t FBits = 0;
};

} // namespace quill
