/*
 * Keeps float properties by name. The map's transparent comparison looks up a string_view
 * directly; a std::string key is built only when a property is first set.
 */
#include "platform/gui/Material.h"

namespace platform::gui {

void Material::SetFloat(std::string_view name, float value)
{
    auto found = floats.find(name);
    if (found == floats.end()) {
        floats.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

float Material::GetFloat(std::string_view name) const
{
    auto found = floats.find(name);
    return found == floats.end() ? 0.0f : found->second;
}

bool Material::HasFloat(std::string_view name) const
{
    return floats.find(name) != floats.end();
}

} // namespace platform::gui
