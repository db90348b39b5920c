// Every window and dialog of the program, shown as the program shows it, on the screen of
// the X server it runs on (tests/mainwindow/window_check_xvfb.sh runs it at 1024x768 and
// 1280x800 under a window manager). Each is held to four rules:
//   - its frame, title bar included, lies inside the screen's available area, at its first
//     show and, for the windows that keep a place, at a show from a place off the screen;
//   - every visible child lies inside its parent and is not smaller than its minimum size;
//   - no button's, tab's, label's or panel caption's text is wider or taller than its room,
//     nor a combo box's current text or an entry of its list;
//   - its own caption has the room of the title bar that the window manager drew.
// A window is one line of the table at the end. With WINDOW_CHECK_SHOTS naming a folder,
// each window checked is saved there as a picture.

#include "tests/mainwindow/main_window_fixture.h"

#include "colorschemes/ui/color_scheme_dialog.h"
#include "colorschemes/ui/color_set_dialog.h"
#include "colorschemes/ui/node_styles_dialog.h"
#include "images/ui/image_form.h"
#include "images/image_texts.h"
#include "mainwindow/help/help_windows.h"
#include "mainwindow/help/ui/help_dialog.h"
#include "platform/vcl/category_panels.h"
#include "platform/vcl/dialog_controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/list_box.h"
#include "platform/vcl/window_frames.h"
#include "reports/report_texts.h"
#include "reports/ui/level_lists_form.h"
#include "reports/ui/report_form.h"
#include "reports/ui/report_settings_panel.h"
#include "search/saved_searches.h"
#include "search/ui/find_dialog.h"
#include "startup/first_run_form.h"
#include "startup/splash_form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace quill::testing {
namespace {

// ---- the rules

QString Describe(const QWidget* yWidget) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(yWidget)) text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(yWidget)) text = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(yWidget)) text = g->title();
    const QString name = yWidget->objectName().isEmpty() ? QString() : " " + yWidget->objectName();
    return QString("%1%2 \"%3\"").arg(yWidget->metaObject()->className(), name, text.left(60));
}

std::string Place(const QRect& r) {
    return QString("(%1,%2 %3x%4)").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString();
}

// What a caption needs: its widest line and its lines' height, "&" of a mnemonic taken out.
QSize TextNeed(const QString& yText, const QFontMetrics& yMetrics, bool yMnemonic) {
    QString text = yText;
    if (yMnemonic) text.replace(QRegularExpression("&(.)"), "\\1");
    const QStringList lines = text.split('\n');
    int width = 0;
    for (const QString& line : lines) width = std::max(width, yMetrics.horizontalAdvance(line));
    return {width, yMetrics.height() * int(lines.size())};
}

// The room a control gives its caption, or an empty size where it has none to check.
QSize TextRoom(const QWidget* w) {
    const QStyle* style = w->style();
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        const int margins = style->pixelMetric(QStyle::PM_ButtonMargin) +
                            2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        return {b->width() - margins - icon, b->height() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth)};
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const bool check = qobject_cast<const QCheckBox*>(w);
        const int indicator = style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth);
        const int spacing = style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing);
        return {w->width() - indicator - spacing, w->height()};
    }
    if (auto* t = qobject_cast<const QToolButton*>(w)) {
        if (t->text().isEmpty() || t->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
        return {w->width() - (t->sizeHint().width() - TextNeed(t->text(), t->fontMetrics(), true).width()),
                w->height()};
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->wordWrap() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) return {};
        return l->contentsRect().size() - QSize(2 * l->margin() + l->indent() * 0, 2 * l->margin());
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return {};
        return {g->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) - 12, w->height()};
    }
    return {};
}

