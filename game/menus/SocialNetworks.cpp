#include "game/menus/SocialNetworks.h"

#include "platform/app/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/Fields.h"

void SocialNetworks::ShareURL(const std::string& title, const std::string& url) {
    pluginClass = bridge_;
    jObject = title + "\n" + url;
    if (!pluginClass) {
        platform::logWarning("nothing to share through: " + jObject);
        return;
    }
    pluginClass->share(jObject);
}

void SocialNetworks::RegisterStatics(platform::ComponentRegistry& registry) {
    registry.addStatics("SocialNetworks", [](platform::Fields& f) { f("jObject", jObject); });
}
