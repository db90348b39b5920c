// Every dialog of the program fits a 1024 x 768 screen with its frame, and every button it
// shows lies inside it.

#include "colorschemes/ui/color_scheme_dialog.h"
#include "colorschemes/ui/color_set_dialog.h"
#include "colorschemes/ui/node_styles_dialog.h"
#include "mainwindow/summary_format_form.h"
#include "search/ui/find_dialog.h"
#include "settings/ui/default_paths_dialog.h"
#include "settings/ui/rich_edit_font_dialog.h"
#include "settings/ui/tree_view_font_dialog.h"
#include "startup/about_box.h"
#include "startup/first_run_form.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace quill;

namespace {

// The room a 1024 x 768 screen leaves a dialog: a 30-pixel task bar, a 28-pixel title bar
// and borders of 4 pixels.
constexpr QSize kRoom(1024 - 2 * 4, 768 - 30 - 28 - 4);

// The lambda builds the form only when it is called, and std::function converts its unique_ptr<F>
// to one of the base, so F must derive from vcl::TForm and have a default constructor.
template <class F> std::function<std::unique_ptr<vcl::TForm>()> Maker() {
    return [] { return std::make_unique<F>(); };
}

} // namespace

TEST(DialogSizes, EveryDialogFitsASmallScreenWithItsButtons) {
    const struct {
        const char* fName;
        std::function<std::unique_ptr<vcl::TForm>()> fMake;
    } forms[] = {
        {"node colours and styles", Maker<TqVRNColorStylesDialog>()},
        {"colour schemes", Maker<TqColorSchemeDialog>()},
        {"one colour set", Maker<TqEditOneColorSetDialog>()},
        {"find", Maker<TqKNodeFindForm>()},
        {"default folders", Maker<TqDefaultPathsForm>()},
        {"tree view font", Maker<TqDefaultTreeviewForm>()},
        {"notes font", Maker<TqRichEditFontDialog>()},
        {"about", Maker<TqAboutBoxForm>()},
        {"first run", Maker<TQoInstallForm_1>()},
        {"summary format", Maker<TqSummaryFormatForm>()},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.fName);
        // The form lives for one pass of the loop, so each dialog is built, measured and destroyed
        // before the next one is made.
        const std::unique_ptr<vcl::TForm> form = f.fMake();
        QDialog* dialog = form->Dialog();
        dialog->show(); // laid out as shown
        const QSize size = dialog->size();
        // kRoom comes to 1016 x 706. A failed EXPECT does not end the test, so the dialogs after
        // one that is too large are still measured.
        EXPECT_LE(size.width(), kRoom.width());
        EXPECT_LE(size.height(), kRoom.height());
        if (const QLayout* layout = dialog->layout()) {
            EXPECT_LE(layout->minimumSize().width(), size.width()); // nothing squeezed
            EXPECT_LE(layout->minimumSize().height(), size.height());
        }
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            // Buttons hidden by themselves or by a hidden parent are left out, whatever their
            // place.
            if (!button->isVisibleTo(dialog)) continue;
            // A button's position is relative to its parent, so its corner is mapped to the
            // dialog: (10, 5) in a panel at (300, 400) becomes (310, 405).
            const QRect inDialog(button->mapTo(dialog, QPoint()), button->size());
            EXPECT_TRUE(dialog->rect().contains(inDialog)) << button->text().toStdString();
        }
        dialog->hide();
    }
}
