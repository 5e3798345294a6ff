/*
 * Drives one showing of the celebration popup. Awake finds the parts, collapses title, glow and
 * exit button to scale zero and hooks the dismissal. The player and sponsor variants fill their
 * own panel and then go through ShowFanfarria, which switches panels, shows the popup and leaves
 * the timed reveal to PlayAnimation. Awake has to run first, since the show skips references that
 * are still empty. What is needed after closing travels in the shared dismissal record, from which
 * OnFanfarriaDismiss reports a tutorial step and may schedule the rate-app prompt.
 */
#include "server/celebrations/FanfarriaPopupController.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "core/analytics/IAnalyticsManager.h"
#include "core/assets/ImageLoader.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/TutorialProgress.h"
#include "core/sound/SoundManager.h"
#include "core/text/LocalizedText.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/text/CompositeFormat.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "server/celebrations/FanfarriaTemplates.h"
#include "server/gamedata/GameData.h"
#include "squad/clubimage/BaseClubImagePreview.h"
#include "squad/models/CustomizationItem.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/utilities/PlayerNameUtils.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupManager.h"

#include <cstdint>
#include <string>

using platform::engine::Ref;
using platform::gui::RectTransform;
using platform::tween::TweenManager;

// The text is also the node name of the moment's panel, so two types must not share a string. The
// switch has no default, which lets a compiler warn about a forgotten enumerator; a value outside
// the enum ends at UNKNOWN.
const char* FanfarriaPopupController::TypeName(FanfarriaType type)
{
    switch (type) {
    case FanfarriaType::EMPTY:
        return "EMPTY";
    case FanfarriaType::MATCH_WON:
        return "MATCH_WON";
    case FanfarriaType::PLAYER_PURCHASED:
        return "PLAYER_PURCHASED";
    case FanfarriaType::SPONSOR_CONTRACT:
        return "SPONSOR_CONTRACT";
    case FanfarriaType::TERRAIN_CONSTRUCTION_STARTS:
        return "TERRAIN_CONSTRUCTION_STARTS";
    case FanfarriaType::MATCH_DRAW:
        return "MATCH_DRAW";
    case FanfarriaType::MATCH_LOSE:
        return "MATCH_LOSE";
    case FanfarriaType::TUTORIAL_FRIENDLY_MATCH_SCHEDULED:
        return "TUTORIAL_FRIENDLY_MATCH_SCHEDULED";
    case FanfarriaType::TUTORIAL_TRAINING_COMPLETED:
        return "TUTORIAL_TRAINING_COMPLETED";
    case FanfarriaType::TUTORIAL_COMPLETED:
        return "TUTORIAL_COMPLETED";
    case FanfarriaType::TUTORIAL_AUCTION_FINISHED:
        return "TUTORIAL_AUCTION_FINISHED";
    }
    return "UNKNOWN";
}

namespace {

void Track(FtueCollection::FtueLandmark landmark)
{
    if (Core::analiticsManager && landmark != FtueCollection::FtueLandmark::NONE) {
        Core::analiticsManager->TrackFtueStep(landmark);
    }
}

void SetScale(const Ref<RectTransform>& rect, float scale)
{
    if (rect) rect->SetLocalScale({scale, scale});
}

} // namespace

void FanfarriaPopupController::Awake()
{
    // Has to come before the scaling, because SetScale skips an empty reference and the part would
    // then open at its own size.
    FindParts();
    SetScale(glowBackground, 0.0f);
    SetScale(titleText, 0.0f);
    if (exitButton) SetScale(exitButton->GetComponent<RectTransform>(), 0.0f);
    popupBehaviour = GetComponent<PopupBehaviour>();
    if (popupBehaviour && Core::popupManager) {
        // Runs once the popup is gone, so it reads only what the show left in `dismissal`, and the
        // popup factory holds the wait for the rate-app moment.
        popupBehaviour->OnDismissCallback.AddListener(
            Core::popupManager.Get(), [dismissal = dismissal] { OnFanfarriaDismiss(*dismissal); });
    }
}

