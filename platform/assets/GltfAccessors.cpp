/*
 * Turns glTF accessors into flat arrays of floats or indices. Both readers first call
 * accessorSpan(), which follows accessor, buffer view and buffer and checks the range against the
 * data; only then do they step through raw bytes. The attribute reader also checks width and
 * component type before component() converts each number, while the index reader keeps the
 * integers as stored. A failure returns false with a reason in `why`, to which the reader adds the
 * attribute's name or "indices" in front.
 */
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/assets/GltfAccessorsPrivate.h"

namespace platform {

namespace {

const char* componentName(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return "byte";
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return "unsigned byte";
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return "short";
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return "unsigned short";
        case TINYGLTF_COMPONENT_TYPE_INT:
            return "int";
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return "unsigned int";
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return "float";
        case TINYGLTF_COMPONENT_TYPE_DOUBLE:
            return "double";
        default:
            return "unknown";
    }
}

// The bytes of accessor `index`: where its first element starts and how far apart the
// elements lie, every one of them inside its buffer. False with the reason otherwise.
struct Span {
    // Points into the model's own buffer, so a Span is usable only while the model lives and that
    // buffer is left unchanged.
    const unsigned char* first = nullptr;
    size_t stride = 0, count = 0;
    int components = 0, componentType = 0;
    bool normalized = false;
};

bool accessorSpan(const tinygltf::Model& m, int index, Span& out, std::string& why) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) {
        why = "accessor " + std::to_string(index) + " does not exist";
        return false;
    }
    const auto& acc = m.accessors[static_cast<size_t>(index)];
    if (acc.sparse.isSparse) {
        why = "sparse accessors are not read";
        return false;
    }
    if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(m.bufferViews.size())) {
        why = "accessor " + std::to_string(index) + " has no buffer view";
        return false;
    }
    const auto& view = m.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) {
        why = "buffer view " + std::to_string(acc.bufferView) + " has no buffer";
        return false;
    }
    const auto& buf = m.buffers[static_cast<size_t>(view.buffer)].data;
    const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    const int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    // Both sizes must be tested before they are multiplied and made unsigned: a negative result
    // for an unknown type would turn into a huge element size.
    if (have <= 0 || csize <= 0) {
        why = "accessor " + std::to_string(index) + " has an unknown type";
        return false;
    }
    const size_t element = static_cast<size_t>(have * csize);
    // A byteStride of 0 means tightly packed, so three floats lie 12 bytes apart; a larger stride
    // skips over interleaved attributes.
    const size_t stride = view.byteStride ? view.byteStride : element;
    const size_t start = view.byteOffset + acc.byteOffset;
    // Checked without multiplying: a corrupt count must not wrap the arithmetic around.
    const bool fits =
        stride >= element && start <= buf.size() &&
        (acc.count == 0 || (buf.size() - start >= element &&
                            (acc.count - 1) <= (buf.size() - start - element) / stride));
    // With a 100-byte buffer, start 4, element 12 and stride 16, (100 - 4 - 12) / 16 = 5, so up to
    // 6 elements fit: the last begins at byte 84 and ends at 96. The order of the tests matters,
    // since the subtractions are unsigned and each relies on the test before it.
    if (!fits) {
        why = "accessor " + std::to_string(index) + " reaches past the end of its buffer";
        return false;
    }
    out.first = buf.data() + start;
    out.stride = stride;
    out.count = acc.count;
    out.components = have;
    out.componentType = acc.componentType;
    out.normalized = acc.normalized;
    return true;
}

