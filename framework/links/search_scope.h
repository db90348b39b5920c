#pragma once
// How far a search reaches, smallest first.

namespace quill {

enum TSearchScope { ssJustTheControl, ssJustTheNode, ssJustTheFile, ssAllOpenFiles };

// A stored scope number 0 to 3 as the scope of the same order; any other number gives
// ssAllOpenFiles.
inline TSearchScope mToSearchScope(int yValue) {
    return yValue >= ssJustTheControl && yValue <= ssAllOpenFiles ? TSearchScope(yValue)
                                                                  : ssAllOpenFiles;
}

} // namespace quill
