#pragma once
// Switches a terrain piece between its high, medium and low detail meshes by the camera's
// distance in the horizontal plane. The three are objects named <prefix>-High (any name
// containing "High"), <prefix>-Medium and <prefix>-Low; the copy on the high one drives
// all three, the copies on the other two hide their mesh and remove themselves.
#include "platform/world/Script.h"

namespace platform {
class MeshRenderer;
}

class TerrainLOD : public platform::Script {
    CORVANE_COMPONENT(TerrainLOD)

public:
    // Scoped, so that its names do not clash with the renderer fields of the same names.
    enum class LOD_LEVEL : int32_t { LOD0 = 0, LOD1 = 1, LOD2 = 2 };

    platform::Ref<platform::MeshRenderer> LOD0;  ///< the high mesh (this object's)
    platform::Ref<platform::MeshRenderer> LOD1;  ///< the "-Medium" object's, if found
    platform::Ref<platform::MeshRenderer> LOD2;  ///< the "-Low" object's, if found
    float DistanceLOD1 = 1000.f;  ///< metres from which the medium mesh shows
    float DistanceLOD2 = 2000.f;  ///< metres from which the low mesh shows
    float UpdateInterval = 0.2f;  ///< seconds between two distance checks
    float currentTimeToInterval = 0.f;
    LOD_LEVEL LOD = LOD_LEVEL::LOD0;  ///< the level shown

    void describe(platform::Fields& f) override;
    void onStart() override;
    void onUpdate() override;

private:
    void show(LOD_LEVEL level);
};
