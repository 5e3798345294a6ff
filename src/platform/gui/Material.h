#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform::gui {

// How a graphic is drawn beyond its colour: a named effect and the float properties it reads,
// which code may animate. Graphics share a material unless given a copy of their own.
class Material {
public:
    // Shows the part of the picture below 1 - "_ScrollY" (1 hides it all, 0 shows it all).
    static constexpr std::string_view SCROLL_REVEAL = "UI/ScrollReveal";
    // Rings spreading from the centre and fading as "_AnimationStep" goes from 0 to 1.
    static constexpr std::string_view CONCENTRIC_CIRCLES = "UI/ConcentricCircles";
    // The picture in greys, darkened: a control that cannot be used.
    static constexpr std::string_view GRAYSCALE = "UI/Grayscale";

    explicit Material(std::string shader) : shader(std::move(shader)) {}

    const std::string& Shader() const { return shader; }
    void SetFloat(std::string_view name, float value);
    // 0 for a property never set.
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

private:
    std::string shader;
    std::map<std::string, float, std::less<>> floats;
};

} // namespace platform::gui
