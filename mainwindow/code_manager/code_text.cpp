#include "mainwindow/code_manager/code_text.h"

#include <QStringEncoder>

#include <algorithm>

namespace quill {

template <class TText>
void TCodeText::mAppendText(TText yText) {
    if (yText.isEmpty()) return;
    if (FPieces.empty()) FPieces.push_back({yText.toString(), 0});
    else FPieces.back().fText.append(yText);
    FSize += yText.size();
}

void TCodeText::mAppend(QStringView yText) { mAppendText(yText); }
void TCodeText::mAppend(QLatin1String yText) { mAppendText(yText); }

void TCodeText::mAppend(TCodeText&& yText) {
    FPieces.splice(FPieces.end(), yText.FPieces);
    FSize += yText.FSize;
    yText.FSize = 0;
}

void TCodeText::mPrepend(const QString& yText) {
    if (yText.isEmpty()) return;
    FPieces.push_front({yText, 0});
    FSize += yText.size();
}

void TCodeText::mChop(qsizetype yCount) {
    while (yCount > 0 && !FPieces.empty()) {
        TPiece& last = FPieces.back();
        const qsizetype size = last.fText.size() - last.fFrom;
        const qsizetype cut = std::min(size, yCount);
        if (cut == size) FPieces.pop_back();
        else last.fText.chop(cut);
        FSize -= cut;
        yCount -= cut;
    }
}

void TCodeText::mRemoveLeft(qsizetype yCount) {
    while (yCount > 0 && !FPieces.empty()) {
        TPiece& first = FPieces.front();
        const qsizetype size = first.fText.size() - first.fFrom;
        const qsizetype cut = std::min(size, yCount);
        if (cut == size) FPieces.pop_front();
        else first.fFrom += cut;
        FSize -= cut;
        yCount -= cut;
    }
}

QString TCodeText::mLeft(qsizetype yCount) const {
    QString text;
    for (auto piece = FPieces.begin(); piece != FPieces.end() && text.size() < yCount; ++piece)
        text += piece->mView().left(yCount - text.size());
    return text;
}

QString TCodeText::mRight(qsizetype yCount) const {
    QString text;
    for (auto piece = FPieces.rbegin(); piece != FPieces.rend() && text.size() < yCount; ++piece)
        text.prepend(piece->mView().right(yCount - text.size()));
    return text;
}

bool TCodeText::mEndsWith(QLatin1String yEnding) const {
    qsizetype left = yEnding.size();
    if (left > FSize) return false;
    for (auto piece = FPieces.rbegin(); left > 0; ++piece) {
        const QStringView view = piece->mView();
        const qsizetype n = std::min(left, view.size());
        if (view.right(n) != yEnding.mid(left - n, n)) return false;
        left -= n;
    }
    return true;
}

qsizetype TCodeText::mLengthOfLines(int yCount) const {
    qsizetype length = 0;
    int found = 0;
    for (const TPiece& piece : FPieces) {
        const QStringView view = piece.mView();
        for (qsizetype at = view.indexOf(u'\n'); at >= 0; at = view.indexOf(u'\n', at + 1))
            if (++found >= yCount) return length + at + 1;
        length += view.size();
    }
    return yCount <= 0 ? 0 : -1;
}

QString TCodeText::mFirstLine() const {
    QString text;
    for (const TPiece& piece : FPieces) {
        const QStringView view = piece.mView();
        const qsizetype cr = view.indexOf(u'\r');
        text += cr < 0 ? view : view.left(cr);
        if (cr >= 0) break;
    }
    return text;
}

qsizetype TCodeText::mLastLineLength() const {
    qsizetype length = 0;
    for (auto piece = FPieces.rbegin(); piece != FPieces.rend(); ++piece) {
        const QStringView view = piece->mView();
        const qsizetype feed = view.lastIndexOf(u'\n');
        if (feed >= 0) return length + view.size() - feed - 1;
        length += view.size();
    }
    return length;
}

QString TCodeText::mToString() const {
    QString text;
    text.reserve(FSize);
    for (const TPiece& piece : FPieces) text += piece.mView();
    return text;
}

QByteArray TCodeText::mToUtf8() const {
    // At most three bytes a UTF-16 unit, and three for a high surrogate the piece before
    // left open: room for an ASCII text and its largest piece three times over, more only
    // when a piece needs it.
    qsizetype largest = 0;
    for (const TPiece& piece : FPieces) largest = std::max(largest, piece.fText.size() - piece.fFrom);
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray bytes(FSize + 2 * largest + 3, Qt::Uninitialized);
    qsizetype used = 0;
    for (const TPiece& piece : FPieces) {
        const QStringView view = piece.mView();
        if (const qsizetype need = used + 3 * (view.size() + 1); need > bytes.size())
            bytes.resize(std::max(need, bytes.size() + bytes.size() / 2));
        used = encoder.appendToBuffer(bytes.data() + used, view) - bytes.data();
    }
    bytes.truncate(used);
    return bytes;
}

} // namespace quill
