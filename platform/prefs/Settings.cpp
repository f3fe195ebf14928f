#include "platform/prefs/Settings.h"

namespace platform {

bool Settings::declare(const std::string& key, const std::string& defaultValue, const std::string& meaning) {
    bool known = false;
    for (auto& d : declared_)
        if (d.key == key) {
            d = {key, defaultValue, meaning};
            known = true;
        }
    if (!known) declared_.push_back({key, defaultValue, meaning});
    if (hasKey(key)) return false;
    setString(key, defaultValue);
    return true;
}

std::string Settings::text(const std::string& key) const {
    std::string def;
    for (const auto& d : declared_)
        if (d.key == key) def = d.defaultValue;
    return getString(key, def);
}

}  // namespace platform
