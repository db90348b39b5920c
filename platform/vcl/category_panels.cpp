#include "platform/vcl/category_panels.h"

#include "platform/vcl/focus_frame.h"

#include <QFrame>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

namespace quill::vcl {

namespace {
// The caption bar: Tab reaches it, and Return, Enter and Space fold or unfold the panel.
class TCaptionBar : public QToolButton {
protected:
    void keyPressEvent(QKeyEvent* yEvent) override {
        const int key = yEvent->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(yEvent->modifiers() & ~Qt::KeypadModifier)) {
            click();
            return;
        }
        QToolButton::keyPressEvent(yEvent);
    }
};
} // namespace

TCategoryPanel::TCategoryPanel() : TWinControl(new QFrame, new QWidget), FBar(new TCaptionBar) {
    auto* frame = static_cast<QFrame*>(Widget());
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    FBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FBar->setAutoRaise(true);
    FBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FBar->setFocusPolicy(Qt::TabFocus);
    DrawFocusFrame(FBar);
    layout->addWidget(FBar);
    layout->addWidget(ClientWidget(), 1);
    mConnect(FBar, &QToolButton::clicked, [this] { CallSafely([this] { set_Collapsed(!FCollapsed); }); });
    mShowState();
}

void TCategoryPanel::set_Caption(const QString& yCaption) {
    FCaption = yCaption;
    FBar->setText(yCaption);
}

// The bar within the layout's margins and the frame.
int TCategoryPanel::CaptionHeight() const {
    return FBar->sizeHint().height() + 2 * (1 + static_cast<const QFrame*>(Widget())->frameWidth());
}

void TCategoryPanel::set_Collapsed(bool yCollapsed) {
    if (yCollapsed == FCollapsed) return;
    if (yCollapsed) FExpandedHeight = Height();
    FCollapsed = yCollapsed;
    if (!yCollapsed) mTabIntoTheClientArea();
    mShowState();
    set_Height(yCollapsed ? CaptionHeight() : FExpandedHeight);
    Fire(yCollapsed ? FOnCollapse : FOnExpand, this);
}

// Tab goes from the bar to the controls of the client area, in their order, before it
// goes on to what followed the bar.
void TCategoryPanel::mTabIntoTheClientArea() {
    std::vector<QWidget*> inside;
    for (QWidget* w = FBar->nextInFocusChain(); w && w != FBar; w = w->nextInFocusChain())
        if (ClientWidget()->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            inside.push_back(w);
    QWidget* last = FBar;
    for (QWidget* w : inside) {
        QWidget::setTabOrder(last, w);
        last = w;
    }
}

void TCategoryPanel::mShowState() {
    FBar->setArrowType(FCollapsed ? Qt::RightArrow : Qt::DownArrow);
    ClientWidget()->setVisible(!FCollapsed);
}

} // namespace quill::vcl
