// Frame cost of the renderer on a busy scene: 2,000 meshes and 200 particle emitters at
// 1280x720, next to a bare loop that draws the same triangles with the same shaders (the
// meshes and particles ours keeps after culling, one uniform upload and one draw per
// mesh, the particles as one prepared buffer per blend mode).
// Run under xvfb-run, or with SDL_VIDEODRIVER=offscreen when there is no X server.
//
//   RenderFrame/ours          the world's frame with the renderer, then the swap
//   RenderFrame/baseline      the bare loop, then the swap
//   RenderFrame/ours_shadows  as ours, with the sun casting shadows (a second pass)
//   RenderGuiText/500labels   the drawing side of 500 text labels a frame
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <memory>

#include "platform/app/DesktopHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/GuiDrawList.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderSourcesPrivate.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

// Times the same scene two ways in one shared window: through the world and its renderer, and
// through a hand-written GL loop that serves as the lower mark. The shared fixture is built on
// first use and warmed up outside the timed loops. The renderer runs step and present the world
// each frame; the baseline takes one snapshot of the meshes and particles that world holds, culls
// it once and then only issues draws. A further run times GUI quads alone. Runs leave the scene in
// place for the next one, so whatever a run switches on must be switched back.
constexpr int kMeshes = 2000;
constexpr int kEmitters = 200;

// Member order matters: particles is built from world, so world must be declared before it. host
// comes first and so would be destroyed last.
struct Bench {
    DesktopHost host;
    World world;
    World empty;  // presents the baseline's frames: no GUI, just the swap
    ParticleSystem particles{world};
    Light* sun = nullptr;
    // Stays false until the constructor reaches its end. The benchmarks test it before touching
    // sun, the camera or the renderer, which may be null after a failed open.
    bool ok = false;

    Bench() {
        // Both variables must be set before host.open, because the GL driver and SDL read them
        // while starting up. This one replaces a value already in the environment; the SDL driver
        // below is set with 0, so a choice made by the user wins.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        // An empty DISPLAY counts as no display, the same as a missing one.
        if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        HostOptions o;
        o.width = 1280;
        o.height = 720;
        // With vsync on, the swap would wait for the screen's refresh and the timings would show
        // that wait instead of the drawing.
        o.vsync = false;
        std::string error;
        if (!host.open(o, error)) {
            std::fprintf(stderr, "render_frame: %s\n", error.c_str());
            return;
        }
        Object& cam = world.createObject("main_Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 25, -30});
        cam.transform().setEulerAngles({25, 0, 0});
        // The farthest row of boxes is at z = 117 and the camera at z = -30, so the far plane cuts
        // nothing away.
        cam.addComponent<Camera>().farClip = 500.f;
        world.createObject("Environment").addComponent<Environment>();
        Object& s = world.createObject("Sun");
        s.transform().setEulerAngles({50, 30, 0});
        sun = &s.addComponent<Light>();
        sun->shadows = false;
        // A field of boxes ahead of the camera, most of them in view.
        for (int i = 0; i < kMeshes; ++i) {
            Object& o = world.createObject("Box");
            // Rows of 50, 3 units apart: x runs from -75 to 72 and z from 0 to 117 over 40 rows.
            // Box 51, for example, stands at x = -72, z = 3.
            o.transform().setPosition(
                {static_cast<float>(i % 50) * 3.f - 75.f, 0.5f, static_cast<float>(i / 50) * 3.f});
            // 37 shares no factor with 360, so a heading repeats only after 360 boxes. Box 10 gets
            // 370 % 360 = 10 degrees.
            o.transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
            PrimitiveMesh& m = o.addComponent<PrimitiveMesh>();
            m.size = {1.5f, 1.f, 2.f};
            // Five shape colours, with red from 0.3 to 0.7. The instance colour below varies
            // separately, its green falling from 1 to 0.802 in 100 steps.
            m.shapeColor = {0.3f + 0.1f * static_cast<float>(i % 5), 0.5f, 0.3f, 1.f};
            m.color = {1.f, 1.f - 0.002f * static_cast<float>(i % 100), 1.f,
                       1.f};  // per-instance colours
        }
        for (int i = 0; i < kEmitters; ++i) {
            Object& o = world.createObject("Smoke");
            // Rows of 20: x from -70 to 63, z from 0 to 108, so the smoke covers the same ground
            // as the boxes.
            o.transform().setPosition(
                {static_cast<float>(i % 20) * 7.f - 70.f, 1.5f, static_cast<float>(i / 20) * 12.f});
            o.transform().setEulerAngles({-90, 0, 0});
            ParticleEmitter& e = o.addComponent<ParticleEmitter>();
            // 20 particles a second living one second each settle at about 20 alive per emitter,
            // some 4,000 in all.
            e.rate = 20.f;
            e.lifetime = 1.f;
            e.speed = 2.f;
            // Half the emitters go to each blend mode, so both particle passes of the baseline
            // have work.
            e.additive = i % 2 == 0;
        }
        world.runCreationSteps();
        // Warm up: uploads, the particles' steady state.
        for (int i = 0; i < 90; ++i) frame();
        ok = host.renderer() != nullptr;
    }
    ~Bench() {
        world.clear();
        host.detach();
    }
    // Steps the world by a fixed 1/60 s however long the frame really took, so a slow machine
    // simulates the same amount per frame as a fast one.
    void frame() {
        host.pumpEvents(world);
        world.input().beginFrame();
        world.frame(1.f / 60.f);
        host.present(world);
    }
};

// The first caller pays for the window, the scene and the warm-up. Each benchmark therefore calls
// this before its timed loop.
Bench& bench() {
    static Bench* b = new Bench();  // lives to the end: the window closes with the process
    return *b;
}

// kIsRate divides the count by the elapsed time: 300 iterations in 3 seconds give 100 fps. The
// other counters are plain values and are not averaged.
void report(benchmark::State& state, long triangles, int particles) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["particles"] = particles;
}

