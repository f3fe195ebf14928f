#include "platform/prefs/Prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/JsonText.h"
#include "platform/core/Limits.h"
#include "platform/core/Log.h"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// A list in the settings is a handful of numbers (a tilt reading), never a data set.
constexpr size_t kMaxListLength = 16;
}  // namespace

Prefs::Prefs(std::string dir, const std::string& fileName, bool richValues)
    : dir_(std::move(dir)), file_(dir_ + "/" + fileName), richValues_(richValues) {
    lock();
    read();
}

Prefs::~Prefs() {
    unlock();
}

std::string Prefs::defaultDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::string(x) + "/corvane-vektorun";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/corvane-vektorun";
    return "corvane-vektorun";
}

namespace {
// The lock is the process's, not the store's: stores of one game on one directory share
// it (they are one player), while another game finds it taken. Keyed by the directory's
// device and inode, so that two spellings of one path are one directory.
struct DirLock {
    int fd = -1;
    int users = 0;
    pid_t owner = 0;  // a forked child inherits the table, not the lock's ownership
};
std::mutex gLocksMutex;
std::map<std::pair<unsigned long, unsigned long>, DirLock> gLocks;
std::set<std::pair<unsigned long, unsigned long>> gWarnedReadOnly;
}  // namespace

void Prefs::lock() {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // no directory yet: save() tries again and reports
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    std::lock_guard<std::mutex> guard(gLocksMutex);
    lockKey_ = {st.st_dev, st.st_ino};
    DirLock& held = gLocks[lockKey_];
    if (held.users > 0 && held.owner == ::getpid()) {
        ::close(fd);
        ++held.users;
        lockFd_ = held.fd;
        removeLeftovers();
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        gLocks.erase(lockKey_);
        if (e == EWOULDBLOCK) {
            heldElsewhere_ = true;
            // Said once a game, not once for each of its stores on the directory.
            if (gWarnedReadOnly.insert(lockKey_).second)
                logWarning("another game is using the data directory " + dir_ +
                           "; this one runs read-only and saves no progress");
        }
        return;
    }
    held = {fd, 1, ::getpid()};
    lockFd_ = fd;
    removeLeftovers();
}

void Prefs::removeLeftovers() {
    // Temporary files of this store's saves that never finished (a crash, a kill) are ours
    // to remove once the game holds the directory: no other game can be writing one. Each
    // store cleans its own file's, whether it took the lock or shares the game's.
    std::error_code ec;
    const std::string prefix = fs::path(file_).filename().string() + ".tmp";
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
        if (e.path().filename().string().rfind(prefix, 0) == 0 && !e.is_directory(ec))
            fs::remove(e.path(), ec);
    }
}

void Prefs::unlock() {
    if (lockFd_ < 0) return;
    std::lock_guard<std::mutex> guard(gLocksMutex);
    auto it = gLocks.find(lockKey_);
    if (it != gLocks.end() && it->second.owner == ::getpid() && --it->second.users == 0) {
        ::close(it->second.fd);
        gLocks.erase(it);
    }
    lockFd_ = -1;
}

