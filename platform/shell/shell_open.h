#pragma once
// The shell's "open": a folder, a file or a URL goes to the program the desktop has chosen
// for it. Local paths always travel as file URLs, never as a command line, so any name
// (blanks, line breaks, a leading "-") reaches the desktop whole.
//
// Tests install a TRecordedOpens: it records every URL instead of opening it.
//   quill::shell::TRecordedOpens opens;   // installed until it goes out of scope
//   OpenPath("/tmp/a b");                 // opens.mUrls == {QUrl::fromLocalFile("/tmp/a b")}

#include <QString>
#include <QUrl>
#include <vector>

namespace quill::shell {

// True when the desktop took the request (not whether a program showed anything).
bool OpenUrl(const QUrl& yUrl);
// A local folder or file, as a file URL.
bool OpenPath(const QString& yPath);

// What OpenUrl calls: the desktop, unless a recorder is installed.
class IShellOpener {
public:
    virtual ~IShellOpener() = default;
    virtual bool Open(const QUrl& yUrl) = 0;
};
// Installs an opener (nullptr: back to the desktop); returns the one it replaces.
IShellOpener* SetShellOpener(IShellOpener* yOpener);

// Records the URLs and answers mAnswer; installs itself for its lifetime.
class TRecordedOpens : public IShellOpener {
public:
    TRecordedOpens();
    ~TRecordedOpens() override;
    bool Open(const QUrl& yUrl) override;

    std::vector<QUrl> mUrls;
    bool mAnswer = true;

private:
    IShellOpener* FPrevious;
};

} // namespace quill::shell
