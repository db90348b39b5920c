/*
 * Shows title and description as one rich-text tooltip, each escaped first; Qt's tooltip is shared
 * by the whole program, so HideHint hides it only after a ShowHint here.
 */
#include "platform/vcl/custom_hint.h"

#include <QToolTip>

namespace quill::vcl {

void TCustomHint::ShowHint(QPoint yScreenPos) {
    QStringList parts;
    if (!FTitle.isEmpty()) parts << QStringLiteral("<b>%1</b>").arg(EscapedLines(FTitle));
    if (!FDescription.isEmpty()) parts << EscapedLines(FDescription);
    FShowing = true;
    FShownAt = yScreenPos;
    QToolTip::showText(yScreenPos,
                       QStringLiteral("<p style='white-space:pre'>%1</p>").arg(parts.join("<br>")));
}

void TCustomHint::HideHint() {
    if (FShowing) QToolTip::hideText();
    FShowing = false;
}

} // namespace quill::vcl
