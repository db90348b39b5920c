/*
 * Puts the global font dialog and the notes font dialog through the same checks. Their properties
 * have different names, so two tables, SizeRows and NameFaces, wrap them in lambdas, and the tests
 * loop over the rows with a fresh form for each. The size tests follow a value from setter to bar,
 * example and back; the name tests assign a default name, a custom name and a flag, then fill the
 * list, which is the step that settles which name stands. Tests that need real fonts skip
 * themselves when none are installed.
 */
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/font_names.h"
#include "settings/ui/rich_edit_font_dialog.h"
#include "settings/ui/tree_view_font_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QFontDatabase>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::vcl;

namespace {

// One size row of one dialog, reached through the dialog's own property.
struct TSizeRow {
    // Added to the failure messages, since one test body serves several rows.
    const char* fName;
    // The ends the bar is expected to have, in points.
    int fMin, fMax;
    std::function<std::unique_ptr<TForm>()> fMake;
    // Returns a reference into the form, valid only as long as that form lives.
    std::function<TFontSizeChoice&(TForm&)> fRow;
    std::function<int(TForm&)> fGet;
    std::function<void(TForm&, int)> fSet;
};

// An unchecked downcast: a row's lambdas may only be given a form that the same row's fMake built.
template <class D> D& As(TForm& f) { return static_cast<D&>(f); }

std::vector<TSizeRow> SizeRows() {
    using G = TqDefaultTreeviewForm;
    using N = TqRichEditFontDialog;
    const auto makeG = [] { return std::unique_ptr<TForm>(new G); };
    const auto makeN = [] { return std::unique_ptr<TForm>(new N); };
    // The reference return types are spelt out because a lambda otherwise deduces a plain value,
    // and the tests need the form's own row, not a copy. A new row needs a range that holds 10 to
    // 12 with room on both sides, since the test steps through those sizes.
    return {
        {"outline", 8, 72, makeG, [](TForm& f) -> TFontSizeChoice& { return As<G>(f).qOutlineFontSize(); },
         [](TForm& f) { return As<G>(f).pDTreeViewFontSize(); },
         [](TForm& f, int v) { As<G>(f).set_pDTreeViewFontSize(v); }},
        {"field", 8, 14, makeG, [](TForm& f) -> TFontSizeChoice& { return As<G>(f).qFieldFontSize(); },
         [](TForm& f) { return As<G>(f).pDFieldFontSize(); },
         [](TForm& f, int v) { As<G>(f).set_pDFieldFontSize(v); }},
        {"tab", 8, 14, makeG, [](TForm& f) -> TFontSizeChoice& { return As<G>(f).qTabFontSize(); },
         [](TForm& f) { return As<G>(f).pDTabFontSize(); },
         [](TForm& f, int v) { As<G>(f).set_pDTabFontSize(v); }},
        {"notes", 8, 36, makeN, [](TForm& f) -> TFontSizeChoice& { return As<N>(f).qLocalREFontSize(); },
         [](TForm& f) { return As<N>(f).pCFontSize(); },
         [](TForm& f, int v) { As<N>(f).set_pCFontSize(v); }},
    };
}

} // namespace

