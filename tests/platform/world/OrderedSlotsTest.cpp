// The one shape of the world's lists: items in ascending order with holes where items left,
// found by binary search on their order, walked with the holes skipped, and closed up once
// the holes are many and more than half of the list.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/world/OrderedSlots.h"

using platform::OrderedSlots;

namespace {

// Item n is a pointer to the number n, so that walking shows which items are there.
int* item(uint64_t n) {
    static int values[256];
    values[n] = static_cast<int>(n);
    return &values[n];
}

std::vector<int> walk(const OrderedSlots<int*>& list) {
    std::vector<int> out;
    for (int* p : list) out.push_back(*p);
    return out;
}

// Steps, separated by spaces: "+N" inserts item N at order N, "-N" erases order N (and
// must find it), "xN" erases order N and must not find it, "cN" closes the holes past a
// threshold of N, "CN" does the same and must find the list sparse enough to do it.
void run(OrderedSlots<int*>& list, const std::string& steps) {
    std::istringstream in(steps);
    for (std::string s; in >> s;) {
        const uint64_t n = std::stoull(s.substr(1));
        switch (s[0]) {
            case '+':
                list.insert(n, item(n));
                break;
            case '-':
                EXPECT_TRUE(list.erase(n)) << s;
                break;
            case 'x':
                EXPECT_FALSE(list.erase(n)) << s;
                break;
            case 'c':
                EXPECT_FALSE(list.compactIfSparse(n)) << s;
                break;
            case 'C':
                EXPECT_TRUE(list.compactIfSparse(n)) << s;
                break;
            default:
                FAIL() << "unknown step " << s;
        }
        EXPECT_EQ(list.check(), "") << "after " << s;
    }
}

struct Case {
    const char* what;
    const char* steps;
    std::vector<int> seen;  // walking, in order
    size_t slots;           // holes included
    size_t holes;
};

const Case kCases[] = {
    {"inserted in order", "+1 +2 +3", {1, 2, 3}, 3, 0},
    {"inserted out of order, kept in order", "+5 +1 +3 +4 +2", {1, 2, 3, 4, 5}, 5, 0},
    {"a removal leaves a hole the walk skips", "+1 +2 +3 +4 -2", {1, 3, 4}, 4, 1},
    {"first and last removed", "+1 +2 +3 -1 -3", {2}, 3, 2},
    {"a hole or an absent order is not found again", "+1 +2 +3 -2 x2 x9 x0", {1, 3}, 3, 1},
    {"an item goes back into its own hole", "+1 +2 +3 -2 +2", {1, 2, 3}, 3, 0},
    {"an item between holes goes between them", "+1 +4 -1 -4 +2 +3", {2, 3}, 4, 2},
    {"holes up to the threshold stay",
     "+1 +2 +3 +4 +5 +6 +7 +8 +9 +10 -1 -2 -3 -4 -5 -6 c6",
     {7, 8, 9, 10},
     10,
     6},
    {"half or fewer holes stay past the threshold",
     "+1 +2 +3 +4 +5 +6 -2 -4 -6 c1",
     {1, 3, 5},
     6,
     3},
    {"many holes, more than half, are closed in order",
     "+1 +2 +3 +4 +5 +6 +7 +8 +9 +10 -1 -2 -4 -5 -7 -9 C4",
     {3, 6, 8, 10},
     4,
     0},
    {"closed, then filled on", "+1 +2 +3 +4 -1 -2 -3 C1 +7 +5 -4 x1", {5, 7}, 3, 1},
    {"everything removed", "+1 +2 -1 -2 C1", {}, 0, 0},
};

}  // namespace

TEST(OrderedSlots, KeepsOrderHolesAndCompactionAsStepped) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.steps);
        OrderedSlots<int*> list;
        run(list, c.steps);
        EXPECT_EQ(walk(list), c.seen);
        EXPECT_EQ(list.size(), c.slots);
        EXPECT_EQ(list.holes(), c.holes);
    }
}

TEST(OrderedSlots, FindsByOrderAfterCompaction) {
    OrderedSlots<int*> list;
    run(list, "+10 +20 +30 +40 +50 +60 +70 +80 -10 -20 -30 -50 -60 C2");
    ASSERT_EQ(list.size(), 3u);
    for (uint64_t n : {40u, 70u, 80u}) {
        const size_t i = list.find(n);
        ASSERT_LT(i, list.size()) << n;
        EXPECT_EQ(list.orderAt(i), n);
        EXPECT_EQ(*list[i], static_cast<int>(n));
    }
    for (uint64_t gone : {10u, 50u, 60u, 45u, 90u}) EXPECT_EQ(list.find(gone), list.size()) << gone;
    // Walking on from an order: the next one above it, held or not.
    EXPECT_EQ(list.orderAt(list.upperBound(40)), 70u);
    EXPECT_EQ(list.orderAt(list.upperBound(55)), 70u);
    EXPECT_EQ(list.upperBound(80), list.size());
}

TEST(OrderedSlots, AWalkSeesItemsAddedAndSkipsItemsRemovedMeanwhile) {
    OrderedSlots<int*> list;
    run(list, "+1 +2 +3 +4");
    std::vector<int> seen;
    for (int* p : list) {
        seen.push_back(*p);
        if (*p == 1) list.erase(3);
        if (*p == 2) list.insert(9, item(9));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 9}));
}

TEST(OrderedSlots, DropsWhatItIsToldTogetherWithTheHoles) {
    OrderedSlots<int*> list;
    run(list, "+1 +2 +3 +4 +5 +6 -2");
    list.eraseIf([](int* p) { return *p % 3 == 0; });
    EXPECT_EQ(list.check(), "");
    EXPECT_EQ(walk(list), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.holes(), 0u);
    EXPECT_EQ(list.orderAt(1), 4u);
}
