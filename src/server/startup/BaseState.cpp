/*
 * Runs the wait and the prompts that start-up states share. WaitUntilFinish starts a routine that
 * loops: it samples main-thread state, has a worker of the task pool call CanContinue, waits for
 * the answer, then pauses if the answer was no. State and routine share nothing but the flags the
 * state itself keeps. The popup helpers hand the caller's callbacks to a confirmation popup and
 * return at once.
 */
#include "server/startup/BaseState.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/text/LocalizedText.h"
#include "core/util/ApplicationUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/RoutineWait.h"
#include "platform/engine/TaskPool.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupManager.h"

#include <optional>

using platform::engine::Application;
using platform::engine::Owner;
using platform::engine::Routine;
using platform::engine::RoutineWait;

// The state must already be held by a std::shared_ptr, otherwise shared_from_this throws
// std::bad_weak_ptr.
Routine BaseState::WaitUntilFinish(platform::engine::Component& owner)
{
    return Poll(shared_from_this(), Owner(owner));
}

namespace {

// The worker holds the state; the answer is dropped once the owner is gone, and so is the routine
// waiting for it, which then ends without resuming.
std::shared_ptr<std::optional<bool>> AskOnWorker(const std::shared_ptr<BaseState>& state, const Owner& owner)
{
    // Empty means not answered yet, which a plain bool could not tell from a no.
    auto answer = std::make_shared<std::optional<bool>>();
    Application::Current().GetTaskPool().Run(
        [state] { return state->CanContinue(); }, owner, [answer](bool canContinue) { *answer = canContinue; });
    return answer;
}

} // namespace

// Both parameters are taken by value so that the coroutine frame owns them across its suspensions.
Routine BaseState::Poll(std::shared_ptr<BaseState> self, Owner owner)
{
    bool mayContinue = false;
    while (!mayContinue) {
        // Sampling comes before asking, so the worker reads flags as fresh as this round.
        self->SampleOnMainThread();
        const std::shared_ptr<std::optional<bool>> answer = AskOnWorker(self, owner);
        // Named waits: g++ 12 mishandles the destruction of temporaries inside a co_await.
        RoutineWait answered = platform::engine::WaitUntil([answer] { return answer->has_value(); });
        co_await answered;
        mayContinue = **answer;
        // Answers of no, no, yes cost three questions and two pauses; a yes ends the routine
        // without a pause.
        if (!mayContinue) {
            RoutineWait pause = platform::engine::WaitForSecondsRealtime(POLL_INTERVAL_SECONDS);
            co_await pause;
        }
    }
}

void BaseState::ShowStartupConfirmation(const std::string& message, Action acceptAction, const std::string& acceptText,
    Action cancelAction, const std::string& cancelText, bool cancelable)
{
    // Without a manager or a popup the message is logged and neither action runs.
    if (!Core::popupManager) {
        Log::Warning("[Loading] No popup manager to show: " + message);
        return;
    }
    const platform::engine::Ref<ConfirmationPopupController> popup = Core::popupManager->InstantiateConfirmationPopup();
    if (!popup) {
        Log::Warning("[Loading] No confirmation popup to show: " + message);
        return;
    }
    popup->showDuringTutorial = true;
    popup->ShowConfirmation(
        message, std::move(acceptAction), acceptText, std::move(cancelAction), cancelText, cancelable);
}

void BaseState::ShowGenericErrorPopup(Action retry)
{
    ShowStartupConfirmation(LocalizedText::Get("generic_error", "There has been an error. Please, try again"),
        std::move(retry), LocalizedText::Get("retry_button", "Try again"), &ApplicationUtils::Minimize,
        LocalizedText::Get("quit_button", "Quit"), false);
}
