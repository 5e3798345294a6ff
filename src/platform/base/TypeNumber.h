#pragma once

#include <atomic>
#include <cstddef>

namespace platform {

// A number for each type T of one family, dense from 0 in the order they are first asked for:
// an index into a table, where a type's name would have to be hashed.
template <class Family>
class TypeNumber {
public:
    template <class T>
    static std::size_t Of()
    {
        static const std::size_t number = next.fetch_add(1, std::memory_order_relaxed);
        return number;
    }

private:
    // Atomic: the first look-ups of two types may run on two threads.
    static inline std::atomic<std::size_t> next{0};
};

} // namespace platform
