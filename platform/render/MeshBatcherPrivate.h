#pragma once
// Draws every MeshRenderer of the world in a few instanced draws. The nodes of one model
// (a tank's hull, turret and launchers; the sixteen tiles of a terrain) are combined into
// one mesh whose vertices know their node, and one draw shows the visible copies of that
// model with the same material; a mesh from code is a combined mesh of one node. The
// per-node data of a frame (matrices and colour) lives in a uniform buffer, so moving,
// recolouring, wrecking or hiding one node changes its record, never its batch.
// What a renderer's names resolved to is noted on the renderer (MeshRenderer::DrawCache).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GlCommonPrivate.h"

namespace platform {

class MeshRenderer;
class World;

class MeshBatcher {
  public:
    enum Shade { Lit, Unlit, Transparent, Additive };
    /// Shade of a shader name: a name containing "Additive" or "Particles" adds,
    /// "Transparent"/"Blended"/"Alpha" blends, "Unlit" skips lighting, the rest is lit.
    static Shade classify(const std::string& name);

    struct Counts {
        int drawCalls = 0;
        int meshesDrawn = 0;
        int meshesCulled = 0;
        long triangles = 0;
        int depthPrepasses = 0;  // opaque passes whose depth was drawn first
    };
    /// Seconds spent preparing since the last call (gathering, culling, sorting, records).
    double takePrepareSeconds() {
        const double s = prepare_;
        prepare_ = 0.0;
        return s;
    }

    /// Programs of looks built since the last call.
    int takeProgramsBuilt() {
        const int n = built_;
        built_ = 0;
        return n;
    }

    /// `texture` uploads (once) the texture of a resource path and gives its GL name.
    bool build(std::string& error,
               std::function<GLuint(MeshRenderer&, std::shared_ptr<void>&)> texture,
               GLuint whiteTex);
    void destroy();
    void sceneClearing();

    /// The frame's renderers: world matrices, bounds, detail, batches (once per frame).
    void gather(World& world);
    /// Off: every mesh at full detail, however small it is on the screen.
    void setDetailLevels(bool on) { detail_ = on; }
    /// On: an opaque pass of at most kPrepassTriangles triangles draws its depth first
    /// (see depthPrepass in the .cpp).
    void setDepthPrepass(bool on) { prepass_ = on; }
    /// A second submission of this many triangles costs the driver well under a
    /// millisecond; beyond it (a mission's landscape and its crowd) it costs more than the
    /// hidden pixels it saves.
    static constexpr long kPrepassTriangles = 6000;
    bool detailLevels() const { return detail_; }
    /// Depth of every shadow caster the light's frustum sees (program and target set here).
    void drawShadows(const Mat4& lightViewProj, Counts& counts);
    /// Opaque meshes of one camera, then (after the caller's sky) the blended ones far to near.
    void drawOpaque(const gl::Frustum& view, const gl::CameraLighting& light, bool shadows,
                    bool wire, Counts& counts);
    void drawBlended(const gl::Frustum& view, const gl::CameraLighting& light, bool shadows,
                     bool wire, Counts& counts);

