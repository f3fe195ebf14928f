#pragma once
// The languages the system asks for, most wanted first, as the system writes them
// ("de_DE.UTF-8", "pt-BR"). On a desktop that is the POSIX rule for messages: LC_ALL
// when set, else LC_MESSAGES, else LANG; "C" and "POSIX" ask for none. A browser page
// has navigator.languages instead (BrowserHost).
#include <string>
#include <vector>

namespace platform {

class SystemLanguages {
  public:
    /// From the values of LC_ALL, LC_MESSAGES and LANG (null or "" for unset).
    static std::vector<std::string> fromLocale(const char* lcAll, const char* lcMessages,
                                               const char* lang);
    /// From this process's environment.
    static std::vector<std::string> fromEnvironment();
};

}  // namespace platform
