#pragma once
// The gauge overlay in the top-left corner: the altimeter dial, the throttle picture of the
// current tenth of the throttle, the height above the ground in whole metres and "ENG".
#include <string>
#include <vector>

#include "platform/world/Script.h"

class Dashboard_Gauges_Script : public platform::Script {
    CORVANE_COMPONENT(Dashboard_Gauges_Script)

public:
    platform::Ref<platform::Object> player_gameobject;
    platform::AssetRef altimeter_texture{platform::AssetKind::Texture};
    std::vector<platform::AssetRef> throttle_texture;  ///< indexed by tenths of the throttle
    float helicopter_throttle = 0.f;                   ///< 0..1, set by the scene

    void describe(platform::Fields& f) override;
    void onGui() override;

    /// The height as the gauge writes it: whole metres, halves to the even neighbour.
    static std::string HeightText(float metres);
};
