#pragma once

#include "platform/base/TypeNumber.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::engine {

class Component;

// What a component of one concrete type is, seen as another type: learnt once per pair with a
// dynamic_cast, then a table look-up and a pointer offset. A concrete type's offset to any of its
// bases (or cross-cast interfaces) is the same for every object of it, virtual bases included.
// Main thread only, as the scene tree is.
class ComponentCast {
public:
    // A number of its own for each concrete component type, dense from 0.
    template <typename T>
    static std::uint32_t TypeIndex()
    {
        return static_cast<std::uint32_t>(TypeNumber<Component>::Of<T>());
    }

    // `component`, whose concrete type has `typeIndex`, as a T, or nullptr when it is no T.
    template <typename T>
    static T* To(Component* component, std::uint32_t typeIndex)
    {
        static Offsets offsets;
        if (typeIndex < offsets.size()) {
            const std::ptrdiff_t offset = offsets[typeIndex];
            if (offset != UNKNOWN) {
                return Apply<T>(component, offset);
            }
        }
        return Apply<T>(component, Learn(offsets, component, typeIndex, &Dynamic<T>));
    }

private:
    using Offsets = std::vector<std::ptrdiff_t>;
    using Caster = void* (*)(Component*);

    static constexpr std::ptrdiff_t UNKNOWN = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t NOT_A_MATCH = PTRDIFF_MAX;

    static std::ptrdiff_t Learn(Offsets& offsets, Component* component, std::uint32_t typeIndex, Caster cast);

    template <typename T>
    static void* Dynamic(Component* component)
    {
        return dynamic_cast<T*>(component);
    }

    template <typename T>
    static T* Apply(Component* component, std::ptrdiff_t offset)
    {
        if (offset == NOT_A_MATCH) {
            return nullptr;
        }
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
};

} // namespace platform::engine
