#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class CanvasGroup;
class Image;
class Label;
class RectTransform;
} // namespace platform::gui
namespace platform::tween {
class Sequence;
}

class AuctionBidModel;

// One bidder of the three highest: the club's manager and offer, the user's club set apart, a
// flag on the leader. It moves between the list's slots with an animation of its own.
class SingleBidderItem : public platform::engine::Component {
public:
    enum class AnimationType : std::int32_t {
        APPEAR = 0,
        MOVE_ONLY = 1,
        MOVE_AND_SQUASH = 2,
        DISSAPPEAR = 3,
    };
    using BidRef = std::shared_ptr<AuctionBidModel>;

    platform::engine::Ref<platform::gui::Image> background;
    std::string normalBackground;
    platform::render::Color normalBackgroundTint = platform::render::WHITE;
    std::string selfUserBackground;
    platform::render::Color selfUserBackgroundTint = platform::render::WHITE;
    platform::engine::Ref<platform::engine::GameObject> winingFlagSprite;
    platform::engine::Ref<platform::gui::Label> usernameText;
    platform::engine::Ref<platform::gui::Label> offerText;

    void Configure(const BidRef& bid, bool isWinningBid);
    void PlayPositioningAnimation(AnimationType type, platform::math::Vec2 anchorMin, platform::math::Vec2 anchorMax,
        float duration, const BidRef& bid, int newPosition);
    // Both finish a running animation first, so they answer the bid it was bringing.
    BidRef GetAuctionBidModel();
    std::string GetAuctionBidTeamId();

protected:
    void Awake() override;

private:
    void SetBackground(bool isWinningBid);
    void SetAnchors(platform::math::Vec2 anchorMin, platform::math::Vec2 anchorMax);
    void FinishAnimation();

    BidRef auctionBidModel;
    std::shared_ptr<platform::tween::Sequence> currentAnimation;
    platform::engine::Ref<platform::gui::RectTransform> rect;
    platform::engine::Ref<platform::gui::CanvasGroup> group;
    float animationDuration = 0;
};
