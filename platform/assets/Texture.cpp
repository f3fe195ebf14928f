/*
 * Reads a PNG's size from its first 24 bytes and its pixels from the whole file, with the header
 * check in pngSize serving both. probe needs no Texture and hands its reason back in why. pixels
 * opens the file anew on its first call and runs the same check before stb_image sees the bytes.
 * Its failures go to the log and leave the vector empty.
 */
#include "platform/assets/Texture.h"

#include <stb_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Limits.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The size a PNG's header (its signature, then the IHDR chunk) gives.
bool pngSize(const unsigned char* d, size_t n, int& width, int& height, std::string& why) {
    // The 24 bytes reach to the end of the height: signature at 0, chunk length at 8, type at 12,
    // width at 16, height at 20. The length test stands first so that no later read leaves a short
    // buffer.
    if (n < 24 || std::memcmp(d, kPngSignature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) {
        why = "not a PNG image";
        return false;
    }
    const uint32_t w = bigEndian(d + 16), h = bigEndian(d + 20);
    if (w == 0 || h == 0) {
        why = "a PNG image of no pixels";
        return false;
    }
    if (w > limits::kTextureSide || h > limits::kTextureSide) {
        why = std::to_string(w) + "x" + std::to_string(h) + " pixels, more than the " +
              std::to_string(limits::kTextureSide) + " a side a texture may have";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool Texture::probe(const std::string& file, int& width, int& height, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file of 1 to 23 bytes also fails the read, but goes on to pngSize to be called no PNG.
    // Only a read that yields nothing ends here.
    if (!in && in.gcount() == 0) {
        why = "cannot read";
        return false;
    }
    return pngSize(head, static_cast<size_t>(in.gcount()), width, height, why);
}

const std::vector<uint8_t>& Texture::pixels() {
    if (decoded_) return pixels_;
    // Set before the work, so a failed decode is neither tried nor logged again.
    decoded_ = true;
    std::ifstream in(file_, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    int w = 0, h = 0, n = 0;
    std::string why;
    // Only PNG reaches the decoder: with its signature there, no other format's reader runs,
    // and the size is held to the limit before any pixel memory is taken.
    if (!pngSize(bytes.data(), bytes.size(), w, h, why) ||
        bytes.size() > static_cast<size_t>(INT32_MAX)) {
        // An empty why means the header passed and the byte count was what failed.
        logError("cannot decode texture " + file_ + ": " +
                 (why.empty() ? "too large a file" : why));
        return pixels_;
    }
    // The final 4 asks for four channels whatever the file holds, so n, the file's own count, is
    // not used for the size below.
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        logError("cannot decode texture " + file_ + ": " +
                 (stbi_failure_reason() ? stbi_failure_reason() : "?"));
        return pixels_;
    }
    pixels_.assign(data, data + static_cast<size_t>(w) * h * 4);
    width_ = w;
    height_ = h;
    stbi_image_free(data);
    return pixels_;
}

}  // namespace platform
