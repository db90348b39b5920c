#pragma once
// The shell's "open": a folder, a file or a URL goes to the program the desktop has chosen
// for it; a program named by its path starts with an argument list. Local paths always
// travel as absolute file URLs, never as a command line, so any name (blanks, line breaks,
// a leading "-") reaches the desktop whole, and no shell ever runs.
//
// The desktop's opener (xdg-open) runs without holding the window, and its end is watched:
// when it cannot start or ends with a failure, the caller's TOpenFailed is called with a
// message that names the file or address (at once, or later from the event loop).
//
// A command's target is planned first (PlanOpen), so the caller can ask before a program
// starts, then opened (Open).
//
// Tests install a TRecordedOpens: it records every URL and every start instead of doing it.
//   quill::shell::TRecordedOpens opens;   // installed until it goes out of scope
//   OpenPath("/tmp/a b", {});             // opens.mUrls == {QUrl::fromLocalFile("/tmp/a b")}
//   Open(PlanOpen("/tmp/run.sh", "\"a b\" c", "/tmp"), {});  // opens.mStarts[0].Arguments == {"a b", "c"}

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <vector>

namespace quill::shell {

// Called once when an open failed, with a message that names what was to open.
using TOpenFailed = std::function<void(const QString& yMessage)>;

// Hands the URL to the desktop's opener and returns at once; yFailed (when set) hears of a
// failure.
void OpenUrl(const QUrl& yUrl, const TOpenFailed& yFailed);
// A local folder or file, as a file URL.
void OpenPath(const QString& yPath, const TOpenFailed& yFailed);
// The message of an opener's failure for yUrl: its path for a local file, else the address.
QString OpenFailedText(const QUrl& yUrl);
// Starts the program (an absolute path) detached, in yDirectory; true when it started.
bool StartProgram(const QString& yProgram, const QStringList& yArguments, const QString& yDirectory);

// An address: a scheme of two or more characters, the first a letter, then ":"; or "www."
// at the start.
bool IsUrl(const QString& yText);
// A regular file the user may execute that begins with an ELF header or "#!".
bool IsProgramFile(const QString& yPath);

// A file that runs code when the desktop opens it, or may: a program or script, a Java
// archive, a DOS or Windows program or installer, a desktop entry, an Internet shortcut, a
// Flatpak reference, a package, a shared library, or a file of no type the MIME database
// knows. Known by its name, by the name at the end of its links and by its content whatever
// the name says: through the shared MIME database (and what inherits from these kinds), a
// list of suffixes the database may not know, and the headers of programs, Windows programs
// and Java archives.
bool IsExecutableContent(const QString& yPath);

// What a command's target is and how it opens.
struct TOpenPlan {
    enum TKind {
        kNothing,
        kUrl,      // a web address (http, https, www.), mailto or ftp: to the desktop
        kDocument, // a document or folder: to the desktop
        kProgram,  // a program file: started with the arguments, once the user agrees
        kRunnable, // other executable content: to the desktop, once the user agrees
        kAddress,  // an address of another scheme: to the desktop, once the user agrees
    };
    TKind fKind = kNothing;
    QUrl fUrl;              // an address, or a document, folder or runnable file as a file URL
    QString fProgram;       // a program's or runnable file's full path
    QString fRealPath;      // that path with every link resolved, when it differs: what
                            // opens, so that a link changed after the question does not count
    QStringList fArguments;
    QString fDirectory;     // where the program starts
    bool fSearchedPath = false; // nothing: a name without a folder was not found on PATH either

    bool operator==(const TOpenPlan&) const = default;
};
// The plan for a command. An address of the web, mail or ftp goes to the desktop; a
// "file:" address stands for its path; another scheme is asked about. An existing file or
// folder (its path absolute or relative to yDirectory) goes to the desktop as an absolute
// path, unless it is a program (IsProgramFile): that starts with yParameters split as a
// command line splits them (double quotes group; no variables, globs or pipes) in
// yDirectory, or its own folder when that is empty; or other executable content, which
// the desktop opens once asked. A name without a folder that is not a file there is looked
// up on PATH, as a program. yParameters serve a program only.
TOpenPlan PlanOpen(const QString& yTarget, const QString& yParameters, const QString& yDirectory);
// The plan's kinds that wait for the user's Yes.
bool IsAsked(const TOpenPlan& yPlan);
// Carries a plan out: a program or runnable file at its real path. yFailed hears when the
// program could not start or the desktop's opener failed; a plan of nothing does nothing.
void Open(const TOpenPlan& yPlan, const TOpenFailed& yFailed);

// What OpenUrl and StartProgram call: the desktop and the process starter, unless a
// recorder is installed.
class IShellOpener {
public:
    virtual ~IShellOpener() = default;
    // Calls yFailed (once) when the opener cannot start or fails.
    virtual void Open(const QUrl& yUrl, const std::function<void()>& yFailed) = 0;
    virtual bool Start(const QString& yProgram, const QStringList& yArguments, const QString& yDirectory) = 0;
};
// Installs an opener (nullptr: back to the desktop); returns the one it replaces.
IShellOpener* SetShellOpener(IShellOpener* yOpener);

struct TStartedProgram {
    QString Program;
    QStringList Arguments;
    QString Directory;
};

// Records the URLs and the starts and answers mAnswer (false: every open and start fails
// at once); installs itself for its lifetime.
class TRecordedOpens : public IShellOpener {
public:
    TRecordedOpens();
    ~TRecordedOpens() override;
    void Open(const QUrl& yUrl, const std::function<void()>& yFailed) override;
    bool Start(const QString& yProgram, const QStringList& yArguments, const QString& yDirectory) override;

    std::vector<QUrl> mUrls;
    std::vector<TStartedProgram> mStarts;
    bool mAnswer = true;

private:
    IShellOpener* FPrevious;
};

} // namespace quill::shell
