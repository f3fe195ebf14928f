/*
 * Builds shader programs and sets the GL state that drawing meshes depends on. A linked program
 * has its uniforms looked up once by MeshUniforms::locate, and applyLighting then fills the
 * per-camera ones while that program is bound. Frustum needs no GL: it turns a matrix into planes
 * for testing spheres.
 */
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlCommonPrivate.h"
#include "platform/render/ShaderSourcesPrivate.h"

namespace platform::gl {

namespace {

GLuint compile(GLenum type, const char* common, const char* body, std::string& error) {
    // The same bodies serve desktop GL and GLES 3 (the browser build): only the header differs.
    const char* parts[3] = {glIsDesktop() ? shaders::kDesktopHeader : shaders::kEsHeader,
                            common ? common : "", body};
    GLuint s = glCreateShader(type);
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint linkProgram(const char* vs, const char* fs, std::string& error, const char* common,
                   const char* captured) {
    GLuint v = compile(GL_VERTEX_SHADER, common, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, nullptr, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // The captured output has to be named before the link, which is when GL takes it up.
    if (captured) glTransformFeedbackVaryings(p, 1, &captured, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
        error = std::string("shader does not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

Frustum::Frustum(const Mat4& m) {
    // glm stores columns, so after the transpose t[i] is row i of m. A point is inside when -w <=
    // x <= w, and likewise for y and z; w + x >= 0 gives row 3 plus row 0 as the first plane.
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // Dividing by the normal's length makes the plane value a true distance, which sees() compares
    // with a radius.
    for (auto& p : planes) p /= glm::length(Vec3(p));
}

// The list fills the fields by position, so its order must match their declaration in
// MeshUniforms.
void MeshUniforms::locate(GLuint p) {
    auto L = [p](const char* n) { return glGetUniformLocation(p, n); };
    *this = {L("uModel"),     L("uNormalMat"), L("uViewProj"),    L("uShadowMat"), L("uUvST"),
             L("uColor"),     L("uSpecColor"), L("uTex"),         L("uLit"),       L("uSunDir"),
             L("uSunColor"),  L("uAmbient"),   L("uPointCount"),  L("uPointPos"),  L("uPointColor"),
             L("uShadowMap"), L("uShadows"),   L("uShadowTexel"), L("uCamPos"),    L("uFog"),
             L("uFogColor")};
}

void setBlending(int mode) {
    if (mode == 0) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // With alpha 0.25, mode 1 gives a quarter of the new colour plus three quarters of the old;
    // mode 2 adds that quarter and keeps all of the old.
    glBlendFunc(GL_SRC_ALPHA, mode == 2 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void applyLighting(const MeshUniforms& u, const CameraLighting& l) {
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(l.viewProj));
    glUniformMatrix4fv(u.shadowMat, 1, GL_FALSE, glm::value_ptr(l.shadowMat));
    glUniform3fv(u.sunDir, 1, glm::value_ptr(l.sunDir));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(l.sunColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(l.ambient));
    glUniform3fv(u.camPos, 1, glm::value_ptr(l.camPos));
    glUniform3fv(u.fog, 1, glm::value_ptr(l.fog));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(l.fogColor));
    glUniform1i(u.tex, 0);
    glUniform1i(u.shadowMap, 1);
    glUniform1f(u.shadowTexel, l.shadowTexel);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, l.shadowTex);
    // Unit 0 is made active again so that later texture binds do not replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u.pointCount, l.pointCount);
    // The arrays hold eight lights, so pointCount must not exceed 8.
    if (l.pointCount > 0) {
        glUniform4fv(u.pointPos, l.pointCount, glm::value_ptr(l.pointPos[0]));
        glUniform3fv(u.pointColor, l.pointCount, glm::value_ptr(l.pointColor[0]));
    }
}

}  // namespace platform::gl
