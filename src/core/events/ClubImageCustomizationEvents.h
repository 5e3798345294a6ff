#pragma once

#include <array>
#include <memory>

enum class CustomizationItem : int;
enum class CustomizationColor : int;
class ClubImageCustomizationModel;

// The colour-pick events are classes shared by all their handlers: they travel on the bus as
// std::shared_ptr to the subclass, each subclass under its own key.
namespace EventSystems::ClubImageCustomization {

struct ClubImageSelected {
    std::shared_ptr<ClubImageCustomizationModel> ClubImageCustomization;
};

struct ResetImageCustomization {};

class ColorSelectedEvent {
public:
    ColorSelectedEvent() = default;
    virtual ~ColorSelectedEvent() = default;

    ::CustomizationItem CustomizationItem{};
    ::CustomizationColor CustomizationColorName{};
    // Red, green, blue and alpha.
    std::array<float, 4> SelectedColor{};
};

namespace LocalJersey {
class PrimaryColorSelected : public ColorSelectedEvent {};
class SecondaryColorSelected : public ColorSelectedEvent {};
} // namespace LocalJersey

namespace AwayJersey {
class PrimaryColorSelected : public ColorSelectedEvent {};
class SecondaryColorSelected : public ColorSelectedEvent {};
} // namespace AwayJersey

namespace Crest {
class PrimaryColorSelected : public ColorSelectedEvent {};
class SecondaryColorSelected : public ColorSelectedEvent {};
} // namespace Crest

} // namespace EventSystems::ClubImageCustomization
