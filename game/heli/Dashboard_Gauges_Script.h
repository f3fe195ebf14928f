#pragma once
// The gauge overlay in the top-left corner: the altimeter dial, the throttle picture of the
// current tenth of the throttle, the height above the ground in whole metres and "ENG".
#include <string>
#include <vector>

#include "game/Prelude.h"

class Dashboard_Gauges_Script : public GameScript {
    CORVANE_COMPONENT(Dashboard_Gauges_Script)

  public:
    Ref<Object> player_gameobject;
    AssetRef altimeter_texture{AssetKind::Texture};
    std::vector<AssetRef> throttle_texture;  ///< indexed by tenths of the throttle
    float helicopter_throttle = 0.f;         ///< 0..1, set by the scene

    CORVANE_FIELDS(player_gameobject, altimeter_texture, throttle_texture, helicopter_throttle)

    void onGui() override;

    /// The height as the gauge writes it: whole metres, halves to the even neighbour.
    static std::string HeightText(float metres);
};
