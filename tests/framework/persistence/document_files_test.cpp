// The system's files write a file handed out in pieces whole and in order, also when the
// pieces are more than one call of the system takes.

#include "framework/persistence/document_files.h"
#include "tests/support/files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace quill::testing {
namespace {

TEST(DocumentFilesTest, ManyPiecesAreWrittenWholeAndInOrder) {
    QTemporaryDir dir;
    std::vector<QByteArray> pieces;
    for (int i = 0; i < 5000; ++i) { // some thousands of calls' worth, of sizes 1 to 700
        pieces.push_back(QByteArray(1 + i * 7 % 700, char('a' + i % 26)));
    }
    for (const size_t count : {size_t(0), size_t(1), size_t(1024), size_t(1025), pieces.size()}) {
        size_t next = 0;
        const TDocumentFiles::TBytePieces hand = [&]() {
            return next < count ? QByteArrayView(pieces[next++]) : QByteArrayView();
        };
        const QString name = dir.filePath(QString::number(count));
        EXPECT_EQ(DocumentFiles().WriteFilePieces(name, hand, true, true), QString());
        QByteArray expected;
        for (size_t i = 0; i < count; ++i) expected += pieces[i];
        EXPECT_EQ(ReadFile(name), expected) << count;
    }
}

} // namespace
} // namespace quill::testing