void Prefs::read() {
    std::string problem, text;
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;  // a first start
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    } else {
        // Only a regular file of a sane size: a FIFO would block the start and a link to
        // /dev/zero would read forever.
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            problem = "is not a regular file";
        } else if (static_cast<unsigned long long>(st.st_size) > limits::kPrefsBytes) {
            problem = "is larger than " + std::to_string(limits::kPrefsBytes) + " bytes";
        } else {
            text.resize(limits::kPrefsBytes + 1);
            size_t done = 0;
            while (done < text.size()) {
                const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    problem = std::string("cannot be read (") + std::strerror(errno) + ")";
                    break;
                }
                if (n == 0) break;
                done += static_cast<size_t>(n);
            }
            text.resize(done);
            if (problem.empty() && done > limits::kPrefsBytes)
                problem = "is larger than " + std::to_string(limits::kPrefsBytes) + " bytes";
        }
        ::close(fd);
    }
    if (problem.empty()) {
        json j;
        std::string reason;
        try {
            if (!parseJsonText(text, j, reason)) throw std::runtime_error(reason);
            if (!j.is_object()) throw std::runtime_error("not a JSON object");
            std::map<std::string, Value> v;
            for (auto it = j.begin(); it != j.end(); ++it) {
                // An unsigned value above INT64_MAX would read back as a negative
                // long long and pass the range check; test it as unsigned.
                const bool fits = it->is_number_unsigned()
                                      ? it->get<unsigned long long>() <= INT32_MAX
                                      : it->is_number_integer() &&
                                            it->get<long long>() >= INT32_MIN &&
                                            it->get<long long>() <= INT32_MAX;
                if (fits)
                    v[it.key()] = it->get<int>();
                else if (it->is_string())
                    v[it.key()] = it->get<std::string>();
                else if (richValues_ && it->is_boolean())
                    v[it.key()] = it->get<bool>();
                else if (richValues_ && it->is_number())
                    v[it.key()] = it->get<double>();
                else if (richValues_ && it->is_array() && it->size() <= kMaxListLength &&
                         std::all_of(it->begin(), it->end(),
                                     [](const json& e) { return e.is_number(); }))
                    v[it.key()] = it->get<std::vector<double>>();
                else
                    throw std::runtime_error("value of \"" + it.key() +
                                             "\" is neither an int nor a string");
            }
            values_ = std::move(v);
            return;
        } catch (const std::exception& e) {
            problem = std::string("is corrupt (") + e.what() + ")";
        }
    }
    quarantine(problem);
}

void Prefs::quarantine(const std::string& problem) {
    if (heldElsewhere_) {
        // The game that holds the directory owns its files.
        logWarning("preferences " + file_ + " " + problem + "; starting from defaults");
        return;
    }
    // Keep the damaged file for inspection under a name that is not taken yet.
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = file_ + ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(file_, aside, ec);
        if (!ec) quarantined_ = aside;
        break;
    }
    logWarning("preferences " + file_ + " " + problem + "; " +
               (quarantined_.empty() ? "left in place" : "moved to " + quarantined_) +
               "; starting from defaults");
}

int Prefs::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

std::string Prefs::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void Prefs::setInt(const std::string& key, int value) {
    values_[key] = value;
}
void Prefs::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

int Prefs::sync(int fd) const {
    return syncHook ? syncHook(fd) : ::fsync(fd);
}

bool Prefs::save() {
    if (heldElsewhere_) return false;  // said so at the start
    if (lockFd_ < 0) lock();
    if (lockFd_ < 0) {
        logError("cannot save preferences to " + file_ + ": the data directory " + dir_ +
                 (heldElsewhere_ ? " is in use by another game" : " cannot be created"));
        return false;
    }
    json j = json::object();
    for (const auto& [k, v] : values_) std::visit([&j, &k = k](const auto& x) { j[k] = x; }, v);
    // A string that is no valid UTF-8 (from a script) is stored with U+FFFD, not thrown.
    const std::string text = j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // A name no other save uses, even one of another process on the same directory.
    static std::atomic<unsigned> serial{0};
    const std::string tmp =
        file_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    auto failed = [&](const std::string& where) {
        logError("cannot save preferences to " + where + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return failed(tmp);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            errno = e;
            return failed(tmp);
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = sync(fd) == 0;
    const int syncErrno = errno;
    const bool closed = ::close(fd) == 0;  // always, so that a failed sync leaks no descriptor
    if (!synced || !closed) {
        if (!synced) errno = syncErrno;
        return failed(tmp);
    }
    if (beforeRename && !beforeRename(tmp)) return false;  // simulated crash: temp stays
    if (::rename(tmp.c_str(), file_.c_str()) != 0) return failed(file_);
    // Sync the directory so that the rename itself survives a power cut; until it is
    // synced the save is not done.
    const int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return failed(dir_);
    const bool dirSynced = sync(dfd) == 0;
    const int dirErrno = errno;
    ::close(dfd);
    if (!dirSynced) {
        errno = dirErrno;
        logError("cannot save preferences to " + file_ + ": syncing " + dir_ + ": " +
                 std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace platform
