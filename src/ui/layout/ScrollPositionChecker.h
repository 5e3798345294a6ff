#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Listeners.h"
#include "platform/math/Vec2.h"

#include <memory>
#include <vector>

namespace platform::gui {
class ScrollView;
}

// Runs actions on every scroll position for which a comparison with a threshold holds.
class ScrollPositionChecker : public platform::engine::Component {
public:
    struct PositionCheck {
        enum class ComparisonType : int { LESS_THAN = 0, EQUAL = 1, GREATHER_THAN = 2 };

        // The threshold, for horizontal checks too.
        float AtYPosition = 0.0f;
        ComparisonType comparison = ComparisonType::LESS_THAN;
        // Shared so a check can be copied into the list with its actions.
        std::shared_ptr<platform::gui::Listeners<>> ActionToPerform = std::make_shared<platform::gui::Listeners<>>();

        bool Holds(float value) const;
    };

    platform::engine::Ref<platform::gui::ScrollView> scrollToListen;
    std::vector<PositionCheck> positionChecks;
    std::vector<PositionCheck> horizontalPositionChecks;

    void OnPosition(platform::math::Vec2 position);

protected:
    void Awake() override;
};
