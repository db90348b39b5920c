#pragma once
// What the running process can learn about its surroundings: an attached debugger, a
// compatibility layer it runs under, and the system's millisecond tick.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace quill::shell {

// True when a tracer (a debugger) is attached to this process.
bool IsDebuggerAttached();
// The same decision on the text of a /proc/<pid>/status file.
bool TracerPidIsSet(const QByteArray& yStatusText);

// True when the program runs under a Windows compatibility layer, whose version text then
// goes to wVersion ("Unknown" when it is not known). Never true on Linux itself.
bool IsRunningUnderCompatibilityLayer(QString* wVersion = nullptr);
// Tests pretend a layer (with its version text) or none; std::nullopt restores the real answer.
void SetCompatibilityLayerForTesting(std::optional<QString> yVersion);

// Milliseconds of a monotonic clock; only differences mean anything.
std::int64_t TickCount();
void SleepMilliseconds(int yMilliseconds);

} // namespace quill::shell