QString Caption(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

void CheckChildren(const QWidget* yParent);

// A combo box's current text within its edit field, and every entry of its list within the
// list, as the list shows when it opens.
void CheckComboBox(QComboBox* yCombo) {
    QStyleOptionComboBox option;
    option.initFrom(yCombo);
    option.editable = yCombo->isEditable();
    const QRect field =
        yCombo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, yCombo);
    const int need = yCombo->fontMetrics().horizontalAdvance(yCombo->currentText()) + 2;
    EXPECT_LE(need, field.width()) << Describe(yCombo).toStdString() << ": its text \""
                                   << yCombo->currentText().toStdString() << "\" needs " << need << ", it has "
                                   << field.width();
    if (yCombo->count() == 0) return;
    yCombo->showPopup();
    QAbstractItemView* list = yCombo->view();
    if (!QTest::qWaitFor([&] { return list->isVisible(); }, 2000)) {
        ADD_FAILURE() << Describe(yCombo).toStdString() << ": its list did not open";
        return;
    }
    const int room = list->viewport()->width();
    for (int i = 0; i < yCombo->count(); ++i) {
        const int entry = list->sizeHintForIndex(yCombo->model()->index(i, yCombo->modelColumn())).width();
        EXPECT_LE(entry, room) << Describe(yCombo).toStdString() << ": the entry \""
                               << yCombo->itemText(i).toStdString() << "\" needs " << entry << ", its list has "
                               << room;
    }
    yCombo->hidePopup();
    QApplication::processEvents();
}

// A scrolled widget's children are checked within the scrolled content; the parts of item
// views and text editors are Qt's own.
void CheckScrolled(const QAbstractScrollArea* yArea) {
    if (auto* area = qobject_cast<const QScrollArea*>(yArea); area && area->widget()) CheckChildren(area->widget());
}

void CheckChildren(const QWidget* yParent) {
    for (const QObject* object : yParent->children()) {
        const auto* w = qobject_cast<const QWidget*>(object);
        if (!w || w->isWindow() || !w->isVisible()) continue;
        SCOPED_TRACE(Describe(w).toStdString());
        EXPECT_TRUE(yParent->rect().contains(w->geometry()))
            << Describe(w).toStdString() << " at " << Place(w->geometry()) << " lies outside "
            << Describe(yParent).toStdString() << " " << Place(yParent->rect());
        const QSize least = w->minimumSizeHint();
        // Buttons and labels are held to their text below; scrolled content has no least size.
        if (least.isValid() && !qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QLabel*>(w) &&
            !qobject_cast<const QAbstractScrollArea*>(w)) {
            EXPECT_TRUE(w->width() >= least.width() && w->height() >= least.height())
                << Describe(w).toStdString() << " is " << Place(w->geometry()) << ", smaller than "
                << least.width() << "x" << least.height();
        }
        const QString caption = Caption(w);
        const QSize room = TextRoom(w);
        if (!caption.isEmpty() && room.isValid()) {
            const auto* label = qobject_cast<const QLabel*>(w);
            const QSize need = TextNeed(caption, w->fontMetrics(), !label || label->buddy()); // "&" of a mnemonic
            EXPECT_TRUE(need.width() <= room.width() && need.height() <= room.height())
                << Describe(w).toStdString() << ": its text needs " << need.width() << "x" << need.height()
                << ", it has " << room.width() << "x" << room.height();
        }
        if (auto* tabs = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect tab = tabs->tabRect(i);
                const int need = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) +
                                 tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace);
                EXPECT_TRUE(tabs->rect().contains(tab) && tab.width() >= need)
                    << "the tab \"" << tabs->tabText(i).toStdString() << "\" is " << Place(tab) << " in a bar of "
                    << Place(tabs->rect()) << ", its text needs " << need;
            }
        if (auto* combo = qobject_cast<const QComboBox*>(w)) CheckComboBox(const_cast<QComboBox*>(combo));
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(w))
            CheckScrolled(area);
        else if (!qobject_cast<const QAbstractSpinBox*>(w) && !qobject_cast<const QComboBox*>(w))
            CheckChildren(w); // not into the parts Qt makes of spin and combo boxes
    }
}

// The window once the window manager has framed it and nothing moves any more.
void WaitUntilFramed(QWidget* yWindow) {
    QRect last;
    int still = 0;
    const bool framed = QTest::qWaitFor(
        [&] {
            const QRect frame = vcl::FrameOf(yWindow);
            still = vcl::IsFramed(yWindow) && frame == last ? still + 1 : 0;
            last = frame;
            return still >= 5;
        },
        10000); // a window manager on a loaded machine can take seconds
    EXPECT_TRUE(framed) << "the window was not framed or kept moving";
}

int gChecked = 0; // windows checked

