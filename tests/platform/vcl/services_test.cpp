#include "platform/core/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::vcl;

TEST(DialogsTest, ScriptedAnswersAreGivenInOrderAndQuestionsRecorded) {
    TScriptedDialogService dialogs;
    EXPECT_EQ(&Dialogs(), &dialogs);
    dialogs.mAnswers = {IDYES, mrNo};
    EXPECT_EQ(Dialogs().MessageBox("Delete?", "Confirm", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDYES);
    EXPECT_EQ(Dialogs().MessageDlg("Continue?", mtConfirmation, {mbYes, mbNo}), mrNo);
    // Unanswered questions are cancelled; a lone OK is pressed.
    EXPECT_EQ(Dialogs().MessageBox("Again?", "Confirm", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(Dialogs().MessageDlg("Saved.", mtInformation, {mbOK}), mrOk);
    ShowMessage("Hello");
    ASSERT_EQ(dialogs.mAsked.size(), 5u);
    EXPECT_EQ(dialogs.mAsked[0].Caption, "Confirm");
    EXPECT_EQ(dialogs.mAsked[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(dialogs.mAsked[1].Type, mtConfirmation);
    EXPECT_EQ(dialogs.mAsked[4].Text, "Hello");

    TFileDialogRequest save;
    save.DefaultExt = "tqOutline";
    dialogs.mFiles = {"/tmp/notes", ""};
    EXPECT_TRUE(Dialogs().SaveFile(save));
    EXPECT_EQ(save.FileName, "/tmp/notes.tqOutline");
    EXPECT_FALSE(Dialogs().OpenFile(save));
    EXPECT_EQ(save.FileName, "/tmp/notes.tqOutline"); // a cancelled dialog changes nothing
    QString value = "old";
    EXPECT_FALSE(Dialogs().InputQuery("Title", "Prompt", value));
    EXPECT_EQ(value, "old");
}

TEST(DialogsTest, ServicesNestAndTheErrorBoxShowsTheMessage) {
    TScriptedDialogService outer;
    {
        TScriptedDialogService inner;
        EXPECT_EQ(&Dialogs(), &inner);
        Application().HandleException(Exception("Disk full"));
        Application().HandleException(EAbort());
        ASSERT_EQ(inner.mAsked.size(), 1u);
        EXPECT_EQ(inner.mAsked[0].Text, "Disk full");
        EXPECT_EQ(inner.mAsked[0].Type, mtError);
    }
    EXPECT_EQ(&Dialogs(), &outer);
}

TEST(ApplicationTest, IdleHandlerRuns) {
    struct TIdle {
        int fCalls = 0;
        void mIdle(TObject*, bool& done) {
            ++fCalls;
            done = true;
        }
    } idle;
    Application().set_OnIdle(Method<&TIdle::mIdle>(&idle));
    Application().DoIdle();
    EXPECT_EQ(idle.fCalls, 1);
    Application().set_OnIdle({});
    Application().DoIdle();
    EXPECT_EQ(idle.fCalls, 1);
}

TEST(ClipboardTest, TextRichTextAndImagesRoundTripAndChangesAreSeen) {
    TClipboard clipboard;
    struct TViewer {
        int fChanges = 0;
        void mChanged(TObject*) { ++fChanges; }
    } viewer;
    clipboard.set_OnChange(Method<&TViewer::mChanged>(&viewer));
    clipboard.set_AsText("plain");
    EXPECT_TRUE(clipboard.HasText());
    EXPECT_FALSE(clipboard.HasRichText());
    EXPECT_EQ(clipboard.AsText(), "plain");
    clipboard.SetRichText("{\\rtf1 bold}", "bold");
    EXPECT_TRUE(clipboard.HasRichText());
    EXPECT_EQ(clipboard.RichText(), "{\\rtf1 bold}");
    EXPECT_EQ(clipboard.AsText(), "bold");
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    clipboard.set_Image(image);
    EXPECT_TRUE(clipboard.HasImage());
    EXPECT_EQ(clipboard.Image().size(), QSize(4, 3));
    EXPECT_GE(viewer.fChanges, 3);
    clipboard.Clear();
    EXPECT_FALSE(clipboard.HasText());
}
