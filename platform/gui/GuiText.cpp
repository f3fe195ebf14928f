#include "platform/gui/GuiText.h"

namespace platform {

void GuiText::describe(Fields& f) {
    f("text", text);
    f("pixelRect", pixelRect);
    describeStyle(f, "style", style);
}

}  // namespace platform
