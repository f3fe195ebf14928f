/*
 * Makes the mesh of a simple shape from its fields. mesh() compares the fields with the values
 * last built and calls rebuild() when they differ; rebuild() looks the shape up in a cache shared
 * by the instances and creates it on a miss.
 */
#include "platform/render/PrimitiveMesh.h"

#include <map>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/world/Object.h"

namespace platform {

void PrimitiveMesh::describe(Fields& f) {
    MeshRenderer::describe(f);
    f("shape", shape);
    f("size", size);
    f("shapeColor", shapeColor);
}

void PrimitiveMesh::onCreate() {
    rebuild();
}

const MeshHandle& PrimitiveMesh::mesh() {
    if (!fromCode_ || shape != builtShape_ || size != builtSize_ || shapeColor != builtColor_)
        rebuild();
    return mesh_;
}

void PrimitiveMesh::rebuild() {
    builtShape_ = shape;
    builtSize_ = size;
    builtColor_ = shapeColor;
    // Shapes of equal shape, size and colour share one mesh, so two thousand boxes cost
    // one upload.
    using Key = std::tuple<std::string, float, float, float, float, float, float, float>;
    // The cache holds strong handles, so a mesh stays alive for the rest of the run once built.
    static std::map<Key, MeshHandle> cache;
    const Key key{shape,        size.x,       size.y,       size.z,
                  shapeColor.r, shapeColor.g, shapeColor.b, shapeColor.a};
    auto it = cache.find(key);
    if (it != cache.end()) {
        setMesh(it->second);
        return;
    }
    MeshHandle m;
    if (shape == "box")
        m = Mesh::box(size, shapeColor);
    else if (shape == "sphere")
        m = Mesh::sphere(size.x, shapeColor, 16);
    else if (shape == "cylinder")
        m = Mesh::cylinder(size.x, size.y, shapeColor, 16);
    else if (shape == "plane")
        m = Mesh::plane(size.x, size.z, shapeColor);
    else {
        logError(object().path() + ": PrimitiveMesh shape \"" + shape +
                 "\" is none of box, sphere, cylinder, plane; drawing a box");
        m = Mesh::box(size, shapeColor);
    }
    // An unknown shape is cached under its own name, so its error is logged once per combination
    // of shape, size and colour.
    cache.emplace(key, m);
    setMesh(m);
}

}  // namespace platform
