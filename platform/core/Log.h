#pragma once
// Debug log: one line per call to stderr and to the run's log file (LogFile.h), or to a
// capture for tests instead.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

void logLine(LogLevel level, std::string_view text);
inline void logDebug(std::string_view t) {
    logLine(LogLevel::Debug, t);
}
inline void logInfo(std::string_view t) {
    logLine(LogLevel::Info, t);
}
inline void logWarning(std::string_view t) {
    logLine(LogLevel::Warning, t);
}
inline void logError(std::string_view t) {
    logLine(LogLevel::Error, t);
}

/// Replaces where log lines go (tests capture them); an empty function restores stderr.
void setLogSink(std::function<void(LogLevel, std::string_view)> sink);
/// Lines below this level are dropped (default Info; --verbose lowers it to Debug).
void setLogLevel(LogLevel min);

}  // namespace platform
