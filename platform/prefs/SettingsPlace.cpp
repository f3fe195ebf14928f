#include "platform/prefs/SettingsPlace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/Settings.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

void syncDir(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts a synced copy of `from` at `to` without ever replacing a file there.
bool copyInPlace(const std::string& from, const std::string& to, std::string& why) {
    const std::string tmp = to + ".tmp-move-" + std::to_string(::getpid());
    std::error_code ec;
    fs::remove(tmp, ec);
    if (!fs::copy_file(from, tmp, ec)) {
        why = ec.message();
        return false;
    }
    const int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced || ::link(tmp.c_str(), to.c_str()) != 0) {
        why = std::strerror(errno);
        fs::remove(tmp, ec);
        return false;
    }
    fs::remove(tmp, ec);
    return true;
}

}  // namespace

std::string SettingsPlace::defaultDir() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        return std::string(x) + "/corvane-vektorun";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.config/corvane-vektorun";
    return "corvane-vektorun";
}

SettingsPlace::Move SettingsPlace::moveFromOldPlace(const std::string& oldDir,
                                                    const std::string& newDir) {
    const std::string from = oldDir + "/" + Settings::kFileName,
                      to = newDir + "/" + Settings::kFileName;
    std::error_code ec;
    // Only a regular file is a player's settings; anything else stays for the reader at the
    // old place to report, as it always did.
    if (!fs::is_regular_file(fs::symlink_status(from, ec))) return Move::Nothing;
    if (fs::exists(fs::symlink_status(to, ec)))
        return Move::Nothing;  // moved before: the new one holds
    if (fs::equivalent(oldDir, newDir, ec)) return Move::Nothing;
    fs::create_directories(newDir, ec);
    std::string why;
    // link, not rename: a file that appeared at the new place meanwhile is never replaced.
    bool placed = ::link(from.c_str(), to.c_str()) == 0;
    if (!placed) {
        const int e = errno;
        if (e == EXDEV || e == EPERM || e == EMLINK)
            placed = copyInPlace(from, to, why);  // another file system, or one without links
        else
            why = std::strerror(e);
    }
    if (!placed) {
        logWarning("cannot move the settings " + from + " to " + to + " (" + why +
                   "); they stay where they are");
        return Move::Failed;
    }
    syncDir(newDir);
    if (::unlink(from.c_str()) != 0) {
        // Both copies are whole; the new place is the one read from now on.
        logWarning("settings copied to " + to + ", but " + from +
                   " could not be removed: " + std::strerror(errno));
    }
    syncDir(oldDir);
    logInfo("settings moved from " + from + " to " + to);
    return Move::Moved;
}

}  // namespace platform