// Looks parts up by their template path, and only where the reference is still empty, so one
// assigned beforehand is kept. A part may stay empty: the show code tests the references before
// using them.
void FanfarriaPopupController::FindParts()
{
    using T = FanfarriaTemplates;
    namespace ui = platform::gui::ui;
    const auto& root = GetGameObject();
    if (!glowBackground) glowBackground = ui::Part<RectTransform>(root, T::GLOW);
    if (!titleText) titleText = ui::Part<RectTransform>(root, T::CONTENTS);
    if (!exitButton) exitButton = ui::Part<platform::gui::Button>(root, T::EXIT);
    if (particles.empty()) {
        if (const auto confetti = root.Find(T::CONFETTI)) {
            for (const auto& system : confetti->GetComponentsInChildren<platform::gui::ParticleSystem>(true)) {
                particles.push_back(system);
            }
        }
    }
    // Only types already in the map get a panel, for example MATCH_WON at
    // Window/Contents/MATCH_WON, so the template's configuration has to be applied before this
    // runs.
    for (auto& [type, config] : fanfarriaTypeContainers) {
        if (!config.container) config.container = root.Find(T::ContainerPath(type));
    }
    const std::string player = T::ContainerPath(FanfarriaType::PLAYER_PURCHASED) + "/";
    if (!jersey) jersey = ui::Part<BaseClubImagePreview>(root, player + T::JERSEY);
    if (!crest) crest = ui::Part<BaseClubImagePreview>(root, player + T::CREST);
    if (!dorsal) dorsal = ui::Part<platform::gui::Label>(root, player + T::DORSAL);
    if (!playerMessageObject) playerMessageObject = ui::Part<platform::gui::Label>(root, player + T::MESSAGE);
    if (!sponsorImage) {
        sponsorImage
            = ui::Part<ImageLoader>(root, T::ContainerPath(FanfarriaType::SPONSOR_CONTRACT) + "/" + T::SPONSOR);
    }
    const std::string friendly = T::ContainerPath(FanfarriaType::TUTORIAL_FRIENDLY_MATCH_SCHEDULED) + "/";
    if (!localTeamCrest) localTeamCrest = ui::Part<BaseClubImagePreview>(root, friendly + T::LOCAL_CREST);
    if (!awayTeamCrest) awayTeamCrest = ui::Part<BaseClubImagePreview>(root, friendly + T::AWAY_CREST);
    if (exitButton) {
        // The behaviour is read at click time, because Awake assigns popupBehaviour only after
        // this method has returned.
        exitButton->onClick.AddListener(this, [this] {
            if (popupBehaviour) popupBehaviour->OnCloseButton();
        });
    }
}

void FanfarriaPopupController::OnFanfarriaDismiss(const Dismissal& dismissal)
{
    Track(dismissal.ftueOnDismiss);
    // Only these three lead on to the rate-app prompt. After a draw, a defeat, a construction
    // start or a tutorial moment the method ends with the landmark.
    const bool happy = dismissal.type == FanfarriaType::MATCH_WON || dismissal.type == FanfarriaType::PLAYER_PURCHASED
        || dismissal.type == FanfarriaType::SPONSOR_CONTRACT;
    if (!happy || !TutorialProgress::IsTutorialFinished() || !Core::popupManager) return;
    TweenManager::Current().DelayedCall(Core::popupManager.Get(), RATE_APP_MOMENT_DELAY, [] {
        if (Core::popupManager) Core::popupManager->ShowRateAppPopupIfConditionsMet();
    });
}

// A type without configuration is refused before any state changes, so the fields, the dismissal
// record and the panels stay as they were and the popup isn't shown.
void FanfarriaPopupController::ShowFanfarria(FanfarriaType type)
{
    const auto config = fanfarriaTypeContainers.find(type);
    if (config == fanfarriaTypeContainers.end()) {
        Log::Error(std::string("[Fanfarria Popup] Trying to open a fanfarria of type ") + TypeName(type)
            + " which is not present in the dictionary");
        return;
    }
    if (type == FanfarriaType::TUTORIAL_FRIENDLY_MATCH_SCHEDULED) {
        const auto match = CalendarModel::tutorialMatch;
        if (match && match->LocalTeam.Info && localTeamCrest) {
            localTeamCrest->SetCustomizationByTeam(*match->LocalTeam.Info, CustomizationItem::CREST);
        }
        if (match && match->AwayTeam.Info && awayTeamCrest) {
            awayTeamCrest->SetCustomizationByTeam(*match->AwayTeam.Info, CustomizationItem::CREST);
        }
    }
    // Set before the show, because PlayAnimation looks up its configuration by fanfarriaType. The
    // record is written in place, as the dismiss listener holds the pointer it copied in Awake.
    fanfarriaType = type;
    dismissal->type = type;
    dismissal->ftueOnDismiss = config->second.ftueOnDismiss;
    for (const auto& [kind, other] : fanfarriaTypeContainers) {
        if (other.container) other.container->SetActive(kind == type);
    }
    if (popupBehaviour) popupBehaviour->Show();
    PlayAnimation();
    Track(config->second.ftueOnShow);
}

// Fills the panel first and shows it last, so the number and message are in place when the popup
// opens. Without a loaded team both are still set, and only the jersey and crest are left alone.
void FanfarriaPopupController::ShowPlayerFanfarria(const PlayerModel& playerAdquired)
{
    const auto team = Core::GameData ? Core::GameData->Team : nullptr;
    if (team && jersey) jersey->SetCustomizationByTeam(*team, CustomizationItem::LOCAL_JERSEY);
    if (team && crest) crest->SetCustomizationByTeam(*team, CustomizationItem::CREST);
    if (dorsal) dorsal->SetText(std::to_string(playerAdquired.Dorsal));
    if (playerMessageObject) {
        const std::string surname = PlayerNameUtils::GetPlayerNameAndSurname(playerAdquired.Name)[1];
        playerMessageObject->SetText(platform::text::CompositeFormat::Format(
            platform::device::DeviceCulture::Current(), LocalizedText::Get(playerMessageLocalizationKey, ""), surname));
    }
    ShowFanfarria(FanfarriaType::PLAYER_PURCHASED);
}

