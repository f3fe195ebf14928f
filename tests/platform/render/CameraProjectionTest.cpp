// The camera's projection, headless: where points land on the screen, and back.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

// Checks the camera's projection with a bare World and no window. The fixture's 800 by 600 screen
// and 90 degree view let the expected pixels be worked out by hand. The tests project world points
// to the screen, repeat that after moving the camera or resizing the screen, and turn screen
// points back into rays and world points. The last one checks which camera counts as the main one.
struct Fixture {
    World world;
    Camera* cam;
    Fixture() {
        world.screen() = Screen{800, 600};
        Object& o = world.createObject("cam");
        o.transform().setPosition({0, 0, 0});
        cam = &o.addComponent<Camera>();
        cam->fieldOfView = 90.f;  // tan(45°) = 1: the edges of the view are easy numbers
        world.runCreationSteps();
    }
};

// Screen x and y are pixels from the bottom left corner, and z is the distance along the view
// direction in world units.
struct Case {
    const char* what;
    Vec3 world;
    Vec3 screen;  // expected x, y, z
};

}  // namespace

TEST(CameraProjection, PointsAheadBesideAndBehind) {
    Fixture f;
    const float aspect = 800.f / 600.f;
    // At depth 10 the view reaches 10 up and 10 * 4/3 sideways. Half of each to the left and down
    // gives 400 - 200 = 200 and 300 - 150 = 150. The point behind divides by -10, which flips both
    // signs and lands on the same pixel, so only the negative z tells the two apart.
    const Case cases[] = {
        {"straight ahead: screen centre, depth 10", {0, 0, 10}, {400, 300, 10}},
        {"right edge of the view", {10 * aspect, 0, 10}, {800, 300, 10}},
        {"top edge: y counts from the bottom", {0, 10, 10}, {400, 600, 10}},
        {"left and down", {-5 * aspect, -5, 10}, {200, 150, 10}},
        {"behind: negative depth, x and y mirrored", {5 * aspect, 5, -10}, {200, 150, -10}},
    };
    for (const Case& c : cases) {
        const Vec3 s = f.cam->worldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << c.what;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << c.what;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.what;
    }
}

TEST(CameraProjection, FollowsTheCameraPoseAndTheScreenSize) {
    Fixture f;
    // Turned 90° right (left-handed: +z towards +x) and lifted: a point to the world's +x
    // is now straight ahead.
    f.cam->transform().setPosition({0, 5, 0});
    f.cam->transform().setEulerAngles({0, 90, 0});
    Vec3 s = f.cam->worldToScreenPoint({20, 5, 0});
    EXPECT_NEAR(s.x, 400, 1e-2f);
    EXPECT_NEAR(s.y, 300, 1e-2f);
    EXPECT_NEAR(s.z, 20, 1e-3f);
    // The world's +z is now on the camera's left.
    s = f.cam->worldToScreenPoint({0, 5, 20});
    // The point lies beside the camera at a depth of about zero, so only its side is checked, not
    // a pixel.
    EXPECT_LT(s.x, 0.f);
    // The new size must count at once: the centre moves from 400, 300 to 960, 540 with the same
    // camera.
    f.world.screen() = Screen{1920, 1080};
    s = f.cam->worldToScreenPoint({20, 5, 0});
    EXPECT_NEAR(s.x, 960, 1e-2f);
    EXPECT_NEAR(s.y, 540, 1e-2f);
}

TEST(CameraProjection, ScreenPointsGoBackToTheirRays) {
    Fixture f;
    f.cam->transform().setPosition({3, 4, 5});
    f.cam->transform().setEulerAngles({20, 30, 0});
    const Vec3 p(10, 2, 40);
    const Vec3 s = f.cam->worldToScreenPoint(p);
    const ViewRay r = f.cam->screenPointToRay(Vec2(s));
    const Vec3 toP = glm::normalize(p - Vec3(3, 4, 5));
    EXPECT_NEAR(glm::dot(r.direction, toP), 1.f, 1e-5f);
    // Here the depth in s.z is used too, so the exact point comes back, not just its direction.
    const Vec3 back = f.cam->screenToWorldPoint(s);
    EXPECT_NEAR(glm::length(back - p), 0.f, 1e-3f);
}

TEST(CameraProjection, PointInTheCameraPlaneStaysFinite) {
    Fixture f;
    // The depth is zero here, so a plain perspective division would give infinity.
    const Vec3 s = f.cam->worldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    EXPECT_FLOAT_EQ(s.z, 0.f);
}

TEST(CameraMain, TaggedCameraFirstElseFirstEnabled) {
    World world;
    Object& a = world.createObject("a");
    Camera& ca = a.addComponent<Camera>();
    Object& b = world.createObject("b");
    Camera& cb = b.addComponent<Camera>();
    world.runCreationSteps();
    EXPECT_EQ(Camera::main(world), &ca);
    // The tag is set after creation and must still win over the camera made first.
    b.setTag("MainCamera");
    EXPECT_EQ(Camera::main(world), &cb);
    cb.setEnabled(false);  // a disabled main camera does not count
    EXPECT_EQ(Camera::main(world), &ca);
    ca.setEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}
