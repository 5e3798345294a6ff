/*
 * Declares the row view of the auction table along with the state it keeps between redraws. The
 * public references and sprite names are its setup, and Awake looks up the references left empty.
 * The private part holds the auction drawn last, the prices now on screen, which may lag behind
 * the auction while an animation runs, and the subscriptions that trigger redraws. Types that are
 * used just by reference or pointer are forward declared, which keeps their headers out of this
 * one.
 */
#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "ui/tables/TableRowView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace EventSystems::SingleAuctionPlayer {
struct AuctionPlayerBidUpdated;
struct AuctionPlayerUpdated;
} // namespace EventSystems::SingleAuctionPlayer
namespace EventSystems::Tutorial {
struct TutorialFocusPlayerAuction;
}
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class Image;
class Label;
} // namespace platform::gui
namespace platform::tween {
class Sequence;
}

class AuctionPlayerNameCroppedText;
class CounterDown;
class FormationComponent;
class ImageByNumberSelector;
class MarketInteractor;
class SinglePlayerAuctionModel;
class TextLocalizator;

// One auction of the room: the player, the current and the next price, the time left and, on the
// user's own auctions, whether the user leads. The bid button bids; the row opens the player.
class PlayerAuctionTableRowView : public TableRowView, public IInteractorCallback {
public:
    // The tab index handed to the player details when the row opens them.
    static constexpr int OFFERS_TAB = 6;

    PlayerAuctionTableRowView();
    ~PlayerAuctionTableRowView() override;

    // A part that is not found stays empty, and the view then leaves out what it would have shown
    // there.
    platform::engine::Ref<platform::gui::Button> rowButton;
    platform::engine::Ref<platform::gui::Image> rowButtonImage;
    platform::engine::Ref<platform::gui::Button> playerButton;
    platform::engine::Ref<platform::gui::Image> backgroundImage;
    platform::engine::Ref<platform::engine::GameObject> auctionContainer;
    platform::engine::Ref<platform::engine::GameObject> waitingContainer;
    platform::engine::Ref<platform::engine::GameObject> winContainer;
    platform::engine::Ref<platform::engine::GameObject> loseContainer;
    platform::engine::Ref<platform::engine::GameObject> loadingContainer;
    platform::engine::Ref<AuctionPlayerNameCroppedText> nameText;
    platform::engine::Ref<platform::gui::Label> ageText;
    platform::engine::Ref<platform::gui::Label> valueText;
    platform::engine::Ref<TextLocalizator> valueTextLocalizator;
    // The default is used for other clubs' auctions and finished ones, the focused colour for the
    // user's own auction until its result is in.
    platform::render::Color valueTextDefaultColor = platform::render::BLACK;
    platform::render::Color valueTextFocusedColor = platform::render::BLACK;
    platform::engine::Ref<TextLocalizator> nextBidText;
    platform::engine::Ref<CounterDown> auctionRemainingTime;
    platform::engine::Ref<ImageByNumberSelector> qualityImg;
    platform::engine::Ref<FormationComponent> formationComponent;
    // Sprite names, given to the images as they are. A live auction of the user's changes the
    // button alone; a finished one changes the background as well.
    std::string defaultBackgroundSprite;
    std::string defaultRowSprite;
    std::string liveWiningBidSprite;
    std::string liveLosingBidSprite;
    std::string finishedWinBackgroundSprite;
    std::string finishedWiningBidSprite;
    std::string finishedLoseBackgroundSprite;
    std::string finishedLosingBidSprite;
    // Shared by the four price tweens, so that they end together.
    float priceTweensTime = 0.3f;

    void UpdateUI(int cellIndex) override;
    void PlaceBid();
    void ShowPlayerPopup();
    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    // Null before the first UpdateUI, and after one whose row data held no auction.
    const std::shared_ptr<SinglePlayerAuctionModel>& GetAuction() const { return auctionModel; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FindParts();
    void OnBidUpdated(const EventSystems::SingleAuctionPlayer::AuctionPlayerBidUpdated& e);
    void OnAuctionUpdated(const EventSystems::SingleAuctionPlayer::AuctionPlayerUpdated& e);
    void OnTutorialFocus(const EventSystems::Tutorial::TutorialFocusPlayerAuction& e);
    void FocusRowButton();
    void UpdateSprites(bool own);
    void UpdateStatePanels(bool own);
    void PlayPricesTween();
    void KillPricesTween();
    void WritePrices();
    // The amounts a price label was last given: a frame in which the animation moved neither of
    // them, or a redraw of the same amounts, writes nothing.
    struct WrittenPrice {
        int hard = 0;
        std::uint32_t softBits = 0;
        bool operator==(const WrittenPrice&) const = default;
    };
    static void WritePrice(TextLocalizator* label, std::optional<WrittenPrice>& written, int hard, float soft);

    // Shared with the row data, so a price read here is the current one; the displayed amounts
    // below are copies.
    std::shared_ptr<SinglePlayerAuctionModel> auctionModel;
    // Made in Awake, one for each row; PlaceBid does nothing before that.
    std::unique_ptr<MarketInteractor> marketInteractor;
    std::shared_ptr<platform::tween::Sequence> pricesTween;
    // True just from a bid event to the end of the redraw it causes.
    bool animatePriceChange = false;
    // These four are both the start and the target fields of the price tweens, which hold their
    // addresses. They must stay members of the view and not move while a tween runs.
    int currentBidHardCoinDisplayed = 0;
    float currentBidSoftCoinDisplayed = 0;
    int nextBidHardCoinDisplayed = 0;
    float nextBidSoftCoinDisplayed = 0;
    // Empty until the first write, so that even a price of 0 and 0 gets written once.
    std::optional<WrittenPrice> valueWritten;
    std::optional<WrittenPrice> nextWritten;
    EventSystems::Subscription bidUpdated;
    EventSystems::Subscription auctionUpdated;
    EventSystems::Subscription tutorialFocus;
    // Tells whether tutorialFocus is subscribed; the two have to be changed together.
    bool hearsTutorialFocus = false;
    // The list places and sizes a row after drawing it: the frame measures it once it stands.
    bool focusOncePlaced = false;
};
