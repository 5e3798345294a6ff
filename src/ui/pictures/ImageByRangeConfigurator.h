#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/countdowns/RangeToSprite.h"

#include <optional>
#include <vector>

namespace platform::gui {
class Image;
}

// Picks the picture of the range a value falls in (player morale).
class ImageByRangeConfigurator : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Image> playerMoralImage;
    // Ascending.
    std::optional<std::vector<RangeToSprite>> rangeSprites;

    void UpdateImage(int newValue);

protected:
    void Awake() override;
};
