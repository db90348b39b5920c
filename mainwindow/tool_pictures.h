#pragma once
// The pictures of the edit tool bar's buttons, drawn in the given colour.

#include <QIcon>
#include <QString>

namespace quill {

struct TToolPicture {
    QIcon fPicture; // null when the command has no picture
    QString fName;  // what the button's hint calls it
};

TToolPicture EditToolPicture(const QString& yActionName, const QColor& yInk);

} // namespace quill