// The caption whole in the title bar that the window manager drew: in the bold face of the
// window's font, beside the window's icon and three buttons as wide as the bar is high, with
// the bar's paddings between them.
void CheckTitle(const QWidget* yWindow) {
    const QRect frame = vcl::FrameOf(yWindow);
    const int bar = vcl::ClientOf(yWindow).top() - frame.top();
    const QString title = yWindow->windowTitle().trimmed();
    if (bar <= 0 || title.isEmpty()) return;
    QFont bold = yWindow->font();
    bold.setBold(true);
    const int need = QFontMetrics(bold).horizontalAdvance(title) + 4 * bar + 6 * 3;
    EXPECT_GE(frame.width(), need) << "the caption \"" << title.toStdString() << "\" needs " << need
                                   << " pixels of a title bar " << bar << " high; the frame is " << Place(frame);
}

void CheckWindow(QWidget* yWindow, const char* yWhen) {
    SCOPED_TRACE(yWhen);
    ++gChecked;
    ASSERT_TRUE(yWindow->isVisible());
    WaitUntilFramed(yWindow);
    const QRect frame = vcl::FrameOf(yWindow);
    const QRect room = yWindow->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(frame)) << "the frame " << Place(frame) << " lies outside the screen's room "
                                      << Place(room);
    CheckTitle(yWindow);
    CheckChildren(yWindow);
    if (qEnvironmentVariableIsSet("WINDOW_CHECK_SHOTS")) // as on the screen, frame and title bar too
        yWindow->screen()
            ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .save(QString("%1/%2-%3.png").arg(qEnvironmentVariable("WINDOW_CHECK_SHOTS")).arg(gChecked).arg(yWhen));
}

// ---- the program

class WindowCheck : public MainWindowFixture {
public:
    using MainWindowFixture::form;
    using MainWindowFixture::mAction;
    using MainWindowFixture::mPath;

    void SetUp() override {
        reports = std::make_unique<TqQOReportForm>();
        image = std::make_unique<TqImageForm>();
        MainWindowFixture::SetUp();
        InstallReportForm(reports.get());
        helpPages = THelpWindowList::mCreateTheProgramList();
        help = std::make_unique<THelpDialog>(form->Window());
        if (FStartWithAnOutline) tab = mOpen("a");
        form->Show();
        // As the main window's first show does with the settings' places.
        form->pPersist()->pKQInitializeForm()->mApplyValuesToForm();
        form->Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
        form->set_pIsShowing(true);
        if (tab) mSelectTheFirstNode(tab);
        QApplication::processEvents();
    }
    static void mSelectTheFirstNode(TKTreeOneTree* yTab) {
        yTab->pTreeView()->Items().GetFirstNode()->Expand(true);
        yTab->pTreeView()->set_Selected(yTab->pTreeView()->Items().GetFirstNode()->Item(0));
    }
    void TearDown() override {
        help.reset();
        gHelpWindowList = nullptr;
        helpPages.reset();
        reports.reset();
        MainWindowFixture::TearDown();
        image.reset();
    }
    // The next modal dialog checked once it shows (and then closed).
    void mCheckNextDialog(const char* yWhen, std::function<void(vcl::TForm&)> yBefore = nullptr) {
        script.mSteps.push_back([yWhen, yBefore](vcl::TForm& f) {
            if (yBefore) yBefore(f);
            CheckWindow(f.Dialog(), yWhen);
        });
    }
    void mTrigger(const char* yAction) {
        vcl::TAction* action = mAction(yAction);
        ASSERT_TRUE(action) << yAction;
        action->Update();
        action->Execute();
    }
    // A place that puts the frame partly off the screen's top and right.
    static QRect OffTheScreen(const QWidget* yWindow) {
        const QRect room = yWindow->screen()->availableGeometry();
        return {room.right() - 200, room.top() - 60, 700, 500};
    }
    // The dialog of the dialog service that yShow opens, checked while it is open, then
    // cancelled.
    void mCheckServiceDialog(const char* yWhen, const std::function<void()>& yShow) {
        vcl::IDialogService* scripted = vcl::SetDialogService(nullptr);
        bool seen = false;
        int tries = 0;
        QObject looking; // takes the looks still due with it
        std::function<void()> look = [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (++tries < 150) QTimer::singleShot(20, &looking, look);
                return;
            }
            seen = true;
            CheckWindow(dialog, yWhen);
            dialog->reject();
        };
        QTimer::singleShot(0, &looking, look);
        yShow();
        vcl::SetDialogService(scripted);
        EXPECT_TRUE(seen) << yWhen;
    }
    void mCheckMessage(const QString& yText, int yFlags) {
        mCheckServiceDialog("message", [&] { vcl::Dialogs().MessageBox(yText, QString(), yFlags); });
    }

    vcl::TModalScript script;
    std::unique_ptr<TqQOReportForm> reports;
    std::unique_ptr<TqImageForm> image;
    std::unique_ptr<THelpWindowList> helpPages;
    std::unique_ptr<THelpDialog> help;
    TKTreeOneTree* tab = nullptr;

