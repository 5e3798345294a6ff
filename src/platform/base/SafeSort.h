#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace platform {

// Sorts by `less` without trusting it to be a strict weak order: a comparison that contradicts
// itself yields some order of the same elements, never a read past the range. The standard sorts
// assume a consistent comparison and may run off the end of the range otherwise. Bottom-up merge
// sort: every index is checked against its run's end, whatever the comparison answers.
template <typename RandomIt, typename Less>
void SafeSort(RandomIt first, RandomIt last, Less less)
{
    using Value = typename std::iterator_traits<RandomIt>::value_type;
    const std::size_t count = static_cast<std::size_t>(last - first);
    if (count < 2) return;
    std::vector<Value> from;
    from.reserve(count);
    for (RandomIt it = first; it != last; ++it) from.push_back(std::move(*it));
    std::vector<Value> to(count);
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t begin = 0; begin < count; begin += 2 * width) {
            const std::size_t middle = std::min(begin + width, count);
            const std::size_t end = std::min(begin + 2 * width, count);
            std::size_t left = begin;
            std::size_t right = middle;
            std::size_t out = begin;
            while (left < middle && right < end) {
                // Takes from the right only when it is strictly first, so equal elements keep
                // their order.
                if (less(from[right], from[left])) {
                    to[out++] = std::move(from[right++]);
                } else {
                    to[out++] = std::move(from[left++]);
                }
            }
            while (left < middle) to[out++] = std::move(from[left++]);
            while (right < end) to[out++] = std::move(from[right++]);
        }
        from.swap(to);
    }
    std::size_t index = 0;
    for (RandomIt it = first; it != last; ++it) *it = std::move(from[index++]);
}

} // namespace platform
