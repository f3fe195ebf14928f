#pragma once
// Draws the world through OpenGL (3.3 core on the desktop; every call and shader stays
// inside what OpenGL ES 3.0 / WebGL2 also has). Created by the window host once its GL
// context is current; headless runs have no renderer and everything else still works.
//
// render(): the frame's cameras, lights and renderers (from the world's live lists), the
// shadow map of the sun, then every enabled camera in depth order: the camera object's
// scripts' onBeforeRender, opaque meshes, the sky where they left the far plane,
// transparent meshes and particles, onAfterRender. Meshes are drawn instanced, a model's
// copies together (see MeshBatcherPrivate.h). The host then draws the frame's GUI with
// drawGui().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/world/EngineSystem.h"

namespace platform {

class World;
class OceanSurface;
struct GuiDrawList;

class Renderer final : public EngineSystem {
  public:
    /// Needs a current GL context. Check ok() afterwards.
    explicit Renderer(World& world);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// False (with error()) when the shaders did not build: the host gives up the window.
    bool ok() const;
    const std::string& error() const;

    /// Simulates particles when no ParticleSystem serves the world.
    void afterLateUpdate(float dt) override;
    void render() override;
    void sceneClearing() override;

    /// Screen-space quads over the 3D image (pixels from the top-left).
    void drawGui(const GuiDrawList& list);

    /// Draws everything as edges until switched off (a script switches it on in its
    /// camera's onBeforeRender and off in onAfterRender to affect only that camera).
    void setWireframe(bool on) { wireframe_ = on; }
    bool wireframe() const { return wireframe_; }

    /// The 3D view drawn at this fraction (0.5 to 1) of the window's size along each side
    /// and stretched over it; the interface (drawGui) is drawn at full size whatever it
    /// is. 1 (the default) draws straight into the window.
    void setRenderScale(float scale);
    float renderScale() const;
    /// Multisampled 3D view with this many samples where the driver has them (0: off, the
    /// default); the driver's most when it has fewer.
    void setAntiAliasing(int samples);

    /// Off: one draw per mesh with its matrices as uniforms, the sky painted first and the
    /// world scanned for its renderers, as the renderer did before batching. Kept as the
    /// benchmarks' baseline.
    void setBatching(bool on);
    bool batching() const;
    /// On (the default): a model mesh that is small on the screen is drawn by its coarse
    /// copy (Mesh::coarse). Off: always at full detail (comparisons, pictures).
    void setDetailLevels(bool on);
    bool detailLevels() const;

    /// On (the default): a particle fades out as it nears the camera, from half the
    /// screen's height to the whole of it, and is not drawn beyond. Off: drawn at any size
    /// (the benchmarks' baseline).
    void setNearParticleFade(bool on);
    bool nearParticleFade() const;

    /// On (the default): where the GL draws on the CPU (a software rasteriser), the sun's
    /// shadow map has half the side (a quarter of the texels) of the GPU's. Off: the full
    /// map everywhere (the benchmarks' baseline). softwareShadowMap(): the smaller map is
    /// in use.
    void setSoftwareShadowMap(bool on);
    bool softwareShadowMap() const;

    /// On (the default): where the GL draws on the CPU, a view of few triangles (the main
    /// menu's hangar, not a mission's landscape) has its opaque meshes' depth drawn first,
    /// so that each of their pixels is lit once, for the surface in front. The same pixels
    /// either way. Off: lit as they come (the benchmarks' baseline). depthPrepass(): in use.
    void setDepthPrepass(bool on);
    bool depthPrepass() const;

    /// Where the drawing puts each vertex of the sea's grid (OceanSurface::gridVertices()
    /// order) for a camera at camPos and game time `time`: what the GPU draws, read back.
    bool captureOcean(const OceanSurface& ocean, const Vec3& camPos, double time,
                      std::vector<Vec3>& out);

    /// The current back buffer as RGBA8, top row first.
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) const;

    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int meshesDrawn = 0;
        int meshesCulled = 0;
        long triangles = 0;
        int particles = 0;
        int guiQuads = 0;
        int guiBatches = 0;
        /// The size the 3D view was drawn at (the window's at render scale 1) and its
        /// samples (0 without anti-aliasing).
        int sceneWidth = 0, sceneHeight = 0, sceneSamples = 0;
        /// Seconds of render(), and the part of it spent preparing (gathering, culling,
        /// sorting, laying out instance records) rather than in GL calls.
        double renderSeconds = 0.0;
        double prepareSeconds = 0.0;
        /// Mesh shader programs built in this render(): a scene's first frame builds (and
        /// has the rasteriser compile) every one its materials can call for, so that
        /// later frames build none when a lamp, a shadow or the fog first reaches one.
        int programsBuilt = 0;
        /// Camera passes whose opaque meshes had their depth drawn first (setDepthPrepass).
        int depthPrepasses = 0;
    };
    /// Figures of the last render() and drawGui().
    const Stats& stats() const { return stats_; }

    /// The shader names a material may use; other names fall back (see MeshRenderer).
    static const std::vector<std::string>& shaderNames();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    World& world_;
    bool wireframe_ = false;
    Stats stats_;
};

}  // namespace platform