protected:
    bool FStartWithAnOutline = true;
};

struct TWindowRow {
    const char* fName;
    std::function<void(WindowCheck&)> fShow;
    int fShows = 1;                  // the shows it checks
    bool fStartWithAnOutline = true; // else the window shows with none open
};
void PrintTo(const TWindowRow& yRow, std::ostream* yOut) { *yOut << yRow.fName; }

class WindowCheckRows : public WindowCheck, public ::testing::WithParamInterface<TWindowRow> {
    void SetUp() override {
        FStartWithAnOutline = GetParam().fStartWithAnOutline;
        WindowCheck::SetUp();
    }
};

// The main window: first shown as a first start places it, then from a place off the screen.
void MainWindow(WindowCheck& t) {
    QMainWindow* window = t.form->Window();
    CheckWindow(window, "first show");
    TKQInitializeForm* keeper = t.form->pPersist()->pKQInitializeForm();
    window->hide();
    keeper->mInitializeValues(WindowCheck::OffTheScreen(window), false);
    t.form->Show();
    keeper->mApplyValuesToForm();
    CheckWindow(window, "from a stored place");
}

// Shown with no outline open, then Ctrl+N: the fields of the new outline's first node.
void FieldsAfterAStartWithNoOutline(WindowCheck& t) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : t.form->Window(), Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    TKTreeOneTree* tab = t.form->pTabList()->pActiveTab();
    ASSERT_TRUE(tab);
    WindowCheck::mSelectTheFirstNode(tab);
    QApplication::processEvents();
    ASSERT_TRUE(t.form->qOutlineNodeTitleEdit->Widget()->isVisible());
    CheckWindow(t.form->Window(), "after Ctrl+N");
}

// A report in the level-font mode of that caption, chosen by a click.
void ChooseLevelMode(WindowCheck& t, const char* yMode) {
    for (QRadioButton* mode : t.reports->Window()->findChildren<QRadioButton*>())
        if (mode->text() == yMode && mode->isVisible())
            QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(8, mode->height() / 2));
    QApplication::processEvents();
}

// In every list of sets shown, its longest name chosen by keys: what the list must show whole.
void ChooseTheLongestSets(WindowCheck& t) {
    for (QComboBox* combo : t.reports->Window()->findChildren<QComboBox*>()) {
        const QString name = combo->objectName();
        if (!combo->isVisible() || !combo->isEnabled() || !(name == "qPrefixLevelComboBox" || name.startsWith("qLevel")))
            continue;
        int longest = 0;
        for (int i = 1; i < combo->count(); ++i)
            if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) >
                combo->fontMetrics().horizontalAdvance(combo->itemText(longest)))
                longest = i;
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < longest; ++i) QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentIndex(), longest) << name.toStdString();
    }
    QApplication::processEvents();
}

// A report in the report window, in the multiple-fonts mode (chosen by a click), with
// every category open and the longest name of each list of sets chosen.
void ShowAReport(WindowCheck& t) {
    if (!t.reports->pQORTabList()->pActiveTab()) t.reports->mAction("qQORFileNewAction")->Execute();
    for (vcl::TCategoryPanel* panel :
         {t.reports->qGeneralReportInformationCategoryPanel, t.reports->qGeneralParametersCategoryPanel,
          t.reports->qReportNodeParametersCategoryPanel, t.reports->qNodeLayoutAndColorStyleModeCategoryPanel,
          t.reports->qOutlineNodeLevelFormattingCategoryPanel})
        if (panel && panel->Enabled()) panel->set_Collapsed(false);
    QApplication::processEvents();
    ChooseLevelMode(t, "multiple fonts for each level");
    ChooseTheLongestSets(t);
}

