/*
 * Runs the first-time tutorial as a walk along tutorialSteps, whose position is the index kept in
 * preferences. Start reads the list when it is needed, StartTutorial picks the step to resume at,
 * and ShowTutorialStep stores the index before it draws the bubble, runs the step's actions and
 * frames the target. Control comes back through the continue button, the plate swap event or a
 * screen that calls ShowNextTutorialStep. Since focus settings and event listeners read the stored
 * index, a step has to be stored before anything reacts to it. FinishTutorial clears the stored
 * flag and hands over to the finish scene.
 */
#include "ui/tutorial/TutorialManager.h"

#include "core/analytics/IAnalyticsManager.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/TutorialEvents.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/settings/TutorialProgress.h"
#include "core/text/LocalizedText.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "market/auctions/AuctionRoomModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineWait.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScreenCapture.h"
#include "platform/tween/TweenManager.h"
#include "squad/models/PlayerModel.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateManager.h"
#include "squad/plates/PlayerPlatesSwapped.h"
#include "squad/utilities/PlayerNameUtils.h"
#include "ui/animation/FadeAndScaleAnimation.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupManager.h"
#include "ui/tutorial/TutorialAnchorAnimation.h"
#include "ui/tutorial/TutorialFinishController.h"
#include "ui/tutorial/TutorialFocus.h"
#include "ui/tutorial/TutorialPlateDropMarker.h"
#include "ui/tutorial/TutorialStepsReader.h"
#include "ui/tutorial/TutorialTemplates.h"

#include <algorithm>
#include <string_view>

using platform::engine::Application;
using platform::engine::GameObject;
using platform::engine::Ref;
using platform::tween::TweenManager;
using Id = TutorialStep::Id;

namespace {

// Steps without a landmark carry NONE, so callers pass the field on without testing it first.
void TrackFtue(FtueCollection::FtueLandmark landmark)
{
    if (Core::analiticsManager && landmark != FtueCollection::FtueLandmark::NONE) {
        Core::analiticsManager->TrackFtueStep(landmark);
    }
}

bool ExtraCelebrations()
{
    return Core::configuration && Core::configuration->ShouldShowExtraFanfarriaPopupsInTutorial();
}

template <class T>
void Raise()
{
    if (Core::events) Core::events->Trigger<T>();
}

} // namespace

bool TutorialManager::IsTutorialFinished()
{
    return TutorialProgress::IsTutorialFinished();
}

bool TutorialManager::IsStoredTutorialPending()
{
    return TutorialProgress::IsStoredTutorialPending();
}

// With checkpoints at 0, 4 and 8 in a list of ten, an ordinary step 6 goes back to 4, an
// unrepeatable step 6 goes on to 8, and a stored 20 is searched backwards from 9 and also gives 8.
int TutorialManager::GetCheckPointStepAfterInterruption(const std::vector<TutorialStep>& steps, int storedIndex)
{
    const int count = static_cast<int>(steps.size());
    if (storedIndex < 0 || count == 0) return 0;
    // An index past the list was stored by a build with more steps: what lies between is
    // unknown here, so only a checkpoint before it is safe.
    const bool known = storedIndex < count;
    // Null for an index past the list, which makes both tests below fail and leaves only the
    // backward search.
    const TutorialStep* step = known ? &steps[static_cast<std::size_t>(storedIndex)] : nullptr;
    if (step != nullptr && step->isCheckpoint) return storedIndex;
    if (step != nullptr && step->unrepeteableStep) {
        for (int j = storedIndex; j < count; ++j) {
            if (steps[static_cast<std::size_t>(j)].isCheckpoint) return j;
        }
        // With no checkpoint ahead the whole tutorial restarts; an earlier checkpoint is not used,
        // as the way from there would lead through the unrepeatable step again.
        return 0;
    }
    for (int j = std::min(storedIndex, count - 1); j >= 0; --j) {
        if (steps[static_cast<std::size_t>(j)].isCheckpoint) return j;
    }
    return 0;
}

