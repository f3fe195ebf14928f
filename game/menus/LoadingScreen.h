#pragma once
// The first screen: over the splash picture it types the game's title like a terminal
// prompt, one character and one blip per step, then loads the main menu in the
// background and blinks the cursor until the main menu takes over.
#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "platform/assets/Texture.h"

namespace platform {
class AsyncLoad;
}

class LoadingScreen : public GameScript {
    CORVANE_COMPONENT(LoadingScreen)

    platform::TextureHandle LoadingTex;  ///< "Loading_splash", loaded on the first frame
    float LoadingTimer = 0.f;            ///< seconds: the step clock
    float LoadingDelay = 0.5f;           ///< seconds: one step
    bool LoadScene = false;              ///< the main menu's background load has started
    std::shared_ptr<platform::AsyncLoad> async;
    GuiStyle TextStyle;
    std::vector<char> LoadingArr{'_'};  ///< the title's characters from the first frame on
    int counter = 0;                    ///< title characters typed so far
    std::string LoadingStr = ">>  _";
    bool RemovedBar = false;  ///< cursor phase once the title is complete
    AssetRef BlinkSound{AssetKind::Sound};

    static constexpr const char* kTitle = "corvane vektorun";

    CORVANE_FIELDS(LoadingTimer, LoadingDelay, LoadScene, TextStyle, counter, LoadingStr,
                   RemovedBar, BlinkSound)

    void onStart() override;
    void onGui() override;
};
