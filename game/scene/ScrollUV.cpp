#include "game/scene/ScrollUV.h"

void ScrollUV::onUpdate() {
    // Every renderer owns its material, so only this object's texture moves. The offset
    // grows without bound; the texture repeats, so it wraps in the drawing.
    if (MeshRenderer* r = object().getComponentInChildren<MeshRenderer>()) {
        const float t = time().time;
        r->setTextureOffset({t * scrollSpeed_X, t * scrollSpeed_Y});
    }
}
