#include "platform/gui/GuiTexture.h"

namespace platform {

void GuiTexture::describe(Fields& f) {
    f("texture", texturePath);
    f("pixelRect", pixelRect);
    f("color", color);
}

}  // namespace platform
