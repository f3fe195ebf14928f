#include "game/menus/LoadingScreen.h"

#include "game/data/AppLevelData.h"
#include "game/menus/TurnPhoneCard.h"
#include "platform/gui/ScreenLayout.h"

void LoadingScreen::onStart() {
    LoadingTex = resources().texture("Loading_splash");
    const std::string title = kTitle;
    LoadingArr.assign(title.begin(), title.end());
}

void LoadingScreen::onGui() {
    const platform::ScreenLayout L(world().screen());
    const float SW = L.W(), SH = L.H();
    // The splash covers the screen in its own shape.
    Gui::drawTexture(L.cover(), LoadingTex, platform::ScaleMode::ScaleAndCrop);

    // Every pass adds the frame time, and the pass may run more than once a frame; the
    // timer restarts at 0, so one pass takes one step at most however long the frame.
    LoadingTimer += time().deltaTime;
    if (LoadingTimer >= LoadingDelay) {
        if (counter < static_cast<int>(LoadingArr.size())) {
            LoadingStr.insert(LoadingStr.size() - 2, 1, LoadingArr[static_cast<size_t>(counter)]);
            ++counter;
            if (auto* source = object().getComponent<AudioSource>())
                source->playOneShot(BlinkSound);
        } else {
            if (!LoadScene) {
                LoadScene = true;
                async = scenes().loadSceneAsync("MainMenu");
            }
            if (RemovedBar) {
                RemovedBar = false;
                LoadingStr = std::string(">> ") + kTitle + " ";
            } else {
                RemovedBar = true;
                LoadingStr = std::string(">> ") + kTitle + " _";
            }
        }
        LoadingTimer = 0.f;
    }

    TextStyle.normal.textColor = Color(1.f, 1.f, 1.f, 1.f);
    TextStyle.fontSize = AppLevelData::FrameFontSize(13, world().screen());
    Gui::label(L.place({0.01f * SW, 0.8f * SH, 0.9f * SW, 0.1f * SW},
                       platform::ScreenLayout::Anchor::Start, platform::ScreenLayout::Anchor::End),
               LoadingStr, TextStyle);
    TurnPhoneCard::Draw(world());
}
