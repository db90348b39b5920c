// The "Summary Format Builder": the token read from the key words, the previews, the key
// words written back, its questions on closing, and Ctrl+K in the main window.

#include "tests/mainwindow/main_window_fixture.h"

#include "mainwindow/sums/summary_format_form.h"
#include "mainwindow/sums/summary_format_texts.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/std_controls.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace quill::testing {
namespace {

// Drives the summary format dialog through its setters, its Qt controls and scripted modal runs,
// and compares the captions and the rebuilt key with exact texts. Setting the key value parses a
// token found in it into type, prefix, width and decimals; mNewKey() then writes the key back from
// the current settings. Each test starts with a fresh form under the C locale, so the expected
// decimal points do not depend on the machine. Closing and OK run inside mShow, with questions
// answered by the scripted service. A second fixture opens the same dialog by the main window's
// action.
class SummaryFormatFormTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        // Set before the form is built, so that numbers it formats from the start have a decimal
        // point.
        QLocale::setDefault(QLocale::c());
        form = std::make_unique<TqSummaryFormatForm>();
    }
    void TearDown() override {
        // The form goes first, while what the base fixture set up still stands. The default locale
        // is process-wide and is put back for the tests that follow.
        form.reset();
        QLocale::setDefault(QLocale::system());
        ManagerFixture::TearDown();
    }
    // Shows the dialog and runs yStep in it.
    vcl::TModalResult mShow(std::function<void(TqSummaryFormatForm&)> yStep) {
        vcl::TModalScript script;
        // The capture by reference holds because ShowModal returns only after the step has run.
        // The cast is right only while the dialog shown is this fixture's form.
        script.mSteps.push_back([&](vcl::TForm& yForm) { yStep(static_cast<TqSummaryFormatForm&>(yForm)); });
        return form->ShowModal();
    }

    // Gives the answers queued in mAnswers and records each question in mAsked. The record grows
    // over several runs within a test.
    vcl::TScriptedDialogService dialogs;
    std::unique_ptr<TqSummaryFormatForm> form;
};

TEST_F(SummaryFormatFormTest, TheBuiltTokenReplacesTheFoundOneOrIsAppended) {
    EXPECT_EQ(form->pSumFormatType(), sfNone);
    EXPECT_FALSE(form->qDetailsPanel->Visible());
    // "12" holds no token, so the built one goes to its end, with braces as the default prefix and
    // suffix and a width of 0.
    form->set_pKeyValue("12");
    form->set_pSumFormatType(sfNumber);
    form->set_pDecimalPlaces(2);
    EXPECT_EQ(form->mNewKey(), R"(12[sum-:"{"%0.2f"}"])");

    // The match index counts from 1: two blanks, "a" and a blank come first, so the bracket is
    // character 5. The length of 18 takes in both brackets.
    form->set_pKeyValue("  a [sum+:\"<\"%3.1h\">\"] b");
    EXPECT_EQ(form->pMatchIndex(), 5);
    EXPECT_EQ(form->pMatchLength(), 18);
    EXPECT_EQ(form->pSumFormatType(), sfTime);
    EXPECT_EQ(form->pTimeNSF(), nsHours);
    EXPECT_TRUE(form->qTimeGroupBox->Visible());
    EXPECT_FALSE(form->qNumbersGroupBox->Visible());
    EXPECT_EQ(form->pPrefix(), "<");
    EXPECT_TRUE(form->pSumPlus());
    // Only the unit letter changes, from h to s; the width 3, the 1 decimal, the prefix and the
    // plus sign are kept from the parsed token.
    form->set_pTimeNSF(nsHoursMinutesSeconds);
    EXPECT_EQ(form->mNewKey(), R"(  a [sum+:"<"%3.1s">"] b)");
    // With no type the token is cut out and nothing else: the blanks on both sides stay, which
    // leaves two between "a" and "b".
    form->set_pSumFormatType(sfNone);
    EXPECT_EQ(form->mNewKey(), "  a  b");
}

TEST_F(SummaryFormatFormTest, PreviewsShowTheExamplesAndTheNodeOnlyWithASum) {
    form->set_pNodeTitle("Title");
    // No sign and no width are given here; the record at the end shows them read as false and 0.
    form->set_pKeyValue("[sum:\"(\"%.1f\")\"]");
    EXPECT_FALSE(form->qCurrentNodeValueLabel->Visible());
    EXPECT_EQ(form->qValueLabels[0]->Caption(), "24.56");
    EXPECT_EQ(form->qValueFormatLabels[0]->Caption(), "\"(24.6)example A\"");
    EXPECT_EQ(form->qValueFormatLabels[3]->Caption(), "\"(-8.5)example D\"");
    // 3.26 at one decimal gives 3.3. The node's own preview has the title where the examples have
    // "example A" and so on.
    form->set_pSumValue(3.26);
    EXPECT_TRUE(form->qCurrentNodeValueLabel->Visible());
    EXPECT_EQ(form->qExampleALabel->Caption(), "\"(3.3)Title\"");
    EXPECT_EQ(form->pSumFormatRecord(), (TSumFormatRecord{"(", ")", 0, 1, false, nsFixed}));
}

