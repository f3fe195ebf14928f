/*
 * Copies a class's static values and puts them back on request. The StaticsSnapshot constructor
 * runs the describer with a visitor that appends each value to values_ under its name; restore()
 * runs the same describer with a visitor that looks the names up and assigns the copies. The
 * describer hands over the variables by reference, so one list serves both directions.
 */
#include "platform/world/Statics.h"

#include "platform/world/Fields.h"

namespace platform {

namespace {

// One visitor for both directions: reading keeps a copy of each value under its name,
// writing assigns the kept copy back.
class StaticsVisitor final : public Fields {
public:
    using Values = std::vector<std::pair<std::string, std::any>>;
    /// Reads into `out`.
    explicit StaticsVisitor(Values& out) : out_(&out), in_(&out) {}
    /// Writes from `in`.
    explicit StaticsVisitor(const Values& in) : in_(&in) {}

    void field(const char* n, bool& v) override { visit(n, v); }
    void field(const char* n, int& v) override { visit(n, v); }
    void field(const char* n, float& v) override { visit(n, v); }
    void field(const char* n, std::string& v) override { visit(n, v); }
    void field(const char* n, Vec2& v) override { visit(n, v); }
    void field(const char* n, Vec3& v) override { visit(n, v); }
    void field(const char* n, Vec4& v) override { visit(n, v); }
    void field(const char* n, Quat& v) override { visit(n, v); }
    void field(const char* n, Ref<Object>& v) override { visit(n, v); }
    // A component handle outlives no world; the program starts with none.
    void field(const char*, ComponentSlot& v) override {
        // out_ is null only when writing, so restoring empties the slot and reading leaves it
        // alone.
        if (!out_) v.set(nullptr);
    }
    void field(const char* n, TemplateRef& v) override { visit(n, v); }
    void field(const char* n, AssetRef& v) override { visit(n, v); }
    void field(const char* n, std::vector<float>& v) override { visit(n, v); }
    void field(const char* n, std::vector<std::string>& v) override { visit(n, v); }
    void field(const char* n, std::vector<Vec3>& v) override { visit(n, v); }
    void field(const char* n, std::vector<Ref<Object>>& v) override { visit(n, v); }
    void field(const char* n, std::vector<AssetRef>& v) override { visit(n, v); }
    void field(const char* n, std::vector<TemplateRef>& v) override { visit(n, v); }

private:
    // The first entry with the name decides, so names must be unique within one describer. A name
    // that was not kept leaves v as it is.
    template <class T>
    void visit(const char* name, T& v) {
        if (out_) {
            out_->emplace_back(name, v);
            return;
        }
        for (const auto& [n, value] : *in_) {
            if (n != name) continue;
            // The pointer form of any_cast gives null for another type instead of throwing.
            if (const T* kept = std::any_cast<T>(&value)) v = *kept;
            return;
        }
    }
    Values* out_ = nullptr;
    const Values* in_;
};

}  // namespace

StaticsSnapshot::StaticsSnapshot(Describer describe) : describe_(describe) {
    StaticsVisitor read(values_);
    describe_(read);
}

void StaticsSnapshot::restore() const {
    // values_ is const in this const method, which picks the writing constructor; in the
    // constructor above it is not, which picks the reading one.
    StaticsVisitor write(values_);
    describe_(write);
}

}  // namespace platform
