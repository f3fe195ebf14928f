// Materials belong to their renderer: twins made from one template or one scene entry
// never share colour changes, while their meshes are shared.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderComponents.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/Template.h"
#include "platform/world/World.h"

using namespace platform;

namespace {
const ComponentRegistry& registry() {
    // Built on the first call and kept for the whole run, so the address handed to setRegistry()
    // outlives the template and the worlds that hold it.
    static ComponentRegistry r = [] {
        ComponentRegistry reg;
        registerRenderComponents(reg);
        return reg;
    }();
    return r;
}

std::unique_ptr<Template> makeTank() {
    auto proto = std::make_unique<World>();
    proto->setPrototype(true);
    proto->setRegistry(&registry());
    Object& root = proto->createObject("Tank");
    PrimitiveMesh& body = root.addComponent<PrimitiveMesh>();
    body.shape = "box";
    body.size = {2, 1, 3};
    body.color = {0.2f, 0.6f, 0.2f, 1.f};
    body.specColor = {0.5f, 0.5f, 0.5f, 1.f};
    // Moving the unique_ptr hands over ownership but leaves the World where it is on the heap, so
    // &root still points at a live object inside it.
    return std::make_unique<Template>("Tank", std::move(proto), &root);
}
}  // namespace

TEST(Material, ChangingOneTwinsColourLeavesTheOtherAlone) {
    auto tpl = makeTank();
    World world;
    world.setRegistry(&registry());
    world.runCreationSteps();
    Object& a = world.spawn(*tpl, {0, 0, 0}, identityQuat());
    Object& b = world.spawn(*tpl, {5, 0, 0}, identityQuat());
    MeshRenderer* ra = a.getComponent<MeshRenderer>();
    MeshRenderer* rb = b.getComponent<MeshRenderer>();
    // makeTank() adds only a PrimitiveMesh, so this also requires that each twin has a
    // MeshRenderer by the time spawn() returns.
    ASSERT_TRUE(ra && rb);

    const Color burnt(0.165f, 0.165f, 0.165f, 1.f);
    // Both twins exist before the first change, and each new value differs from the template's, so
    // a material shared between them would show up in rb below.
    ra->setColor("_Color", burnt);
    ra->setColor("_SpecColor", {0, 0, 0, 1});
    ra->setColor("_EmissionColor", {1, 0, 0, 1});
    EXPECT_EQ(ra->getColor("_Color"), burnt);
    EXPECT_EQ(ra->getColor("_SpecColor"), Color(0, 0, 0, 1));
    EXPECT_EQ(ra->getColor("_EmissionColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(rb->getColor("_Color"), Color(0.2f, 0.6f, 0.2f, 1.f));
    EXPECT_EQ(rb->getColor("_SpecColor"), Color(0.5f, 0.5f, 0.5f, 1.f));
    EXPECT_FALSE(rb->hasColor("_EmissionColor"));
    // The template itself keeps its colour for the next spawn.
    EXPECT_EQ(world.spawn(*tpl).getComponent<MeshRenderer>()->getColor("_Color"),
              Color(0.2f, 0.6f, 0.2f, 1.f));

    // Shader and texture offset are per instance as well; the mesh is shared.
    ra->setShader("Mobile/Particles/VertexLit Blended");
    ra->setTextureOffset({0.5f, 0.25f});
    EXPECT_EQ(ra->shaderName(), "Mobile/Particles/VertexLit Blended");
    EXPECT_EQ(rb->shaderName(), "Lit");
    EXPECT_EQ(rb->textureOffset, Vec2(0.f));
    // Compares addresses, not contents: two equal copies of the box would fail. The count is six
    // sides of two triangles each, 12.
    EXPECT_EQ(ra->mesh().get(), rb->mesh().get());
    EXPECT_EQ(ra->mesh()->triangleCount(), 12u);
}

TEST(Material, ModelNodeThatCannotBeReadDrawsNothingAndSaysSo) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it must be taken out before this function
    // ends. Messages below Warning are dropped and don't affect the count.
    setLogSink([&](LogLevel l, std::string_view t) {
        if (l >= LogLevel::Warning) lines.emplace_back(t);
    });
    World world;
    Object& o = world.createObject("Broken");
    MeshRenderer& r = o.addComponent<MeshRenderer>();
    r.model.path = "NoSuchModel";
    r.node = "Body";
    world.runCreationSteps();
    EXPECT_EQ(r.mesh(), nullptr);  // and no crash
    // Comes ahead of the ASSERT, which returns from the test on failure and would otherwise leave
    // the sink pointing at a dead vector.
    setLogSink(nullptr);
    // Exactly one message for the fault, even though mesh() was asked as well; stopping here also
    // keeps lines[0] from being read when nothing was logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Broken"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("NoSuchModel"), std::string::npos) << lines[0];
}
