#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::physics {

// Named collision layers, numbered in the order their names are first asked for (at most 32).
// A mask is a set of layers: bit n stands for layer n.
class PhysicsLayers {
public:
    static constexpr int MAX_LAYERS = 32;
    static constexpr std::uint32_t ALL = 0xffffffffu;

    // The layer of that name, given the next free number when it is new; -1 when all are taken.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static bool InMask(int layer, std::uint32_t mask);
    // Forgets every name (between runs).
    static void Reset();
};

} // namespace platform::physics
