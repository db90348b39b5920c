#pragma once
// Document files held in memory for the fuzz targets: a run reads and writes no disk and
// syncs nothing, while the readers and writers go their usual way through the file
// operations.
//
//     static quill::fuzz::TMemoryFiles sFiles;   // put in place for the whole run
//     sFiles.Put("in.tqOutline", bytes);

#include "framework/persistence/document_files.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace quill::fuzz {

// A folder no machine has, so that nothing on the disk answers for a name in it.
inline const QString kMemoryFolder = QStringLiteral("/quill-fuzz-in-memory/");

class TMemoryFiles : public TDocumentFiles {
public:
    TMemoryFiles() : FScope(*this) {}

    void Put(const QString& yFileName, const QByteArray& yData) { FFiles.insert(yFileName, yData); }
    void Clear() { FFiles.clear(); }

    bool Exists(const QString& yFileName) const override { return FFiles.contains(yFileName); }
    bool IsMissing(const QString& yFileName) const override { return !Exists(yFileName); }
    bool IsReadOnly(const QString&) const override { return false; }
    QString ReadFile(const QString& yFileName, QByteArray& wContent, qsizetype yMaxSize) const override {
        const auto found = FFiles.constFind(yFileName);
        if (found == FFiles.constEnd()) return QStringLiteral("missing");
        if (found->size() > yMaxSize) return QStringLiteral("too large");
        wContent = *found;
        return QString();
    }
    QString WriteFile(const QString& yFileName, QByteArrayView yData, bool, bool) override {
        FFiles.insert(yFileName, yData.toByteArray());
        return QString();
    }
    bool Rename(const QString& yFrom, const QString& yTo) override {
        const auto found = FFiles.constFind(yFrom);
        if (found == FFiles.constEnd()) return false;
        FFiles.insert(yTo, *found);
        FFiles.remove(yFrom);
        return true;
    }
    bool Remove(const QString& yFileName) override { return FFiles.remove(yFileName) > 0; }
    QString SyncFolder(const QString&) override { return QString(); }

private:
    QHash<QString, QByteArray> FFiles;
    TDocumentFilesScope FScope;
};

} // namespace quill::fuzz
