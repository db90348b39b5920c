/*
 * Exercises the small building blocks of the platform core: class information, delegates, enum
 * sets, text formatting, exceptions and character search. Most tests compare against values worked
 * out by hand. The character search is instead checked against a plain scan over many generated
 * texts. The helper types at the top serve the class and delegate tests and the set test.
 */
#include "platform/core/char_search.h"
#include "platform/core/delegate.h"
#include "platform/core/exceptions.h"
#include "platform/core/object.h"
#include "platform/core/set_of.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Declared with the plain macro, so its class reports that it cannot be created; TDog uses the
// creatable one.
class TAnimal : public TObject {
    QUILL_OBJECT(TAnimal, TObject)
};
class TDog : public TAnimal {
    QUILL_CREATABLE_OBJECT(TDog, TAnimal)
};

// mB counts tenfold, so one counter tells which method ran: mA(2) and mB(1) give 2 + 10 = 12.
struct THandler {
    int fCalls = 0;
    void mA(int v) { fCalls += v; }
    void mB(int v) { fCalls += 10 * v; }
};

enum TColour { coRed, coGreen, coBlue };

} // namespace

TEST(ObjectTest, ClassNamesAndInheritance) {
    TDog dog;
    // Read through a base reference, the name must still be that of the actual class.
    TObject& o = dog;
    EXPECT_EQ(o.ClassName(), "TDog");
    EXPECT_TRUE(o.InheritsFrom(TAnimal::StaticClass()));
    EXPECT_FALSE(TAnimal::StaticClass().InheritsFrom(TDog::StaticClass()));
    EXPECT_EQ(TDog::StaticClass().ClassParent(), &TAnimal::StaticClass());
    auto made = TDog::StaticClass().Create();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ClassName(), "TDog");
    EXPECT_FALSE(TAnimal::StaticClass().CanCreate());
}

TEST(DelegateTest, EqualityOrderAndCall) {
    THandler h1, h2;
    auto a1 = Method<&THandler::mA>(&h1);
    auto a1again = Method<&THandler::mA>(&h1);
    auto a2 = Method<&THandler::mA>(&h2);
    auto b1 = Method<&THandler::mB>(&h1);
    EXPECT_EQ(a1, a1again);
    EXPECT_NE(a1, a2);
    EXPECT_NE(a1, b1);
    // ordered by method first: both mA delegates sit on the same side of mB
    EXPECT_EQ((a1 < b1), (a2 < b1));
    EXPECT_EQ(TDelegate<void(int)>::Compare(a1, a1again), 0);
    a1(2);
    b1(1);
    EXPECT_EQ(h1.fCalls, 12);
    EXPECT_FALSE(TDelegate<void(int)>());
}

TEST(SetOfTest, BitsAndOperations) {
    TSetOf<TColour> s{coRed, coBlue};
    // Each member is the bit at its enum value: coRed is 1 and coBlue is 4, together 5. Taking
    // coRed away leaves 4.
    EXPECT_EQ(s.Bits(), 5u);
    EXPECT_TRUE(s.Contains(coBlue));
    EXPECT_FALSE(s.Contains(coGreen));
    EXPECT_EQ((s - TSetOf<TColour>{coRed}).Bits(), 4u);
    EXPECT_EQ((s + TSetOf<TColour>{coGreen}).Count(), 3);
    EXPECT_TRUE(TSetOf<TColour>{coRed}.IsSubsetOf(s));
}

struct FormatCase {
    const char* fFormat;
    QString fExpected;
};

TEST(FormatTest, Markers) {
    EXPECT_EQ(Format("%s has %d nodes", {"Tree", 12}), "Tree has 12 nodes");
    // A precision pads hex digits with zeros, so 255 becomes 00FF; -1 shows as its 32-bit pattern.
    EXPECT_EQ(Format("$%.4x", {255}), "$00FF");
    EXPECT_EQ(Format("$%.8X", {-1}), "$FFFFFFFF");
    EXPECT_EQ(Format("100%%", {}), "100%");
    // A width pads on the left, and with a minus sign on the right: three blanks before 42, two
    // after "ab".
    EXPECT_EQ(Format("%5d|%-4s|", {42, "ab"}), "   42|ab  |");
    EXPECT_EQ(Format("%.2f", {3.14159}), "3.14");
    // markers inside arguments are never substituted again
    EXPECT_EQ(Format("%s and %s", {"%s", "x"}), "%s and x");
    // a marker without an argument stays
    EXPECT_EQ(Format("%s %d", {"a"}), "a %d");
}

TEST(ExceptionTest, MessageAndAbort) {
    try {
        throw Exception("File %s could not be read.", {"a.txt"});
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "File a.txt could not be read.");
        EXPECT_STREQ(e.what(), "File a.txt could not be read.");
    }
    EXPECT_THROW(Abort(), EAbort);
}

// Each length up to past two wide steps, the sought characters anywhere (or nowhere), and
// a start and end inside a longer text: found where a plain search finds them.
TEST(CharSearchTest, FindsWhatAPlainSearchFinds) {
    for (int length = 0; length <= 40; ++length) {
        // For both positions -1 means that the character is absent.
        for (int a = -1; a < length; ++a) {
            for (int b = -1; b < length; b += 7) {
                // The text is fenced: a carriage return stands right after the searched range, so
                // a search that runs past its end finds it and fails the test.
                QString text = "<" + QString(length, u'x') + "\r";
                if (b >= 0) text[1 + b] = u'\r';
                // Written second, so the line feed wins when both positions are equal. This is why
                // the last carriage return is scanned for below and not taken from b.
                if (a >= 0) text[1 + a] = u'\n';
                // Taken after the writes, since writing through a QString may move its buffer.
                const QChar* const begin = text.constData() + 1;
                const QChar* const end = begin + length;
                const QChar* plain = std::find_if(begin, end, [](QChar c) { return c == u'\r' || c == u'\n'; });
                ASSERT_EQ(FindEither(begin, end, u'\r', u'\n'), plain) << length << " " << a << " " << b;
                ASSERT_EQ(FindChar(begin, end, u'\n'), a >= 0 ? begin + a : end) << length << " " << a;
                ASSERT_EQ(ContainsChar(QStringView(begin, end), u'\n'), a >= 0);
                // Null is the expected result when nothing is found, while FindChar gives the end.
                const QChar* last = nullptr;
                for (const QChar* at = begin; at != end; ++at)
                    if (*at == u'\r') last = at;
                ASSERT_EQ(FindLastChar(begin, end, u'\r'), last) << length << " " << b;
            }
        }
    }
}