// The shadow switch is set before one untimed frame, so that first-time work for the changed
// setting stays out of the loop. It is put back to false at the end because the light is shared
// with the other runs.
void ours(benchmark::State& state, bool shadows) {
    Bench& b = bench();
    if (!b.ok) {
        state.SkipWithError("no window or GL");
        return;
    }
    b.sun->shadows = shadows;
    b.frame();
    for (auto _ : state) {
        b.frame();
        glFinish();  // count the frame's drawing, not just its submission
    }
    const auto& st = b.host.renderer()->stats();
    report(state, st.triangles, st.particles);
    state.counters["drawCalls"] = st.drawCalls;
    b.sun->shadows = false;
}

void BM_RenderFrameOurs(benchmark::State& state) {
    ours(state, false);
}
void BM_RenderFrameOursShadows(benchmark::State& state) {
    ours(state, true);
}

// Joins the common header and each body as two source strings; the null length array means both
// are null-terminated. The caller owns the returned program and must delete it.
GLuint compileProgram(const char* vs, const char* fs) {
    auto one = [](GLenum type, const char* body) {
        const char* parts[2] = {shaders::kDesktopHeader, body};
        GLuint s = glCreateShader(type);
        glShaderSource(s, 2, parts, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint p = glCreateProgram();
    GLuint v = one(GL_VERTEX_SHADER, vs), f = one(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it once the program goes, so callers
    // have just the program to release.
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
}

// All gathering, culling and uploading of meshes happens before the loop. The world is not stepped
// inside it, so the particles stay frozen and each iteration draws identical content.
void BM_RenderFrameBaseline(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok) {
        state.SkipWithError("no window or GL");
        return;
    }
    b.frame();  // particles as they are in ours
    // The same meshes, matrices, colours and particle quads, prepared once.
    struct Item {
        Mat4 model;
        glm::mat3 normal;
        Color color;
        GLuint vao;
        GLsizei count;
    };
    std::vector<Item> items;
    Camera* cam = Camera::main(b.world);
    // Taken once, which holds only because nothing moves the camera during the loop.
    const Mat4 vp = cam->viewProjection();
    // glm stores matrices by column, so the transpose makes t[i] the i-th row of vp. A point is
    // inside when -w <= x, y, z <= w, and each row 3 plus or minus another row is one of those six
    // tests written as a plane.
    const glm::mat4 t = glm::transpose(vp);
    const Vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                            t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // The planes are not normalised, hence the division by the normal's length to get a true
    // distance. A sphere is dropped only when wholly outside one plane: with radius 1, a distance
    // of -0.5 keeps it and -1.5 drops it.
    auto inView = [&](const Vec3& c, float r) {
        for (const Vec4& p : planes)
            if ((glm::dot(Vec3(p), c) + p.w) / glm::length(Vec3(p)) < -r) return false;
        return true;
    };
    std::vector<GLuint> vaos, bufs;
    // Keyed by mesh address, so boxes sharing a mesh also share one vertex array and its index
    // count.
    std::map<const Mesh*, std::pair<GLuint, GLsizei>> uploaded;
    for (PrimitiveMesh* m : b.world.findComponents<PrimitiveMesh>()) {
        MeshHandle mesh = m->mesh();
        auto it = uploaded.find(mesh.get());
        if (it == uploaded.end()) {
            GLuint vao, vbo, ibo;
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ibo);
            // The vertex array must be bound before the index buffer and attributes, since it
            // records both. The draw loop can then bind it alone.
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                         mesh->vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * 4),
                         mesh->indices.data(), GL_STATIC_DRAW);
            const GLsizei s = sizeof(MeshVertex);
            // Locations 0 to 3 are position, normal, colour and uv, and must agree with the inputs
            // of the mesh vertex shader.
            for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, s,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, color)));
            glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, s,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            it = uploaded
                     .emplace(mesh.get(),
                              std::make_pair(vao, static_cast<GLsizei>(mesh->indices.size())))
                     .first;
            vaos.push_back(vao);
            bufs.push_back(vbo);
            bufs.push_back(ibo);
        }
        const Mat4 model = m->transform().localToWorldMatrix();
        // The same triangles as ours: what its frustum test keeps (prepared here, once).
        if (!inView(Vec3(model * Vec4(mesh->boundsCenter(), 1.f)), mesh->boundsRadius() * 1.0001f))
            continue;
        // The inverse transpose keeps normals perpendicular to their surfaces even under uneven
        // scaling; for a pure rotation it equals the rotation itself.
        items.push_back({model, glm::inverseTranspose(glm::mat3(model)), m->color, it->second.first,
                         it->second.second});
    }
    // One corner of a particle quad. The four vertices of a particle repeat centre, size and
    // colour and differ only in k.
    struct PV {
        Vec3 c;
        Vec2 k;
        float s;
        Vec4 col;
    };
    // Index 0 holds the alpha-blended particles and 1 the additive ones, the same numbering the
    // draw loop passes as uAdditive.
    std::vector<PV> pv[2];
    for (ParticleEmitter* e : b.world.findComponents<ParticleEmitter>())
        for (const Particle& p : e->particles()) {
            if (!inView(e->worldPosition(p), e->sizeAt(p))) continue;
            const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const Vec2& k : corners)
                pv[e->additive ? 1 : 0].push_back(
                    {e->worldPosition(p), k, e->sizeAt(p), e->colorAt(p)});
        }
    // One index buffer serves both lists, so it is sized for the longer one.
    size_t maxQuads = std::max(pv[0].size(), pv[1].size()) / 4;
    std::vector<uint32_t> qidx(maxQuads * 6);
    for (size_t q = 0; q < maxQuads; ++q) {
        const uint32_t base = static_cast<uint32_t>(q * 4);
        // Two triangles per quad, following the corner order above: quad 1 has base 4 and gives 4,
        // 5, 6 and 4, 6, 7.
        const uint32_t t[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(t, t + 6, qidx.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    GLuint pvao, pvbo, pibo;
    glGenVertexArrays(1, &pvao);
    glGenBuffers(1, &pvbo);
    glGenBuffers(1, &pibo);
    glBindVertexArray(pvao);
    glBindBuffer(GL_ARRAY_BUFFER, pvbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(qidx.size() * 4), qidx.data(),
                 GL_STATIC_DRAW);
    for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PV),
                          reinterpret_cast<void*>(offsetof(PV, c)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PV),
                          reinterpret_cast<void*>(offsetof(PV, k)));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(PV),
                          reinterpret_cast<void*>(offsetof(PV, s)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(PV),
                          reinterpret_cast<void*>(offsetof(PV, col)));
    glBindVertexArray(0);

    const GLuint meshProg = compileProgram(shaders::kMeshVertex, shaders::kMeshFragment);
    const GLuint partProg = compileProgram(shaders::kParticleVertex, shaders::kParticleFragment);
    // The first two columns of the inverse view matrix are the camera's right and up directions in
    // world space, used below to turn the quads towards it.
    const Mat4 invView = glm::inverse(cam->viewMatrix());
    const Vec3 camPos = cam->transform().position();
    // These three change with every mesh, so their locations are looked up once, outside the loop.
    const GLint uModel = glGetUniformLocation(meshProg, "uModel");
    const GLint uNormal = glGetUniformLocation(meshProg, "uNormalMat");
    const GLint uColor = glGetUniformLocation(meshProg, "uColor");

    long triangles = 0;
    // Counts mesh triangles only: 36 indices add 12. Particles are reported by their own counter.
    for (const Item& it : items) triangles += it.count / 3;
    for (auto _ : state) {
        b.host.pumpEvents(b.world);
        glViewport(0, 0, 1280, 720);
        glClearColor(0.5f, 0.6f, 0.8f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glUseProgram(meshProg);
        glUniformMatrix4fv(glGetUniformLocation(meshProg, "uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(vp));
        glUniform1i(glGetUniformLocation(meshProg, "uLit"), 1);
        glUniform3f(glGetUniformLocation(meshProg, "uSunDir"), 0.3f, -0.8f, 0.5f);
        glUniform3f(glGetUniformLocation(meshProg, "uSunColor"), 1.f, 1.f, 1.f);
        glUniform3f(glGetUniformLocation(meshProg, "uAmbient"), 0.3f, 0.3f, 0.3f);
        glUniform4f(glGetUniformLocation(meshProg, "uUvST"), 1.f, 1.f, 0.f, 0.f);
        glUniform3fv(glGetUniformLocation(meshProg, "uCamPos"), 1, glm::value_ptr(camPos));
        glUniform3f(glGetUniformLocation(meshProg, "uFog"), 150.f, 900.f, 1.f);
        glUniform1i(glGetUniformLocation(meshProg, "uShadowMap"), 1);
        GLuint bound = 0;
        for (const Item& it : items) {
            // Vertex array names are never 0, so the first item binds; later ones rebind only when
            // the mesh changes.
            if (it.vao != bound) glBindVertexArray(bound = it.vao);
            glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(it.model));
            glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(it.normal));
            glUniform4fv(uColor, 1, glm::value_ptr(it.color));
            glDrawElements(GL_TRIANGLES, it.count, GL_UNSIGNED_INT, nullptr);
        }
        glUseProgram(partProg);
        glUniformMatrix4fv(glGetUniformLocation(partProg, "uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(vp));
        glUniform3fv(glGetUniformLocation(partProg, "uCamRight"), 1,
                     glm::value_ptr(Vec3(invView[0])));
        glUniform3fv(glGetUniformLocation(partProg, "uCamUp"), 1, glm::value_ptr(Vec3(invView[1])));
        glEnable(GL_BLEND);
        // The depth test stays on, so boxes hide the smoke behind them, but with writes off the
        // particles do not hide each other.
        glDepthMask(GL_FALSE);
        glBindVertexArray(pvao);
        for (int a = 0; a < 2; ++a) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pv[a].size() * sizeof(PV)),
                         pv[a].data(), GL_STREAM_DRAW);
            glUniform1i(glGetUniformLocation(partProg, "uAdditive"), a);
            // Additive particles just add their colour to the picture; the others are weighted by
            // alpha, so alpha 0.25 keeps three quarters of what lies behind.
            if (a)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Four vertices become six indices: 400 vertices draw 600.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pv[a].size() / 4 * 6),
                           GL_UNSIGNED_INT, nullptr);
        }
        // glClear leaves the depth buffer alone while depth writes are off, so they are restored
        // once the particles are drawn.
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        b.host.present(b.empty);
        glFinish();
    }
    report(state, triangles, static_cast<int>((pv[0].size() + pv[1].size()) / 4));
    // The library may call this function several times while it settles on an iteration count, and
    // each call creates its own GL objects, so they are released here.
    glDeleteProgram(meshProg);
    glDeleteProgram(partProg);
    glDeleteVertexArrays(static_cast<GLsizei>(vaos.size()), vaos.data());
    glDeleteBuffers(static_cast<GLsizei>(bufs.size()), bufs.data());
    glDeleteVertexArrays(1, &pvao);
    glDeleteBuffers(1, &pvbo);
    glDeleteBuffers(1, &pibo);
}

