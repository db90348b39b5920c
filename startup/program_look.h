#pragma once
// What the splash window and the About box share: the application icon (our own
// drawing, also set on the application) and the program's name and version captions.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quill {

QIcon mApplicationIcon();
// The icon's drawing at ySize by ySize pixels (also the installed icon files).
QPixmap mApplicationIconPixmap(int ySize);
// "version %s   %s": the four-part version and the program file's date (short format).
QString mProgramVersionCaption();

} // namespace quill
