/*
 * Routes a log line either to the installed sink or to stderr and the run's file, never to both.
 * The sink and the minimum level are process-wide state: the setters replace them and logLine
 * reads them on each call.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <string>

#include "platform/core/LogFile.h"

namespace platform {

namespace {
std::function<void(LogLevel, std::string_view)>& sink() {
    static std::function<void(LogLevel, std::string_view)> s;
    return s;
}
LogLevel& minLevel() {
    static LogLevel l = LogLevel::Info;
    return l;
}
const char* prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}
}  // namespace

void logLine(LogLevel level, std::string_view text) {
    // The level filter comes after this branch, so a sink also receives lines below the minimum
    // level.
    if (sink()) {
        sink()(level, text);
        return;
    }
    if (level < minLevel()) return;
    // A string_view need not end in a NUL, so the precision bounds what is printed.
    std::fprintf(stderr, "corvane %s: %.*s\n", prefix(level), static_cast<int>(text.size()),
                 text.data());
    LogFile::write(std::string("corvane ") + prefix(level) + ": " + std::string(text));
}

void setLogSink(std::function<void(LogLevel, std::string_view)> s) {
    sink() = std::move(s);
}
void setLogLevel(LogLevel min) {
    minLevel() = min;
}

}  // namespace platform