  private:
    struct Combined {  // the GPU mesh of one or more node meshes
        std::vector<MeshHandle> nodes;
        std::unordered_map<const Mesh*, int> index;
        GLuint vao = 0, vbo = 0, ibo = 0, lineVao = 0, lineIbo = 0;
        GLuint depthVao = 0, depthVbo = 0, depthIbo = 0;  // positions only, for the shadow map
        GLsizei indexCount = 0, lineCount = 0;
        std::vector<uint32_t> indices;
        bool dirty = true;
        bool closed = true;   // every node a closed surface: faces turned away need no drawing
        bool ground = false;  // every node landscape (Mesh::ground)
        // Landscape only: the faces that can cast a shadow (turned away from the sun) as
        // an index list of the positions-only vertices, made for the sun `groundSun` in
        // the nodes' own axes; and what it is made from.
        GLuint groundVao = 0, groundIbo = 0;
        GLsizei groundCount = 0;
        Vec3 groundSun{0.f};
        std::vector<uint32_t> depthIndices;
        std::vector<Vec3> faceNormals;
        // What the shadow pass saw of its copies: their axes (one set for all copies, or
        // mixedPass), and whether one was mirrored (turnedPass).
        glm::mat3 axes{1.f};
        unsigned axesPass = 0, mixedPass = 0, turnedPass = 0;
        unsigned seenFromAbovePass = 0;  // the opaque pass whose eye is over it and above it
        int id = 0;                      // its place in the shadow pass's buckets
    };
    struct Item {
        MeshRenderer* r;
        Mat4 model;
        Vec3 center;  // world bounding sphere
        float radius;
        Combined* batch;
        Combined* single;
        int node;
        GLuint tex;
        Vec4 spec, uvST;
        long triangles;
        float dist2;
        uint8_t shade;
        bool castShadows, receiveShadows;
        bool mirrored;  // its matrix turns the faces' winding round
        // A closed surface, or the landscape seen from above; not mirrored: its far side
        // may be left out.
        bool cull;
        int group;  // batch and material: the opaque pass's bucket
        // Which of the camera's point lights reach its bounds (a bit each) and whether
        // it lies in the sun's shadow map (kInShadowMap): what its draw's look computes.
        uint16_t reach;
    };
    static constexpr uint16_t kInShadowMap = 1u << 8;
    static constexpr uint16_t kFogFromCorners =
        1u << 9;  // its faces are small for where the fog begins
    // What makes copies share a draw: the combined mesh and the material's values.
    struct Group {
        Combined* batch;
        GLuint tex;
        Vec4 spec, uvST;
        uint8_t shade;
        bool receiveShadows;
        bool cull;
        bool operator==(const Group& o) const;
    };
    struct GroupHash {
        size_t operator()(const Group& g) const;
    };
    struct Run {  // one draw
        Combined* mesh;
        int firstVec4, instances, nodeCount;
        const Item* material;  // the first item: its shade, texture and material values
        int items;
        long triangles;
    };
    Combined* modelMesh(const std::string& path, const MeshHandle& node, int& index, bool closed);
    // `source`: the mesh this one is a coarse copy of (it is as closed as that one).
    Combined* singleMesh(const MeshHandle& mesh, const Combined* source = nullptr);
    void resolve(MeshRenderer& r, const MeshHandle& mesh);
    void upload(Combined& c);
    void ensureLines(Combined& c);
    void releaseGpu(Combined& c);
    // The index list of a landscape mesh's faces turned away from `sun` (its own axes).
    void ensureGroundFaces(Combined& c, const Vec3& sun);
    // Lays out the records of a list of items (sorted by batch and material) as draws.
    void layOut(std::vector<uint32_t>& order, bool byModel, bool material);
    // Orders item indices by a small key (a counting sort: no comparisons, stable).
    template <class Key>
    void bucket(std::vector<uint32_t>& order, size_t keys, Key key);
    int groupOf(const Item& it, int cached);
    void layOutRun(const uint32_t* first, const uint32_t* last, Combined* mesh, bool byModel);
    void uploadSlots();
    // A program of the mesh shader for one look (see kBatchFragment), built on first use.
    struct Look {
        GLuint prog = 0;
        gl::MeshUniforms u{};
        GLint nodeCount = -1;
        unsigned pass = 0;      // the pass whose lighting its uniforms hold
        unsigned points = ~0u;  // which of that pass's point lights its arrays hold
        bool failed = false;
    };
    static constexpr int kMaxPointLights = 8;
    static constexpr int kLookWays = 64 * 3;  // looks of one way of reading records
    /// `fog`: 0 none, 1 worked out by the pixel, 2 spread from the corners.
    Look* look(bool lit, bool shadows, bool spec, bool tex, int fog, int points, bool perInstance);
    // A mesh of one node reads its records as per-instance attributes (see kSlotBlock).
    static bool perInstance(const Combined& c) { return c.nodes.size() == 1; }
    // Points the per-instance attributes of the bound vertex array at a draw's records.
    void pointRecords(int firstVec4);
    /// A run's records for its draw: as attributes when instanced, else the block range.
    void bindRecords(const Run& r, bool instanced, GLint nodeCountAt);
    bool buildLook(Look& l, int key, std::string& error);
    // Marks what lights each listed item, so that its draw only pays for the lights that
    // can change its pixels (items that differ in it never share a draw).
    void markReach(std::vector<uint32_t>& order, const gl::CameraLighting& light, bool shadows);
    void sendPoints(const Look& l, const gl::CameraLighting& light, unsigned mask) const;
    float longestEdge(const Mesh& m);  // in the mesh's units, kept per mesh for the scene
    // Marks the landscape meshes (Combined::ground) whose ground lies under `eye`.
    void markGroundBelow(const Vec3& eye);
    // Depth of the laid-out opaque draws, no colour written.
    void depthPrepass(const gl::CameraLighting& light);
    void issue(const gl::CameraLighting& light, bool shadows, bool wire, bool blendedPass,
               Counts& counts);
    // Draws, with no pixel written, each look the materials of groups not seen before can
    // be drawn with and has not been drawn yet (see the .cpp).
    void warmUp(const gl::CameraLighting& light, bool shadows);
    // One look's warming draw in one way of blending (0 none, 1 alpha, 2 adding).
    void warmLook(const gl::CameraLighting& light, bool lit, bool shadows, bool spec, GLuint tex,
                  int fog, int points, Combined& mesh, int blend);
    void selectStart() { selectStart_ = std::chrono::steady_clock::now(); }
    void selectEnd() {
        prepare_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - selectStart_).count();
    }

