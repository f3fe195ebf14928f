#pragma once
// Writes a model as binary glTF 2.0: one node per part (pivot = node origin), one mesh of
// flat-shaded triangles with vertex colours per part that has geometry (unindexed, without
// stored normals, colours as normalised bytes: see GlbWriter.cpp), one animation per clip.
#include <string>

namespace modelkit {

class Model;

class GlbWriter {
  public:
    /// False with a message naming the file when the model is invalid or cannot be written.
    static bool write(const Model& model, const std::string& file, std::string& error);
};

}  // namespace modelkit
