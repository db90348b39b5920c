/*
 * Installs the program's built-in documents into the user's folders and holds a few path and text
 * helpers. An installation makes the folders, then passes each resource through the same chain:
 * the name is tested, the bytes go to a synced temporary file beside the target, and a link or
 * rename moves them in. A half-written document therefore does not appear under its final name. A
 * taken name or an unknown resource is reported as false, while a failed write is thrown.
 */
#include "startup/built_in_files.h"

#include "colorschemes/built_in_schemes.h"
#include "colorschemes/color_scheme_texts.h"
#include "framework/helpers/class_methods.h"
#include "framework/objects/framework_texts.h"
#include "outline/outline_texts.h"
#include "platform/core/exceptions.h"
#include "resources/built_in_resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

namespace {

// Held as a string_view so that the assertion compares characters; two plain C strings would
// compare addresses.
constexpr std::string_view kBuildRelease = QUILL_RELEASE_VERSION;
static_assert(kBuildRelease == std::string_view(kHelpVersion),
              "kHelpVersion must be the program's major.minor.release");

QByteArray Path(const QString& y) { return QFile::encodeName(y); }

mode_t Umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The user's umask, never writable by others, never without the owner's access.
mode_t Mode(mode_t yFull, mode_t yOwner) { return ((yFull & ~Umask()) | yOwner) & ~S_IWOTH; }

bool NameIsTaken(const QString& yName) {
    struct stat st;
    return ::lstat(Path(yName).constData(), &st) == 0;
}

[[noreturn]] void RaiseWriteError(const QString& yName, int yErrno) {
    throw Exception(QString::fromUtf8(texts::kCannotCreateFile),
                    {yName, QString::fromLocal8Bit(std::strerror(yErrno))});
}

bool WriteAll(int yHandle, const QByteArray& yData) {
    qsizetype done = 0;
    while (done < yData.size()) {
        // write may take fewer bytes than offered, so the loop goes on from done; an interrupted
        // call is repeated, and empty data succeeds at once.
        const ssize_t n = ::write(yHandle, yData.constData() + done, size_t(yData.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// The bytes in a new file of a unique name next to yName; its name.
QString WriteTemporary(const QString& yName, const QByteArray& yData) {
    // Placed beside the target because link and rename work only within one file system.
    const QString temporary =
        yName + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    const int handle = ::open(Path(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              Mode(0666, S_IRUSR | S_IWUSR));
    if (handle < 0) RaiseWriteError(yName, errno);
    ::fchmod(handle, Mode(0666, S_IRUSR | S_IWUSR));
    const bool written = WriteAll(handle, yData) && ::fsync(handle) == 0;
    // Saved before close, which may set errno itself.
    const int error = errno;
    if (::close(handle) != 0 || !written) {
        ::unlink(Path(temporary).constData());
        RaiseWriteError(yName, written ? errno : error);
    }
    return temporary;
}

// Moves the temporary file in; false (the temporary file gone) when the name is taken.
bool MoveIn(const QString& yTemporary, const QString& yName, bool yOverwrite) {
    const QByteArray from = Path(yTemporary), to = Path(yName);
    bool moved = false;
    if (yOverwrite) {
        moved = ::rename(from.constData(), to.constData()) == 0;
    } else if (::link(from.constData(), to.constData()) == 0) { // never replaces a name
        moved = true;
    } else if (errno != EEXIST && !NameIsTaken(yName)) { // no hard links here
        moved = ::rename(from.constData(), to.constData()) == 0;
    }
    // Saved because the unlink below can change errno. After a link it removes the file's second
    // name; after a rename there is nothing left to remove.
    const int error = errno;
    ::unlink(from.constData());
    // With yOverwrite too, a failed move onto a name that stands, such as a folder, ends in false
    // and not in an exception.
    if (!moved && !NameIsTaken(yName)) RaiseWriteError(yName, error);
    if (moved) {
        // Syncing the folder makes the new name itself durable, which syncing the file does not
        // ensure. A folder that cannot be opened is passed over, as the file is already in place.
        const int folder = ::open(Path(QFileInfo(yName).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    return moved;
}

QString Joined(const QString& yBase, const QString& yFolder) {
    return TKQClassMethods::mFullPath(yBase, yFolder);
}

QString WithDelimiter(const QString& yPath) {
    const QString cleaned = QDir::cleanPath(yPath);
    return cleaned.endsWith(QLatin1Char('/')) ? cleaned : cleaned + QLatin1Char('/');
}

} // namespace

// Builds the path level by level: for /a/b/c it tries /a, /a/b and /a/b/c. A failed mkdir just
// ends the loop and the test after it decides, so a folder another process made meanwhile counts
// as success.
void TUG::mMakeFolder(const QString& yFolder) {
    const QString cleaned = QDir::cleanPath(yFolder);
    if (QFileInfo(cleaned).isDir()) return;
    const QStringList parts = cleaned.split(QLatin1Char('/'));
    QString level = cleaned.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        if (part.isEmpty()) continue;
        level += part;
        if (!QFileInfo(level).isDir() && ::mkdir(Path(level).constData(), Mode(0777, S_IRWXU)) != 0 &&
            errno != EEXIST)
            break;
        level += QLatin1Char('/');
    }
    if (!QFileInfo(cleaned).isDir())
        throw Exception(QString::fromLatin1(texts::kUnableToCreateDirectory), {WithDelimiter(cleaned)});
}

void TUG::mMakeDirectoriesAndInstallFilesAsNecessary(const QString& ySelectedUserFileBasePath,
                                                     const QString& yQuillmarColorSchemePath,
                                                     const QString& yQuillmarReportFormatFilesPath,
                                                     const QString& yQuillmarOutlineFilesPath,
                                                     const QString& yQuillmarExportFilesPath,
                                                     const QString& yHelpVersion) {
    // Nothing is installed into the export folder, so it must be made here; the other folders are
    // made along with their files.
    mMakeFolder(Joined(ySelectedUserFileBasePath, yQuillmarExportFilesPath));
    mAddAllTheInstallFiles(Joined(ySelectedUserFileBasePath, yQuillmarColorSchemePath),
                           Joined(ySelectedUserFileBasePath, yQuillmarReportFormatFilesPath),
                           Joined(ySelectedUserFileBasePath, yQuillmarOutlineFilesPath), yHelpVersion);
}

void TUG::mAddAllTheInstallFiles(const QString& zCS, const QString& zRP, const QString& zOP,
                                 const QString& yHelpVersion) {
    // Overwriting is off, so documents the user has changed survive a later installation. The
    // result is dropped, since a taken name is the normal case then. An exception still ends the
    // whole installation.
    const auto install = [](const QString& yFolder, const char* yResource, const QString& yFileName) {
        mForceDirectoriesAndSaveResourceAsFile(QString::fromLatin1(yResource), Joined(yFolder, yFileName),
                                               true, false);
    };
    for (const TBuiltInColorSchemeFile& scheme : kBuiltInColorSchemeFiles)
        install(zCS, scheme.fResource,
                QString::fromLatin1(scheme.fFileName) + QString::fromLatin1(texts::kColorSchemeExtension));
    install(zRP, "RPMLA", QStringLiteral("MLA.tqReport"));
    install(zRP, "RPNotes", QStringLiteral("Only the Notes.tqReport"));
    install(zRP, "RPNotesEx", QStringLiteral("Only the Notes.tqReportEx"));
    // The version is part of the name, so a new version's help is added beside the old one instead
    // of being skipped as taken.
    const QString help = QStringLiteral("Quillmar Help ") + yHelpVersion;
    install(zOP, "OutlineHelp", help + QString::fromLatin1(texts::kOutlineExtension));
    install(zOP, "OutlineHelpEx", help + QString::fromLatin1(texts::kOutlineViewExtension));
}

bool TUG::mForceDirectoriesAndSaveResourceAsFile(const QString& yResourceName,
                                                 const QString& yOutputFileName, bool yForceDirectories,
                                                 bool yOverwrite) {
    const QString folder = QFileInfo(yOutputFileName).absolutePath();
    if (!QFileInfo(folder).isDir() && yForceDirectories) mMakeFolder(folder);
    if (!QFileInfo(folder).isDir()) return false;
    // Spares writing a temporary file for a taken name; MoveIn still decides, since the name may
    // be taken in between.
    if (NameIsTaken(yOutputFileName) && !yOverwrite) return false;
    return mSaveResourceAsFile(yResourceName, yOutputFileName, yOverwrite);
}

bool TUG::mSaveResourceAsFile(const QString& yResourceName, const QString& yOutputFileName,
                              bool yOverwrite) {
    const std::optional<QByteArray> bytes = BuiltInResource(yResourceName);
    if (!bytes) return false;
    return MoveIn(WriteTemporary(yOutputFileName, *bytes), yOutputFileName, yOverwrite);
}

bool TUG::mLocationContainsBase(const QString& yBasePath, const QString& yFullLocation) {
    if (yBasePath.isEmpty() || yFullLocation.size() < yBasePath.size()) return false;
    // The delimiters keep /home/an from matching /home/anna, and a folder counts as lying in
    // itself. Links are not resolved, as the comparison is of text.
    return WithDelimiter(yFullLocation).startsWith(WithDelimiter(yBasePath));
}

bool TUG::mMatchStartsWith(const QString& yText, const QString& ySeparator, const QStringList& yWords) {
    const qsizetype at = ySeparator.isEmpty() ? -1 : yText.indexOf(ySeparator);
    // -1 is a missing or empty separator, 0 one with nothing before it. For "Error : x" with ":"
    // the head is "Error", which matches the word "error".
    if (at <= 0) return false;
    const QString head = yText.left(at).trimmed();
    for (const QString& word : yWords)
        if (head.compare(word, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString TUG::mDoubleAnySingleQuotes(const QString& yInput) {
    QString out = yInput;
    // Not to be applied twice: it's becomes it''s, and a second pass would give it''''s.
    return out.replace(QLatin1Char('\''), QStringLiteral("''"));
}

} // namespace quill
