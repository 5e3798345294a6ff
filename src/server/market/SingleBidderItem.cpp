/*
 * Shows a bid in a row's labels, background and leader flag, and tweens that row from one slot to
 * another. Awake gathers the components the other methods work on, Configure stores the bid and
 * fills the row from it, and PlayPositioningAnimation builds the tween sequence. At most one
 * sequence is kept: each new animation first completes and kills the one before. A disappearing
 * row takes its new bid only partway through its sequence, so the getters settle a running
 * animation before they read the bid.
 */
#include "server/market/SingleBidderItem.h"

#include "core/locator/Core.h"
#include "core/settings/GlobalConsts.h"
#include "core/text/LocalizedText.h"
#include "market/auctions/AuctionBidModel.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "server/gamedata/GameData.h"
#include "server/market/AuctionRoomTemplates.h"
#include "squad/models/TeamModel.h"

#include <cstdio>

using platform::gui::ui::Part;
using platform::math::Vec2;
using Parts = AuctionRoomTemplates;

namespace {

// Changes the first occurrence only and does not rescan the inserted text. A text without the
// placeholder stays as it is, so a format that lacks it just omits the value.
void ReplaceFirst(std::string& text, std::string_view what, const std::string& with)
{
    if (const auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}

} // namespace

// References that are already set are kept, and only the empty ones are looked up by their
// template names. A part that is not found stays empty, which is why later uses test for it.
void SingleBidderItem::Awake()
{
    auto& self = GetGameObject();
    rect = GetComponent<platform::gui::RectTransform>();
    group = GetComponent<platform::gui::CanvasGroup>();
    if (!background) background = GetComponent<platform::gui::Image>();
    if (!winingFlagSprite) winingFlagSprite = self.Find(Parts::BIDDER_FLAG);
    if (!usernameText) usernameText = Part<platform::gui::Label>(self, Parts::BIDDER_NAME);
    // Names come from other clubs: never markup.
    if (usernameText) usernameText->richText = false;
    if (!offerText) offerText = Part<platform::gui::Label>(self, Parts::BIDDER_OFFER);
}

// A null bid keeps the former bid and its texts, but the background and the flag are still
// refreshed for that former bid.
void SingleBidderItem::Configure(const BidRef& bid, bool isWinningBid)
{
    if (bid) {
        auctionBidModel = bid;
        if (usernameText) usernameText->SetText(bid->Username);
        if (offerText) {
            // The offer is filled from the inside out: the hard coins go to {0} and the soft coins
            // to {1} of the price, then the whole price goes to {0} of the localized sentence.
            // Base soft coins of 100 plus 20 more print as 120.00.
            std::string price(GlobalConsts::PRICE_FORMAT);
            char soft[32];
            std::snprintf(soft, sizeof soft, "%.2f", double(bid->BaseSoftCoinsForPlayer + bid->SoftCoins));
            ReplaceFirst(price, "{0}", std::to_string(bid->HardCoins));
            ReplaceFirst(price, "{1}", soft);
            std::string offer = LocalizedText::Get("bid_offer", "");
            ReplaceFirst(offer, "{0}", price);
            offerText->SetText(offer);
        }
    }
    SetBackground(isWinningBid);
}

void SingleBidderItem::SetBackground(bool isWinningBid)
{
    // A row that never had a bid keeps its present look, flag included.
    if (!auctionBidModel) return;
    const auto& team = Core::GameData ? Core::GameData->Team : nullptr;
    // Without game data or a team no row can be matched to the user, so each gets the normal
    // background.
    const bool self = team && auctionBidModel->TeamId == team->Id;
    if (background) {
        background->sprite = self ? selfUserBackground : normalBackground;
        background->color = self ? selfUserBackgroundTint : normalBackgroundTint;
    }
    if (winingFlagSprite) winingFlagSprite->SetActive(isWinningBid);
}

void SingleBidderItem::SetAnchors(Vec2 anchorMin, Vec2 anchorMax)
{
    if (!rect) return;
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
}

void SingleBidderItem::FinishAnimation()
{
    // Only a playing sequence is completed. One that has already ended is kept for the next
    // animation to kill.
    if (currentAnimation && currentAnimation->IsPlaying()) currentAnimation->Complete();
}

void SingleBidderItem::PlayPositioningAnimation(
    AnimationType type, Vec2 anchorMin, Vec2 anchorMax, float duration, const BidRef& bid, int newPosition)
{
    animationDuration = duration;
    // The order matters: completing first brings the row to the end state of the old animation,
    // including a pending change of bid, and only then is the sequence dropped. Killing it at once
    // would leave the row halfway.
    FinishAnimation();
    if (currentAnimation) currentAnimation->Kill(false);
    auto& tweens = platform::tween::TweenManager::Current();
    // The tween lambdas hold their own copies of these references and test them on every step, so
    // a missing component makes the step do nothing.
    platform::engine::Ref<platform::gui::CanvasGroup> fading = group;
    platform::engine::Ref<platform::gui::RectTransform> moving = rect;
    const auto fade = [&](float to, float seconds) {
        return tweens.To<float>(
            *this, [fading] { return fading ? fading->alpha : 0.0f; },
            [fading](float value) {
                if (fading) fading->alpha = value;
            },
            to, seconds);
    };
    const auto scale = [&](float to, float seconds) {
        return tweens.To<Vec2>(
            *this,
            [moving] {
                return moving ? moving->LocalScale() : Vec2{1, 1};
            },
            [moving](Vec2 value) {
                if (moving) moving->SetLocalScale(value);
            },
            Vec2{to, to}, seconds);
    };
    const auto anchorMinTo = [&](float seconds) {
        return tweens.To<Vec2>(
            *this, [moving] { return moving ? moving->AnchorMin() : Vec2{}; },
            [moving](Vec2 value) {
                if (moving) moving->SetAnchorMin(value);
            },
            anchorMin, seconds);
    };
    const auto anchorMaxTo = [&](float seconds) {
        return tweens.To<Vec2>(
            *this, [moving] { return moving ? moving->AnchorMax() : Vec2{}; },
            [moving](Vec2 value) {
                if (moving) moving->SetAnchorMax(value);
            },
            anchorMax, seconds);
    };
    // The pop in size takes two halves, up to 1.1 and back to 1. With a duration of 0.4 it peaks
    // at 0.2 when it starts with the sequence.
    const float half = duration / 2;
    currentAnimation = tweens.CreateSequence(*this);
    auto& sequence = *currentAnimation;
    switch (type) {
    case AnimationType::APPEAR:
        // The row is made invisible before it is put in its slot, so it fades in there and is not
        // seen to jump.
        if (group) group->alpha = 0;
        SetAnchors(anchorMin, anchorMax);
        sequence.Append(fade(1, duration));
        sequence.Join(scale(1.1f, half));
        sequence.Insert(half, scale(1, half));
        break;
    case AnimationType::MOVE_ONLY:
        sequence.Append(fade(1, duration));
        // This animation has no scale tween, so the size is set to normal directly.
        if (rect) rect->SetLocalScale({1, 1});
        sequence.Join(anchorMinTo(duration));
        sequence.Join(anchorMaxTo(duration));
        break;
    case AnimationType::MOVE_AND_SQUASH:
        // The last sibling is drawn over the others, so the row passes above those it overtakes.
        GetGameObject().SetAsLastSibling();
        sequence.Append(fade(1, duration));
        sequence.Join(scale(1.1f, half));
        sequence.Insert(half, scale(1, half));
        // The move starts at the peak of the pop and lasts a full duration, so the sequence runs
        // for one and a half: with 0.4 the row grows until 0.2 and arrives at 0.6.
        sequence.Insert(half, anchorMinTo(duration));
        sequence.Insert(half, anchorMaxTo(duration));
        break;
    case AnimationType::DISSAPPEAR:
        sequence.Append(fade(0, duration));
        // Slot and bid change between the two fades, while the row is invisible. The bid is
        // captured by value, so the shared pointer keeps it alive until then.
        sequence.AppendCallback(platform::engine::BindToOwner(*this, [this, anchorMin, anchorMax, bid, newPosition] {
            SetAnchors(anchorMin, anchorMax);
            Configure(bid, newPosition == 0);
        }));
        sequence.Append(fade(1, duration));
        sequence.Join(scale(1.1f, half));
        // Counted from the start of the sequence: the second fade begins at one duration, and the
        // pop peaks half a duration later. With 0.4 the row is swapped at 0.4, largest at 0.6 and
        // settled at 0.8.
        sequence.Insert(duration * 1.5f, scale(1, half));
        break;
    }
    // The other kinds show the new bid from the start, while a disappearing row must keep the old
    // one until it has faded out. Position 0 is the leader's.
    if (type != AnimationType::DISSAPPEAR) Configure(bid, newPosition == 0);
    // The finished sequence must outlive its end, since the next call still asks it whether it is
    // playing and kills it.
    sequence.SetAutoKill(false);
    sequence.Play();
}

SingleBidderItem::BidRef SingleBidderItem::GetAuctionBidModel()
{
    FinishAnimation();
    return auctionBidModel;
}

// Empty when the row has no bid.
std::string SingleBidderItem::GetAuctionBidTeamId()
{
    const BidRef bid = GetAuctionBidModel();
    return bid ? bid->TeamId : std::string();
}