// Fills only the references that are still empty, so a part assigned beforehand is kept. A part
// that is not found stays empty, and the code that uses it tests for that.
void TutorialManager::FindParts()
{
    GameObject& self = GetGameObject();
    if (!tutorialFocus) tutorialFocus = self.GetComponentInChildren<TutorialFocus>(true);
    if (!plateDropMarker) plateDropMarker = self.GetComponentInChildren<TutorialPlateDropMarker>(true);
    if (!fadeAndScaleAnimation) fadeAndScaleAnimation = self.GetComponentInChildren<FadeAndScaleAnimation>(true);
    if (!tutorialAnchorAnimation) tutorialAnchorAnimation = self.GetComponentInChildren<TutorialAnchorAnimation>(true);
    if (!continueButtonContainer) continueButtonContainer = self.Find(TutorialTemplates::CONTINUE_BUTTON);
    if (!tutorialMessageText) {
        if (auto message = self.Find(TutorialTemplates::MESSAGE))
            tutorialMessageText = message->GetComponent<platform::gui::Label>();
    }
}

void TutorialManager::OnSingletonReady()
{
    isShowing = false;
    FindParts();
    if (continueButtonContainer) {
        if (auto button = continueButtonContainer->GetComponentInChildren<platform::gui::Button>(true)) {
            button->onClick.AddListener(this, [this] { OnContinueButtonClick(); });
        }
        if (auto label = continueButtonContainer->GetComponentInChildren<platform::gui::Label>(true)) {
            label->SetText(LocalizedText::Get("tutorial_continue", "Continue"));
        }
    }
    // Page openers and other screens reach the manager through this pointer.
    Core::tutorialManager = this;
    platesSwapped = Core::events->Subscribe(EventSystems::EventCallback<EventSystems::PlayerPlatesSwapped>::Calling(
        [this] {
            // Plates can be swapped at other times too; only a swap made during the substitution
            // step counts as doing what the step asks.
            if (!IsTutorialFinished() && IsPlayerSubstitutionTutorialStep()) ShowNextTutorialStep();
        },
        this));
}

void TutorialManager::Start()
{
    // StartTutorial itself deals with a finished tutorial and an empty list, so both go straight
    // to it, and a finished tutorial never costs a file read.
    if (!tutorialSteps.empty() || IsTutorialFinished() || !Core::streamingAssetsLoader) {
        StartTutorial();
        return;
    }
    // The list ships with the app; the tutorial starts once it is read.
    Core::streamingAssetsLoader->LoadJsonAsynch(TutorialStepsReader::FOLDER, TutorialStepsReader::FILE_NAME,
        platform::engine::BindToOwner(this, [this](const std::string& text) {
            // A text that cannot be read leaves the list empty, and StartTutorial then logs a
            // warning and switches the object off.
            if (auto steps = TutorialStepsReader::Read(text)) tutorialSteps = std::move(*steps);
            StartTutorial();
        }));
}

bool TutorialManager::IsOnScreen(const Ref<GameObject>& target)
{
    return target && target->ActiveInHierarchy();
}

std::string TutorialManager::AuctionedPlayerName()
{
    // The conditional produces a temporary, which the const reference keeps alive until the
    // function returns.
    const auto& room = Core::GameDataView() ? Core::GameDataView()->GetCurrentAuctionRoom() : nullptr;
    if (room && !room->Auctions.empty() && room->Auctions.front() && room->Auctions.front()->Player) {
        return PlayerNameUtils::GetPlayerNameShort(room->Auctions.front()->Player->Name);
    }
    return LocalizedText::Get("tutorial_auction_player_fallback", "This player");
}

// False for every index while the list is empty, and for -1, so callers can pass a computed index
// such as current + 1 unchecked.
bool TutorialManager::IsValidStep(int step) const
{
    return step >= 0 && static_cast<std::size_t>(step) < tutorialSteps.size();
}

void TutorialManager::StoreStep(int step)
{
    if (Core::preferences) Core::preferences->SetInt(Preferences::PrefKey::CURRENT_TUTORIAL_STEP, step);
}

int TutorialManager::GetCurrentTutorialStepIndex() const
{
    return TutorialProgress::GetStoredStepIndex();
}

// Returns a copy, so the caller's step stays usable even if the list changes meanwhile.
TutorialStep TutorialManager::GetCurrentTutorialStep() const
{
    const int index = GetCurrentTutorialStepIndex();
    return IsValidStep(index) ? tutorialSteps[static_cast<std::size_t>(index)] : TutorialStep{};
}

