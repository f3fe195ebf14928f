#pragma once
// Switches a terrain piece between its high, medium and low detail meshes by the camera's
// distance in the horizontal plane. The three are objects named <prefix>-High (any name
// containing "High"), <prefix>-Medium and <prefix>-Low; the copy on the high one drives
// all three, the copies on the other two hide their mesh and remove themselves.
#include "game/Prelude.h"

class TerrainLOD : public GameScript {
    CORVANE_COMPONENT(TerrainLOD)

  public:
    // Scoped, so that its names do not clash with the renderer fields of the same names.
    enum class LOD_LEVEL : int32_t { LOD0 = 0, LOD1 = 1, LOD2 = 2 };

    Ref<MeshRenderer> LOD0;       ///< the high mesh (this object's)
    Ref<MeshRenderer> LOD1;       ///< the "-Medium" object's, if found
    Ref<MeshRenderer> LOD2;       ///< the "-Low" object's, if found
    float DistanceLOD1 = 1000.f;  ///< metres from which the medium mesh shows
    float DistanceLOD2 = 2000.f;  ///< metres from which the low mesh shows
    float UpdateInterval = 0.2f;  ///< seconds between two distance checks
    float currentTimeToInterval = 0.f;
    LOD_LEVEL LOD = LOD_LEVEL::LOD0;  ///< the level shown

    CORVANE_FIELDS(LOD0, LOD1, LOD2, DistanceLOD1, DistanceLOD2, UpdateInterval,
                   currentTimeToInterval, LOD)

    void onStart() override;
    void onUpdate() override;

  private:
    void show(LOD_LEVEL level);
};
