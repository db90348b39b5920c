#pragma once
// A hint window that a control shows itself: a title and a description, at a screen
// position. Texts are shown as plain text.

#include "platform/vcl/controls.h"

#include <QPoint>

namespace quill::vcl {

enum THintStyle { bhsStandard, bhsBalloon };

class TCustomHint : public TComponent {
    QUILL_OBJECT(TCustomHint, TComponent)
public:
    QString Title() const { return FTitle; }
    void set_Title(const QString& yTitle) { FTitle = yTitle; }
    QString Description() const { return FDescription; }
    void set_Description(const QString& yDescription) { FDescription = yDescription; }
    THintStyle Style() const { return FStyle; }
    void set_Style(THintStyle yStyle) { FStyle = yStyle; }
    int Delay() const { return FDelay; }
    void set_Delay(int yDelay) { FDelay = yDelay; }

    void ShowHint(QPoint yScreenPos);
    void HideHint();
    bool Showing() const { return FShowing; }
    QPoint ShownAt() const { return FShownAt; }

private:
    QString FTitle, FDescription;
    THintStyle FStyle = bhsBalloon;
    int FDelay = 500;
    bool FShowing = false;
    QPoint FShownAt;
};

} // namespace quill::vcl