void TutorialManager::StartTutorial()
{
    if (IsTutorialFinished() || tutorialSteps.empty()) {
        // An empty list does not mark the tutorial as finished, so the next start tries again.
        if (!IsTutorialFinished()) Log::Warning("[Tutorial] No steps to show");
        GetGameObject().SetActive(false);
        return;
    }
    const int resume = GetCheckPointStepAfterInterruption(tutorialSteps, GetCurrentTutorialStepIndex());
    float delay = RESUME_DELAY;
    // Resuming at step 4 raises the swapping event and shows the step with no delay; resuming at
    // step 5 raises nothing and waits half a second.
    if (resume < EARLY_STEPS) {
        Raise<EventSystems::PlatesStartSwapping>();
        delay = 0.0f;
    }
    auto sequence = TweenManager::Current().CreateSequence(this);
    sequence->AppendInterval(delay).AppendCallback([this, resume] {
        // The index is stored and the step shown before TutorialStarted is raised, because page
        // openers answer that event by comparing the stored index with the step they wait for.
        // Raised earlier, it would be judged against the index from before the interruption.
        StoreStep(resume);
        ShowTutorialStep(resume);
        Raise<EventSystems::Tutorial::TutorialStarted>();
        SetNoLiveMatch();
    });
}

void TutorialManager::SetNoLiveMatch()
{
    if (IGameDataView* store = Core::GameDataView()) {
        // Held by reference, so a model created on the next line lands in the store itself and not
        // in a local copy.
        auto& state = store->GetLiveMatchState();
        if (!state) state = std::make_shared<LiveMatchStateModel>();
        state->State = LiveMatchState::NO_LIVE;
    }
    Raise<EventSystems::DataReceived::LiveMatchStateUpdated>();
}

// The order matters throughout: store the index, set the button and bubble, run the actions, then
// look for the target, so that whatever the actions bring up can be found and framed.
void TutorialManager::ShowTutorialStep(int step)
{
    if (IsTutorialFinished() || !IsValidStep(step)) return;
    StoreStep(step);
    const TutorialStep& current = tutorialSteps[static_cast<std::size_t>(step)];
    continueStandsIn = false;
    SetContinueVisible(current.showContinueButton);
    // Must come before ShowTutorial, which sets isShowing: the animation is told whether the
    // bubble was still hidden.
    UpdateTutorialAnchorAnimation(current);
    ShowTutorial(GetTutorialStepLocalizedMessage(current));
    // A copy: an action may change the list.
    const auto actions = current.onStepShown;
    for (const auto& action : actions) {
        if (action) action();
    }
    // The actions may have shortened or reallocated the list, so the index is checked again and
    // the step fetched anew; `current` may no longer be valid here.
    if (!IsValidStep(step)) return;
    const TutorialStep& shown = tutorialSteps[static_cast<std::size_t>(step)];
    const Ref<GameObject> target = GetObjectToFocus(shown);
    FocusObject(target);
    // A step that waits for a control whose screen is not there would leave nothing to tap.
    if (!shown.showContinueButton && !IsOnScreen(target)) {
        // This also covers a step with no target at all, since an empty reference is not on
        // screen. The button goes away again when FocusObject gets a visible target.
        continueStandsIn = true;
        SetContinueVisible(true);
    }
    TrackFtue(shown.ftueOnShow);
}

void TutorialManager::UpdateTutorialAnchorAnimation(const TutorialStep& step)
{
    if (!step.animateFigure && !step.animateBubble) return;
    if (tutorialAnchorAnimation) tutorialAnchorAnimation->UpdateToStep(&step, !isShowing);
}

std::string TutorialManager::GetTutorialStepLocalizedMessage(const TutorialStep& step) const
{
    std::string message = LocalizedText::Get(step.localizationKey, "");
    if (step.id == Id::FOCUS_AUCTION_PLAYER) {
        // Only the first placeholder is replaced. In "Bid for {0}!" it is found at 8, and the
        // three characters there give way to the name, or to the fallback "This player" when no
        // auction is loaded.
        const auto at = message.find("{0}");
        if (at != std::string::npos) message.replace(at, 3, AuctionedPlayerName());
    }
    return message;
}

