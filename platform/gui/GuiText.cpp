/*
 * Names the text's scene fields and keeps it listed with the world's GuiSystem while enabled; with
 * no such service, enabling and disabling do nothing.
 */
#include "platform/gui/GuiText.h"

#include "platform/gui/GuiSystem.h"
#include "platform/world/World.h"

namespace platform {

void GuiText::describe(Fields& f) {
    f("text", text);
    f("pixelRect", pixelRect);
    describeStyle(f, "style", style);
}

void GuiText::onEnable() {
    if (GuiSystem* gui = world().service<GuiSystem>()) gui->addElement(this);
}

void GuiText::onDisable() {
    if (GuiSystem* gui = world().service<GuiSystem>()) gui->removeElement(this);
}

}  // namespace platform
