// PopupManager's openers of the celebration popup, beside its template: the popup factory
// includes no feature's templates.
#include "ui/popups/PopupManager.h"

#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "server/celebrations/FanfarriaPopupController.h"
#include "server/celebrations/FanfarriaTemplates.h"
#include "squad/models/PlayerModel.h"

// Runs as a sequence: block touches, wait, create and fill the popup, wait the same time again,
// unblock. The blocker is lifted even when no popup was created, because that step belongs to the
// sequence. The show function has to open the popup itself, as the template does not show on
// creation.
void PopupManager::ShowCelebration(
    std::function<void(platform::engine::GameObject&)> show, std::function<void()> dismissCallback)
{
    auto sequence = platform::tween::TweenManager::Current().CreateSequence(this);
    sequence->AppendCallback([this] { SetTouchBlocker(true); });
    sequence->AppendInterval(FANFARRIA_POPUP_SHOW_DELAY);
    sequence->AppendCallback([this, show = std::move(show), dismissCallback = std::move(dismissCallback)] {
        // Built for the first celebration and kept for later ones.
        if (!fanfarriaPopupTemplate) fanfarriaPopupTemplate = FanfarriaTemplates::FanfarriaPopup();
        if (const auto popup = CreatePopup(fanfarriaPopupTemplate, nullptr, dismissCallback)) show(*popup);
    });
    sequence->AppendInterval(FANFARRIA_POPUP_SHOW_DELAY);
    sequence->AppendCallback([this] { SetTouchBlocker(false); });
}

void PopupManager::ShowFanfarriaPopup(FanfarriaType type, std::function<void()> dismissCallback)
{
    // Compares positions in the enum, so the tutorial values have to stay together between these
    // two; any other value placed among them would count as a tutorial moment as well.
    const bool tutorialMoment
        = static_cast<int>(type) >= static_cast<int>(FanfarriaType::TUTORIAL_FRIENDLY_MATCH_SCHEDULED)
        && static_cast<int>(type) <= static_cast<int>(FanfarriaType::TUTORIAL_AUCTION_FINISHED);
    if (tutorialMoment && !(Core::configuration && Core::configuration->ShouldShowExtraFanfarriaPopupsInTutorial())) {
        // A skipped celebration counts as dismissed at once, so whatever waits for the callback
        // still goes on.
        if (dismissCallback) dismissCallback();
        return;
    }
    ShowCelebration(
        [type](platform::engine::GameObject& popup) {
            if (auto controller = popup.GetComponent<FanfarriaPopupController>()) controller->ShowFanfarria(type);
        },
        std::move(dismissCallback));
}

void PopupManager::ShowPlayerFanfarriaPopup(
    const std::shared_ptr<PlayerModel>& playerAdquired, std::function<void()> dismissCallback)
{
    // The lambda holds the shared pointer, since the player is needed only after the delay.
    // Without a player the panel still opens, with its number and message left empty.
    ShowCelebration(
        [playerAdquired](platform::engine::GameObject& popup) {
            auto controller = popup.GetComponent<FanfarriaPopupController>();
            if (!controller) return;
            if (playerAdquired) {
                controller->ShowPlayerFanfarria(*playerAdquired);
            } else {
                controller->ShowFanfarria(FanfarriaType::PLAYER_PURCHASED);
            }
        },
        std::move(dismissCallback));
}

void PopupManager::ShowSponsorFanfarriaPopup(const std::string& sponsorImageUrl, std::function<void()> dismissCallback)
{
    // The string is captured by value, as the caller's reference may be gone when the delay ends.
    ShowCelebration(
        [sponsorImageUrl](platform::engine::GameObject& popup) {
            if (auto controller = popup.GetComponent<FanfarriaPopupController>()) {
                controller->ShowSponsorFanfarria(sponsorImageUrl);
            }
        },
        std::move(dismissCallback));
}
