// The showcase panel answers a click on its button and the E key alike: an explosion at
// the target and a count the dump shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/GameScripts.h"
#include "game/scene/ShowcasePanel.h"
#include "platform/app/App.h"

using namespace platform;

TEST(ShowcasePanel, AClickAndTheKeyEachSetOffOneExplosion) {
    AppOptions o;
    o.headless = true;
    o.scene = "Showcase";
    o.assetDir = CORVANE_ASSET_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / ("corvane-show-" + std::to_string(::getpid()))).string();
    App app(o);
    registerGameScripts(app.registry());
    ASSERT_EQ(app.start(), 0) << app.error();
    app.frame();
    auto* panel = app.world().find("Panel")->getComponent<ShowcasePanel>();
    const Vec2 onButton{0.1f * 1280.f, (1.f - 0.07f) * 720.f};  // from the bottom-left
    app.world().input().fingerDown(0, onButton);
    app.frame();
    EXPECT_EQ(panel->explosions, 0);  // a button clicks on release
    app.world().input().fingerUp(0);
    app.frame();
    EXPECT_EQ(panel->explosions, 1);
    app.world().input().keyEvent(Key::E, true);
    app.frame();
    app.world().input().keyEvent(Key::E, false);
    app.frame();
    EXPECT_EQ(panel->explosions, 2);
    int clones = 0;
    for (Object* obj : app.world().objects()) clones += obj->name() == "Explosion(Clone)";
    EXPECT_EQ(clones, 2);
    std::filesystem::remove_all(o.dataDir);
}
