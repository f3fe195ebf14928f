// The desktop's languages from the locale variables: LC_ALL, then LC_MESSAGES, then LANG,
// the first one set deciding; C and POSIX ask for no language.
#include <gtest/gtest.h>

#include "platform/app/SystemLanguages.h"

using platform::SystemLanguages;

TEST(SystemLanguages, TheFirstVariableSetDecides) {
    struct Case {
        const char *all, *messages, *lang;
        std::vector<std::string> languages;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", {"de_DE.UTF-8"}},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", {"fr_FR.UTF-8"}},
        {"ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", {"ru_RU.UTF-8"}},
        {"", "", "es_ES.UTF-8", {"es_ES.UTF-8"}},
        {"C", nullptr, "de_DE.UTF-8", {}},
        {nullptr, nullptr, "C.UTF-8", {}},
        {nullptr, nullptr, "POSIX", {}},
        {nullptr, nullptr, nullptr, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemLanguages::fromLocale(c.all, c.messages, c.lang), c.languages)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
}
