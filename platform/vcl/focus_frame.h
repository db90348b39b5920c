#pragma once
// The focus frame of buttons, check boxes and caption bars: a dotted rectangle inside the
// control whenever it has the focus, however the focus came there.

class QWidget;

namespace quill::vcl {

// yControl draws the focus frame from now on.
void DrawFocusFrame(QWidget* yControl);

} // namespace quill::vcl
