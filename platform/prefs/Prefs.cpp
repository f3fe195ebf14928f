#include "platform/prefs/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

Prefs::Prefs(std::string dir, const std::string& fileName) : dir_(std::move(dir)), file_(dir_ + "/" + fileName) {
    read();
}

std::string Prefs::defaultDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/corvane-vektorun";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/corvane-vektorun";
    return "corvane-vektorun";
}

void Prefs::read() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::string problem;
    {
        std::ifstream in(file_, std::ios::binary);
        if (!in) {
            problem = "cannot be read";
        } else {
            std::stringstream ss;
            ss << in.rdbuf();
            try {
                const json j = json::parse(ss.str());
                if (!j.is_object()) throw std::runtime_error("not a JSON object");
                std::map<std::string, Value> v;
                for (auto it = j.begin(); it != j.end(); ++it) {
                    // An unsigned value above INT64_MAX would read back as a negative
                    // long long and pass the range check; test it as unsigned.
                    const bool fits = it->is_number_unsigned()
                                          ? it->get<unsigned long long>() <= INT32_MAX
                                          : it->is_number_integer() && it->get<long long>() >= INT32_MIN &&
                                                it->get<long long>() <= INT32_MAX;
                    if (fits)
                        v[it.key()] = it->get<int>();
                    else if (it->is_string())
                        v[it.key()] = it->get<std::string>();
                    else
                        throw std::runtime_error("value of \"" + it.key() + "\" is neither an int nor a string");
                }
                values_ = std::move(v);
                return;
            } catch (const std::exception& e) {
                problem = std::string("is corrupt (") + e.what() + ")";
            }
        }
    }
    // Keep the damaged file for inspection under a name that is not taken yet.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = file_ + ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(file_, aside, ec);
        if (!ec) quarantined_ = aside;
        break;
    }
    logWarning("stored values " + file_ + " " + problem + "; " +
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

void Prefs::setInt(const std::string& key, int value) { values_[key] = value; }
void Prefs::setString(const std::string& key, const std::string& value) { values_[key] = value; }

bool Prefs::save() {
    json j = json::object();
    for (const auto& [k, v] : values_) {
        if (const int* i = std::get_if<int>(&v))
            j[k] = *i;
        else
            j[k] = std::get<std::string>(v);
    }
    const std::string text = j.dump(2) + "\n";
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const std::string tmp = file_ + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("cannot save preferences to " + tmp + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            logError("cannot save preferences to " + tmp + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        logError("cannot save preferences to " + tmp + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (beforeRename && !beforeRename(tmp)) return false;  // simulated crash: temp stays
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        logError("cannot save preferences to " + file_ + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Sync the directory so that the rename itself survives a power cut.
    const int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace platform
