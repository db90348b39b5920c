// How a rich edit lays out a loaded text: a centred paragraph stands in the middle of the
// viewport also without word wrap, whatever text the control held before.

#include "platform/vcl/std_controls.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace quill::vcl {
namespace {

// The left edge of the first line of the text's first paragraph, in the viewport.
qreal FirstLineLeft(TRichEdit& yEdit) {
    QApplication::processEvents();
    const QTextBlock first = yEdit.Document()->firstBlock();
    return first.layout()->lineAt(0).naturalTextRect().left();
}

TEST(RichEditLayout, ACentredParagraphIsCentredWithAndWithoutWordWrap) {
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "word wrap" : "no word wrap");
        TRichEdit edit;
        edit.Widget()->resize(400, 200);
        edit.Widget()->show();
        edit.set_WordWrap(wrap);
        edit.set_Rtf(QStringLiteral("{\\rtf1 plain\\par}")); // laid out with nothing aligned
        ASSERT_LT(FirstLineLeft(edit), 5);
        edit.set_Rtf(QStringLiteral("{\\rtf1\\qc Title\\par\\pard a longer line at the left\\par}"));
        const qreal viewport = static_cast<QTextEdit*>(edit.Widget())->viewport()->width();
        const qreal left = FirstLineLeft(edit);
        EXPECT_GT(left, viewport / 4) << "the centred title at " << left << " of " << viewport;
        EXPECT_LT(left, viewport / 2);
    }
}

} // namespace
} // namespace quill::vcl
