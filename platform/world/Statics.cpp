#include "platform/world/Statics.h"

#include "platform/world/Fields.h"

namespace platform {

namespace {

// One visitor for both directions: reading keeps a copy of each value under its name,
// writing assigns the kept copy back.
class StaticsVisitor final : public FieldVisitor<StaticsVisitor> {
  public:
    using Values = std::vector<std::pair<std::string, std::any>>;
    /// Reads into `out`.
    explicit StaticsVisitor(Values& out) : out_(&out), in_(&out) {}
    /// Writes from `in`.
    explicit StaticsVisitor(const Values& in) : in_(&in) {}

    // A component handle outlives no world; the program starts with none.
    void visit(const char*, ComponentSlot& v) {
        if (!out_) v.set(nullptr);
    }
    template <class T>
    void visit(const char* name, T& v) {
        if (out_) {
            out_->emplace_back(name, v);
            return;
        }
        for (const auto& [n, value] : *in_) {
            if (n != name) continue;
            if (const T* kept = std::any_cast<T>(&value)) v = *kept;
            return;
        }
    }

  private:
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
