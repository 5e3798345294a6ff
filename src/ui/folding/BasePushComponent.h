#pragma once

#include "core/events/Subscription.h"
#include "core/sound/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Listeners.h"
#include "platform/math/Vec2.h"
#include "ui/backkey/IDismissable.h"

#include <memory>
#include <vector>

namespace EventSystems {
struct SwipeNavigationPageChanged;
}
namespace platform::gui {
class CanvasGroup;
class RectTransform;
} // namespace platform::gui
namespace platform::tween {
class Sequence;
}

// A panel that folds and unfolds by moving its anchors, one axis after the other or both at once,
// while the controls of one state fade in and those of the other fade out. Both animations are
// built once and replayed. An unfolded panel sits on the back-key stack.
class BasePushComponent : public platform::engine::Component, public IDismissable {
public:
    enum class TweenOrder : int { UNDEFINED = 0, FIRST_HORIZONTAL = 1, FIRST_VERTICAL = 2, BOTH_AT_TIME = 3 };

    static constexpr float RESIZES_DURATION = 0.2f;

    bool isFoldedAtStart = false;
    bool usesHardwareBackButton = true;
    bool collapseOnPageSwipe = true;
    std::vector<platform::engine::Ref<platform::gui::CanvasGroup>> foldedVisibleCanvasGroups;
    platform::math::Vec2 minAnchorsFolded{};
    platform::math::Vec2 maxAnchorsFolded{1.0f, 1.0f};
    TweenOrder foldingAnimationOrder = TweenOrder::BOTH_AT_TIME;
    platform::gui::Listeners<> onFolded;
    std::vector<platform::engine::Ref<platform::gui::CanvasGroup>> unfoldedVisibleCanvasGroups;
    platform::math::Vec2 minAnchorsUnfolded{};
    platform::math::Vec2 maxAnchorsUnfolded{1.0f, 1.0f};
    TweenOrder unfoldingAnimationOrder = TweenOrder::BOTH_AT_TIME;
    platform::gui::Listeners<> onUnfolded;
    Sound horizontalFoldSound;
    Sound horizontalUnfoldSound;
    Sound verticalFoldSound;
    Sound verticalUnfoldSound;

    bool isFolded = false;
    platform::engine::Ref<platform::gui::RectTransform> panelRect;
    std::shared_ptr<platform::tween::Sequence> foldAnimation;
    std::shared_ptr<platform::tween::Sequence> unfoldAnimation;

    void Dismiss() override;
    bool CanDismissNow() override { return true; }
    virtual void OnCreated();
    virtual void InitSequences();
    // A pushing panel adds a pushed panel's steps into its own sequences through these.
    virtual void AddFoldingTweens(platform::tween::Sequence& sequence);
    virtual void AddUnfoldingTweens(platform::tween::Sequence& sequence);
    virtual void ChangeFoldedState();
    virtual void Fold();
    virtual void Unfold();
    virtual void OnHorizontalTweenStarts() = 0;
    virtual void OnVerticalTweenStarts() = 0;

    // Silences the vertical phases.
    void SetSounds(Sound fold, Sound unfold);
    void SetFoldedAnchors();
    void SetUnfoldedAnchors();
    void SetAnchorsFromFolded();
    void SetAnchorsFromUnfolded();
    void ActivateAllCanvasGroups();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSwipeNavigationPageChanged(const EventSystems::SwipeNavigationPageChanged& event);
    void AddAnchorTweens(
        platform::tween::Sequence& sequence, float at, platform::math::Vec2 min, platform::math::Vec2 max);
    void AddPhases(platform::tween::Sequence& sequence, bool folding);
    void UpdateCanvasGroups(bool folding, float duration);
    void PlaySound(const Sound& sound);

    EventSystems::Subscription pageChanged;
};