// The report window with the zoom slider moved by keys off 100 % (its zoomed export shown),
// and in the single-font mode with its one long level-font tab.
void ReportWindowStates(WindowCheck& t) {
    t.script.mWindowSteps.push_back([&t](vcl::TMainForm& f) {
        ShowAReport(t);
        QWidget* zoom = t.reports->qReportSettings->qExampleZoomTrackBar()->Widget();
        zoom->setFocus();
        for (int i = 0; i < 2; ++i) QTest::keyClick(zoom, Qt::Key_Right);
        QApplication::processEvents();
        ASSERT_TRUE(t.reports->qReportSettings->qOpenInWordProcessorUsingZoomAction()->Visible());
        CheckWindow(f.Window(), "zoomed");
        ChooseLevelMode(t, "single font for each level");
        CheckWindow(f.Window(), "single font");
        QTest::keyClick(zoom, Qt::Key_Home);
    });
    t.mTrigger("qEditQOReportsAction");
}

// The report window by F4's command, then again from a place off the screen.
void ReportWindow(WindowCheck& t) {
    const auto check = [&t](const char* yWhen) {
        t.script.mWindowSteps.push_back([&t, yWhen](vcl::TMainForm& f) {
            ShowAReport(t);
            CheckWindow(f.Window(), yWhen);
        });
        t.mTrigger("qEditQOReportsAction");
    };
    check("first show");
    // The node panels' captions with the fields only.
    t.script.mWindowSteps.push_back([&t](vcl::TMainForm& f) {
        ShowAReport(t);
        QWidget* filter = t.reports->qMAR_NodeAndOrFieldExportComboBox->Widget();
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_End);
        QApplication::processEvents();
        CheckWindow(f.Window(), "fields only");
        QTest::keyClick(filter, Qt::Key_Home);
    });
    t.mTrigger("qEditQOReportsAction");
    TKQInitializeForm* keeper = t.form->mReportPlaceKeeper();
    ASSERT_TRUE(keeper);
    keeper->mInitializeValues(WindowCheck::OffTheScreen(t.reports->Window()), false);
    check("from a stored place");
}

// The level-set editor from the report window's Levels menu, a set and a level chosen by
// keys and "custom" clicked, for each kind.
void LevelSetEditor(WindowCheck& t) {
    for (int item = 0; item < 5; ++item) {
        t.script.mWindowSteps.push_back([&t, item](vcl::TMainForm&) {
            ShowAReport(t);
            t.mCheckNextDialog("the editor", [](vcl::TForm& f) {
                auto& editor = static_cast<TqQOReportEditListsForm&>(f);
                // Centred on the screen, not on the report window.
                WaitUntilFramed(f.Dialog());
                const QPoint off = vcl::FrameOf(f.Dialog()).center() -
                                   f.Dialog()->screen()->availableGeometry().center();
                EXPECT_LE(off.manhattanLength(), 30) << "the editor is off the screen's centre by " << off.x()
                                                     << "," << off.y();
                editor.qMasterListBox()->SetFocus();
                for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
                    QTest::keyClick(editor.qMasterListBox()->Widget(), key);
                QApplication::processEvents();
                // A new level of the set, selected.
                for (QPushButton* add : f.Dialog()->findChildren<QPushButton*>())
                    if (add->isVisible() && add->text().startsWith("Add a new") && add->text().endsWith(" level"))
                        QTest::mouseClick(add, Qt::LeftButton);
                const int kind = editor.pMasterListEditMode();
                if (vcl::TRadioGroup* group = editor.mChoiceGroup(kind)) {
                    QWidget* custom = group->Buttons(1)->Widget();
                    QTest::mouseClick(custom, Qt::LeftButton, {}, QPoint(8, custom->height() / 2));
                }
                QApplication::processEvents();
            });
            t.reports->qReportSettings->mLevelsAction(item)->Execute();
        });
        t.mTrigger("qEditQOReportsAction");
    }
}

