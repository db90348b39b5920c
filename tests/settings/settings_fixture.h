/*
 * Gives the settings tests short calls for saving and reading files in a temporary folder. The
 * decimal separator is a global setting, so SetUp remembers the old one and TearDown puts it back
 * before the base fixture goes.
 */
#pragma once
// A framework manager per test, "." as decimal separator, a temporary folder.

#include "framework/objects/text_forms.h"
#include "settings/settings_files.h"
#include "tests/support/manager_fixture.h"

#include <QTemporaryDir>

namespace quill::testing {

struct SettingsFixture : ManagerFixture {
    QTemporaryDir dir;
    QChar separator;
    void SetUp() override {
        ManagerFixture::SetUp();
        separator = DecimalSeparator();
        SetDecimalSeparator('.');
    }
    void TearDown() override {
        SetDecimalSeparator(separator);
        ManagerFixture::TearDown();
    }
    QString mPath(const QString& yName = QStringLiteral("Quillmar.tqInit")) const {
        return dir.filePath(yName);
    }
    // Returns an empty string or the error text. With yUseReadyFlag on, an unchanged object is not
    // written.
    QString mSave(TKTreeIni& yIni, const QString& yFile, bool yUseReadyFlag = true, bool yCompress = true) {
        return TKTreeIni_Save::mXMLQuickSave(&yIni, yCompress, true, false, yFile, QString(), yUseReadyFlag);
    }
    std::unique_ptr<TKTreeIni> mRead(const QString& yFile, TDocumentReadOutcome* wOutcome = nullptr) {
        // A local outcome lets callers leave out wOutcome.
        TDocumentReadOutcome outcome = droRead;
        auto ini = TKTreeIni_Load::mReadDocument(yFile, outcome);
        if (wOutcome) *wOutcome = outcome;
        return ini;
    }
};

} // namespace quill::testing