// In the user's number format (a comma here): the internal values, and at 0 decimals the
// general and scientific forms show the value, chosen as a person chooses them.
TEST_F(SummaryFormatFormTest, ThePreviewsFollowTheUsersNumberFormatAndZeroDecimalsShowTheValue) {
    // The form was already built under the C locale, so this passes only if the previews ask for
    // the default locale when they are refilled.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    form->set_pKeyValue("[sum:%.2f]");
    // Plain rounding to 0 decimals would turn 24.56 into 25; both forms here must keep its four
    // digits, the scientific one as 2,456E+01.
    const struct {
        int fRadio; // of the numbers group
        const char* fShownA;
    } cases[] = {{1, "\"24,56example A\""}, {3, "\"2,456E+01example A\""}};
    mShow([&](TqSummaryFormatForm& f) {
        // Home takes the slider from 2 to its lowest position by a real key press, so the slider's
        // own change handling is tested too.
        QTest::keyClick(f.qDecimalsTrackBar->Slider(), Qt::Key_Home);
        EXPECT_EQ(f.pDecimalPlaces(), 0);
        for (const auto& c : cases) {
            QTest::mouseClick(f.qNumberRadioButtons[size_t(c.fRadio)]->Button(), Qt::LeftButton);
            EXPECT_EQ(f.qValueFormatLabels[0]->Caption(), c.fShownA);
        }
        EXPECT_EQ(f.qValueLabels[0]->Caption(), "24,56");
        EXPECT_EQ(f.qValueLabels[3]->Caption(), "-8,5");
        QTest::mouseClick(f.qSummaryFormatBuilderOKButton->Button(), Qt::LeftButton);
    });
}

TEST_F(SummaryFormatFormTest, AWidthBeyondTheSliderStaysUntilItIsMoved) {
    form->set_pKeyValue("[sum:%40f]");
    EXPECT_EQ(form->pMinimumWidth(), 40);
    // The slider ends at 30, yet placing it there must not write 30 back into the width, or merely
    // opening the key would alter its token.
    EXPECT_EQ(form->qSFBMinimumWidthTrackBar->Position(), 30);
    // Parts the short token left out are written in full: the minus sign, empty quotes for prefix
    // and suffix, and 0 decimals.
    EXPECT_EQ(form->mNewKey(), R"([sum-:""%40.0f""])");
    form->qSFBMinimumWidthTrackBar->Slider()->setValue(5); // the user moves it
    EXPECT_EQ(form->pMinimumWidth(), 5);
    EXPECT_EQ(form->qMinimumWidthValueLabel->Caption(), "5");
}

TEST_F(SummaryFormatFormTest, EveryCaptionFitsItsControlInBothTypes) {
    QDialog* dialog = form->Dialog();
    for (TSumFormatType type : {sfNumber, sfTime}) {
        form->set_pSumFormatType(type);
        // Widths mean something only once the dialog is laid out, so it is shown anew for each
        // type, which has its own group of controls.
        dialog->show();
        for (const QWidget* control : dialog->findChildren<QWidget*>()) {
            const auto* button = qobject_cast<const QAbstractButton*>(control);
            const auto* label = qobject_cast<const QLabel*>(control);
            // Controls of the other type's hidden group are passed over.
            if ((!button && !label) || !control->isVisibleTo(dialog)) continue;
            EXPECT_LE(control->sizeHint().width(), control->width())
                << (button ? button->text() : label->text()).toStdString();
        }
        dialog->hide();
    }
}