TEST(FontDialogsTest, SizeSettersShowTheSizeAndTheBarsStopAtTheirEnds) {
    for (const TSizeRow& r : SizeRows()) {
        std::unique_ptr<TForm> form = r.fMake();
        TFontSizeChoice& row = r.fRow(*form);
        EXPECT_EQ(row.fBar->Min(), r.fMin) << r.fName;
        EXPECT_EQ(row.fBar->Max(), r.fMax) << r.fName;
        // With a page of 1, PageUp moves the bar by a single point, which the key checks below
        // count on.
        EXPECT_EQ(row.fBar->PageSize(), 1) << r.fName;

        // 10 lies inside all four ranges, so the bar can show it exactly.
        r.fSet(*form, 10);
        EXPECT_EQ(r.fGet(*form), 10) << r.fName;
        EXPECT_EQ(row.fBar->Position(), 10) << r.fName;
        EXPECT_EQ(row.fExample->Caption(), "10 points") << r.fName;
        EXPECT_EQ(row.fExample->Font().pointSize(), 10) << r.fName;

        // An unchanged value does nothing, not even a repaint of the example.
        row.fExample->set_Caption("untouched");
        // The caption was overwritten as a marker; if the setter ran its update again, it would
        // read "10 points" once more.
        r.fSet(*form, 10);
        EXPECT_EQ(row.fExample->Caption(), "untouched") << r.fName;

        // The user's keys move the bar and reach the setter; the end key stops at the top.
        QTest::keyClick(row.fBar->Slider(), Qt::Key_Right);
        EXPECT_EQ(r.fGet(*form), 11) << r.fName;
        QTest::keyClick(row.fBar->Slider(), Qt::Key_PageUp);
        EXPECT_EQ(r.fGet(*form), 12) << r.fName;
        QTest::keyClick(row.fBar->Slider(), Qt::Key_End);
        EXPECT_EQ(r.fGet(*form), r.fMax) << r.fName;
        EXPECT_EQ(row.fExample->Caption(), QStringLiteral("%1 points").arg(r.fMax)) << r.fName;
        EXPECT_EQ(row.fExample->Font().pointSize(), r.fMax) << r.fName;
        QTest::keyClick(row.fBar->Slider(), Qt::Key_Right);
        EXPECT_EQ(r.fGet(*form), r.fMax) << r.fName;
        QTest::keyClick(row.fBar->Slider(), Qt::Key_Home);
        EXPECT_EQ(r.fGet(*form), r.fMin) << r.fName;

        // A value beyond the bar is kept as given; the bar stands at its end.
        r.fSet(*form, r.fMax + 10);
        EXPECT_EQ(r.fGet(*form), r.fMax + 10) << r.fName;
        EXPECT_EQ(row.fBar->Position(), r.fMax) << r.fName;
    }
}

TEST(FontDialogsTest, TheFirstAssignmentAlwaysCounts) {
    TqRichEditFontDialog notes;
    // Setters skip a value equal to the current one, so the start value must be one that no real
    // size equals. -2 lies below the bar's lowest size of 8, so a first assignment of any size on
    // the bar gets through and draws the example.
    EXPECT_EQ(notes.pCFontSize(), -2);
    EXPECT_EQ(notes.pCustomFontName(), "021R2");
    EXPECT_TRUE(notes.pUseCustomFontName());
    TqDefaultTreeviewForm global;
    EXPECT_EQ(global.pDFontName(), "1122m");
    EXPECT_TRUE(global.pIsCustomFontName());
    EXPECT_EQ(global.Caption(), "Global Font Names and Sizes");
    EXPECT_EQ(notes.Caption(), "Edit Notes Field Fonts for Current Outline");
    // The dialogs differ here: OK is the default button of the global one but not of the notes
    // one, so shared setup code must leave that choice to each dialog.
    EXPECT_TRUE(global.qDOkButton()->Default());
    EXPECT_FALSE(notes.qLocalREOkButton()->Default());
}

namespace {

// The font-name half of either dialog behind one face.
struct TNameFace {
    const char* fName;
    std::function<std::unique_ptr<TForm>()> fMake;
    // The list, the example and the two radio buttons, as a reference into the form.
    std::function<TFontNameChoice&(TForm&)> fChoice;
    // Sets the default name, the custom name and the flag, in that order. Nothing is matched
    // against the installed fonts until fFill runs.
    std::function<void(TForm&, const QString& defaultName, const QString& custom, bool use)> fAssign;
    // Reads the custom name back, which fFill may have replaced.
    std::function<QString(TForm&)> fCustom;
    std::function<bool(TForm&)> fUse;
    std::function<void(TForm&)> fFill;
};

std::vector<TNameFace> NameFaces() {
    using G = TqDefaultTreeviewForm;
    using N = TqRichEditFontDialog;
    return {
        {"global", [] { return std::unique_ptr<TForm>(new G); },
         [](TForm& f) -> TFontNameChoice& { return As<G>(f).qFontName(); },
         [](TForm& f, const QString& d, const QString& c, bool u) {
             As<G>(f).set_pDefaultFontName(d);
             As<G>(f).set_pDFontName(c);
             As<G>(f).set_pIsCustomFontName(u);
         },
         [](TForm& f) { return As<G>(f).pDFontName(); }, [](TForm& f) { return As<G>(f).pIsCustomFontName(); },
         [](TForm& f) { As<G>(f).mFillFontNames(); }},
        {"notes", [] { return std::unique_ptr<TForm>(new N); },
         [](TForm& f) -> TFontNameChoice& { return As<N>(f).qFontName(); },
         [](TForm& f, const QString& d, const QString& c, bool u) {
             As<N>(f).set_pDefaultFontName(d);
             As<N>(f).set_pCustomFontName(c);
             As<N>(f).set_pUseCustomFontName(u);
         },
         [](TForm& f) { return As<N>(f).pCustomFontName(); }, [](TForm& f) { return As<N>(f).pUseCustomFontName(); },
         [](TForm& f) { As<N>(f).mFillFontNames(); }},
    };
}

// Must not be the name of an installed family, as the tests below rest on its absence.
const QString kMissing = QStringLiteral("No Such Font 1122m");

} // namespace