    std::function<GLuint(MeshRenderer&, std::shared_ptr<void>&)> texture_;
    GLuint whiteTex_ = 0;
    // The depth program and the slot block's text (before each vertex body) of the two
    // ways of reading records: [0] from the block, [1] as per-instance attributes.
    GLuint depthProg_[2] = {0, 0};
    gl::MeshUniforms du_[2]{};
    GLint dNodeCount_[2] = {-1, -1};
    std::string slotCommon_[2];
    std::vector<Look> looks_;
    std::vector<uint8_t> warmed_;  // per look and way of blending: drawn once already
    size_t warmedGroups_ = 0;      // the groups before this one have had their looks drawn
    int built_ = 0;
    unsigned pass_ = 0;
    bool detail_ = true;
    bool prepass_ = false;
    GLuint slotBuffer_ = 0;
    int blockVec4s_ = 0;  // length of the slot block
    int alignVec4s_ = 1;  // where a draw's records may start
    size_t bufferBytes_ = 0;
    unsigned epoch_ = 0;

    std::unordered_map<std::string, std::unique_ptr<Combined>> models_;
    std::unordered_map<const Mesh*, float> edges_;
    std::unordered_map<const Mesh*, std::unique_ptr<Combined>> singles_;
    int nextMeshId_ = 0;
    std::unordered_map<Group, int, GroupHash> groupIds_;
    std::vector<Group> groups_;
    std::vector<uint32_t> counts_, sorted_;

    // Scratch, kept between frames so that a steady scene allocates nothing.
    std::vector<Item> items_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<uint32_t> order_;
    std::vector<Run> runs_;
    std::vector<Vec4> slotData_;
    std::vector<int> nodeFill_;
    std::vector<unsigned> keepFaces_;  // per group: the pass (cullPass_) that must draw all faces
    unsigned cullPass_ = 0;
    unsigned shadowPass_ = 0;
    double prepare_ = 0.0;
    std::chrono::steady_clock::time_point selectStart_;
};

}  // namespace platform
