#include "platform/vcl/category_panels.h"

#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace quill::vcl {

TCategoryPanel::TCategoryPanel() : TWinControl(new QFrame, new QWidget), FBar(new QToolButton) {
    auto* frame = static_cast<QFrame*>(Widget());
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    FBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FBar->setAutoRaise(true);
    FBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FBar->setFocusPolicy(Qt::NoFocus);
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
    mShowState();
    set_Height(yCollapsed ? CaptionHeight() : FExpandedHeight);
    Fire(yCollapsed ? FOnCollapse : FOnExpand, this);
}

void TCategoryPanel::mShowState() {
    FBar->setArrowType(FCollapsed ? Qt::RightArrow : Qt::DownArrow);
    ClientWidget()->setVisible(!FCollapsed);
}

} // namespace quill::vcl
