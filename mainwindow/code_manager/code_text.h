#pragma once
// A text the shadow export builds at both ends: appended to, prepended to, a finished
// child text moved onto its end without copying, read and cut near either end, and joined
// once when the pass is done. Every operation costs only what it reads or adds, so a
// branch is written in time linear in its size, however deep it is.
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
#include <memory>

namespace quill {

class TCodeText {
public:
    struct TArena;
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
    // yCount characters more at the end, left for the caller to write at once.
    QChar* mExtend(qsizetype yCount) { return mWrite(yCount, true); }
    // Moves yText's spans onto the end; yText is left empty.
    void mAppend(TCodeText&& yText);
    void mPrepend(QStringView yText);
    // Removes the last yCount characters (all when there are fewer).
    void mChop(qsizetype yCount);
    // Removes the first yCount characters (all when there are fewer).
    void mRemoveLeft(qsizetype yCount);

    // The first or last yCount characters (all when there are fewer).
    QString mLeft(qsizetype yCount) const;
    QString mRight(qsizetype yCount) const;
    bool mEndsWith(QLatin1String yEnding) const;
    // The length of the shortest start that holds yCount line feeds, -1 when there are fewer.
    qsizetype mLengthOfLines(int yCount) const;
    // The text up to the first CR (all of it without one).
    QString mFirstLine() const;
    // The length of the text after the last line feed.
    qsizetype mLastLineLength() const;

    QString mToString() const;
    QByteArray mToUtf8() const;
    // The UTF-8 handed out in pieces of at most about yPieceSize bytes, an empty piece at
    // the end; the text must stay as it is while they are taken.
    std::function<QByteArrayView()> mUtf8Pieces(qsizetype yPieceSize = qsizetype(1) << 18) const;

private:
    struct TSpan;
    template <class TVisit>
    void mForEach(TVisit yVisit) const;
    template <class TVisit>
    void mForEachBackwards(TVisit yVisit) const;
    QStringView mView(const TSpan& ySpan) const;
    // Room for yCount characters at the end (else at the start); returns where they go.
    QChar* mWrite(qsizetype yCount, bool yAtEnd);

    std::shared_ptr<TArena> FArena;
    int FHead = -1;
    int FTail = -1;
    qsizetype FSize = 0;
};

} // namespace quill
