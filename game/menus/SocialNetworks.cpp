/*
 * Joins title and address into one text and passes it to the installed share interface, or logs it
 * without one.
 */
#include "game/menus/SocialNetworks.h"

#include "platform/app/SceneManager.h"
#include "platform/core/Log.h"

void SocialNetworks::ShareURL(const std::string& title, const std::string& url) {
    pluginClass = bridge_;
    jObject = title + "\n" + url;
    if (!pluginClass) {
        platform::logWarning("nothing to share through: " + jObject);
        return;
    }
    pluginClass->share(jObject);
}
