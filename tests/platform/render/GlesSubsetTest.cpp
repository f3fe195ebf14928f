// The renderer inside an OpenGL ES 3.0 context: the browser build will have nothing
// more, so every shader and call must work there as well as on desktop GL.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Camera.h"
#include "platform/render/GuiDrawList.h"
#include "platform/render/Light.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"
#include "tests/support/Offscreen.h"

using namespace platform;

// Draws one small scene through the renderer in a hidden ES 3.0 window and reads the pixels back.
// The box, sea, particles, shadowing sun, lamp and a GUI quad bring different parts of the
// renderer into that single frame. SDL and the context come up first, then the world, then the
// renderer, and they are taken down in reverse.
TEST(GlesSubset, EveryShaderBuildsAndAFrameDrawsInAnEs3Context) {
    testsupport::useOffscreenVideo();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("es3", 0, 0, 160, 120, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    ASSERT_TRUE(ctx) << SDL_GetError();
    {
        // The inner block destroys the renderer and the world while the context still exists; GL
        // objects cannot be released once it is deleted.
        World world;
        world.screen() = Screen{160, 120};
        Object& cam = world.createObject("cam");
        cam.transform().setPosition({0, 0, -6});
        cam.addComponent<Camera>();
        Object& sun = world.createObject("sun");
        sun.transform().setEulerAngles({50, 20, 0});
        sun.addComponent<Light>().shadows = true;
        Object& lamp = world.createObject("lamp");
        Light& point = lamp.addComponent<Light>();
        point.type = "Point";
        point.intensity = -3.f;  // a pulsing light's dark half: lights nothing, breaks nothing
        Object& box = world.createObject("box");
        box.addComponent<PrimitiveMesh>().shapeColor = {1, 0, 0, 1};
        Object& sea = world.createObject("Ocean");
        sea.transform().setPosition({0, -3, 0});
        sea.addComponent<OceanSurface>();
        Object& fx = world.createObject("fx");
        fx.transform().setPosition({-2.5f, 1.5f, 0});
        fx.addComponent<ParticleEmitter>().burst = 10;
        world.runCreationSteps();

        Renderer renderer(world);
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        world.addSystem(&renderer);
        world.frame(1.f / 30.f);
        GuiDrawList gui;
        GuiQuad text;
        text.rect = {4, 4, 20, 10};
        // A made-up 4 by 4 atlas, fully opaque: 16 alpha bytes, one per texel.
        text.atlas = std::make_shared<GuiImage>();
        text.atlas->width = text.atlas->height = 4;
        text.atlas->alpha.assign(16, 255);
        gui.quads.push_back(text);
        renderer.drawGui(gui);
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        ASSERT_TRUE(renderer.readPixels(w, h, px));
        // Four bytes a pixel: at 160 by 120 the middle is (60 * 160 + 80) * 4 = 38720. The camera
        // looks along z at the origin, where the box stands.
        const size_t centre =
            (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4;
        EXPECT_GT(px[centre], 80);  // the red box
        EXPECT_LT(px[centre + 1], 40);
        EXPECT_GT(renderer.stats().particles, 0);
        EXPECT_EQ(renderer.stats().guiBatches, 1);
        // The world was given a plain pointer to the renderer, which is declared later and so
        // destroyed first; it is unhooked before that happens.
        world.removeSystem(&renderer);
        world.clear();
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
