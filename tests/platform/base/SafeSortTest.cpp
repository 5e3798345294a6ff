/*
 * Checks SafeSort twice over: with a proper ordering it must give the same result as
 * std::stable_sort, and with comparisons that break the rules of an ordering it must still lose
 * and double nothing.
 */
#include "platform/base/SafeSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

TEST(SafeSortTest, SortsLikeTheStandardSortAndKeepsEqualElementsInOrder)
{
    std::mt19937 random(3);
    for (std::size_t size : {0u, 1u, 2u, 3u, 7u, 16u, 17u, 1000u}) {
        SCOPED_TRACE(size);
        std::vector<std::pair<int, int>> values;
        // The key has ten possible values and the second number records the original place. The
        // comparison ignores that number, so equal keys that changed places show up as a
        // difference.
        for (std::size_t i = 0; i < size; ++i) values.push_back({static_cast<int>(random() % 10), static_cast<int>(i)});
        auto expected = values;
        std::stable_sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.first < b.first; });
        platform::SafeSort(values.begin(), values.end(), [](auto a, auto b) { return a.first < b.first; });
        EXPECT_EQ(values, expected);
    }
}

// Comparisons that are no order at all: each element still comes out exactly once.
TEST(SafeSortTest, AnyComparisonLeavesAPermutation)
{
    std::mt19937 coin(11);
    // std::sort has undefined behaviour with comparisons like these, for instance one that calls
    // an element less than itself.
    const std::vector<std::function<bool(int, int)>> comparisons = {
        [](int, int) { return true; },
        [](int a, int b) { return a <= b; },
        [&coin](int, int) { return coin() % 2 == 0; },
        [](int a, int b) { return (a * 31 + b) % 3 == 0; },
    };
    for (std::size_t c = 0; c < comparisons.size(); ++c) {
        SCOPED_TRACE(c);
        std::vector<int> values(513);
        // 513 slots share 17 values, so a lost or doubled element changes how often its value
        // occurs.
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i % 17);
        auto expected = values;
        platform::SafeSort(values.begin(), values.end(), comparisons[c]);
        // Sorting both sides with the ordinary comparison leaves just their contents to compare.
        std::sort(values.begin(), values.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(values, expected);
    }
}

} // namespace
