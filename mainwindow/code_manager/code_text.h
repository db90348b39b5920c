#pragma once
// A text the shadow export builds at both ends: appended to, prepended to, a finished
// child text moved onto its end without copying, read and cut near either end, and joined
// once when the pass is done. Every operation costs only what it reads or adds, so a
// branch is written in time linear in its size, however deep it is.
//
//   TCodeText b;
//   b.mAppend(u"x();\r\n");
//   b.mPrepend(QStringLiteral("/*| c |*/\r\n"));
//   parent.mAppend(std::move(b));   // b's pieces move over
//   QString all = parent.mToString();

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <list>

namespace quill {

class TCodeText {
public:
    TCodeText() = default;
    explicit TCodeText(const QString& yText) { mAppend(yText); }

    qsizetype mSize() const { return FSize; }
    bool mIsEmpty() const { return FSize == 0; }

    void mAppend(QStringView yText);
    void mAppend(QLatin1String yText);
    // Moves yText's pieces onto the end; yText is left empty.
    void mAppend(TCodeText&& yText);
    void mPrepend(const QString& yText);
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

private:
    template <class TText>
    void mAppendText(TText yText);
    // A piece is its text from fFrom on; no piece is empty.
    struct TPiece {
        QString fText;
        qsizetype fFrom = 0;
        QStringView mView() const { return QStringView(fText).mid(fFrom); }
    };
    std::list<TPiece> FPieces;
    qsizetype FSize = 0;
};

} // namespace quill
