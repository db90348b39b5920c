#pragma once
// The kinds of command a node's Reference field holds, as TqKTreeForm::mReferenceCommandKind
// returns them. The numbers are the kinds' identities: the dispatch and its seams switch on
// them.

namespace quill {

enum TReferenceCommandKind : int {
    rcShellOpen = 0,
    rcOutline = 1,
    // Images, by extension: .gif .png .jpg .jpeg .bmp .tif .tiff .ico .emf .wmf
    rcImageGif = 2,
    rcImagePng = 3,
    rcImageJpg = 4,
    rcImageJpeg = 5,
    rcImageBmp = 6,
    rcImageTif = 7,
    rcImageTiff = 8,
    rcImageIco = 9,
    rcImageEmf = 10,
    rcImageWmf = 11,
    rcReferenceSearch = 12,
    rcCodeManager = 13,
    rcCopyText = 14,
    rcCopyKeyWords = 15,
    rcCopySummary = 16,
    rcCopyNotes = 17,
    rcImageSizeLimits = 18,
};

constexpr bool IsImageKind(int yKind) { return yKind >= rcImageGif && yKind <= rcImageWmf; }

} // namespace quill
