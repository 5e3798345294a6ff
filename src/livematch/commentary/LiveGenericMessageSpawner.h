#pragma once

#include "core/events/Subscription.h"
#include "core/sound/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"

#include <memory>
#include <string>
#include <vector>

namespace EventSystems::LiveMatch {
struct LiveMinute;
}

namespace platform::gui {
class Label;
}

namespace platform::tween {
class Sequence;
}

// The commentary ticker of the live screen: a pool of lines stacked like a conveyor. Each new
// message goes into the line at the bottom and every line rises one step, fading near the top;
// a line that leaves the top goes back under the others, empty and transparent.
class LiveGenericMessageSpawner : public platform::engine::Component {
public:
    static constexpr float MIN_ANCHOR_Y_TO_FADE_CANVAS = 0.44f;
    static constexpr float MIN_ANCHOR_Y_TO_COMPLETELY_SHOW_CANVAS = 0.19f;
    static constexpr platform::math::Vec2 INITIAL_ANCHOR_MIN{0.0f, -0.05f};
    static constexpr platform::math::Vec2 INITIAL_ANCHOR_MAX{1.0f, 0.2f};

    // Set in the screen; without lines, the labels among the children are taken in their order.
    // Each line's opacity is the canvas group on its object.
    float verticalAnchorDeltaValue = 0.25f;
    Sound matchTextSound;
    std::vector<platform::engine::Ref<platform::gui::Label>> textComponentsPool;
    int nextMessageTextComponentIndex = 0;
    float animationDuration = 0.3f;
    std::shared_ptr<platform::tween::Sequence> circularAnimationSequence;

    void OnLiveMinute(const EventSystems::LiveMatch::LiveMinute& e);
    // Dropped while a rise is under way, so a burst of texts in one minute shows only the first.
    void SpawnNewMessage(const std::string& text);
    void PlayAnimation();
    void ClearMessages();
    bool IsRising() const;

protected:
    void Awake() override;
    void Start() override;

private:
    EventSystems::Subscription liveMinute;
};
