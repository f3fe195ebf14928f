#pragma once
// A view of a list that walks it by position and yields only the entries `Pick` takes:
// Pick::at(list, i) gives the entry at i, or an empty value to step over it (a hole, or
// one of another type). The end is read again at every step, so entries added while it
// walks are seen.
#include <cstddef>
#include <utility>

namespace platform {

template <class List, class Pick>
class SkippingRange {
  public:
    using value_type = decltype(Pick::at(std::declval<const List&>(), size_t{0}));

    class iterator {
      public:
        iterator(const List* list, size_t i) : list_(list), i_(i) { settle(); }
        value_type operator*() const { return current_; }
        iterator& operator++() {
            ++i_;
            settle();
            return *this;
        }
        bool operator!=(const iterator& o) const { return i_ < list_->size() && i_ != o.i_; }

      private:
        void settle() {
            current_ = value_type{};
            while (i_ < list_->size() && !(current_ = Pick::at(*list_, i_))) ++i_;
        }
        const List* list_;
        size_t i_;
        value_type current_{};
    };

    explicit SkippingRange(const List& list) : list_(&list) {}
    iterator begin() const { return iterator(list_, 0); }
    iterator end() const { return iterator(list_, ~size_t{0}); }
    bool empty() const { return !(begin() != end()); }

  private:
    const List* list_;
};

}  // namespace platform
