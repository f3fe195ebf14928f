#pragma once
// GLSL of the renderer. Written for "#version 330 core"; the same text compiles as
// "#version 300 es" once the header (with its precision lines) is swapped, so nothing
// here may go beyond that subset: no geometry stages, no polygon modes, no binding
// qualifiers, no double types.

namespace platform::shaders {

inline const char* kDesktopHeader = "#version 330 core\n";
inline const char* kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
    "sampler2DShadow;\n";

inline const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uShadowMat;
uniform vec4 uUvST;
uniform vec4 uColor;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vColor = uColor * aColor;
    vUv = aUv * uUvST.xy + uUvST.zw;
    vShadow = uShadowMat * w;
    gl_Position = uViewProj * w;
}
)";

inline const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uSpecColor;
uniform sampler2D uTex;
uniform int uLit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec3 uPointColor[8];
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowTexel;
uniform vec3 uCamPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;

float sunShadow() {
    vec3 s = vShadow.xyz / vShadow.w;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float d = s.z - 0.0015;
    float t = uShadowTexel;
    float sum = texture(uShadowMap, vec3(s.xy + vec2(-t, -t), d));
    sum += texture(uShadowMap, vec3(s.xy + vec2(t, -t), d));
    sum += texture(uShadowMap, vec3(s.xy + vec2(-t, t), d));
    sum += texture(uShadowMap, vec3(s.xy + vec2(t, t), d));
    return sum * 0.25;
}

void main() {
    vec4 base = vColor * texture(uTex, vUv);
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        vec3 toSun = -uSunDir;
        float diffuse = max(dot(n, toSun), 0.0);
        float shadow = uShadows != 0 ? sunShadow() : 1.0;
        vec3 light = uAmbient + uSunColor * diffuse * shadow;
        vec3 view = normalize(uCamPos - vWorld);
        vec3 h = normalize(toSun + view);
        vec3 spec = uSpecColor.rgb * uSunColor * pow(max(dot(n, h), 0.0), 24.0) * shadow;
        for (int i = 0; i < 8; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPos[i].xyz - vWorld;
            float dist = length(d);
            float fall = clamp(1.0 - dist / max(uPointPos[i].w, 0.001), 0.0, 1.0);
            light += uPointColor[i] * fall * fall * max(dot(n, d / max(dist, 0.0001)), 0.0);
        }
        rgb = rgb * light + spec;
    }
    if (uFog.z > 0.5) {
        float dist = length(uCamPos - vWorld);
        float f = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Instanced meshes. A draw shows one combined mesh (the nodes of a model, or one mesh on
// its own) any number of times; each node of each instance has a record of four vectors
// in the slot block: three rows of the model matrix and the colour. A record of zeros
// folds its node into a point, which draws nothing: that is how a node missing from one
// instance is left out. SLOT_VEC4S (the block's length) is defined before this text, and
// PER_INSTANCE: 1 where the mesh has one node, whose records are then read as vertex
// attributes that advance once per instance (one read for all of an instance's corners,
// where a look-up in the block is a read per corner).
inline const char* kSlotBlock = R"(
layout(std140) uniform Slots { vec4 uRec[SLOT_VEC4S]; };
uniform int uNodeCount;
int slotBase(float node) { return (gl_InstanceID * uNodeCount + int(node + 0.5)) * 4; }
#if PER_INSTANCE
layout(location = 5) in vec4 aRec0;
layout(location = 6) in vec4 aRec1;
layout(location = 7) in vec4 aRec2;
layout(location = 8) in vec4 aRec3;
#define RECORD(node, r0, r1, r2, tint) r0 = aRec0; r1 = aRec1; r2 = aRec2; tint = aRec3
#else
#define RECORD(node, r0, r1, r2, tint) int b = slotBase(node); r0 = uRec[b]; r1 = uRec[b + 1]; r2 = uRec[b + 2]; tint = uRec[b + 3]
#endif
)";

inline const char* kBatchVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aNode;
uniform mat4 uViewProj;
uniform mat4 uShadowMat;
uniform vec4 uUvST;
uniform vec3 uCamPos;
uniform vec3 uFog;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
out float vFog;
void main() {
    vec4 r0, r1, r2, tint;
    RECORD(aNode, r0, r1, r2, tint);
    vec4 p = vec4(aPos, 1.0);
    vec4 w = vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
    // The normal matrix (inverse transpose) from the columns' cross products; its scale
    // goes with the normalisation, only the sign of the determinant stays.
    vec3 a = vec3(r0.x, r1.x, r2.x), c1 = vec3(r0.y, r1.y, r2.y), c2 = vec3(r0.z, r1.z, r2.z);
    vec3 bc = cross(c1, c2);
    float s = dot(a, bc) < 0.0 ? -1.0 : 1.0;
    vNormal = s * (bc * aNormal.x + cross(c2, a) * aNormal.y + cross(a, c1) * aNormal.z);
    vWorld = w.xyz;
    // How far into the fog, unclamped: a distance across a face is as good as linear, so
    // the pixels need not each work out their own.
    vFog = (length(uCamPos - w.xyz) - uFog.x) / max(uFog.y - uFog.x, 0.001);
    vColor = tint * aColor;
    vUv = aUv * uUvST.xy + uUvST.zw;
    vShadow = uShadowMat * w;
    gl_Position = uViewProj * w;
}
)";

