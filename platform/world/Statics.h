#pragma once
// The first values of a class's process-wide values, so that they can be put back: each
// test of a run starts from the state the program starts in. Taken by CORVANE_STATICS
// while the program starts (see FieldList.h).
#include <any>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Fields;

class StaticsSnapshot {
  public:
    using Describer = void (*)(Fields&);

    /// Reads every value `describe` lists, now.
    explicit StaticsSnapshot(Describer describe);
    /// Writes the values read at construction back, by name. A value listed now but not
    /// then (an entry of a table that grew since) is left as it is.
    void restore() const;

  private:
    Describer describe_;
    std::vector<std::pair<std::string, std::any>> values_;
};

}  // namespace platform
