/*
 * Keeps a stack of open items and turns a back key press into one action: dismissing the top item,
 * or the exit prompt when the stack is empty. Update checks the key and ignores it while
 * BackKeyAllowed refuses. The dismissing methods take an entry off before they call the item's
 * Dismiss, so Dismiss may change the stack itself.
 */
#include "ui/backkey/HardwareBackButtonBehavior.h"

#include "core/locator/Core.h"
#include "core/locator/IConnectivityState.h"
#include "core/locator/ILineUpSynchronization.h"
#include "core/log/Log.h"
#include "core/settings/TutorialProgress.h"
#include "core/text/LocalizedText.h"
#include "core/util/ApplicationUtils.h"
#include "platform/engine/Application.h"
#include "platform/tween/TweenManager.h"
#include "ui/backkey/IDismissable.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupManager.h"

#include <algorithm>

using platform::engine::Application;

// Only an item that is also an engine Object gets an owner to watch. Any other item counts as
// present for as long as it is listed, so it must be removed before it is destroyed.
HardwareBackButtonBehavior::Entry HardwareBackButtonBehavior::MakeEntry(IDismissable& item)
{
    Entry entry;
    entry.item = &item;
    if (auto* object = dynamic_cast<platform::engine::Object*>(&item)) {
        entry.owner = platform::engine::Owner(object);
    }
    return entry;
}

void HardwareBackButtonBehavior::Awake()
{
    Core::hardwareBackButtonBehavior = this;
    dismisablesStack.clear();
    // Until the delayed call sets this back, ExitApplication returns without a prompt.
    allowExitApplication = false;
    auto guard = platform::tween::TweenManager::Current().DelayedCall(
        this, ALLOW_EXIT_DELAY_TIME, [this] { allowExitApplication = true; });
}

void HardwareBackButtonBehavior::Update()
{
    if (!Application::Current().BackKeyPressedThisFrame() || !BackKeyAllowed()) {
        return;
    }
    if (!dismisablesStack.empty()) {
        DismissTopItem();
    } else {
        ExitApplication();
    }
}

bool HardwareBackButtonBehavior::BackKeyAllowed()
{
    // Nothing may close under a running connectivity check or the tutorial's script.
    const bool checking = Core::ConnectivityState() && Core::ConnectivityState()->IsCheckingConnectivity();
    const bool tutorialRuns = Core::tutorialManager && !TutorialProgress::IsTutorialFinished();
    return !checking && !tutorialRuns;
}

void HardwareBackButtonBehavior::AddItem(IDismissable& item)
{
    dismisablesStack.push_back(MakeEntry(item));
}

bool HardwareBackButtonBehavior::Contains(const IDismissable& item) const
{
    return std::any_of(
        dismisablesStack.begin(), dismisablesStack.end(), [&item](const Entry& entry) { return entry.item == &item; });
}

bool HardwareBackButtonBehavior::DismissTopItem()
{
    if (dismisablesStack.empty()) {
        return false;
    }
    // A copy, because pop_back destroys the stored entry before Dismiss is called. An item that
    // refuses stays on the stack, and nothing beneath it is tried.
    Entry top = dismisablesStack.back();
    if (top.Present() && top.item->CanDismissNow()) {
        dismisablesStack.pop_back();
        top.item->Dismiss();
        return true;
    }
    Log::DebugInfo("[HwBackButton] Trying to dismiss an item, but is setted to not be dismissed");
    return false;
}

bool HardwareBackButtonBehavior::DismissGivenTopItem(IDismissable& item)
{
    if (dismisablesStack.empty() || dismisablesStack.back().item != &item) {
        return false;
    }
    return DismissTopItem();
}

// Does not ask CanDismissNow. An item missing from a stack that holds others is still dismissed,
// after a warning; an empty stack ends the call without dismissing.
void HardwareBackButtonBehavior::DismissGivenItem(IDismissable& item)
{
    if (dismisablesStack.empty()) {
        return;
    }
    // Items compare by identity only, so an emptied entry never stands in for another item.
    auto found = std::find_if(dismisablesStack.rbegin(), dismisablesStack.rend(),
        [&item](const Entry& entry) { return entry.item == &item; });
    if (found == dismisablesStack.rend()) {
        Log::Warning("[HwBackButton] Dismissing an item not in the stack.");
    } else {
        // Turns the reverse iterator into a forward one for the same entry: with the match at
        // index 1, base() points at index 2 and the step before it gives 1. The search starts at
        // the top, so of duplicates only the uppermost goes.
        dismisablesStack.erase(std::next(found).base());
    }
    item.Dismiss();
}

void HardwareBackButtonBehavior::RemoveItem(const IDismissable& item)
{
    std::erase_if(dismisablesStack, [&item](const Entry& entry) { return entry.item == &item; });
}

void HardwareBackButtonBehavior::DismissAllItems()
{
    while (!dismisablesStack.empty()) {
        // The top is read afresh each round, so items that a Dismiss adds are dismissed too.
        // CanDismissNow is not asked.
        Entry top = dismisablesStack.back();
        dismisablesStack.pop_back();
        if (top.Present()) {
            top.item->Dismiss();
        }
    }
}

void HardwareBackButtonBehavior::ExitApplication()
{
    if (!allowExitApplication || !Core::popupManager) {
        return;
    }
    // The user may leave from the prompt: the line-up edits go out first.
    if (ILineUpSynchronization* lineUp = Core::LineUpSynchronization()) {
        lineUp->ExecuteTemptativeToSynchronizePlayers();
    }
    if (!exitCancelAction) {
        // The accept slot is paired with the "No" text below and does nothing; the cancel slot is
        // paired with "Yes" and minimizes the application.
        exitAcceptAction = [] {};
        exitCancelAction = [] { ApplicationUtils::Minimize(); };
    }
    auto popup = Core::popupManager->InstantiateConfirmationPopup();
    if (!popup) {
        return;
    }
    popup->ShowConfirmation(LocalizedText::Get("exit_alert_message", "Are you sure you want to quit?"),
        exitAcceptAction, LocalizedText::Get("exit_alert_cancel_button", "No"), exitCancelAction,
        LocalizedText::Get("exit_alert_accept_button", "Yes"), true);
}