// The instanced meshes' fragment shader, built once per look it is used in: LIT, SHADOWS,
// SPEC (a specular colour that is not black), TEX (a texture other than plain white), FOG
// (1: by the pixel; 2: spread from the corners, for faces small where the fog begins) and
// POINT_LIGHTS (0 when no lamp reaches the draw, 1 for one, else the most there can be)
// are defined before this text. A software rasteriser runs every branch of a shader for
// every pixel whatever its uniforms say, so what a look does not use is left out here
// rather than switched off at run time. Several lamps are the exception: they loop over
// as many as reach the draw (uPointCount), a little dearer by the pixel than a program
// for each count, but a program for each count has the rasteriser compile one more
// shader each time a new count of lamps first reaches a look, and switch programs more
// often. The sums are the same as the one-draw-per-mesh shader's, term by term.
inline const char* kBatchFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
in float vFog;
uniform vec4 uSpecColor;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#if POINT_LIGHTS > 1
uniform int uPointCount;
#endif
#if POINT_LIGHTS > 0
uniform vec4 uPointPos[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
#endif
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uCamPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;

#if LIT && SHADOWS
float sunShadow() {
    vec3 s = vShadow.xyz / vShadow.w;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float d = s.z - 0.0015;
    float t = uShadowTexel;
    float sum = texture(uShadowMap, vec3(s.xy + vec2(-t, -t), d));
    sum += texture(uShadowMap, vec3(s.xy + vec2(t, -t), d));
    sum += texture(uShadowMap, vec3(s.xy + vec2(-t, t), d));
    sum += texture(uShadowMap, vec3(s.xy + vec2(t, t), d));
    return sum * 0.25;
}
#endif

void main() {
#if TEX
    vec4 base = vColor * texture(uTex, vUv);
#else
    vec4 base = vColor;
#endif
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(vNormal);
    vec3 toSun = -uSunDir;
    float diffuse = max(dot(n, toSun), 0.0);
#if SHADOWS
    float shadow = sunShadow();
#else
    float shadow = 1.0;
#endif
    vec3 light = uAmbient + uSunColor * diffuse * shadow;
#if SPEC
    vec3 view = normalize(uCamPos - vWorld);
    vec3 h = normalize(toSun + view);
    vec3 spec = uSpecColor.rgb * uSunColor * pow(max(dot(n, h), 0.0), 24.0) * shadow;
#else
    vec3 spec = vec3(0.0);
#endif
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
#if POINT_LIGHTS > 1
        if (i >= uPointCount) break;
#endif
        vec3 d = uPointPos[i].xyz - vWorld;
        float dist = length(d);
        float fall = clamp(1.0 - dist / max(uPointPos[i].w, 0.001), 0.0, 1.0);
        light += uPointColor[i] * fall * fall * max(dot(n, d / max(dist, 0.0001)), 0.0);
    }
#endif
    rgb = rgb * light + spec;
#endif
#if FOG == 1
    float dist = length(uCamPos - vWorld);
    rgb = mix(rgb, uFogColor, clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0));
#elif FOG == 2
    rgb = mix(rgb, uFogColor, clamp(vFog, 0.0, 1.0));
#endif
    fragColor = vec4(rgb, base.a);
}
)";

inline const char* kBatchDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in float aNode;
uniform mat4 uViewProj;
void main() {
    vec4 r0, r1, r2, tint;
    RECORD(aNode, r0, r1, r2, tint);
    vec4 p = vec4(aPos, 1.0);
    gl_Position = uViewProj * vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
}
)";

inline const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
)";

inline const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle over the whole screen at the far plane; the view ray of each pixel picks
// the sky colour. Drawn after the opaque meshes with the depth test, it fills only what
// they left uncovered.
inline const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(uHorizon, uTop, pow(clamp(up, 0.0, 1.0), 0.6))
                       : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

inline const char* kParticleVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 p = aCenter + (uCamRight * aCorner.x + uCamUp * aCorner.y) * (aSize * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    vWorld = p;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

inline const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCamPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * clamp((1.0 - r) * 2.5, 0.0, 1.0);
    if (a <= 0.002) discard;
    float f = 0.0;
    if (uFog.z > 0.5) {
        float dist = length(uCamPos - vWorld);
        f = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    }
    if (uAdditive != 0)
        fragColor = vec4(vColor.rgb * a * (1.0 - f), 1.0);
    else
        fragColor = vec4(mix(vColor.rgb, uFogColor, f), a);
}
)";

inline const char* kGuiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline const char* kGuiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTex;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    if (vMode < 0.5)
        fragColor = vColor;
    else if (vMode < 1.5)
        fragColor = texture(uTex, vUv) * vColor;
    else
        fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace platform::shaders
