// The Reference field's language (tokens, parts, kinds) and its commands in the shown main
// window: the button on each kind, copies, failures, the two inserts and dropped files.

#include "tests/mainwindow/main_window_fixture.h"

#include "mainwindow/references/reference_kinds.h"
#include "mainwindow/references/reference_texts.h"
#include "outline/outline_files.h"
#include "platform/rtf/rtf.h"
#include "platform/shell/shell_open.h"
#include "platform/vcl/clipboard.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QTest>

namespace quill::testing {
namespace {

// One reference cut into its three parts. The defaulted equality lets a test compare a whole split
// in a single expectation.
struct TParts {
    QString Main, Parameters, Directory;
    bool operator==(const TParts&) const = default;
};

// Used by the test output when a split differs. The brackets make empty parts and stray blanks
// visible: "a | b" prints as [a][b][].
std::ostream& operator<<(std::ostream& yOut, const TParts& y) {
    return yOut << '[' << y.Main.toStdString() << "][" << y.Parameters.toStdString() << "]["
                << y.Directory.toStdString() << ']';
}

// Keys made in memory: a chain of references from the top key down.
class ReferenceSyntaxTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        root = std::make_unique<TKTRoot>();
    }
    void TearDown() override {
        // The keys go before the base fixture is torn down, the reverse of SetUp, which makes them
        // only after the base is ready.
        root.reset();
        ManagerFixture::TearDown();
    }
    // A chain of keys under the top key, one per reference; returns the last.
    TKTRoot::TKey* mChain(std::initializer_list<QString> yReferences) {
        // The top key itself gets no reference here. A second call in the same test starts a new
        // branch under the top key, so the chains share nothing but that key and cannot pass
        // folders to each other.
        TKTRoot::TKey* key = root->pKey();
        for (const QString& reference : yReferences) {
            key = key->mAddItem();
            key->pExternalReference->set_pValue(reference);
        }
        return key;
    }
    TParts mSplit(const TKTRoot::TKey* yKey) const {
        TParts parts;
        // Fixed folders replace the tokens, so expectations can be written out: <o> becomes
        // /outline, <b> becomes /base and <i> becomes /ini. These three need not exist on disk.
        TqKTreeForm::mSplitTheNodeReference(yKey, "/outline", "/base", "/ini", parts.Main, parts.Parameters,
                                            parts.Directory);
        return parts;
    }
    // The folder must really exist, since an ancestor's reference passes its path down only if it
    // names a folder on disk; compare "/no/such/folder" in the inheritance test.
    QString mFolder(const QString& yName) {
        const QString path = QDir(folder.path()).filePath(yName);
        QDir().mkpath(path);
        return path;
    }
    std::unique_ptr<TKTRoot> root;
    QTemporaryDir folder;
};