TEST(FontDialogsTest, AFontThatIsNotInstalledComesBackAsTheDefaultName) {
    const QStringList families = InstalledFontNames();
    // Without a family there is nothing to fall back on, and last() needs a list that is not
    // empty.
    if (families.isEmpty()) GTEST_SKIP() << "no fonts on this screen";
    // The last family rather than the first: where several are installed, a list that merely
    // selected its top entry would fail.
    const QString installed = families.last();
    for (const TNameFace& face : NameFaces()) {
        std::unique_ptr<TForm> form = face.fMake();
        TFontNameChoice& choice = face.fChoice(*form);
        // The default is installed and the custom name is not, so filling the list has to swap the
        // custom name for the default.
        face.fAssign(*form, installed, kMissing, true);
        face.fFill(*form);
        EXPECT_EQ(face.fCustom(*form), installed) << face.fName;
        EXPECT_EQ(choice.fList->Text(), installed) << face.fName;
        // The missing name must not be added to the list as an extra entry.
        EXPECT_EQ(choice.fList->Items().Count(), families.size()) << face.fName;
        EXPECT_TRUE(choice.fList->Visible()) << face.fName;
        // Equal to the default name, yet without the " (default)" ending, because the flag still
        // says custom.
        EXPECT_EQ(choice.fExample->Caption(), installed) << face.fName;
        EXPECT_EQ(choice.fExample->Font().family(), installed) << face.fName;
        TModalScript script;
        script.mSteps.push_back([](TForm& f) {
            // The first push button found in the dialog, which spares the table an accessor for
            // OK; the mrOk below confirms that it was that button.
            auto* ok = f.Dialog()->findChild<QPushButton*>();
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        EXPECT_EQ(form->ShowModal(), mrOk) << face.fName;
        // The replaced name must also survive showing and closing the dialog.
        EXPECT_EQ(face.fCustom(*form), installed) << face.fName;
    }
}

// The lists hold family names without the font database's foundry, and a name kept with
// one ("Nimbus Roman [urw]") is that family's name.
TEST(FontDialogsTest, TheListsHoldFamiliesWithoutFoundry) {
    QString withFoundry;
    for (const QString& family : QFontDatabase::families())
        if (family.endsWith(']')) withFoundry = family;
    if (withFoundry.isEmpty()) GTEST_SKIP() << "no family with a foundry on this screen";
    // Cuts at the last " [", so "Nimbus Roman [urw]" gives "Nimbus Roman" and an earlier bracket
    // would stay part of the name.
    const QString family = withFoundry.left(withFoundry.lastIndexOf(" ["));
    for (const TNameFace& face : NameFaces()) {
        std::unique_ptr<TForm> form = face.fMake();
        TFontNameChoice& choice = face.fChoice(*form);
        // The default is missing here, so the right name can only come from matching the custom
        // one, not from the fallback.
        face.fAssign(*form, kMissing, withFoundry, true);
        face.fFill(*form);
        EXPECT_EQ(face.fCustom(*form), family) << face.fName;
        EXPECT_EQ(choice.fList->Text(), family) << face.fName;
        for (int i = 0; i < choice.fList->Items().Count(); ++i)
            EXPECT_FALSE(choice.fList->Items().Strings(i).contains('[')) << choice.fList->Items().Strings(i).toStdString();
    }
}

TEST(FontDialogsTest, WhenEvenTheDefaultIsMissingNothingIsSelected) {
    for (const TNameFace& face : NameFaces()) {
        std::unique_ptr<TForm> form = face.fMake();
        // Two different missing names, to tell which one is left. The default replaces the custom
        // name without being looked up itself, so the property names a font that the list cannot
        // select. No installed font is needed, hence no skip.
        face.fAssign(*form, kMissing + " default", kMissing, true);
        face.fFill(*form);
        EXPECT_EQ(face.fChoice(*form).fList->ItemIndex(), -1) << face.fName;
        EXPECT_EQ(face.fCustom(*form), kMissing + " default") << face.fName;
    }
}

TEST(FontDialogsTest, TheDefaultFlagShowsTheDefaultNameAndHidesTheList) {
    const QStringList families = InstalledFontNames();
    if (families.isEmpty()) GTEST_SKIP() << "no fonts on this screen";
    for (const TNameFace& face : NameFaces()) {
        std::unique_ptr<TForm> form = face.fMake();
        TFontNameChoice& choice = face.fChoice(*form);
        // Default first, custom last, so the two can be told apart wherever more than one family
        // is installed.
        face.fAssign(*form, families.first(), families.last(), false);
        face.fFill(*form);
        EXPECT_EQ(choice.fExample->Caption(), families.first() + " (default)") << face.fName;
        EXPECT_FALSE(choice.fList->Visible()) << face.fName;
        EXPECT_TRUE(choice.fDefaultRadio->Checked()) << face.fName;
        // mFontName gives the name in force: the default while the flag is off, the custom name
        // once it is on.
        EXPECT_EQ(choice.mFontName(), families.first()) << face.fName;

        // The user picks Custom Font, then a name from the list.
        choice.fCustomRadio->Button()->click();
        EXPECT_TRUE(face.fUse(*form)) << face.fName;
        EXPECT_TRUE(choice.fList->Visible()) << face.fName;
        // The custom name was kept while the default was showing and comes back unchanged.
        EXPECT_EQ(choice.fExample->Caption(), families.last()) << face.fName;
        QComboBox* list = choice.fList->Editor();
        QTest::keyClick(list, Qt::Key_Home); // the first name, chosen by key
        EXPECT_EQ(face.fCustom(*form), families.first()) << face.fName;
        EXPECT_EQ(choice.mFontName(), families.first()) << face.fName;
        // The example takes only the family from the choice; its size stays that of the list.
        EXPECT_EQ(choice.fExample->Font().pointSizeF(), list->font().pointSizeF()) << face.fName;
        choice.fDefaultRadio->Button()->click();
        EXPECT_FALSE(face.fUse(*form)) << face.fName;
        EXPECT_FALSE(choice.fList->Visible()) << face.fName;
    }
}

TEST(FontDialogsTest, EscapeAndTheCloseBoxEndWithoutOk) {
    for (const TNameFace& face : NameFaces())
        for (bool escape : {true, false}) {
            // A form per case, so that an earlier close cannot affect the next: two dialogs times
            // two ways out.
            std::unique_ptr<TForm> form = face.fMake();
            TModalScript script;
            script.mSteps.push_back([&](TForm& f) {
                if (escape)
                    QTest::keyClick(f.Dialog(), Qt::Key_Escape);
                else
                    f.Dialog()->close();
                // The dialog must have left the modal state before the step ends, without any
                // question in between.
                EXPECT_FALSE(f.Modal()) << face.fName;
            });
            EXPECT_EQ(form->ShowModal(), mrCancel) << face.fName;
        }
}

TEST(FontDialogsTest, TheStatusBarShowsTheHintUnderTheMouse) {
    TqDefaultTreeviewForm form;
    form.Dialog()->show();
    // As the pointer is moved over real widgets, the window has to be visible first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Dialog()));
    QWidget* bar = form.qOutlineFontSize().fBar->Widget();
    QTest::mouseMove(bar, bar->rect().center());
    QCoreApplication::processEvents();
    EXPECT_EQ(form.qDStatusBar()->SimpleText(), "Move this slider to change the outline font size.");
    // A second control shows that the text is replaced when the pointer moves on, not just set
    // once.
    QWidget* ok = form.qDOkButton()->Widget();
    QTest::mouseMove(ok, ok->rect().center());
    QCoreApplication::processEvents();
    EXPECT_EQ(form.qDStatusBar()->SimpleText(), "Press this to close the dialog and use what was selected.");
}
