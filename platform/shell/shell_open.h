#pragma once
// The shell's "open": a folder, a file or a URL goes to the program the desktop has chosen
// for it; a program named by its path starts with an argument list. Local paths always
// travel as absolute file URLs, never as a command line, so any name (blanks, line breaks,
// a leading "-") reaches the desktop whole, and no shell ever runs.
//
// A command's target is planned first (PlanOpen), so the caller can ask before a program
// starts, then opened (Open).
//
// Tests install a TRecordedOpens: it records every URL and every start instead of doing it.
//   quill::shell::TRecordedOpens opens;   // installed until it goes out of scope
//   OpenPath("/tmp/a b");                 // opens.mUrls == {QUrl::fromLocalFile("/tmp/a b")}
//   Open(PlanOpen("/tmp/run.sh", "\"a b\" c", "/tmp"));  // opens.mStarts[0].Arguments == {"a b", "c"}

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

// A file whose extension names a kind of document (text, pictures, office files, outlines
// and the program's other files): one the desktop opens, never started as a program.
bool IsDocumentName(const QString& yPath);

// What a command's target is and how it opens.
struct TOpenPlan {
    enum TKind { kNothing, kUrl, kDocument, kProgram };
    TKind fKind = kNothing;
    QUrl fUrl;              // a web address, or a document or folder as a file URL
    QString fProgram;       // the program's full path
    QStringList fArguments;
    QString fDirectory;     // where the program starts
    bool fSearchedPath = false; // nothing: a name without a folder was not found on PATH either
};
// The plan for a command: a URL goes to the desktop; an existing file or folder (its path
// absolute or relative to yDirectory) goes to the desktop as an absolute path, unless it is
// a program (IsProgramFile, and no document's extension): that starts with yParameters split
// as a command line splits them (double quotes group; no variables, globs or pipes) in
// yDirectory, or its own folder when that is empty. A name without a folder that is not a
// file there is looked up on PATH, as a program. yParameters serve a program only.
TOpenPlan PlanOpen(const QString& yTarget, const QString& yParameters, const QString& yDirectory);
// Carries a plan out; true when the desktop took it or the program started.
bool Open(const TOpenPlan& yPlan);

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
