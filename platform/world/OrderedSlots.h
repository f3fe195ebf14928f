#pragma once
// The world's lists (objects, scripts, objects by tag, components by type, scripts with
// calls pending) are kept in one shape: items in ascending order of a number that never
// changes (creation order, add order), where an item that leaves leaves a hole instead of
// shifting the list. Finding an item is a binary search on its order; walking skips the
// holes; the holes are closed once there are many of them and they make up more than half
// of the list, so removal stays cheap however many items share a list.
//
// Items are pointers or handles: an empty one is a hole.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/world/SkippingRange.h"

namespace platform {

template <class T>
class OrderedSlots {
    struct Unmoved {
        void operator()(const T&, size_t) const {}
    };

  public:
    /// What walking yields: the raw pointer of an owning pointer, the item itself otherwise.
    static auto raw(const T& item) {
        if constexpr (requires { typename T::deleter_type; })
            return item.get();
        else
            return item;
    }

    /// Puts `item` at its place by `order`: at the end for the newest (the usual case),
    /// back into its own hole, or between its neighbours. Returns its slot.
    size_t insert(uint64_t order, T item) {
        assert(item && "an empty item would be a hole");
        if (orders_.empty() || orders_.back() < order) [[likely]] {
            orders_.push_back(order);
            items_.push_back(std::move(item));
            return items_.size() - 1;
        }
        return insertInside(order, std::move(item));
    }

    /// The slot holding `order`, or size() when there is none or it is a hole. `hint`, the
    /// slot the item was last known at, spares the search when it is still right.
    size_t find(uint64_t order, size_t hint = ~size_t{0}) const {
        if (hint < orders_.size() && orders_[hint] == order)
            return items_[hint] ? hint : orders_.size();
        const size_t i = lowerBound(order);
        return i < orders_.size() && orders_[i] == order && items_[i] ? i : orders_.size();
    }
    /// Leaves a hole where `order` was; false when it was not held.
    bool erase(uint64_t order, size_t hint = ~size_t{0}) {
        const size_t i = find(order, hint);
        if (i == orders_.size()) return false;
        [[maybe_unused]] T gone = std::move(items_[i]);  // destroyed last, with the hole in place
        items_[i] = T{};
        ++holes_;
        return true;
    }

    /// Slots, holes included; the index of a slot stays until the next compaction.
    size_t size() const { return items_.size(); }
    size_t holes() const { return holes_; }
    T& operator[](size_t i) { return items_[i]; }
    const T& operator[](size_t i) const { return items_[i]; }
    uint64_t orderAt(size_t i) const { return orders_[i]; }
    /// The items by slot, holes included (null).
    const std::vector<T>& items() const { return items_; }
    /// The first slot whose order is greater than `order` (walking a list that grows
    /// in the middle while it is walked).
    size_t upperBound(uint64_t order) const {
        return static_cast<size_t>(std::upper_bound(orders_.begin(), orders_.end(), order) -
                                   orders_.begin());
    }

    /// Closes the holes when there are more than `minHoles` and they are more than half of
    /// the slots; true when it did. `moved(item, slot)` hears of every item's new slot.
    template <class Moved = Unmoved>
    bool compactIfSparse(size_t minHoles, Moved&& moved = Moved{}) {
        if (holes_ <= minHoles || holes_ * 2 <= items_.size()) return false;
        eraseIf([](const T&) { return false; }, moved);
        return true;
    }
    /// Drops the holes and every item `drop` says so of, keeping the order of the rest.
    template <class Pred, class Moved = Unmoved>
    void eraseIf(Pred&& drop, Moved&& moved = Moved{}) {
        size_t w = 0;
        for (size_t r = 0; r < items_.size(); ++r) {
            if (!items_[r] || drop(items_[r])) continue;
            if (w != r) {
                items_[w] = std::move(items_[r]);
                orders_[w] = orders_[r];
                moved(items_[w], w);
            }
            ++w;
        }
        items_.resize(w);
        orders_.resize(w);
        holes_ = 0;
    }
    void clear() {
        items_.clear();
        orders_.clear();
        holes_ = 0;
    }

    /// The faults of the list's shape, empty when sound: orders strictly ascending, the
    /// hole count true.
    std::string check() const {
        if (orders_.size() != items_.size()) return "orders and items differ in length";
        size_t holes = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) ++holes;
            if (i > 0 && orders_[i - 1] >= orders_[i])
                return "order " + std::to_string(orders_[i]) + " at slot " + std::to_string(i) +
                       " is not above its predecessor's";
        }
        if (holes != holes_)
            return std::to_string(holes) + " holes counted as " + std::to_string(holes_);
        return {};
    }

    // Walking: the items in order, holes skipped, items added while it walks seen.
    struct Pick {
        static auto at(const std::vector<T>& v, size_t i) {
            return v[i] ? raw(v[i]) : decltype(raw(v[i])){};
        }
    };
    using Range = SkippingRange<std::vector<T>, Pick>;
    auto begin() const { return Range(items_).begin(); }
    auto end() const { return Range(items_).end(); }

  private:
    size_t insertInside(uint64_t order, T item) {
        const size_t i = lowerBound(order);
        if (i < orders_.size() && orders_[i] == order) {
            assert(!items_[i] && "two items with one order");
            items_[i] = std::move(item);
            --holes_;
            return i;
        }
        orders_.insert(orders_.begin() + static_cast<std::ptrdiff_t>(i), order);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), std::move(item));
        return i;
    }
    size_t lowerBound(uint64_t order) const {
        return static_cast<size_t>(std::lower_bound(orders_.begin(), orders_.end(), order) -
                                   orders_.begin());
    }

    std::vector<uint64_t> orders_;
    std::vector<T> items_;  // empty where an item left
    size_t holes_ = 0;
};

}  // namespace platform
