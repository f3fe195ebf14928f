/*
 * The copy on the high piece collects the three renderers at the start, then compares the camera's
 * distance with two limits at intervals and enables one mesh.
 */
#include "game/scene/TerrainLOD.h"

#include <cmath>

namespace {

// A terrain object made from a model carries its mesh on the model's node below it.
MeshRenderer* meshOf(Object& o) {
    return o.getComponentInChildren<MeshRenderer>();
}

}  // namespace

void TerrainLOD::onStart() {
    currentTimeToInterval = UpdateInterval;
    const std::string& name = object().name();
    if (name.find("High") != std::string::npos) {
        // The prefix ends at the first hyphen: "Hill3-High" looks for "Hill3-Medium" and
        // "Hill3-Low".
        const std::string prefix = name.substr(0, name.find('-'));
        LOD0 = meshOf(object());
        if (Object* medium = world().find(prefix + "-Medium")) LOD1 = meshOf(*medium);
        if (Object* low = world().find(prefix + "-Low")) LOD2 = meshOf(*low);
        return;
    }
    if (MeshRenderer* r = meshOf(object())) {
        r->setEnabled(false);
        // show() switches just the enabled flag, so these meshes cast no shadow when they appear
        // later.
        r->setShadowCasting(false);
    }
    world().remove(*this);
}

void TerrainLOD::show(LOD_LEVEL level) {
    LOD = level;
    if (LOD0) LOD0->setEnabled(level == LOD_LEVEL::LOD0);
    if (LOD1) LOD1->setEnabled(level == LOD_LEVEL::LOD1);
    if (LOD2) LOD2->setEnabled(level == LOD_LEVEL::LOD2);
}

void TerrainLOD::onUpdate() {
    if (currentTimeToInterval > 0.f) {
        currentTimeToInterval -= time().deltaTime;
        return;
    }
    currentTimeToInterval = UpdateInterval;
    Camera* cam = Camera::main(world());
    if (!cam) return;
    const Vec3 c = cam->transform().position(), p = transform().position();
    const float d = std::hypot(c.x - p.x, c.z - p.z);  // height does not count
    if (d < DistanceLOD1) {
        // LOD starts at LOD0 and the other copies hide their own meshes, so a camera that starts
        // near needs no call to show().
        if (LOD != LOD_LEVEL::LOD0) show(LOD_LEVEL::LOD0);
    } else if (d < DistanceLOD2) {
        if (LOD != LOD_LEVEL::LOD1) show(LOD_LEVEL::LOD1);
    } else if (LOD != LOD_LEVEL::LOD2) {
        show(LOD_LEVEL::LOD2);
    }
}