void FanfarriaPopupController::ShowSponsorFanfarria(const std::string& sponsorImageUrl)
{
    if (sponsorImage) sponsorImage->SetUrl(sponsorImageUrl);
    ShowFanfarria(FanfarriaType::SPONSOR_CONTRACT);
}

// Scales a target evenly from whatever the getter reads, which is why Awake's zero matters.
// Reading x alone is enough, as x and y are set together. The lambdas hold their own copy of the
// reference and test it on each call, since the object can disappear while the tween runs.
void FanfarriaPopupController::ScaleTo(const Ref<RectTransform>& target, float scale, float duration, bool bounce,
    std::shared_ptr<platform::tween::Tween>* kept)
{
    if (!target) return;
    auto tween = TweenManager::Current().To<float>(
        this, [target] { return target ? target->LocalScale().x : 1.0f; },
        [target](float value) {
            if (target) target->SetLocalScale({value, value});
        },
        scale, duration);
    if (bounce) tween->SetEase(platform::tween::Ease::OUT_BOUNCE);
    if (kept) *kept = tween;
}

void FanfarriaPopupController::SetConfetti(bool active)
{
    for (const auto& system : particles) {
        if (system) system->GetGameObject().SetActive(active);
    }
}

void FanfarriaPopupController::PlayAnimation()
{
    const auto config = fanfarriaTypeContainers.find(fanfarriaType);
    const bool confetti = config != fanfarriaTypeContainers.end() && config->second.showConfetti;
    auto& tweens = TweenManager::Current();
    // Emitters go off first in any case. That hides them during the delay, and for a draw or
    // defeat, which have no confetti, it is what keeps them off.
    SetConfetti(false);
    if (confetti) {
        tweens.DelayedCall(this, confettiDelay, [this] {
            SetConfetti(true);
            SoundManager::PlayIfSet(confettiSound);
        });
    }
    // Timeline in seconds: the title starts at 0, the glow grows from 0.2 to 1.2, and the exit
    // button appears at 1.4 and is full size at 2.4. The title grows beside the sequence, since a
    // callback merely starts it, while the appended glow takes up sequence time.
    auto steps = tweens.CreateSequence(this);
    steps->AppendCallback([this] { ScaleTo(titleText, 1.0f, TEXT_SCALE_DURATION, true, &titleTween); });
    steps->AppendInterval(ANIMATION_START_DELAY);
    if (glowBackground) {
        const Ref<RectTransform> glow = glowBackground;
        steps->Append(tweens.To<float>(
            this, [glow] { return glow ? glow->LocalScale().x : 1.0f; },
            [glow](float value) {
                if (glow) glow->SetLocalScale({value, value});
            },
            1.0f, GLOW_SCALE_DURATION));
    } else {
        // Waits as long as the glow would have taken, so the exit button still comes at 1.4
        // seconds.
        steps->AppendInterval(GLOW_SCALE_DURATION);
    }
    steps->AppendInterval(ANIMATION_START_DELAY);
    steps->AppendCallback([this] {
        // Comes before the button check, so the popup becomes cancelable even when it has no exit
        // button.
        if (popupBehaviour) popupBehaviour->SetCancelable(true);
        if (!exitButton) return;
        ScaleTo(exitButton->GetComponent<RectTransform>(), 1.0f, 1.0f, true, &exitTween);
        if (const auto image = exitButton->GetComponent<platform::gui::Image>()) {
            const Ref<platform::gui::Image> shown = image;
            TweenManager::Current().To<float>(
                this, [shown] { return shown ? shown->color.a / 255.0f : 1.0f; },
                [shown](float value) {
                    // Adding 0.5 rounds to the nearest step before the cast cuts off the fraction:
                    // 0.25 gives 63.75, then 64.25, stored as 64.
                    if (shown) shown->color.a = static_cast<std::uint8_t>(value * 255.0f + 0.5f);
                },
                1.0f, 1.0f);
        }
    });
    sequence = steps;
    if (glowBackground) {
        const Ref<RectTransform> glow = glowBackground;
        // A whole turn from upright, again and again: the end and the start look the same.
        glow->SetLocalRotation(0.0f);
        auto spin = tweens.To<float>(
            this, [glow] { return glow ? glow->LocalRotation() : 0.0f; },
            [glow](float value) {
                if (glow) glow->SetLocalRotation(value);
            },
            -360.0f, GLOW_ROTATION_SPEED);
        // An even pace hides the seam; easing would make the glow change speed at every restart.
        spin->SetEase(platform::tween::Ease::LINEAR);
        spin->SetLoops(-1, platform::tween::LoopType::RESTART);
        glowSpin = spin;
    }
}
