#pragma once
// The program's own file version, set by the build.

#include <QString>

namespace quill::shell {

struct TFileVersion {
    int Major = -1;
    int Minor = -1;
    int Release = -1;
    int Build = -1;
};

// The version of the running program.
TFileVersion ProgramFileVersion();

// The version of a program file: the running program's when yFileName is blank or names
// the running program; false for any other file (no other file carries our version).
bool FileVersion(const QString& yFileName, TFileVersion& wVersion);

} // namespace quill::shell