// Times repeated drawGui calls on one fixed list, with no world step and no swap.
void BM_RenderGuiText(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok) {
        state.SkipWithError("no window or GL");
        return;
    }
    // 500 labels of 12 glyphs from one alpha atlas, each label in its own clip rectangle
    // as GUI groups give them (the worst case for batching).
    auto atlas = std::make_shared<GuiImage>();
    atlas->width = atlas->height = 256;
    atlas->alpha.assign(256 * 256, 200);
    atlas->version = 1;
    GuiDrawList list;
    for (int l = 0; l < 500; ++l) {
        // Ten labels per row: the last, l = 499, starts at x = 1080, y = 686, so its clip
        // rectangle ends at 1198 by 700, still inside the window.
        const float x = static_cast<float>(l % 10) * 120.f, y = static_cast<float>(l / 10) * 14.f;
        for (int g = 0; g < 12; ++g) {
            GuiQuad q;
            // The twelfth glyph ends 11 * 9 + 8 = 107 units into the label, within the 118-wide
            // clip, so no glyph is cut off.
            q.rect = {x + static_cast<float>(g) * 9.f, y, 8.f, 12.f};
            q.uv = {0.03f * static_cast<float>(g), 0.f, 0.03f * static_cast<float>(g + 1), 0.05f};
            q.atlas = atlas;
            q.color = {1, 1, 1, 1};
            q.clip = {x, y, 118.f, 14.f};
            list.quads.push_back(q);
        }
    }
    for (auto _ : state) {
        b.host.renderer()->drawGui(list);
    }
    // Waits once, after timing, so that queued drawing does not spill into whatever runs next.
    glFinish();
    state.counters["quads"] = static_cast<double>(list.quads.size());
    state.counters["batches"] = b.host.renderer()->stats().guiBatches;
}

}  // namespace

// Wall-clock time is used because waiting for the GPU or for driver threads would not show up in
// this thread's CPU time.
BENCHMARK(BM_RenderFrameOurs)
    ->Name("RenderFrame/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK(BM_RenderFrameBaseline)
    ->Name("RenderFrame/baseline")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK(BM_RenderFrameOursShadows)
    ->Name("RenderFrame/ours_shadows")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
// Without UseRealTime the library goes by CPU time, which suits a run that does not wait for the
// drawing inside its loop.
BENCHMARK(BM_RenderGuiText)->Name("RenderGuiText/500labels")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
