#pragma once
// A text the shadow export builds at both ends: appended to, prepended to, a finished
// child text moved onto its end without copying, read and cut near either end, and joined
// once when the pass is done. Every operation costs only what it reads or adds, so a
// branch is written in time linear in its size, however deep it is.
//
// The text is held as the UTF-8 it is written out as; sizes and positions count bytes,
// except mLastLineLength, which counts UTF-16 units as a column does. A surrogate left
// alone at an end joins its other half when that comes next to it; one alone when the text
// is written out becomes U+FFFD.
//
//   TCodeText::TStore store;        // the texts made while it lives share one buffer
//   TCodeText b;
//   b.mAppend(u"x();\r\n");
//   b.mPrepend(QStringLiteral("/*| c |*/\r\n"));
//   parent.mAppend(std::move(b));   // b's spans are linked onto parent's
//   QString all = parent.mToString();

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <initializer_list>
#include <memory>

namespace quill {

class TCodeText {
public:
    struct TArena;
    struct TSpan;
    // While a store lives, the texts made on this thread write into one buffer of its own,
    // so that moving one onto another links their spans instead of copying characters.
    class TStore {
    public:
        TStore();
        ~TStore();
        TStore(const TStore&) = delete;
        TStore& operator=(const TStore&) = delete;

    private:
        std::shared_ptr<TArena> FArena;
        std::shared_ptr<TArena> FOuter;
    };

    TCodeText();
    explicit TCodeText(QStringView yText);
    ~TCodeText();
    TCodeText(TCodeText&& y) noexcept;
    TCodeText& operator=(TCodeText&& y) noexcept;
    TCodeText(const TCodeText&) = delete;
    TCodeText& operator=(const TCodeText&) = delete;

    qsizetype mSize() const { return FSize; }
    bool mIsEmpty() const { return FSize == 0; }

    void mAppend(QStringView yText);
    void mAppend(QLatin1String yText);
    // The parts one after the other, in one piece of room where they are ASCII.
    void mAppend(std::initializer_list<QStringView> yParts);
    void mAppendBlanks(qsizetype yCount);
    // yBlanks blanks, yLine and a line break.
    void mAppendLine(qsizetype yBlanks, QStringView yLine);
    // Moves yText's spans onto the end; yText is left empty. A text of another store is
    // linked to where it stands, its store kept while this one lives (copied only when that
    // store links to others).
    void mAppend(TCodeText&& yText);
    void mPrepend(QStringView yText);
    // Removes the last yCount bytes (all when there are fewer).
    void mChop(qsizetype yCount);
    // Removes the first yCount bytes (all when there are fewer).
    void mRemoveLeft(qsizetype yCount);

    // The first or last yCount bytes (all when there are fewer) as text.
    QString mLeft(qsizetype yCount) const;
    QString mRight(qsizetype yCount) const;
    // yEnding is ASCII.
    bool mEndsWith(QLatin1String yEnding) const;
    // The length of the shortest start that holds yCount line feeds, -1 when there are fewer.
    qsizetype mLengthOfLines(int yCount) const;
    // The text up to the first CR (all of it without one).
    QString mFirstLine() const;
    // The UTF-16 length of the text after the last line feed.
    qsizetype mLastLineLength() const;

    // A copy in this thread's store, its bytes in as few spans as its blocks allow.
    TCodeText mCompacted() const;

    QString mToString() const;
    QByteArray mToUtf8() const;
    // The UTF-8 handed out in pieces, an empty piece at the end; the pieces stay as they
    // are while the text does.
    std::function<QByteArrayView()> mUtf8Pieces() const;

private:
    template <class TVisit>
    void mForEach(TVisit yVisit) const;
    template <class TVisit>
    void mForEachBackwards(TVisit yVisit) const;
    QByteArrayView mView(const TSpan& ySpan) const;
    // The first or last yCount bytes (all when there are fewer).
    QByteArray mHead(qsizetype yCount) const;
    QByteArray mTail(qsizetype yCount) const;
    // Room for yCount bytes after the arena's last, for mCommit to make part of the text.
    char* mRoom(qsizetype yCount);
    // The yCount bytes written at mRoom's place become the text's last (else first).
    void mCommit(qsizetype yCount, bool yAtEnd);
    void mAppendBytes(QByteArrayView yBytes);
    // Links copies of yText's spans (another arena's) onto the end.
    void mLinkSpansOf(const TCodeText& yText);
    void mAppendUnits(const char16_t* yUnits, qsizetype yCount);
    // Takes a high surrogate alone at the end (else a low one at the start) off the text;
    // 0 for none.
    char16_t mTakeSurrogate(bool yAtEnd);

    std::shared_ptr<TArena> FArena;
    int FHead = -1;
    int FTail = -1;
    qsizetype FSize = 0;
};

} // namespace quill
