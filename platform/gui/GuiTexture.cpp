/*
 * Names the image's scene fields and keeps it in the GuiSystem's paint list from onEnable() to
 * onDisable(), doing nothing when the world has no GuiSystem.
 */
#include "platform/gui/GuiTexture.h"

#include "platform/gui/GuiSystem.h"
#include "platform/world/World.h"

namespace platform {

void GuiTexture::describe(Fields& f) {
    f("texture", texturePath);
    f("pixelRect", pixelRect);
    f("color", color);
    f("crop", crop);
}

void GuiTexture::onEnable() {
    if (GuiSystem* gui = world().service<GuiSystem>()) gui->addElement(this);
}

void GuiTexture::onDisable() {
    if (GuiSystem* gui = world().service<GuiSystem>()) gui->removeElement(this);
}

}  // namespace platform
