#include "platform/core/trim.h"

namespace quill {

QString Trim(const QString& yText) {
    qsizetype first = 0;
    qsizetype last = yText.size();
    while (first < last && yText[first].unicode() <= 32) ++first;
    while (last > first && yText[last - 1].unicode() <= 32) --last;
    return yText.mid(first, last - first);
}

} // namespace quill