TEST_F(SummaryFormatFormTest, ClosingAsksOnAChangeAndOkRefusesWhatTheTokenCannotHold) {
    form->set_pKeyValue("[sum:%f]"); // a short token is rewritten in full: a change
    // One answer for each Close() below: No keeps the dialog modal, Yes ends it with mrCancel.
    dialogs.mAnswers = {vcl::IDNO, vcl::IDYES};
    EXPECT_EQ(mShow([](TqSummaryFormatForm& f) {
                  f.Close();
                  EXPECT_TRUE(f.Modal());
                  f.Close();
              }),
              vcl::mrCancel);
    ASSERT_EQ(dialogs.mAsked.size(), 2u);
    EXPECT_EQ(dialogs.mAsked[0].Text, texts::kDiscardSumChanges);
    EXPECT_EQ(dialogs.mAsked[0].Caption, "");
    // The second button is the default, so pressing Enter without reading does not discard the
    // changes.
    EXPECT_TRUE(dialogs.mAsked[0].Flags & vcl::MB_DEFBUTTON2);

    // Cleared so that the count of 2 after this run stands for the two refused OK clicks alone.
    dialogs.mAsked.clear();
    EXPECT_EQ(mShow([](TqSummaryFormatForm& f) {
                  // A quote inside the prefix would end the quoted part of the token too early.
                  f.qPrefixEdit->set_SelText("\"");
                  QTest::mouseClick(f.qSummaryFormatBuilderOKButton->Button(), Qt::LeftButton);
                  EXPECT_TRUE(f.Modal());
                  // A backslash at the end would stand right before the prefix's closing quote,
                  // and OK refuses that as well.
                  f.qPrefixEdit->set_Text("ok\\");
                  f.set_pPrefix("ok\\");
                  QTest::mouseClick(f.qSummaryFormatBuilderOKButton->Button(), Qt::LeftButton);
                  EXPECT_TRUE(f.Modal());
                  f.set_pPrefix("ok");
                  QTest::mouseClick(f.qSummaryFormatBuilderOKButton->Button(), Qt::LeftButton);
              }),
              vcl::mrOk);
    EXPECT_EQ(dialogs.mAsked.size(), 2u);
    EXPECT_EQ(form->mNewKey(), R"([sum-:"ok"%0.0f""])");
}

// Escape closes the dialog as its close box does: at once when nothing changed, after
// "Discard changes?" was answered Yes otherwise.
TEST_F(SummaryFormatFormTest, EscapeClosesAsTheCloseBoxDoes) {
    const auto escape = [](TqSummaryFormatForm& f) {
        // The key goes to the focused control, as from a keyboard, and must find its way up to the
        // dialog from there; with no focus the dialog gets it directly.
        QWidget* focused = f.Dialog()->focusWidget();
        QTest::keyClick(focused ? focused : f.Dialog(), Qt::Key_Escape);
    };
    bool closed = false;
    EXPECT_EQ(mShow([&](TqSummaryFormatForm& f) {
                  escape(f);
                  // Read inside the step, since after ShowModal has returned the form is no longer
                  // modal in any case.
                  closed = !f.Modal();
              }),
              vcl::mrCancel);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(dialogs.mAsked.empty());

    form->set_pKeyValue("[sum:%f]");
    dialogs.mAnswers = {vcl::IDNO, vcl::IDYES};
    bool keptByNo = false;
    closed = false;
    mShow([&](TqSummaryFormatForm& f) {
        escape(f);
        // Has to be read between the two key presses: the first is answered No, the second Yes.
        keptByNo = f.Modal();
        escape(f);
        closed = !f.Modal();
    });
    EXPECT_TRUE(keptByNo);
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialogs.mAsked.size(), 2u);
}

class SummaryFormatCommandTest : public MainWindowFixture {};

TEST_F(SummaryFormatCommandTest, CtrlKWritesTheTokenIntoTheSelectedKey) {
    TKTreeOneTree* tab = mOpen("a");
    ASSERT_TRUE(mShowActive());
    tab->pTreeView()->Items().GetFirstNode()->Expand(true);
    // The selection in the tree decides which key the command edits; the key taken from the model
    // below must be that same one.
    tab->pTreeView()->set_Selected(tab->pTreeView()->Items().GetFirstNode()->Item(0)->Item(0));
    TKTRoot::TKey* key = tab->pRoot()->pKey()->GetpItem(0);
    // A time in the key words counts in hours: 1:30 reaches the dialog as the sum 1.5.
    key->pKeyWords->set_pValue("1:30");
    vcl::TModalScript script;
    script.mSteps.push_back([](vcl::TForm& yForm) {
        auto& f = static_cast<TqSummaryFormatForm&>(yForm);
        EXPECT_EQ(f.pNodeTitle(), "first");
        EXPECT_DOUBLE_EQ(f.pSumValue(), 1.5);
        f.qSumStyleTimeRadioButton->Button()->click();
        QTest::mouseClick(f.qSummaryFormatBuilderOKButton->Button(), Qt::LeftButton);
    });
    mAction("qSummaryFormatAction")->Execute();
    // The checks inside the step run only if the dialog opens, so without this count an action
    // that did nothing could pass them by.
    EXPECT_EQ(script.mShown, 1);
    EXPECT_EQ(key->pKeyWords->pValue(), R"(1:30[sum-:"{"%0.0m"}"])");
    // The node's text shows the sum in the new format, braces included, before the title.
    EXPECT_EQ(key->mNodeTextOut(), "{1:30}first");
}

} // namespace
} // namespace quill::testing
