#pragma once
// A longest common subsequence of two sequences of line numbers (equal numbers: equal
// lines), found by the linear-space form of the O(ND) difference algorithm: the middle
// snake of each part, the parts before and after it in turn. No size limit; room is
// linear in the lengths, time about (N + M) * D for D lines added or removed.
//
//   const std::vector<int> match = mMatchLines(written, read); // match[i]: the line of read
//                                                              // that written[i] stands for

#include <span>
#include <vector>

namespace quill {

// For each element of yA, the place in yB of the element it stands for, -1 for none;
// the places grow with i.
std::vector<int> mMatchLines(std::span<const int> yA, std::span<const int> yB);

} // namespace quill