void TutorialManager::ShowTutorial(const std::string& message)
{
    GetGameObject().SetActive(true);
    if (tutorialMessageText) {
        tutorialMessageText->SetText(message);
        if (auto rect = tutorialMessageText->GetComponent<platform::gui::RectTransform>()) {
            // The label is laid out for its new text now, before the show animation starts.
            platform::gui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
    // Plays only when coming from hidden; from one step to the next just the text changes.
    if (!isShowing && fadeAndScaleAnimation) fadeAndScaleAnimation->StartShowAnimation(nullptr);
    isShowing = true;
}

// A direct reference wins over a scene path, and a path over the plate chosen by step id. This is
// more than a lookup: the two substitution steps also remember their plates for
// ShouldAllowPlayeSwapInTutorial.
Ref<GameObject> TutorialManager::GetObjectToFocus(const TutorialStep& step)
{
    if (step.objectToFocus) return step.objectToFocus;
    if (!step.objectToFocusPath.empty()) {
        return Application::Current().GetSceneManager().FindInScenes(step.objectToFocusPath);
    }
    PlayerPlateManager* plates = Core::playerPlateManager.Get();
    if (plates == nullptr) return {};
    auto controllerOf = [](const Ref<GameObject>& plate) {
        return plate ? plate->GetComponent<PlayerPlateController>() : Ref<PlayerPlateController>();
    };
    switch (step.id) {
    case Id::FOCUS_BEST_PLAYER: {
        Ref<GameObject> best;
        // Starting below zero lets a player of quality 0 be chosen. The comparison is strict, so
        // of the qualities 70, 82 and 82 the second plate is kept, the first with the highest
        // value.
        int quality = -1;
        for (const auto& plate : plates->GetPlatesInField()) {
            auto controller = controllerOf(plate);
            if (controller && controller->GetPlayerModel() && controller->GetPlayerModel()->Quality > quality) {
                quality = controller->GetPlayerModel()->Quality;
                best = plate;
            }
        }
        return best;
    }
    case Id::FOCUS_WORST_PLAYER: {
        const Ref<GameObject> worst = plates->GetTutorialSubstitutionPlate();
        // The next substitution step and the swap check both depend on this plate. The drop marker
        // is measured here as well, while the player has not yet moved the plate.
        playerPlateControllerToBeSubstituted = controllerOf(worst);
        if (worst && plateDropMarker) {
            if (auto rect = worst->GetComponent<platform::gui::RectTransform>())
                plateDropMarker->SavePlateMeasures(*rect);
        }
        return worst;
    }
    case Id::PLAYER_SUBSTITUTION: {
        const auto& out = playerPlateControllerToBeSubstituted;
        // Empty when the step that picks the outgoing plate has not run in this session. No target
        // is returned then, and ShowTutorialStep lets the continue button stand in.
        if (!out || !out->GetPlayerModel()) return {};
        const Ref<GameObject> suggestion
            = plates->GetTutorialSubstitutionPlateSuggestion(out->GetPlayerModel()->CurrentPositionInField);
        playerPlateControllerSubstitutionSuggestion = controllerOf(suggestion);
        return suggestion;
    }
    default:
        return {};
    }
}

// Compares player ids, in either order, since the player may drag either plate onto the other.
// With 7 going out and 12 coming in, the pairs 7, 12 and 12, 7 pass, while 7, 9 is refused.
bool TutorialManager::ShouldAllowPlayeSwapInTutorial(
    const PlayerPlateController& a, const PlayerPlateController& b) const
{
    const auto& out = playerPlateControllerToBeSubstituted;
    const auto& in = playerPlateControllerSubstitutionSuggestion;
    // Until both plates are known there is no pair to insist on, and every swap is allowed.
    if (!out || !in || !out->GetPlayerModel() || !in->GetPlayerModel()) return true;
    // A plate without a player cannot be one of the pair.
    if (!a.GetPlayerModel() || !b.GetPlayerModel()) return false;
    const std::string& first = a.GetPlayerModel()->Id;
    const std::string& second = b.GetPlayerModel()->Id;
    const std::string& outId = out->GetPlayerModel()->Id;
    const std::string& inId = in->GetPlayerModel()->Id;
    return (first == outId && second == inId) || (first == inId && second == outId);
}

void TutorialManager::FocusObject(Ref<GameObject> target)
{
    // The awaited control turned up after the step was shown, so the step goes back to its own
    // button setting.
    if (continueStandsIn && IsOnScreen(target)) {
        continueStandsIn = false;
        SetContinueVisible(GetCurrentTutorialStep().showContinueButton);
    }
    if (!tutorialFocus) return;
    // The settings come from the stored step, not from the target, so a screen must call this only
    // once its step is the current one.
    const TutorialStep step = GetCurrentTutorialStep();
    tutorialFocus->FocusObject(target, step.interactableFocus, step.showFocusGlow);
}

void TutorialManager::ForceContinueButtonVisibility(bool show)
{
    // The screen that sets the button is there: the button no longer stands in for it.
    continueStandsIn = false;
    SetContinueVisible(show);
}

void TutorialManager::SetContinueVisible(bool show)
{
    if (continueButtonContainer) continueButtonContainer->SetActive(show);
}

bool TutorialManager::IsPlayerSubstitutionTutorialStep() const
{
    return GetCurrentTutorialStep().id == Id::PLAYER_SUBSTITUTION;
}

bool TutorialManager::ShouldShowTutorialMatch() const
{
    if (IsTutorialFinished()) return false;
    const Id id = GetCurrentTutorialStep().id;
    return id == Id::START_MATCH || id == Id::END_MATCH;
}

void TutorialManager::ShowNextTutorialStep()
{
    const int next = GetCurrentTutorialStepIndex() + 1;
    // On the last step this does nothing; the end of the tutorial goes through
    // TriggerSpecialActionForNextStep.
    if (IsTutorialFinished() || !IsValidStep(next)) return;
    if (tutorialSteps[static_cast<std::size_t>(next)].id == Id::END_TRAINING && ExtraCelebrations()) {
        HideTutorial();
        // The new index is stored only when the celebration hands back, so a tutorial interrupted
        // during it resumes from the step before.
        ShowCelebrationThen(Celebration::TUTORIAL_TRAINING_COMPLETED, [this, next] { ShowTutorialStep(next); });
        return;
    }
    ShowTutorialStep(next);
}

void TutorialManager::ShowCelebrationThen(Celebration celebration, std::function<void()> then)
{
    auto sequence = TweenManager::Current().CreateSequence(this);
    // Touches are blocked during the pause, so the player cannot tap the screen underneath before
    // the celebration appears.
    sequence->AppendCallback([] {
        if (Core::popupManager) Core::popupManager->SetTouchBlocker(true);
    });
    sequence->AppendInterval(CELEBRATION_DELAY);
    sequence->AppendCallback([this, celebration, then = std::move(then)] {
        if (showCelebrationPopup) {
            showCelebrationPopup(celebration, then);
            return;
        }
        // Reached only without a popup. When there is one, the blocker is still on as the popup
        // takes over, and `then` runs when the popup calls it.
        if (Core::popupManager) Core::popupManager->SetTouchBlocker(false);
        then();
    });
}

void TutorialManager::OnContinueButtonClick()
{
    const int current = GetCurrentTutorialStepIndex();
    if (continueStandsIn && IsValidStep(current + 1)) {
        // What the missing screen does once the player has done the step.
        continueStandsIn = false;
        ShowNextTutorialStep();
        return;
    }
    // Tracked before moving on, because the stored index then names another step.
    TrackFtue(GetCurrentTutorialStep().ftueOnContinueClick);
    if (!TriggerSpecialActionForNextStep(current)) ShowNextTutorialStep();
}

// Returns true when the move has been dealt with, even if only by hiding the tutorial, and false
// when the caller should show the next step. The last step and END_MATCH are judged by the current
// step, the others by the one that follows.
bool TutorialManager::TriggerSpecialActionForNextStep(int current)
{
    if (current >= static_cast<int>(tutorialSteps.size()) - 1) {
        if (!showTeamNameInputPopup) {
            // The club's name is asked for once its popup stands; the tutorial still ends.
            FinishTutorial();
            return true;
        }
        // The tutorial is only hidden here; it stays unfinished until FinishTutorial is called.
        HideTutorial();
        showTeamNameInputPopup();
        return true;
    }
    if (GetCurrentTutorialStep().id == Id::END_MATCH) {
        if (!startTutorialMatch) {
            // No scripted match to watch: it counts as played, and its end moves on.
            SetNoLiveMatch();
            ShowNextTutorialStep();
            return true;
        }
        // The index stays on END_MATCH while the match runs, so ShouldShowTutorialMatch keeps
        // answering true.
        startTutorialMatch();
        SetNoLiveMatch();
        HideTutorial();
        return true;
    }
    const int next = current + 1;
    if (!IsValidStep(next)) return false;
    switch (tutorialSteps[static_cast<std::size_t>(next)].id) {
    case Id::FOCUS_START_TRAINING_BUTTON:
        // The step is shown before its event is raised, here and in the similar cases below, so
        // that a listener calling FocusObject gets the new step's settings.
        ShowNextTutorialStep();
        Raise<EventSystems::Tutorial::TutorialFocusStartTrainingButton>();
        return true;
    case Id::END_TRAINING:
        // The index does not move here: the tutorial waits out of sight until ShowNextTutorialStep
        // is called, which also plays the training celebration if that is enabled.
        SetNoLiveMatch();
        HideTutorial();
        return true;
    case Id::FOCUS_AUCTION_PLAYER:
        ShowNextTutorialStep();
        Raise<EventSystems::Tutorial::TutorialFocusPlayerAuction>();
        return true;
    case Id::FOCUS_PLAYER_DETAIL_AUCTION:
        ShowNextTutorialStep();
        Raise<EventSystems::Tutorial::TutorialFocusBidForPlayer>();
        return true;
    case Id::AUCTION_FINISH:
        if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->DismissTopItem();
        if (ExtraCelebrations()) {
            HideTutorial();
            ShowCelebrationThen(Celebration::TUTORIAL_AUCTION_FINISHED, [this] { ShowNextTutorialStep(); });
        } else {
            ShowNextTutorialStep();
        }
        return true;
    case Id::FOCUS_SPONSOR:
        ShowNextTutorialStep();
        Raise<EventSystems::Tutorial::TutorialFocusSignSponsor>();
        return true;
    case Id::STANDINGS_FOCUS_PROMOTE:
        // The rows frame themselves with the settings of the step being left; the caller then
        // shows the next step, whose own framing does not cancel that move.
        Raise<EventSystems::Tutorial::TutorialFocusLeaguePromoteSlots>();
        return false;
    case Id::STANDINGS_FINISHED:
        if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->DismissTopItem();
        ShowNextTutorialStep();
        return true;
    default:
        return false;
    }
}

void TutorialManager::HideTutorial()
{
    if (fadeAndScaleAnimation && GetGameObject().ActiveInHierarchy()) {
        fadeAndScaleAnimation->StartHideAnimation(platform::engine::BindToOwner(this, [this] {
            // A step shown while the bubble is still fading out sets isShowing again, and this
            // late callback must then leave the object active.
            if (!isShowing) GetGameObject().SetActive(false);
        }));
    } else {
        GetGameObject().SetActive(false);
    }
    isShowing = false;
}

void TutorialManager::FinishTutorial()
{
    // Cleared before the event, so listeners that ask IsTutorialFinished already get true.
    if (Core::preferences) Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
    // What the tutorial hid or locked comes back at once, not only with the reload.
    Raise<EventSystems::Tutorial::TutorialFinished>();
    // HideTutorial may have switched the object off, and the routine needs an active one to run
    // on.
    GetGameObject().SetActive(true);
    StartRoutine(CaptureScreenAndChangeScene());
}

platform::engine::Routine TutorialManager::CaptureScreenAndChangeScene()
{
    co_await platform::engine::WaitForSeconds(FINISH_CAPTURE_DELAY);
    // Without a screen the wish is never answered, and the finish scene shows no picture.
    platform::gui::ScreenCapture::AtEndOfFrame(
        this, [](const platform::render::Image& frame) { TutorialFinishController::KeepScreenshot(frame); });
    // The picture is delivered at the end of a frame, so the scene change waits until it has been
    // kept.
    co_await platform::engine::EndOfFrame();
    co_await platform::engine::EndOfFrame();
    auto& scenes = Application::Current().GetSceneManager();
    if (scenes.IsRegistered(TUTORIAL_FINISH_SCENE_NAME)) {
        (void)scenes.LoadScene(TUTORIAL_FINISH_SCENE_NAME);
    } else {
        Log::Warning(std::string("[Tutorial] No scene named ") + TUTORIAL_FINISH_SCENE_NAME);
    }
    // Comes last because the routine runs on this object, and it happens even when the finish
    // scene is not registered.
    GetGameObject().SetActive(false);
}