TEST_F(ReferenceSyntaxTest, BarsCutThePartsOutsideQuotesAndDoubledBarsStay) {
    // A doubled bar yields one bar and no cut, so "a || b" stays a single part, "a | b". Quotes
    // remain in the split part, and a fourth part such as "later" is dropped. Token names match in
    // any case. An unknown <zz> and an unclosed <o stay as written, while "<<o>" keeps its first
    // sign and becomes "</outline". With no ancestor to inherit from, <a> becomes empty, so
    // "<a>/x.png" gives "/x.png".
    const struct {
        const char* reference;
        TParts parts;
    } cases[] = {
        {"a | b", {"a", "b", ""}},
        {"a|b", {"a", "b", ""}},
        {"a || b", {"a | b", "", ""}},
        {R"("/p/x|y" | -v | /dir | later)", {R"("/p/x|y")", "-v", "/dir"}},
        {"  ", {"", "", ""}},
        {"<o>/f | <b> | <i>", {"/outline/f", "/base", "/ini"}},
        {"<OUTLINE PATH>/a<Init>b<base path>", {"/outline/a/inib/base", "", ""}},
        {"<zz> <<o> <o", {"<zz> </outline <o", "", ""}},
        {"<a>/x.png", {"/x.png", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(mSplit(mChain({c.reference})), c.parts) << c.reference;
    // A null key is allowed and gives three empty parts.
    EXPECT_EQ(mSplit(nullptr), TParts{});
}

TEST_F(ReferenceSyntaxTest, KindsFollowTheOrderOfTheTests) {
    const struct {
        const char* main;
        int kind;
    } cases[] = {
        {"/a/b.tqoutline", rcOutline},
        {"x.GIF", rcImageGif},
        {"/a/b.PNG", rcImagePng},
        {"b.jpg", rcImageJpg},
        {"b.jpeg", rcImageJpeg},
        {"b.bmp", rcImageBmp},
        {"b.tif", rcImageTif},
        {"b.tiff", rcImageTiff},
        {"b.ico", rcImageIco},
        {"b.emf", rcImageEmf},
        {"b.wmf", rcImageWmf},
        {"HTTP://x/b.png", rcShellOpen},
        {"www.x.org/b.png", rcShellOpen},
        {"a.png/readme", rcShellOpen},
        {"\"a.png\"", rcShellOpen},
        {"a|b.png", rcShellOpen},
        {"[search:1000:text]", rcReferenceSearch},
        {" [Search:1000:text]", rcShellOpen},
        {"[codemanager:run]", rcCodeManager},
        {"x [CodeManager:run]", rcShellOpen},
        {"^c:  hi", rcCopyText},
        {"copy to clipboard: x", rcCopyText},
        {"^C KW: anything", rcCopyKeyWords},
        {"cckeywords:", rcCopyKeyWords},
        {"^cs:", rcCopySummary},
        {"CopyNotes:", rcCopyNotes},
        {":abc", rcShellOpen},
        {"^XY:abc", rcShellOpen},
        {"^c", rcShellOpen},
        {"[ImageSizeLimits:100:100]", rcImageSizeLimits},
        {"[Image Size Limit: 10]", rcImageSizeLimits},
        {"[search:x].png", rcImagePng},
        {"", rcShellOpen},
    };
    // The parameters are "p.png" in every row, which shows that the kind comes from the main part
    // alone: the empty main part is still rcShellOpen.
    for (const auto& c : cases) EXPECT_EQ(TqKTreeForm::mReferenceCommandKind(c.main, "p.png"), c.kind) << c.main;
}

TEST_F(ReferenceSyntaxTest, AnAboveTokenInheritsTheNearestAncestorThatNamesAFolder) {
    const QString top = mFolder("top"), sub = mFolder("top/sub");
    // A folder, a file below it, a node without reference, then the one asking.
    TKTRoot::TKey* key = mChain({top, top + "/file.txt | -p", "", "<above path>/a.png"});
    EXPECT_EQ(mSplit(key).Main, top + "/a.png");
    // A folder below the inherited one, written with the token and a backslash.
    key = mChain({top, "<a>\\sub", "<a>/b.png"});
    EXPECT_EQ(mSplit(key).Main, sub + "/b.png");
    // No ancestor names a folder.
    key = mChain({"/no/such/folder", "https://x.org", "<~>/c.png"});
    EXPECT_EQ(mSplit(key).Main, "/c.png");
    // A folder put in is not searched for tokens again.
    const QString odd = mFolder("with<o>token");
    key = mChain({"<b>", "<a>/d | <b>"});
    TParts parts;
    TqKTreeForm::mSplitTheNodeReference(key, "/o", odd, "/i", parts.Main, parts.Parameters, parts.Directory);
    EXPECT_EQ(parts, (TParts{odd + "/d", odd, ""}));
    EXPECT_EQ(TqKTreeForm::mReferenceWithTokensReplaced(key->pRecursiveParent(), "/o", odd, "/i", true), odd);
}

TEST_F(ReferenceSyntaxTest, ADeepChainResolvesInOneWalk) {
    const QString top = mFolder("deep");
    TKTRoot::TKey* key = root->pKey();
    // Here the top key carries the folder, at the far end of the walk from the last key.
    key->pExternalReference->set_pValue(top);
    std::vector<TKTRoot::TKey*> keys;
    {
        TLoadingBracket loading; // built as a file loads it
        // Each new key becomes the parent of the next, so the tree ends up 10000 levels deep. The
        // pointers are kept so that the references can be set in a second pass.
        mInTransaction([&] { for (int i = 0; i < 10000; ++i) keys.push_back(key = key->mAddItem()); });
    }
    mInTransaction([&] {
        // Every ancestor below the top asks for its own ancestor's folder in turn. Each resolves
        // to top + "/f.png", which is no folder, so the last key has to reach the top key for its
        // answer.
        for (TKTRoot::TKey* k : keys) k->pExternalReference->set_pValue("<a>/f.png");
    });
    EXPECT_EQ(mSplit(key).Main, top + "/f.png");
    root.reset(); // freed at once, as a closed outline is
}

// ---- the commands in the shown window

class ReferenceCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // The base fixture comes first because the window and its form have to exist before an
        // outline can be opened. A failed assertion in SetUp keeps the test body from running with
        // null pointers.
        MainWindowFixture::SetUp();
        tab = mOpen("a");
        ASSERT_TRUE(mShowActive());
        tree = tab->pTreeView();
        tree->Items().GetFirstNode()->Expand(true);
        mSelect(0);
    }
    TKTRoot::TKey* mKey(int i) const { return tab->pRoot()->pKey()->GetpItem(i); }
    // Index i means the same item here as in mKey: the top key's node sits one level below the
    // tree's first node, and its children follow the order of the keys.
    vcl::TTreeNode* mNode(int i) const { return tree->Items().GetFirstNode()->Item(0)->Item(i); }
    void mSelect(int i) {
        tree->set_Selected(mNode(i));
        // Pending events are handled so that the selection has taken effect before the test goes
        // on.
        QApplication::processEvents();
    }
    // The selected key's reference, set as the model's value; then the button is pushed.
    void mRun(const QString& yReference) {
        // This writes key 0 of `tab`, while the action works on the selection in the active tab. A
        // test that has moved to another tab must activate `tab` and select node 0 again before
        // calling this.
        mKey(0)->pExternalReference->set_pValue(yReference);
        form->mAction("qOffFocusExternalReferenceButtonPushAction")->Execute();
    }
    QLineEdit* mField() const { return qobject_cast<QLineEdit*>(form->qOutlineNodeExternalReferenceEdit->Widget()); }
    void mFocusField() {
        form->qOutlineNodeExternalReferenceEdit->SetFocus();
        QApplication::processEvents();
    }
    // Messages and questions share one list, so this is the text of whichever came last, or an
    // empty string if none was shown.
    QString mLastMessage() const { return dialogs->mAsked.empty() ? QString() : dialogs->mAsked.back().Text; }
    static QString Clipboard() { return vcl::TClipboard().AsText(); }
    QString mScript(const QString& yName) {
        const QString path = mPath(yName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The "#!" line and the executable bit together make the file count as a program. A plain
        // text file with only the bit opens as a document, as the readme.txt case shows.
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    // Collects started programs and opened addresses for the tests to compare. As a member it is
    // in place before SetUp and outlives TearDown. Setting mAnswer to false makes an open report
    // failure.
    shell::TRecordedOpens opens;
    TKTreeOneTree* tab = nullptr;
    vcl::TTreeView* tree = nullptr;
};

TEST_F(ReferenceCommandsTest, CopyCommandsPutTheirTextOnTheClipboard) {
    mKey(0)->pKeyWords->set_pValue("k w");
    mKey(0)->pSummary->set_pValue("the summary");
    mKey(0)->pNotes->set_pValue(R"({\rtf1\ansi plain notes\par})");
    // Text after the colon counts only for the plain copy command; "^C KW: anything" copies the
    // key words and ignores "anything". Notes are stored as RTF but copied as plain text. FOLDER
    // marks the row whose expected text is the test's own folder, known only at run time.
    const struct {
        const char* reference;
        const char* copied;
    } cases[] = {
        {"^c:  hi there ", "hi there"},
        {"^C KW: anything", "k w"},
        {"ccs:", "the summary"},
        {"^copynotes:", "plain notes"},
        {"copy: <o>", "FOLDER"},
        {"^c:", ""},
    };
    for (const auto& c : cases) {
        // A known text goes in first, so a command that copied nothing would leave "before"
        // behind. This matters for "^c:", which must leave the clipboard empty.
        vcl::TClipboard().set_AsText("before");
        mRun(c.reference);
        const QString expected = QString(c.copied) == "FOLDER" ? folder.path() : QString(c.copied);
        EXPECT_EQ(Clipboard().trimmed(), expected) << c.reference;
    }
    EXPECT_TRUE(dialogs->mAsked.empty());
}

TEST_F(ReferenceCommandsTest, OpensRunAndFailuresShowTheParts) {
    const QString script = mScript("run me.sh");
    dialogs->mAnswers = {vcl::IDYES};
    // No shell reads the parameters: the quotes join "a b" into one argument, while $(id), ;x and
    // * reach the program as plain text. The blank in "run me.sh" needs no quotes because only
    // bars separate the parts.
    mRun(R"(<o>/run me.sh | "a b" $(id) ;x * | <o>)");
    ASSERT_EQ(opens.mStarts.size(), 1u);
    EXPECT_EQ(opens.mStarts[0].Program, script);
    EXPECT_EQ(opens.mStarts[0].Arguments, (QStringList{"a b", "$(id)", ";x", "*"}));
    EXPECT_EQ(opens.mStarts[0].Directory, folder.path());

    // A file name that starts with a dash must reach the desktop as a full path, not as something
    // like an option. The backslash in the reference becomes a slash on the way.
    QFile(mPath("-x")).open(QIODevice::WriteOnly);
    mRun("<o>\\-x");
    mRun("www.example.org");
    mRun("<o>");
    EXPECT_EQ(opens.mUrls, (std::vector<QUrl>{QUrl::fromLocalFile(mPath("-x")), QUrl("http://www.example.org"),
                                              QUrl::fromLocalFile(folder.path())}));
    // The whole test has asked one question so far, for the script; the file, the web address and
    // the folder opened without one. The question shows the quotes around "a b" so that the
    // argument's bounds can be seen.
    EXPECT_EQ(mQuestions(), std::vector<QString>{"Start this program?\n\n" + script + "\n\nArguments: \"a b\" $(id) ;x *"});

    mRun("/no/such | p | d");
    EXPECT_EQ(mLastMessage(), QString(texts::kNothingToOpen) + "\n\nMain Reference: /no/such\n\nParameters: p"
                                                                "\n\nDirectory: d");
    opens.mAnswer = false;
    mRun("https://example.org");
    // Parts that are empty are left out of the message: with no parameters and no directory, only
    // the main reference follows the reason.
    EXPECT_EQ(mLastMessage(),
              shell::OpenFailedText(QUrl("https://example.org")) + "\n\nMain Reference: https://example.org");
    // The limits are data only; an empty reference does nothing.
    const size_t asked = dialogs->mAsked.size();
    mRun("[ImageSizeLimits:10:10]");
    mRun("   ");
    EXPECT_EQ(dialogs->mAsked.size(), asked);
}

// The Reference button, clicked.
class ReferenceButtonTest : public ReferenceCommandsTest {
protected:
    void mPush(const QString& yReference) {
        mKey(0)->pExternalReference->set_pValue(yReference);
        QTest::mouseClick(form->qOutlineNodeExternalReferenceSpeedButton->Button(), Qt::LeftButton);
        QApplication::processEvents();
    }
    std::vector<shell::TStartedProgram> mStartsAfter(const QString& yReference, int yAnswer) {
        // Both lists are emptied so that their sizes count this push alone. opens.mUrls is left as
        // it is, so a test that compares addresses clears it before calling.
        opens.mStarts.clear();
        dialogs->mAsked.clear();
        dialogs->mAnswers = {yAnswer};
        mPush(yReference);
        return opens.mStarts;
    }
};

// A program named in a reference starts only after a question that names it and its
// arguments, No being the default; a program without a folder is found on PATH.
TEST_F(ReferenceButtonTest, AProgramStartsOnlyWhenTheUserSaysYes) {
    const QString script = mScript("tool");
    const QByteArray path = qgetenv("PATH");
    // The test's folder goes in front of the old PATH, so the bare name "tool" is found there. The
    // old value is kept because the variable belongs to the whole process and is put back below.
    qputenv("PATH", folder.path().toUtf8() + ':' + path);
    const struct {
        const char* reference;
        QString program;
        QStringList arguments;
    } cases[] = {
        {"/bin/sh | -c \"touch x\"", "/bin/sh", {"-c", "touch x"}},
        {"/usr/bin/env | sh -c x", "/usr/bin/env", {"sh", "-c", "x"}},
        {"tool | file", script, {"file"}},
        {"<o>/tool", script, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_TRUE(mStartsAfter(c.reference, vcl::IDNO).empty());
        ASSERT_EQ(dialogs->mAsked.size(), 1u);
        const auto& question = dialogs->mAsked.front();
        EXPECT_EQ(question.Caption, "Confirm");
        // Only the start is compared, because a link's end and the arguments may follow the
        // program's name.
        EXPECT_TRUE(question.Text.startsWith("Start this program?\n\n" + c.program)) << question.Text.toStdString();
        for (const QString& argument : c.arguments) EXPECT_TRUE(question.Text.contains(argument));
        EXPECT_TRUE(question.Flags & vcl::MB_DEFBUTTON2);
        EXPECT_TRUE(question.Flags & vcl::MB_YESNO);
        const auto started = mStartsAfter(c.reference, vcl::IDYES);
        ASSERT_EQ(started.size(), 1u);
        // What starts is the file at the end of any links. Where /bin/sh is a link, the question
        // begins with /bin/sh but the started program is its target.
        EXPECT_EQ(started[0].Program, QFileInfo(c.program).canonicalFilePath());
        EXPECT_EQ(started[0].Arguments, c.arguments);
    }
    // Yes is queued, yet nothing starts: a name not found on PATH leads to a message with the
    // parts.
    EXPECT_TRUE(mStartsAfter("quill-no-such-tool | x", vcl::IDYES).empty());
    qputenv("PATH", path);
    EXPECT_EQ(mLastMessage(), QString(texts::kNoSuchProgram) + "\n\nMain Reference: quill-no-such-tool\n\nParameters: x");
}

// Documents (one with the executable bit, as on a drive that gives every file that bit,
// included) and web addresses open as they are, without a question; quotes that keep a bar
// or blanks in a part are not part of the path.
TEST_F(ReferenceButtonTest, DocumentsAndQuotedPathsOpenWithoutAQuestion) {
    const QString readme = mPath("readme.txt");
    {
        QFile file(readme);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    // The bar in this folder's name would cut the reference in two, so the paths below need
    // quotes.
    QDir().mkpath(mPath("a | b"));
    QFile(mPath("a | b/c d.txt")).open(QIODevice::WriteOnly);
    const QString tool = mScript("a | b/tool");
    // In the fourth row the bars have a blank between them, so they mark an empty parameters part
    // and are not a doubled bar. "c d.txt" is then looked up in the directory part, giving the
    // same file as the row before.
    const struct {
        const char* reference;
        QUrl opened;
    } cases[] = {
        {"<o>/readme.txt | -c x", QUrl::fromLocalFile(readme)},
        {"https://example.org/x", QUrl("https://example.org/x")},
        {"\"<o>/a | b/c d.txt\"", QUrl::fromLocalFile(mPath("a | b/c d.txt"))},
        {"\"c d.txt\" | | \"<o>/a | b\"", QUrl::fromLocalFile(mPath("a | b/c d.txt"))},
        {"\"https://example.org/y\"", QUrl("https://example.org/y")},
    };
    for (const auto& c : cases) {
        opens.mUrls.clear();
        mPush(c.reference);
        EXPECT_EQ(opens.mUrls, std::vector<QUrl>{c.opened}) << c.reference;
    }
    EXPECT_TRUE(dialogs->mAsked.empty());
    EXPECT_TRUE(opens.mStarts.empty());
    const auto started = mStartsAfter("\"<o>/a | b/tool\" | \"1 2\" | \"<o>/a | b\"", vcl::IDYES);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Program, tool);
    EXPECT_EQ(started[0].Arguments, QStringList{"1 2"});
    EXPECT_EQ(started[0].Directory, mPath("a | b"));
}

// Every kind that is asked about does nothing on No; the question shows what would run (a
// link's end too) and Yes starts the program or hands the file or address to the desktop.
TEST_F(ReferenceButtonTest, EachAskedKindWaitsForYesAndItsQuestionShowsWhatRuns) {
    const QString real = mScript("real tool");
    // Two links in a row: viewer leads to middle, which leads to the real tool. The question names
    // viewer and the final target but not the link between them.
    ASSERT_TRUE(QFile::link(real, mPath("middle")) && QFile::link(mPath("middle"), mPath("viewer")));
    const QString notes = mScript("notes.txt");
    // These files are empty and have no executable bit, so it is their endings that bring up the
    // question. On Yes they go to the desktop, not to a program start, and the question for
    // app.jar does not list the "-x".
    for (const char* name : {"app.jar", "app.desktop"}) QFile(mPath(name)).open(QIODevice::WriteOnly);
    // Whether /bin/sh is a link differs between systems, so the expected question and program are
    // worked out from the machine at hand.
    const QString sh = QFileInfo("/bin/sh").canonicalFilePath();
    const QString start = "Start this program?\n\n";
    const struct {
        QString reference;
        QString question;
        QString started; // the program started on Yes, else the address the desktop gets
        QUrl opened;
    } cases[] = {
        {"<o>/viewer", start + mPath("viewer") + ", a link to " + QFileInfo(real).canonicalFilePath(),
         QFileInfo(real).canonicalFilePath(), {}},
        {"<o>/notes.txt | -x", start + notes + "\n\nArguments: -x", notes, {}},
        {"<o>/app.jar | -x", start + mPath("app.jar"), {}, QUrl::fromLocalFile(mPath("app.jar"))},
        {"file://<o>/app.desktop", start + mPath("app.desktop"), {}, QUrl::fromLocalFile(mPath("app.desktop"))},
        {"file:///bin/sh", start + "/bin/sh" + (sh == "/bin/sh" ? QString() : ", a link to " + sh), sh, {}},
        {"quilltest:run", "Open this address with the program the desktop names for it?\n\nquilltest:run", {},
         QUrl("quilltest:run")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        opens.mUrls.clear();
        EXPECT_TRUE(mStartsAfter(c.reference, vcl::IDNO).empty());
        EXPECT_TRUE(opens.mUrls.empty());
        ASSERT_EQ(dialogs->mAsked.size(), 1u);
        EXPECT_EQ(dialogs->mAsked[0].Text, c.question);
        EXPECT_EQ(dialogs->mAsked[0].Caption, "Confirm");
        EXPECT_TRUE(dialogs->mAsked[0].Flags & vcl::MB_DEFBUTTON2);
        const auto started = mStartsAfter(c.reference, vcl::IDYES);
        // On Yes each row ends in one of two ways: a started program and no address, or an address
        // and no started program.
        ASSERT_EQ(started.size(), c.started.isEmpty() ? 0u : 1u);
        if (!started.empty()) {
            EXPECT_EQ(started[0].Program, c.started);
        }
        EXPECT_EQ(opens.mUrls, c.opened.isEmpty() ? std::vector<QUrl>{} : std::vector<QUrl>{c.opened});
    }
}

// Answers as scripted, after a step that runs while the first question shows.
class TStepAtQuestion : public vcl::TScriptedDialogService {
public:
    std::function<void()> fStep;
    int MessageBox(const QString& yText, const QString& yCaption, int yFlags) override {
        // The step is taken out of the member before it runs, so it happens once; later questions
        // are only recorded and answered by the base class.
        if (fStep) std::exchange(fStep, {})();
        return TScriptedDialogService::MessageBox(yText, yCaption, yFlags);
    }
};

// Yes starts the end of the link the question named; a link turned elsewhere while the
// question showed is asked about again, and No then starts nothing.
TEST_F(ReferenceButtonTest, ALinkChangedDuringTheQuestionIsAskedAboutAgain) {
    const QString first = QFileInfo(mScript("first tool")).canonicalFilePath();
    const QString second = QFileInfo(mScript("second tool")).canonicalFilePath();
    ASSERT_TRUE(QFile::link(first, mPath("viewer")));
    // The returned step holds its own copy of the target path, as it runs later, from inside the
    // question.
    const auto relink = [this](const QString& yTo) {
        return [this, yTo] { ASSERT_TRUE(QFile::remove(mPath("viewer")) && QFile::link(yTo, mPath("viewer"))); };
    };
    for (const int lastAnswer : {vcl::IDYES, vcl::IDNO}) {
        SCOPED_TRACE(lastAnswer == vcl::IDYES ? "Yes twice" : "Yes, then No");
        // Read afresh in each round because the round before has turned the link. Round one goes
        // from first to second and, with Yes twice, starts second. Round two goes from second back
        // to first and, with No as the last answer, starts nothing.
        const QString from = QFileInfo(mPath("viewer")).canonicalFilePath();
        const QString to = from == first ? second : first;
        // This round's questions are recorded here, not in the fixture's `dialogs`, so it has to
        // exist before the button is pushed.
        TStepAtQuestion asking;
        asking.mAnswers = {vcl::IDYES, lastAnswer};
        asking.fStep = relink(to);
        opens.mStarts.clear();
        mPush("<o>/viewer");
        ASSERT_EQ(asking.mAsked.size(), 2u);
        EXPECT_TRUE(asking.mAsked[0].Text.endsWith(", a link to " + from));
        EXPECT_TRUE(asking.mAsked[1].Text.endsWith(", a link to " + to));
        ASSERT_EQ(opens.mStarts.size(), lastAnswer == vcl::IDYES ? 1u : 0u);
        if (!opens.mStarts.empty()) {
            EXPECT_EQ(opens.mStarts[0].Program, to);
        }
    }
}

// Line breaks, tabs and escapes in a program's name or arguments add no lines to the
// question: they show written out.
TEST_F(ReferenceButtonTest, ControlCharactersInTheQuestionShowEscaped) {
    const QString odd = mScript("odd\tname\x1b[1m");
    EXPECT_TRUE(mStartsAfter("<o>/odd\tname\x1b[1m | \"a\nb\" \x1b[31m\u202e", vcl::IDNO).empty());
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_EQ(dialogs->mAsked[0].Text, "Start this program?\n\n" + mPath("odd\\tname\\x1b[1m") +
                                           "\n\nArguments: \"a\\nb\" \\x1b[31m\\u202e");
    const auto started = mStartsAfter("<o>/odd\tname\x1b[1m | \"a\nb\"", vcl::IDYES);
    ASSERT_EQ(started.size(), 1u);
    // Escaping is for display only: the program and its argument keep the real tab, escape
    // character and line break.
    EXPECT_EQ(started[0].Program, odd);
    EXPECT_EQ(started[0].Arguments, QStringList{"a\nb"});
}

TEST_F(ReferenceCommandsTest, AnOutlineReferenceOpensItsPairOrActivatesItsTab) {
    TKTRoot root;
    root.pKey()->mAddItem()->pTitle->set_pValue("other");
    // Saves a second outline as a pair of files; an empty result means that no error was reported.
    ASSERT_TRUE(TKTRoot_Save::mXMLQuickSave(&root, true, true, false, mPath("b.tqOutline"), mPath("b.tqOutlineEx"),
                                            false)
                    .isEmpty());
    mRun("<o>/b.tqOutline");
    ASSERT_EQ(form->pTabList()->Count(), 2);
    TKTreeOneTree* other = form->pTabList()->pActiveTab();
    EXPECT_EQ(other->pPrimaryFullFileName(), mPath("b.tqOutline"));
    // The reference named just the first file; its partner is found from that name.
    EXPECT_EQ(other->pSecondaryFullFileName(), mPath("b.tqOutlineEx"));
    form->pTabList()->set_pActiveTab(tab);
    mSelect(0);
    mRun("<o>/b.tqOutline");
    EXPECT_EQ(form->pTabList()->Count(), 2);
    EXPECT_EQ(form->pTabList()->pActiveTab(), other);
    form->pTabList()->set_pActiveTab(tab);
    mSelect(0);
    // A missing outline neither adds a tab nor brings up a message.
    mRun("<o>/missing.tqOutline");
    EXPECT_EQ(form->pTabList()->Count(), 2);
    EXPECT_TRUE(dialogs->mAsked.empty());
}

TEST_F(ReferenceCommandsTest, AboveInsertNeedsTheFieldAndIsOneEdit) {
    form->mAction("qInsertAbovePointerInReferenceFieldAction")->Execute();
    EXPECT_EQ(mLastMessage(), texts::kReferenceMustBeSelected);
    mFocusField();
    mField()->setText("xy");
    // Only the "y" is selected, so the token replaces it and the "x" before it stays. The result
    // is checked in the key, which shows that the edit reached the model.
    mField()->setSelection(1, 1);
    form->mAction("qInsertAbovePointerInReferenceFieldAction")->Execute();
    EXPECT_EQ(mKey(0)->pExternalReference->pValue(), "x<above path>/");
}

TEST_F(ReferenceCommandsTest, ClipboardCopyCommandComesBackWhole) {
    form->mAction("qInsertClipboardTextContentsAsCCAction")->Execute();
    EXPECT_EQ(mLastMessage(), texts::kCopyFieldMustBeSelected);
    mFocusField();
    vcl::TClipboard().Clear();
    form->mAction("qInsertClipboardTextContentsAsCCAction")->Execute();
    EXPECT_EQ(mLastMessage(), texts::kClipboardHoldsNoText);
    vcl::TClipboard().set_AsText("x");
    // A single blank already counts as content for this command, unlike for a dropped file, which
    // replaces a reference of blanks without asking. The clipboard has text by now, so this
    // refusal cannot be the one about missing text.
    mField()->setText(" ");
    form->mAction("qInsertClipboardTextContentsAsCCAction")->Execute();
    EXPECT_EQ(mLastMessage(), texts::kReferenceMustBeEmpty);

    // Bars would normally cut a reference into parts and doubled bars would shrink to one, so the
    // insert must write them in a form that the copy command turns back exactly. Blanks and the
    // line break around the text are dropped.
    for (const char* text : {"a | b", "a || b", R"(say "x | y" | z)", "plain"}) {
        mField()->clear();
        vcl::TClipboard().set_AsText(QString("  ") + text + "\n");
        form->mAction("qInsertClipboardTextContentsAsCCAction")->Execute();
        EXPECT_TRUE(mKey(0)->pExternalReference->pValue().startsWith("^copy:  ")) << text;
        // Emptied so that the text compared below can only have come from running the stored
        // command.
        vcl::TClipboard().Clear();
        form->mAction("qOffFocusExternalReferenceButtonPushAction")->Execute();
        EXPECT_EQ(Clipboard(), text);
    }
}

class ReferenceDropTest : public ReferenceCommandsTest {
protected:
    // A drop of local files at the field's centre (or elsewhere).
    void mDrop(const QStringList& yPaths, bool yOnField = true) {
        QList<QUrl> urls;
        for (const QString& path : yPaths) urls << QUrl::fromLocalFile(path);
        QWidget* field = mField();
        // The handler takes a screen position. The point (2, 2) in the window's corner lies
        // outside the field.
        const QPoint at = yOnField ? field->mapToGlobal(field->rect().center()) : form->Window()->mapToGlobal(QPoint(2, 2));
        form->WMDropFiles(urls, at);
    }
    QString mFile(const QString& yName) {
        QDir().mkpath(QFileInfo(mPath(yName)).absolutePath());
        QFile(mPath(yName)).open(QIODevice::WriteOnly);
        return mPath(yName);
    }
};

TEST_F(ReferenceDropTest, ADroppedFileBelowTheInheritedFolderIsWrittenWithTheToken) {
    const QString image = mFile("pics/tree.png");
    tab->pRoot()->pKey()->pExternalReference->set_pValue("<o>/pics");
    mDrop({image, mFile("b.txt")});
    EXPECT_EQ(mLastMessage(), texts::kOnlyOneDrop);
    mDrop({image}, false);
    mDrop({mPath("missing.png")});
    // None of the three drops has changed the reference: two files at once, a drop outside the
    // field, and a file that does not exist. Only the first brings up a message, which the count
    // of one below confirms.
    EXPECT_EQ(mKey(0)->pExternalReference->pValue(), "");
    mKey(0)->pExternalReference->set_pValue("   ");
    mDrop({image});
    // The top key's "<o>/pics" is the inherited folder, so the file's path below it is shortened
    // to the token and the rest.
    EXPECT_EQ(mKey(0)->pExternalReference->pValue(), "<a>/tree.png");
    EXPECT_EQ(dialogs->mAsked.size(), 1u);
    // Another case of the folder name is another folder.
    mSelect(1);
    mDrop({mFile("PICS/x.png")});
    EXPECT_EQ(mKey(1)->pExternalReference->pValue(), mPath("PICS/x.png"));
}

TEST_F(ReferenceDropTest, AnExistingReferenceIsOverwrittenOnlyOnYes) {
    const QString file = mFile("f.txt");
    mKey(0)->pExternalReference->set_pValue("old");
    dialogs->mAnswers = {vcl::IDNO};
    mDrop({file});
    EXPECT_EQ(mKey(0)->pExternalReference->pValue(), "old");
    EXPECT_EQ(dialogs->mAsked.back().Caption, "Confirm");
    EXPECT_EQ(dialogs->mAsked.back().Text, texts::kOverwriteReference);
    EXPECT_TRUE(dialogs->mAsked.back().Flags & vcl::MB_DEFBUTTON2);
    dialogs->mAnswers = {vcl::IDYES};
    mDrop({file});
    EXPECT_EQ(mKey(0)->pExternalReference->pValue(), file);
}

TEST_F(ReferenceDropTest, AFileDroppedOnTheFieldGoesInOnceAsItsName) {
    const QString file = mFile("dropped.txt");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    // The drop offers the file both as an address and as text. If the field took the text while
    // the window took the file, the reference would hold both, so the checks below demand exactly
    // the path.
    data.setText(QUrl::fromLocalFile(file).toString());
    const QPoint at = mField()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mField(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mField(), &drop);
    QApplication::processEvents();
    EXPECT_EQ(mKey(0)->pExternalReference->pValue(), file);
    EXPECT_EQ(mField()->text(), file);
}

// A web link dragged from a browser is the field's own drop: it goes in as its text, into
// any field; only files are the window's.
TEST_F(ReferenceDropTest, AWebLinkDroppedOnAFieldGoesInAsText) {
    const QUrl link("https://example.org/page");
    // The rich text editor receives drops on its viewport, so the events go there and not to the
    // editor widget itself.
    QWidget* notes = form->qOutlineNodeNotesRichEdit->Editor()->viewport();
    for (QWidget* field : std::initializer_list<QWidget*>{mField(), form->qOutlineNodeTitleEdit->Widget(), notes}) {
        SCOPED_TRACE(field->objectName().toStdString() + field->metaObject()->className());
        QMimeData data;
        data.setUrls({link});
        data.setText(link.toString());
        const QPoint at = field->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        QApplication::processEvents();
    }
    EXPECT_EQ(mKey(0)->pExternalReference->pValue(), link.toString());
    // The title may already hold text around the drop point, so this looks for the link within it;
    // the reference started empty and must equal the link.
    EXPECT_TRUE(mKey(0)->pTitle->pValue().contains(link.toString())) << mKey(0)->pTitle->pValue().toStdString();
    EXPECT_TRUE(rtf::PlainText(mKey(0)->pNotes->pValue()).contains(link.toString()));
    EXPECT_TRUE(dialogs->mAsked.empty());
}

} // namespace
} // namespace quill::testing
