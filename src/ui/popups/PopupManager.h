#pragma once

#include "core/analytics/AnalyticsScreenViews.h"
#include "core/locator/IPlayerDetailsOpener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "ui/popups/FanfarriaType.h"
#include "ui/popups/InfoPopupController.h"
#include "ui/popups/RulesPopupController.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class EconomyItem : int;
class ConfirmationPopupController;
class PlayerModel;
class PopupBehaviour;

// The one factory of popups: creates each from its template, records its analytics screen,
// chains callbacks onto its dismissal and hands it its data. Also owns the touch blocker and
// the single loading blocker.
class PopupManager : public platform::engine::Component, public IPlayerDetailsOpener {
public:
    static constexpr float FANFARRIA_POPUP_SHOW_DELAY = 0.1f;

    PopupManager();

    platform::engine::Template confirmationPopupTemplate;
    platform::engine::Template loadingBlockerTemplate;
    platform::engine::Template infoPopupTemplate;
    platform::engine::Template rulesPopupTemplate;
    // The templates of the features' popups, filled by each opener on its first call unless set
    // before. Each opener is defined in its feature's folder, beside the popup's template.
    platform::engine::Template notificationsInboxPopupTemplate;
    platform::engine::Template managerPopupTemplate;
    platform::engine::Template userLoginPopupTemplate;
    platform::engine::Template playerSelectorPopupTemplate;
    platform::engine::Template specialPlayerOfferPopupTemplate;
    platform::engine::Template dailyRewardsPopupTemplate;
    platform::engine::Template teamPopupTemplate;
    platform::engine::Template playerDetailsPopupTemplate;
    platform::engine::Template playerComparisionPopupTemplate;
    platform::engine::Template inAppPurchasableItemsPopupTemplate;
    platform::engine::Template rateAppPopupTemplate;
    platform::engine::Template specialOfferPopupTemplate;
    platform::engine::Template hardCoinPurchasableItemsPopupTemplate;
    platform::engine::Template fanfarriaPopupTemplate;
    platform::engine::Ref<platform::engine::GameObject> touchBlocker;
    platform::engine::Ref<PopupBehaviour> instantiatedLoadingBlocker;
    // The start-up queue of show actions; its head is the popup on screen, removed only when
    // that popup is dismissed.
    std::deque<std::function<void()>> prioritizedPopupShowQueue;

    // The steps every opener takes, in order: the analytics screen (when given), the popup,
    // the analytics pop on its dismissal, then the caller's dismiss callback. The opener then
    // hands the data to the popup's controller.
    platform::engine::Ref<platform::engine::GameObject> CreatePopup(const platform::engine::Template& popupTemplate,
        const AnalyticsScreenViews::ScreenView* screen = nullptr, std::function<void()> dismissCallback = nullptr);
    void AddSecondaryScreenViewPopDismissCallback(platform::engine::GameObject& popup);

    void SetTouchBlocker(bool active);
    void ShowLoadingBlocker(const std::string& messageKey);
    void HideLoadingBlocker();
    platform::engine::Ref<ConfirmationPopupController> InstantiateConfirmationPopup();
    platform::engine::Ref<InfoPopupController> ShowInfoPopup(InfoPopupController::InfoType type);
    void ShowRulesPopup(RulesPopupController::RuleType ruleType);
    void ShowNotificationsInboxPopup();
    void ShowManager();
    void ShowUserLoginPopup();
    void ShowPlayerSelectorPopup();
    void ShowSpecialPlayerOfferPopup();
    void ShowDailyRewardsPopup();
    // Another club, loaded by its id; nothing for the user's own club.
    void ShowTeam(const std::string& teamID);
    // `startingTab` -1 keeps the tab set's first tab.
    void ShowPlayerDetails(const std::shared_ptr<PlayerModel>& player, int startingTab = -1) override;
    void ShowPlayerComparisionPopup(const std::shared_ptr<PlayerModel>& player);
    // The real-money packs; with `autoDismiss` the popup closes after the first purchase.
    void ShowInAppPurchasableItems(bool autoDismiss);
    void ShowRateAppPopup();
    void ShowSpecialOfferPopup();

    // The popups shown on arrival, one at a time: daily rewards, the notices of what happened
    // meanwhile, the offers, the login suggestion. Filled once per load of the main scene.
    void StartShowingPrioritizedPopups();
    void EnqueueAndShowPrioritizedPopups();
    void EnqueueDailyRewardsIfNeeded();
    void EnqueueInfoPopupsIfNeeded();
    void EnqueueSpecialOffersIfNeeded();
    void EnqueueSocialLoginIfNeeded();
    bool ShouldShowDailyRewards();
    void OnPrioritizedPopupDismissed();
    void ShowNextPrioritizedPopup();
    // The packs of one currency paid with hard coins; with `autoDismiss` the popup closes after
    // the first purchase.
    void ShowHardCoinPurchasableItems(EconomyItem type, bool autoDismiss);
    void ShowSoftCoinPurchasePopup();
    void ShowInjuriesConsumiblePurchasePopup();
    void ShowMoraleConsuiblePurchasePopup();
    void ShowConditionConsumiblePurchasePopup();
    // The celebrations: the touch blocker swallows taps for the moments around the popup's creation.
    void ShowFanfarriaPopup(FanfarriaType type, std::function<void()> dismissCallback = nullptr);
    void ShowPlayerFanfarriaPopup(
        const std::shared_ptr<PlayerModel>& playerAdquired, std::function<void()> dismissCallback = nullptr);
    void ShowSponsorFanfarriaPopup(const std::string& sponsorImageUrl, std::function<void()> dismissCallback = nullptr);
    // One rate-app moment: counts it, and asks for a rating when the remote settings and the
    // counts allow.
    void ShowRateAppPopupIfConditionsMet();

protected:
    void Awake() override;
    void Update() override;

private:
    // Set while the queue's head runs: the popup it creates advances the queue on its dismissal,
    // and one created by any other caller leaves the queue alone.
    bool showingPrioritizedPopup = false;
    std::uint64_t prioritizedPopupsCreated = 0;
    // Every popup made here that may still be on screen: the queue's next popup waits until none
    // is, and goes on from the frame after the last one closed.
    std::vector<platform::engine::Ref<PopupBehaviour>> createdPopups;
    bool prioritizedPopupWaiting = false;
    void ForgetClosedPopups();
    bool AnyPopupOnScreen();
    // Creates the celebration popup and hands it to `show`, between the touch blocker's on and off.
    void ShowCelebration(
        std::function<void(platform::engine::GameObject&)> show, std::function<void()> dismissCallback);
};
