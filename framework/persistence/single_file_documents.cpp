#include "framework/persistence/single_file_documents.h"

#include "framework/objects/framework_texts.h"
#include "framework/objects/text_forms.h"
#include "framework/persistence/document_files.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

bool mNoFileAt(const QString& yFileName) {
    return DocumentFiles().IsMissing(yFileName) && !mIsLink(yFileName);
}

QString mSetAsideUnreadable(const QString& yFileName) {
    const QByteArray from = QFile::encodeName(yFileName);
    for (int n = 1; n < 1000; ++n) {
        QString name = yFileName + QString::fromLatin1(texts::kUnreadableSuffix);
        if (n > 1) name += QLatin1Char('.') + IntToText(n);
        const QByteArray to = QFile::encodeName(name);
        // A new hard link never replaces a name that exists; then the old name goes.
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return name;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: a plain rename, onto a free name only.
        struct stat st;
        if (::lstat(to.constData(), &st) == 0) continue;
        return ::rename(from.constData(), to.constData()) == 0 ? name : QString();
    }
    return QString();
}

} // namespace quill
