/*
 * Numbers layer names by their position in one shared list. Names are only appended, so a number
 * keeps its meaning until Reset; masks made before that may then stand for other names.
 */
#include "platform/physics/PhysicsLayers.h"

#include <vector>

namespace platform::physics {

namespace {

std::vector<std::string>& Names()
{
    static std::vector<std::string> names;
    return names;
}

} // namespace

int PhysicsLayers::NameToLayer(std::string_view name)
{
    auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return int(i);
    }
    // Checked after the search, so known names still resolve when the list is full.
    if (names.size() >= MAX_LAYERS) return -1;
    names.emplace_back(name);
    return int(names.size()) - 1;
}

std::string PhysicsLayers::LayerToName(int layer)
{
    const auto& names = Names();
    return layer >= 0 && std::size_t(layer) < names.size() ? names[std::size_t(layer)] : std::string();
}

std::uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names)
{
    std::uint32_t mask = 0;
    for (auto name : names) {
        const int layer = NameToLayer(name);
        // Names that got no layer are left out; layers 0 and 3 give 9.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool PhysicsLayers::InMask(int layer, std::uint32_t mask)
{
    // The range check must come first: shifting by a negative count or by 32 is undefined.
    return layer >= 0 && layer < MAX_LAYERS && (mask & (1u << layer)) != 0;
}

void PhysicsLayers::Reset()
{
    Names().clear();
}

} // namespace platform::physics