// One stored component as a float. Normalised integers map to [0, 1] (unsigned) or
// [-1, 1] (signed, the lowest value clamped); plain integers keep their value, as
// quantised positions do (their node's transform scales them into place).
float component(const Span& s, const unsigned char* p) {
    switch (s.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            // Copied as bytes because an accessor's start and stride need not suit the alignment
            // of a float.
            std::memcpy(&v, p, 4);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return s.normalized ? p[0] / 255.f : p[0];
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto v = static_cast<int8_t>(p[0]);
            // Signed bytes run from -128 to 127, so -128 / 127 would give about -1.008; the clamp
            // makes both -128 and -127 map to -1.
            return s.normalized ? std::max(v / 127.f, -1.f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return s.normalized ? v / 65535.f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return s.normalized ? std::max(v / 32767.f, -1.f) : v;
        }
        // Not reached from readGltfAttribute(), which refuses the other component types first; a
        // type newly allowed there needs a case here, or it would read as 0.
        default:
            return 0.f;
    }
}

}  // namespace

bool readGltfAttribute(const tinygltf::Model& m, const std::string& name, int index, int comps,
                       std::vector<float>& out, std::string& why) {
    Span s;
    if (!accessorSpan(m, index, s, why)) {
        why = name + ": " + why;
        return false;
    }
    const bool isColor = name.rfind("COLOR_", 0) == 0;
    const bool widthFits =
        isColor ? (s.components == 3 || s.components == 4) : s.components == comps;
    if (!widthFits) {
        why = name + ": " + std::to_string(s.components) + " components per vertex, expected " +
              (isColor ? "3 or 4" : std::to_string(comps));
        return false;
    }
    const int t = s.componentType;
    const bool integer =
        t == TINYGLTF_COMPONENT_TYPE_BYTE || t == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
        t == TINYGLTF_COMPONENT_TYPE_SHORT || t == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    // An integer colour must be normalised, so that a stored byte of 255 comes out as 1; taken
    // plainly it would come out as 255.
    const bool colorFits = !isColor || t == TINYGLTF_COMPONENT_TYPE_FLOAT ||
                           (s.normalized && (t == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                             t == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT));
    if ((t != TINYGLTF_COMPONENT_TYPE_FLOAT && !integer) || !colorFits) {
        why = name + ": " + (s.normalized ? "normalised " : "") + componentName(t) +
              " components, which a vertex " + (isColor ? "colour" : "attribute") + " may not have";
        return false;
    }
    const int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(t));
    // Filling with 1 first supplies the missing alpha: with `comps` 4 and a colour of three
    // components, the loop writes slots 0 to 2 of each vertex and slot 3 stays 1.
    out.assign(s.count * static_cast<size_t>(comps), 1.f);
    for (size_t i = 0; i < s.count; ++i) {
        const unsigned char* p = s.first + s.stride * i;
        for (int c = 0; c < s.components; ++c) {
            const float v = component(s, p + c * csize);
            // Only stored floats can fail this, as the integer types convert to finite values.
            // After a failure `out` is partly filled and must not be used.
            if (!std::isfinite(v)) {
                why = name + ": vertex " + std::to_string(i) + " is not a finite number";
                return false;
            }
            out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = v;
        }
    }
    return true;
}

bool readGltfIndices(const tinygltf::Model& m, int index, std::vector<uint32_t>& out,
                     std::string& why) {
    Span s;
    if (!accessorSpan(m, index, s, why)) {
        why = "indices: " + why;
        return false;
    }
    const int t = s.componentType;
    if (s.components != 1 || (t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                              t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                              t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
        why = std::string("indices: ") +
              (s.components != 1 ? "not one number each" : componentName(t)) +
              ", expected unsigned byte, short or int";
        return false;
    }
    // A count of 0 succeeds with an empty list. The values are not compared with a vertex count
    // here, nor is the count tested for whole triangles.
    out.resize(s.count);
    for (size_t i = 0; i < s.count; ++i) {
        const unsigned char* p = s.first + s.stride * i;
        switch (t) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                out[i] = p[0];
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                out[i] = v;
                break;
            }
            default:
                // The type test above leaves only unsigned int here, whose four bytes already have
                // the width of an output element.
                std::memcpy(&out[i], p, 4);
                break;
        }
    }
    return true;
}

}  // namespace platform
