/*
 * Gives the controls a common vocabulary: plain enumerations, sets built over them, and the
 * delegate signatures by which a control calls its handlers. Handlers return nothing; where one
 * has a say, it answers by writing to a reference parameter such as Key, Accept, AllowChange or
 * Done, so the caller sets that variable before the call and reads it afterwards.
 */
#pragma once
// The class library's small types that the controls share: alignment, anchors, shift
// state, key codes, font styles, and the event signatures.

#include "platform/core/delegate.h"
#include "platform/core/object.h"
#include "platform/core/set_of.h"
#include "platform/graphics/font_styles.h"

#include <cstdint>

namespace quill::vcl {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSetOf<TAnchorKind>;
enum TShiftStateKind { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSetOf<TShiftStateKind>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TBorderStyle { bsNone, bsSingle };
// Unscoped enumerators share the namespace, and these have the ss prefix of TShiftStateKind too,
// so a new name must differ from both lists.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
using quill::TFontStyle;
using quill::TFontStyles;
// Inside TTreeView a private enum of the same name hides this one.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// Virtual key codes as the keyboard events report them.
using TKeyCode = std::uint16_t;
// The function keys run without a gap, so F5 is 112 + 4 = 116.
enum : TKeyCode {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33,
    VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
    VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112, VK_F12 = 123
};

class TTreeNode;

using TNotifyEvent = TDelegate<void(TObject* Sender)>;
using TKeyEvent = TDelegate<void(TObject* Sender, TKeyCode& Key, TShiftState Shift)>;
using TMouseEvent =
    TDelegate<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TDelegate<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TDragOverEvent = TDelegate<void(TObject* Sender, TObject* Source, int X, int Y,
                                      TDragState State, bool& Accept)>;
using TDragDropEvent = TDelegate<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TTVChangedEvent = TDelegate<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = TDelegate<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandedEvent = TDelegate<void(TObject* Sender, TTreeNode* Node)>;
using TIdleEvent = TDelegate<void(TObject* Sender, bool& Done)>;

} // namespace quill::vcl
