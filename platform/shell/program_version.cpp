/*
 * Supplies the version numbers compiled into the program, and matches file names against the
 * running executable.
 */
#include "platform/shell/program_version.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quill::shell {

TFileVersion ProgramFileVersion() {
    return {QUILL_VERSION_MAJOR, QUILL_VERSION_MINOR, QUILL_VERSION_RELEASE, QUILL_VERSION_BUILD};
}

bool FileVersion(const QString& yFileName, TFileVersion& wVersion) {
    wVersion = TFileVersion();
    const QString name = yFileName.trimmed();
    if (!name.isEmpty()) {
        const QString self = QCoreApplication::applicationFilePath();
        // Canonical paths resolve symbolic links, so a link to the program matches; on a mismatch
        // wVersion stays all -1.
        if (self.isEmpty() || QFileInfo(name).canonicalFilePath() != QFileInfo(self).canonicalFilePath())
            return false;
    }
    wVersion = ProgramFileVersion();
    return true;
}

} // namespace quill::shell
