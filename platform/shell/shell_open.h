#pragma once
// The shell's "open": a folder, a file or a URL goes to the program the desktop has chosen
// for it; a program named by its path starts with an argument list. Local paths always
// travel as absolute file URLs, never as a command line, so any name (blanks, line breaks,
// a leading "-") reaches the desktop whole, and no shell ever runs.
//
// Tests install a TRecordedOpens: it records every URL and every start instead of doing it.
//   quill::shell::TRecordedOpens opens;   // installed until it goes out of scope
//   OpenPath("/tmp/a b");                 // opens.mUrls == {QUrl::fromLocalFile("/tmp/a b")}
//   OpenTarget("/tmp/run.sh", "\"a b\" c", "/tmp");  // opens.mStarts[0].Arguments == {"a b", "c"}

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace quill::shell {

// True when the desktop took the request (not whether a program showed anything).
bool OpenUrl(const QUrl& yUrl);
// A local folder or file, as a file URL.
bool OpenPath(const QString& yPath);
// Starts the program (an absolute path) detached, in yDirectory; true when it started.
bool StartProgram(const QString& yProgram, const QStringList& yArguments, const QString& yDirectory);

// A web address: a scheme of two or more characters, the first a letter, then ":"; or
// "www." at the start.
bool IsUrl(const QString& yText);
// A regular file the user may execute that begins with an ELF header or "#!".
bool IsProgramFile(const QString& yPath);

enum class TOpenOutcome { Opened, NothingToOpen, NotStarted };
// The open of a command: a URL goes to the desktop; a program (its path absolute or
// relative to yDirectory, never searched for) starts with yParameters split as a command
// line splits them (double quotes group; no variables, globs or pipes) in yDirectory, or
// its own folder when that is empty; any other existing file or folder goes to the desktop
// as an absolute path. yParameters are not used for anything but a program.
TOpenOutcome OpenTarget(const QString& yTarget, const QString& yParameters, const QString& yDirectory);

// What OpenUrl and StartProgram call: the desktop and the process starter, unless a
// recorder is installed.
class IShellOpener {
public:
    virtual ~IShellOpener() = default;
    virtual bool Open(const QUrl& yUrl) = 0;
    virtual bool Start(const QString& yProgram, const QStringList& yArguments, const QString& yDirectory) = 0;
};
// Installs an opener (nullptr: back to the desktop); returns the one it replaces.
IShellOpener* SetShellOpener(IShellOpener* yOpener);

struct TStartedProgram {
    QString Program;
    QStringList Arguments;
    QString Directory;
};

// Records the URLs and the starts and answers mAnswer; installs itself for its lifetime.
class TRecordedOpens : public IShellOpener {
public:
    TRecordedOpens();
    ~TRecordedOpens() override;
    bool Open(const QUrl& yUrl) override;
    bool Start(const QString& yProgram, const QStringList& yArguments, const QString& yDirectory) override;

    std::vector<QUrl> mUrls;
    std::vector<TStartedProgram> mStarts;
    bool mAnswer = true;

private:
    IShellOpener* FPrevious;
};

} // namespace quill::shell