void ImageWindow(WindowCheck& t) {
    QImage picture(QSize(300, 200), QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.save(t.mPath("tree.png"));
    t.tab->pRoot()->pKey()->GetpItem(0)->pExternalReference->set_pValue(t.mPath("tree.png"));
    t.form->mShowTheNodeImage(t.tab->pRoot()->pKey()->GetpItem(0));
    ASSERT_TRUE(t.image->mIsShown());
    CheckWindow(t.image->Window(), "first show");
    t.mCheckNextDialog("image limits");
    t.image->mCommand(texts::image::kLimitsAction)->Action()->trigger();
}

// The image window kept on top, moved over the middle of the main window as a user drags it,
// and the find dialog opened by its command: the dialog stands above the picture, uncut (no
// pixel of the green picture shows where the two meet).
void ImageWindowUnderADialog(WindowCheck& t) {
    QImage picture(QSize(400, 300), QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.save(t.mPath("green.png"));
    t.tab->pRoot()->pKey()->GetpItem(0)->pExternalReference->set_pValue(t.mPath("green.png"));
    t.form->mShowTheNodeImage(t.tab->pRoot()->pKey()->GetpItem(0));
    ASSERT_TRUE(t.image->mIsShown());
    ASSERT_TRUE(t.image->pKeepOnTop());
    WaitUntilFramed(t.image->Window());
    vcl::MoveFrameTo(t.image->Window(), vcl::FrameOf(t.form->Window()).center() - QPoint(200, 150));
    WaitUntilFramed(t.image->Window());
    auto searches = std::make_unique<TgSavedSearches>();
    mInTransaction([&] { searches->mAddItem()->pName->set_pValue("Default"); });
    t.form->pPersist()->set_pSavedSearches(std::move(searches));
    t.mCheckNextDialog("the find dialog above the picture", [&t](vcl::TForm& f) {
        QDialog* dialog = f.Dialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        WaitUntilFramed(dialog);
        QTest::qWait(200);
        const QRect meet = vcl::FrameOf(dialog) & vcl::FrameOf(t.image->Window());
        ASSERT_FALSE(meet.isEmpty()) << "the picture lies under the dialog";
        const QImage shot = dialog->screen()->grabWindow(0, meet.x(), meet.y(), meet.width(), meet.height()).toImage();
        int green = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) green += shot.pixel(x, y) == qRgb(0, 255, 0);
        EXPECT_EQ(green, 0) << "pixels of the picture over the dialog";
    });
    t.mTrigger("qFindDialogAction");
    EXPECT_EQ(t.script.mShown, 1);
}

void HelpWindow(WindowCheck& t) {
    t.mTrigger("qImages_Action");
    CheckWindow(t.help->Window(), "first show");
}

void Splash(WindowCheck& t) {
    TqGeneralSplashScreenForm splash;
    splash.mShowAtOnce();
    CheckWindow(splash.Widget(), "shown");
}

// A dialog shown as the command or the dialog that opens it shows it.
template <class F> void Modal(WindowCheck& t) {
    F dialog;
    t.mCheckNextDialog("shown");
    dialog.ShowModal();
}

// The find dialog: no empty band above the named searches, then, by clicks, with every
// choice away from its default and the selected fields shown, and the name question of
// "Save Search As ...".
void FindDialog(WindowCheck& t) {
    TgSavedSearches searches;
    TqKNodeFindForm find;
    find.set_pSearchList(&searches);
    t.script.mSteps.push_back([&t](vcl::TForm& f) {
        QWidget* dialog = f.Dialog();
        const QWidget* named = dialog->findChild<QWidget*>("qNamedSearchesGroupBox");
        int above = 0;
        for (const QGroupBox* group : dialog->findChildren<QGroupBox*>())
            if (group->isVisible() && group != named && group->parentWidget() == dialog)
                above = std::max(above, group->geometry().bottom());
        ASSERT_TRUE(named);
        EXPECT_LE(named->y() - above, 60) << "an empty band of " << named->y() - above << " pixels";
        CheckWindow(dialog, "shown");
        // Every choice away from its default, which the dialog shows in bold.
        for (const char* choice : {"Up", "Regular Expressions", "Only the Current Outline", "Only Visible Nodes",
                                   "Only the Selected Fields"})
            for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
                if (button->text() == choice) QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(dialog->findChild<QWidget*>("qSelectedFieldsGroupBox")->isVisible());
        CheckWindow(dialog, "with the selected fields");
        // The name question of "Save Search As ...".
        auto* save = dialog->findChild<QPushButton*>("qSaveSearchAsButton");
        ASSERT_TRUE(save);
        t.mCheckServiceDialog("the search's name", [save] { QTest::mouseClick(save, Qt::LeftButton); });
    });
    find.ShowModal();
}

// The font dialog with colour, as the report window's "choose default font" opens it.
void FontAndColor(WindowCheck& t) {
    t.mCheckServiceDialog("font and colour", [] {
        QFont font(QStringLiteral("Times New Roman"), 10);
        QColor color(Qt::black);
        vcl::Dialogs().ChooseFont(font, color);
    });
}

// A dialog that a main-window command opens.
template <const char* Action> void ByCommand(WindowCheck& t) {
    t.mCheckNextDialog("shown");
    t.mTrigger(Action);
    EXPECT_EQ(t.script.mShown, 1) << Action;
}

// A short message under a long caption: the box is as wide as its title needs.
void ShortMessageLongCaption(WindowCheck& t) {
    t.mCheckServiceDialog("short text, long caption", [] {
        vcl::Dialogs().MessageBox(QStringLiteral("No report is active."),
                                  QStringLiteral("Quillmar Outline:  a caption longer than its text"), vcl::MB_OK);
    });
}

// The longest messages: the import question that grows with the code it shows, a file that
// could not be opened under a long path, and the longest fixed text.
void LongMessages(WindowCheck& t) {
    QString code;
    for (int i = 0; i < 60; ++i) code += QString("    line %1 of a section's code that changed outside\r\n").arg(i);
    t.mCheckMessage(code + "_____________________________________\r\n" + code +
                        "_____________________________________\r\nCopy changes?",
                    vcl::MB_OK);
    t.mCheckMessage(QString("The file \"%1\" could not be opened.").arg(QString(180, 'x') + ".tqOutline"), vcl::MB_OK);
    t.mCheckMessage(QString::fromLatin1(texts::kSaveAsWarning), vcl::MB_OK | vcl::MB_ICONWARNING);
}

constexpr char kTreeFont[] = "qSettingsTreeviewFontAction";
constexpr char kNotesFont[] = "qSettingsRichEditFieldFontDialogAction";
constexpr char kFolders[] = "qSettingsEditDefaultDirectoriesAction";
constexpr char kSummaryFormat[] = "qSummaryFormatAction";
constexpr char kAbout[] = "qHelpAboutAction";

const TWindowRow kWindows[] = {
    {"MainWindow", MainWindow, 2},
    {"FieldsAfterAStartWithNoOutline", FieldsAfterAStartWithNoOutline, 1, false},
    {"ReportWindow", ReportWindow, 3},
    {"LevelSetEditor", LevelSetEditor, 5},
    {"ImageWindow", ImageWindow, 2},
    {"ImageWindowUnderADialog", ImageWindowUnderADialog, 1},
    {"HelpWindow", HelpWindow},
    {"Splash", Splash},
    {"FirstRun", Modal<TQoInstallForm_1>},
    {"About", ByCommand<kAbout>},
    {"ColorSchemes", Modal<TqColorSchemeDialog>},
    {"OneColorSet", Modal<TqEditOneColorSetDialog>},
    {"NodeColorsAndStyles", Modal<TqVRNColorStylesDialog>},
    {"TreeViewFont", ByCommand<kTreeFont>},
    {"NotesFont", ByCommand<kNotesFont>},
    {"DefaultFolders", ByCommand<kFolders>},
    {"Find", FindDialog, 3},
    {"SummaryFormat", ByCommand<kSummaryFormat>},
    {"FontAndColor", FontAndColor},
    {"LongMessages", LongMessages, 3},
    // the report window's states beyond its first show, a short message's caption
    {"ReportWindowStates", ReportWindowStates, 2},
    {"ShortMessageLongCaption", ShortMessageLongCaption},
};

TEST_P(WindowCheckRows, IsOnTheScreenAndUncut) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    SCOPED_TRACE(QString("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
    const int before = gChecked;
    GetParam().fShow(*this);
    EXPECT_EQ(gChecked - before, GetParam().fShows) << "windows shown and checked";
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowCheckRows, ::testing::ValuesIn(kWindows),
                         [](const auto& yInfo) { return std::string(yInfo.param.fName); });

} // namespace
} // namespace quill::testing
