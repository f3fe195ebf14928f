/*
 * Keeps a function per zone name and runs it at each query, so no result is stored.
 */
#include "platform/input/VirtualControls.h"

namespace platform {

void VirtualControls::setZone(const std::string& name, ZoneFn fn) {
    // An empty function unregisters the name, since calling one in zone() would throw.
    if (fn)
        zones_[name] = std::move(fn);
    else
        zones_.erase(name);
}

void VirtualControls::removeZone(const std::string& name) {
    zones_.erase(name);
}

bool VirtualControls::zone(const std::string& name, int W, int H, Vec4& out) const {
    auto it = zones_.find(name);
    if (it == zones_.end()) return false;
    out = it->second(W, H);
    return true;
}

bool VirtualControls::zoneCentre(const std::string& name, int W, int H, Vec2& out) const {
    Vec4 r;
    if (!zone(name, W, H, r)) return false;
    // Flips y: with H 1000, y 100 and height 200 give 1000 - 200 = 800.
    out = Vec2(r.x + r.z * 0.5f, static_cast<float>(H) - (r.y + r.w * 0.5f));
    return true;
}

}  // namespace platform
