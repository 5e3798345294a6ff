#pragma once

#include "core/events/Subscription.h"
#include "core/locator/ITutorialState.h"
#include "core/locator/SceneSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/tutorial/TutorialStep.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::engine {
class GameObject;
}

namespace platform::gui {
class Label;
class RectTransform;
} // namespace platform::gui

class FadeAndScaleAnimation;
class PlayerPlateController;
class TutorialAnchorAnimation;
class TutorialFocus;
class TutorialPlateDropMarker;

// The step machine of the first-time tutorial: keeps the current step's index in the stored
// preferences, shows each step's bubble, figure and focus frame, runs the steps' special actions
// and ends the tutorial. Screens advance it with ShowNextTutorialStep once the player did what
// the step asks. Main thread only.
class TutorialManager : public SceneSingleton<TutorialManager>, public ITutorialState {
public:
    // The celebrations the tutorial hands the player to between steps.
    enum class Celebration { TUTORIAL_TRAINING_COMPLETED, TUTORIAL_AUCTION_FINISHED };

    static constexpr int EARLY_STEPS = 5;
    static constexpr float RESUME_DELAY = 0.5f;
    static constexpr float CELEBRATION_DELAY = 0.5f;
    static constexpr float FINISH_CAPTURE_DELAY = 0.2f;
    static constexpr const char* TUTORIAL_FINISH_SCENE_NAME = "Tutorial Finish Scene";

    platform::engine::Ref<TutorialFocus> tutorialFocus;
    platform::engine::Ref<platform::engine::GameObject> continueButtonContainer;
    platform::engine::Ref<TutorialPlateDropMarker> plateDropMarker;
    platform::engine::Ref<platform::gui::Label> tutorialMessageText;
    platform::engine::Ref<FadeAndScaleAnimation> fadeAndScaleAnimation;
    platform::engine::Ref<TutorialAnchorAnimation> tutorialAnchorAnimation;
    std::vector<TutorialStep> tutorialSteps;

    // Where the screens of later steps plug in; until they are linked, the tutorial goes on
    // without them: a celebration counts as dismissed at once, the scripted match as played, and
    // the last step finishes the tutorial.
    std::function<void()> showTeamNameInputPopup;
    std::function<void(Celebration, std::function<void()> onDismissed)> showCelebrationPopup;
    std::function<void()> startTutorialMatch;

    // Forward to TutorialProgress, which reads the stored flag without a manager.
    static bool IsTutorialFinished();
    static bool IsStoredTutorialPending();
    // The step a tutorial interrupted at `storedIndex` resumes at: a checkpoint at or before it
    // (at or after it for an unrepeatable step), else step 0. An index that names no step (one
    // stored by a build with a longer list) resumes at the nearest checkpoint before it.
    static int GetCheckPointStepAfterInterruption(const std::vector<TutorialStep>& steps, int storedIndex);

    void StartTutorial();
    void ShowNextTutorialStep();
    void ShowTutorialStep(int step);
    void HideTutorial();
    void OnContinueButtonClick();
    int GetCurrentTutorialStepIndex() const;
    // The step at the stored index; a default step when the index names none.
    TutorialStep GetCurrentTutorialStep() const;
    // Frames `target` (or nothing) with the current step's focus settings. A control that frames
    // itself takes the place of a stand-in continue button.
    void FocusObject(platform::engine::Ref<platform::engine::GameObject> target);
    void ForceContinueButtonVisibility(bool show);
    bool IsPlayerSubstitutionTutorialStep() const override;
    bool ShouldAllowPlayeSwapInTutorial(const PlayerPlateController& a, const PlayerPlateController& b) const override;
    bool ShouldShowTutorialMatch() const override;
    void FinishTutorial();
    bool IsShowing() const { return isShowing; }
    // The current step waits for a control that is not on screen, so the continue button stands
    // in for it.
    bool IsContinueStandingIn() const { return continueStandsIn; }

protected:
    void OnSingletonReady() override;
    void Start() override;

private:
    void FindParts();
    void SetContinueVisible(bool show);
    static bool IsOnScreen(const platform::engine::Ref<platform::engine::GameObject>& target);
    // The short name of the first auction's player; the room holds none before its data.
    static std::string AuctionedPlayerName();
    bool IsValidStep(int step) const;
    void StoreStep(int step);
    void UpdateTutorialAnchorAnimation(const TutorialStep& step);
    std::string GetTutorialStepLocalizedMessage(const TutorialStep& step) const;
    void ShowTutorial(const std::string& message);
    platform::engine::Ref<platform::engine::GameObject> GetObjectToFocus(const TutorialStep& step);
    bool TriggerSpecialActionForNextStep(int current);
    void SetNoLiveMatch();
    void ShowCelebrationThen(Celebration celebration, std::function<void()> then);
    platform::engine::Routine CaptureScreenAndChangeScene();

    bool isShowing = false;
    bool continueStandsIn = false;
    // The two plates of the substitution steps: the one to take off, the one to bring on.
    platform::engine::Ref<PlayerPlateController> playerPlateControllerToBeSubstituted;
    platform::engine::Ref<PlayerPlateController> playerPlateControllerSubstitutionSuggestion;
    EventSystems::Subscription platesSwapped;
};
