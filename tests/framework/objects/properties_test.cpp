/*
 * Checks how a property takes a new value: validation and change handlers run during the set, and
 * saving flags and publication follow when the transaction commits, while a failure puts the old
 * values back. A set made on its own commits at once; sets inside mInTransaction are settled
 * together at its end. The fixture builds a root with one item and clears all flags, so that a
 * test sees only the effects of its own sets. Further tests cover plugs made on first use, rich
 * text comparison and line breaks.
 */
#include "framework/objects/properties.h"

#include "platform/rtf/rtf.h"
#include "tests/support/journal.h"
#include "tests/support/manager_fixture.h"
#include "tests/support/test_model.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;

namespace {

// A root with an item; every flag cleared, publications journaled top to bottom.
struct PropertyTest : ManagerFixture {
    std::unique_ptr<TTestRoot> root;
    TTestItem* item = nullptr;
    TJournal journal;
    int changeCalls = 0;
    bool failOnChange = false;
    bool refuse = false;
    QString seenInChange;

    void SetUp() override {
        // The base fixture is set up first here and torn down last below, so the model exists only
        // while the manager it works with does.
        ManagerFixture::SetUp();
        root = std::make_unique<TTestRoot>();
        item = root->pItems()->mAddTestItem(QStringLiteral("first"));
        // The flags left from building the model are cleared before the journal starts to watch,
        // so the construction leaves no entries in it.
        mClean();
        journal.mWatchPublish(root.get(), "root");
        journal.mWatchPublish(item, "item");
        journal.mWatchPublish(item->pName(), "name");
        journal.mWatchPublish(item->pCount(), "count");
        item->pName()->pPlug()->mAddToChange(Method<&PropertyTest::mOnChange>(this));
        item->pCount()->pPlug()->mAddToChange(Method<&PropertyTest::mOnChange>(this));
    }
    void TearDown() override {
        root.reset();
        ManagerFixture::TearDown();
    }
    // Publishing everything clears the publish flags, and the second call clears the saving flags.
    // Both are needed before a test can tell its own marks from older ones.
    void mClean() {
        root->pPlug()->mPublishAll();
        root->pPlug()->mResetPersistReady(false);
    }
    void mOnChange(TObject*, TObject* yProperty, TObject*, int, int) {
        ++changeCalls;
        // The value is read while the handler runs, which shows that the property already holds
        // the new value at that time. Properties of other kinds leave seenInChange alone.
        if (auto* name = dynamic_cast<TEP_string*>(yProperty)) seenInChange = name->pValue();
        // Throwing from here makes a set fail after its value has been assigned, so a rollback has
        // something to undo.
        if (failOnChange) throw Exception("change refused");
    }
    void mOnValidate(TObject*, TObject*, TObject*, int, int, bool& vIsGood) { vIsGood = !refuse; }
    bool dirty(TEX_Foundation* yObject) const { return yObject->pPlug()->mSavePrimary(); }
    TPartialChangeList& changes() const { return *gVRNManager->pPartialChangeList(); }
};

TEST_F(PropertyTest, SameValueDoesNothing) {
    mInTransaction([&] {
        item->pName()->set_pValue(QStringLiteral("first"));
        // Checked inside the transaction, because the list is empty after a commit in any case and
        // would prove nothing there.
        EXPECT_EQ(changes().Count(), 0);
    });
    EXPECT_EQ(changeCalls, 0);
    EXPECT_TRUE(journal.fLines.empty());
    EXPECT_FALSE(dirty(root.get()));
}

TEST_F(PropertyTest, CommittedSetMarksAndPublishesTopDown) {
    item->pName()->set_pValue(QStringLiteral("second"));
    EXPECT_EQ(item->pName()->pValue(), QStringLiteral("second"));
    EXPECT_EQ(seenInChange, QStringLiteral("second"));
    EXPECT_EQ(changeCalls, 1);
    // The commit moves the start value and the previous value on to the new one, so the next
    // transaction would roll back to second.
    EXPECT_EQ(item->pName()->mOriginalValue(), QStringLiteral("second"));
    EXPECT_EQ(item->pName()->mPreviousValue(), QStringLiteral("second"));
    for (TEX_Foundation* o :
         {(TEX_Foundation*)item->pName(), (TEX_Foundation*)item, (TEX_Foundation*)root.get()})
        EXPECT_TRUE(dirty(o)) << o->ClassName().toStdString();
    // Marks climb to the ancestors but do not spread to a neighbour. The count property is watched
    // as well and has no line in the journal below.
    EXPECT_FALSE(dirty(item->pCount()));
    EXPECT_FALSE(item->pPlug()->mSaveSecondary()); // the property has no secondary flag
    EXPECT_EQ(journal.mTake(),
              (std::vector<QString>{"publish root", "publish item", "publish name"}));
    EXPECT_EQ(changes().Count(), 0);
}

TEST_F(PropertyTest, KeepsStartAndPreviousValuesInsideTheTransaction) {
    mInTransaction([&] {
        item->pName()->set_pValue(QStringLiteral("a"));
        item->pName()->set_pValue(QStringLiteral("b"));
        // Two sets of one property share one record. It keeps the value from the start of the
        // transaction, "first", while the previous value follows the last step and is "a".
        EXPECT_EQ(changes().Count(), 1);
        EXPECT_EQ(item->pName()->mOriginalValue(), QStringLiteral("first"));
        EXPECT_EQ(item->pName()->mPreviousValue(), QStringLiteral("a"));
        // Setting the start value again does not remove the record. The commit compares with the
        // start, finds no difference, and so marks and publishes nothing, although the change
        // handler has run for each of the three steps.
        item->pName()->set_pValue(QStringLiteral("first"));
        EXPECT_EQ(changes().Count(), 1);
    });
    EXPECT_EQ(changeCalls, 3);
    EXPECT_FALSE(dirty(root.get()));
    EXPECT_TRUE(journal.fLines.empty());
}

TEST_F(PropertyTest, SecondFailingSetRollsBothBackInReverseOrder) {
    EXPECT_THROW(mInTransaction([&] {
                     item->pName()->set_pValue(QStringLiteral("changed"));
                     item->pName()->set_pValue(QStringLiteral("again"));
                     // Switched on only now, so both name changes succeed and the set of the count
                     // fails in its change handler.
                     failOnChange = true;
                     item->pCount()->set_pValue(5);
                 }),
                 Exception);
    // The name was set twice but goes back past "changed" to the value it had before the
    // transaction.
    EXPECT_EQ(item->pName()->pValue(), QStringLiteral("first"));
    EXPECT_EQ(item->pCount()->pValue(), 0);
    EXPECT_EQ(item->pName()->mPreviousValue(), QStringLiteral("first"));
    // The failure must not linger: the transaction is closed and a later one can commit again.
    EXPECT_TRUE(gVRNManager->pOKToCommit());
    EXPECT_FALSE(gVRNManager->mIsWithinTransaction());
    EXPECT_FALSE(dirty(root.get()));
    EXPECT_TRUE(journal.fLines.empty());
}

TEST_F(PropertyTest, RefusedValidationAbortsSilentlyAndRestores) {
    // The validate object has to be in place before the handler is added, because a plug without
    // it ignores the handler.
    item->pCount()->pPlug()->set_pEE_Validate(
        std::make_unique<TEE_Validate>(item->pCount()->pPlug()));
    item->pCount()->pPlug()->mAddToValidate(Method<&PropertyTest::mOnValidate>(this));
    refuse = true;
    EXPECT_THROW(item->pCount()->set_pValue(3), EAbort);
    EXPECT_EQ(item->pCount()->pValue(), 0);
    // Validation comes before the change handlers, so a refused value is not reported to them.
    EXPECT_EQ(changeCalls, 0);
    refuse = false;
    // The same set goes through once the handler accepts, which shows that the abort left nothing
    // behind.
    item->pCount()->set_pValue(3);
    EXPECT_EQ(item->pCount()->pValue(), 3);
}

TEST_F(PropertyTest, TextAndCloneGoThroughTheSetter) {
    // A leading dollar sign marks hexadecimal, so $1F is 1 * 16 + 15 = 31. Written back, the value
    // is decimal.
    item->pCount()->set_AsString(QStringLiteral("$1F"));
    EXPECT_EQ(item->pCount()->pValue(), 31);
    EXPECT_EQ(item->pCount()->AsString(), QStringLiteral("31"));
    EXPECT_THROW(item->pCount()->set_AsString(QStringLiteral("x")), EConvertError);
    // The conversion fails before the setter is reached, so the old number stays.
    EXPECT_EQ(item->pCount()->pValue(), 31);

    TTestItem* other = root->pItems()->mAddTestItem(QStringLiteral("other"));
    // The earlier sets of the count have already been counted, so the counter restarts here to
    // show the clone alone.
    changeCalls = 0;
    item->pName()->mPropertyClone(other->pName());
    EXPECT_EQ(item->pName()->pValue(), QStringLiteral("other"));
    EXPECT_EQ(changeCalls, 1);
    item->pName()->mPropertyClone(other->pCount()); // another class: nothing
    EXPECT_EQ(item->pName()->pValue(), QStringLiteral("other"));

    QString snapshot;
    item->pName()->mSnapShot(snapshot, 0);
    EXPECT_TRUE(snapshot.startsWith(QStringLiteral("4:0  TEP_string\n    OwnsPlug: True\n")))
        << snapshot.toStdString();
    EXPECT_TRUE(snapshot.endsWith(QStringLiteral("\n    TEP_string = 'other'")))
        << snapshot.toStdString();
}

TEST_F(PropertyTest, PublishHandlerMayChangeThePropertyAgain) {
    struct TEcho : TObject {
        TEP_string* fName;
        int fRuns = 0;
        void mOnPublish(TObject*) {
            // The counter stops an endless chain, because each change leads to another
            // publication. The first run turns x into x!, the second finds the counter at 1 and
            // leaves the name as it is.
            if (fRuns++ == 0) fName->set_pValue(fName->pValue() + "!");
        }
    } echo;
    echo.fName = item->pName();
    item->pName()->pPlug()->mAddToPublish(Method<&TEcho::mOnPublish>(&echo));
    item->pName()->set_pValue(QStringLiteral("x"));
    EXPECT_EQ(item->pName()->pValue(), QStringLiteral("x!"));
    EXPECT_EQ(item->pName()->mOriginalValue(), QStringLiteral("x!"));
    EXPECT_EQ(echo.fRuns, 2);
    // The set made from inside the publication is committed too, so no record is left open.
    EXPECT_EQ(changes().Count(), 0);
}

TEST_F(PropertyTest, ReplacedPropertyLeavesNoRecordBehind) {
    mInTransaction([&] {
        item->pName()->set_pValue(QStringLiteral("gone"));
        // The old property goes away while the open transaction has just seen it change. The
        // commit must not reach for it any more, and the new property has to be linked under the
        // item's plug in its place.
        item->pName.reset(item, std::make_unique<TEP_string>(kValueSocket, QStringLiteral("new")));
    });
    EXPECT_EQ(item->pName()->pValue(), QStringLiteral("new"));
    EXPECT_EQ(item->pName()->pPlug()->pPrimaryParentPlug(), item->pPlug());
    EXPECT_EQ(item->pName()->pGenericParent(), item);
}

TEST_F(PropertyTest, OtherKindsRollBackAndReportChanges) {
    TEP_boolean flag(kValueSocket, true);
    TEP_TDateTime stamp(kValueSocket, 45000.5);
    TEP_memo memo(kValueSocket, QString());
    EXPECT_THROW(mInTransaction([&] {
                     flag.set_AsString(QStringLiteral("TRUE"));
                     // Text that is not a form of true reads as false without an error, so "yes"
                     // switches the flag off.
                     flag.set_AsString(QStringLiteral("yes"));
                     // A comma is accepted as the decimal sign; 0.25 of a day is six hours.
                     stamp.set_AsString(QStringLiteral("45001,25"));
                     memo.set_AsString(QStringLiteral("a\nb"));
                     EXPECT_FALSE(flag.pValue());
                     EXPECT_EQ(stamp.pValue(), 45001.25);
                     EXPECT_EQ(memo.pValue(), QStringLiteral("a\r\nb"));
                     // Thrown after all three values were set and checked. The properties have no
                     // owner here, so the rollback must find them through the transaction alone.
                     throw Exception("fail");
                 }),
                 Exception);
    EXPECT_TRUE(flag.pValue());
    EXPECT_EQ(stamp.pValue(), 45000.5);
    EXPECT_TRUE(memo.pValue().isEmpty());
}

// An entity with one property of every kind; none of them has made its plug yet.
class TEveryKind : public TEC_Base {
    QUILL_OBJECT(TEveryKind, TEC_Base)
public:
    TEveryKind() : TEC_Base(kObjectSocket) {}
    // The order of these members is the order of the owner's children, which fixes the order of
    // publication: pInt first, pDate last.
    TOwned<TEP_Int32> pInt{this, kValueSocket, 0};
    TOwned<TEP_string> pString{this, kValueSocket, QString()};
    TOwned<TEP_memo> pMemo{this, kValueSocket, QString()};
    TOwned<TEP_richedit> pRich{this, kValueSocket, QString()};
    TOwned<TEP_boolean> pBool{this, kValueSocket, false};
    TOwned<TEP_TDateTime> pDate{this, kValueSocket, 0.0};
    void mClean() {
        pPlug()->mPublishAll();
        pPlug()->mResetPersistReady(false);
    }
    // Added to the owner's plug, so an entry means that the change travelled up from a property,
    // whether or not that property has a plug yet.
    void mOnChange(TObject*, TObject* yProperty, TObject*, int, int) { fChangedBy.push_back(yProperty); }
    std::vector<TObject*> fChangedBy;
};

struct TLateCase {
    const char* fKind;
    // The members have different types, so each row brings a function that returns its member as
    // the common base.
    TEP_Base* (*fGet)(TEveryKind&);
    QString fText; // differs from the property's first value
};

// Each text has to change the value, because setting an equal value does nothing and the checks
// for marks and publications would then fail.
const TLateCase kLateCases[] = {
    {"Int32", [](TEveryKind& o) -> TEP_Base* { return o.pInt(); }, QStringLiteral("7")},
    {"string", [](TEveryKind& o) -> TEP_Base* { return o.pString(); }, QStringLiteral("x")},
    {"memo", [](TEveryKind& o) -> TEP_Base* { return o.pMemo(); }, QStringLiteral("a\nb")},
    {"richedit", [](TEveryKind& o) -> TEP_Base* { return o.pRich(); }, QStringLiteral("{\\rtf1 x}")},
    {"boolean", [](TEveryKind& o) -> TEP_Base* { return o.pBool(); }, BoolToText(true)},
    {"TDateTime", [](TEveryKind& o) -> TEP_Base* { return o.pDate(); }, TDateTimeForm::ToString(45001.25)},
};

// A property whose plug is made late takes part in transactions, rollbacks, publication
// and the saving flags as one made at once; a plug made late starts with the flags its
// owner's walks gave it meanwhile.
TEST_F(PropertyTest, PlugMadeOnFirstUseTakesPartAsBefore) {
    for (const TLateCase& c : kLateCases) {
        SCOPED_TRACE(c.fKind);
        TEveryKind owner;
        TEP_Base* p = c.fGet(owner);
        // A second property of the same owner, used to mark and publish the owner without touching
        // p. It is the string in the integer case and the integer in all the others.
        TEP_Base* other = p == owner.pInt() ? static_cast<TEP_Base*>(owner.pString()) : owner.pInt();
        // Must be asked before any call of pPlug on p, since that call makes the plug.
        ASSERT_EQ(p->pPlugIfMade(), nullptr);
        owner.pPlug()->mAddToChange(Method<&TEveryKind::mOnChange>(&owner));
        // The owner's flags are cleared while p has no plug, so the clean state has to be
        // remembered for the plug that comes later.
        owner.mClean();
        const QString before = p->AsString();

        EXPECT_THROW(mInTransaction([&] {
                         p->set_AsString(c.fText);
                         throw Exception("refused");
                     }),
                     Exception);
        EXPECT_EQ(p->AsString(), before);
        // One entry: the set reported p to the owner, and the rollback did not report it again.
        EXPECT_EQ(owner.fChangedBy, (std::vector<TObject*>{p}));
        EXPECT_FALSE(owner.pPlug()->mSavePrimary());

        TJournal watch;
        watch.mWatchPublish(&owner, "owner");
        watch.mWatchPublish(p, "property");
        // A new plug on its own starts with this flag set. False shows that the plug took over the
        // state from the owner's earlier clearing instead.
        EXPECT_FALSE(p->pPlug()->mSavePrimary());
        // The text must differ from the first value of the other property. Only the integer row
        // has "7", and there the other one is the string, which gets "y"; the integer gets "8" in
        // the remaining rows.
        other->set_AsString(c.fText == QStringLiteral("7") ? QStringLiteral("y") : QStringLiteral("8"));
        // The other property is published as well but is not watched, so only the owner's line
        // appears. No line for p shows that a change next to it does not publish it.
        EXPECT_EQ(watch.mTake(), (std::vector<QString>{"publish owner"}));
        EXPECT_FALSE(p->pPlug()->mSavePrimary());

        p->set_AsString(c.fText);
        EXPECT_NE(p->AsString(), before);
        EXPECT_EQ(watch.mTake(), (std::vector<QString>{"publish owner", "publish property"}));
        EXPECT_TRUE(p->pPlug()->mSavePrimary());
        // The clearing starts at the owner and must now reach p through its real plug.
        owner.pPlug()->mResetPersistReady(false);
        EXPECT_FALSE(p->pPlug()->mSavePrimary());
    }
}

// Plugs made late keep their owner's order of children, which is the publication order.
TEST_F(PropertyTest, PlugsMadeLateKeepTheirPlaceAmongTheOwnersChildren) {
    TEveryKind owner;
    TJournal watch;
    // The plugs are asked for with the date first, but publication runs int, rich, date. A plug's
    // place comes from the declaration of the members, not from the time it was made.
    watch.mWatchPublish(owner.pDate(), "date");
    watch.mWatchPublish(owner.pInt(), "int");
    watch.mWatchPublish(owner.pRich(), "rich");
    owner.pPlug()->mPublishAll();
    EXPECT_EQ(watch.mTake(), (std::vector<QString>{"publish int", "publish rich", "publish date"}));
}

struct TRichCase {
    const char* a;
    const char* b;
    bool same;
};

TEST(RichTextSame, IdenticalOrBothBlankOnly) {
    const char* picture = "{\\rtf1 {\\pict\\pngblip 89504e47}\\par}";
    const char* object = "{\\rtf1 {\\object\\objemb{\\*\\objdata 01}}}";
    // Two texts are the same when they are identical or when both are blank. White space and a
    // document holding nothing but a paragraph mark count as blank, yet "a " against "a" is a
    // difference. The two picture rows with content on both sides differ even without any letters.
    const TRichCase cases[] = {{"a", "a", true},
                               {"a", "b", false},
                               {"", "  \r\n", true},
                               {"", "{\\rtf1 \\par }", true},
                               {"", "a", false},
                               {"a ", "a", false},
                               // a picture or an object is no blank, even without text
                               {"", picture, false},
                               {picture, "", false},
                               {"{\\rtf1 }", picture, false},
                               {picture, "{\\rtf1 {\\pict\\pngblip 89504e48}\\par}", false},
                               {"", object, false}};
    for (const auto& c : cases)
        EXPECT_EQ(mIsSameRichText(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.same)
            << c.a << " / " << c.b;
}

// A note holding only a picture is stored, and deleting the picture is stored too.
TEST_F(PropertyTest, PictureOnlyNoteIsAChangeBothWays) {
    const QString picture = QStringLiteral("{\\rtf1 {\\pict\\pngblip 89504e47}\\par}");
    TEP_richedit note(kValueSocket, QString());
    note.set_pValue(picture);
    EXPECT_EQ(note.pValue(), picture);
    EXPECT_EQ(note.mOriginalValue(), picture) << "committed";
    // Two blank texts count as equal, and setting an equal value does nothing. If the picture were
    // taken for blank, this set would be ignored and the picture would stay.
    note.set_pValue(QString());
    EXPECT_EQ(note.pValue(), QString());
}

// A large picture is kept as the caller's text, not copied.
TEST_F(PropertyTest, LargePictureNoteSharesTheCallersText) {
    QString picture = QStringLiteral("{\\rtf1 {\\pict\\pngblip ");
    // 1 << 20 is 1048576 characters, so the note holds a little over a million.
    picture += QString(1 << 20, u'a');
    picture += QStringLiteral("}\\par}");
    TEP_richedit note(kValueSocket, QString());
    note.set_pValue(picture);
    // isSharedWith looks at the data block and not at the content, so an equal copy would fail.
    // The local text must stay unmodified up to here, because a QString takes its own copy when it
    // is written to.
    EXPECT_TRUE(note.pValue().isSharedWith(picture));
    EXPECT_FALSE(rtf::IsBlank(note.pValue()));
}

TEST(RichTextSame, FormattingIsAChangeAndAnEmptyDocumentIsEmpty) {
    if (rtf::PlainText(QStringLiteral("{\\rtf1 a}")).isEmpty())
        GTEST_SKIP() << "rich-text layer gives no plain text yet";
    EXPECT_FALSE(mIsSameRichText(QStringLiteral("{\\rtf1 a}"), QStringLiteral("{\\rtf1 \\b a}")));
    EXPECT_TRUE(mIsSameRichText(QStringLiteral("{\\rtf1 }"), QString()));
}

// Every line feed ends up after a carriage return; lone carriage returns stay.
TEST(LineBreakTest, EveryLineFeedGetsACarriageReturn) {
    // A pair that is already there is not doubled: "\r\r\n" stays as it is, and in "\r\n\n\r" only
    // the second line feed gets a partner. A second pass over a result would therefore change
    // nothing.
    const struct {
        const char* fIn;
        const char* fOut;
    } cases[] = {{"", ""},           {"a", "a"},           {"\n", "\r\n"},      {"\r\n", "\r\n"},
                 {"\r", "\r"},       {"a\nb\r\nc", "a\r\nb\r\nc"}, {"\n\n", "\r\n\r\n"},
                 {"\r\r\n", "\r\r\n"}, {"\r\n\n\r", "\r\n\r\n\r"}, {"\n\r\n", "\r\n\r\n"}};
    for (const auto& c : cases)
        EXPECT_EQ(mNormalizeLineBreaks(QString::fromLatin1(c.fIn)), QString::fromLatin1(c.fOut)) << c.fIn;
}

} // namespace
