#include "platform/app/SystemLanguages.h"

#include <cstdlib>

namespace platform {

std::vector<std::string> SystemLanguages::fromLocale(const char* lcAll, const char* lcMessages,
                                                     const char* lang) {
    // The first one set decides, even when it names no language: LC_ALL=C means
    // untranslated whatever LANG says.
    for (const char* v : {lcAll, lcMessages, lang}) {
        if (!v || !*v) continue;
        const std::string locale = v;
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {};
        return {locale};
    }
    return {};
}

std::vector<std::string> SystemLanguages::fromEnvironment() {
    return fromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace platform
