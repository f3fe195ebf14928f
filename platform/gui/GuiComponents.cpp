/*
 * Adds the GUI's two component types, GuiTexture and GuiText, to the registry it is handed.
 */
#include "platform/gui/GuiComponents.h"

#include "platform/gui/GuiText.h"
#include "platform/gui/GuiTexture.h"
#include "platform/world/ComponentRegistry.h"

namespace platform {

void registerGuiComponents(ComponentRegistry& registry) {
    registry.add<GuiTexture>();
    registry.add<GuiText>();
}

}  // namespace platform
