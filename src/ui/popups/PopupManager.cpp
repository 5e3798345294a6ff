/*
 * Creates popups from templates and runs the queue that shows prioritized ones one after another.
 * CreatePopup is the common path: it instantiates, remembers the popup's behaviour and chains the
 * dismissal callbacks. While the queue's head runs, a flag lets CreatePopup recognise the popup as
 * the queue's own, and its dismissal removes the head and starts the next. If another popup is in
 * the way, the head stays in the queue and Update tries again each frame until the screen is free.
 */
#include "ui/popups/PopupManager.h"

#include "core/locator/Core.h"
#include "core/text/TextLocalizator.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

#include <algorithm>

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Template;

PopupManager::PopupManager()
    : confirmationPopupTemplate(PopupTemplates::ConfirmationPopup()),
      loadingBlockerTemplate(PopupTemplates::LoadingBlocker()),
      infoPopupTemplate(PopupTemplates::InfoPopup()),
      rulesPopupTemplate(PopupTemplates::RulesPopup())
{}

void PopupManager::Awake()
{
    Core::popupManager = this;
}

Ref<GameObject> PopupManager::CreatePopup(const Template& popupTemplate, const AnalyticsScreenViews::ScreenView* screen,
    std::function<void()> dismissCallback)
{
    if (screen && Core::analyticsScreenViews) {
        Core::analyticsScreenViews->SetSecondaryScreen(*screen);
    }
    auto popup = platform::engine::Instantiate(popupTemplate);
    if (!popup) {
        return popup;
    }
    if (screen) {
        AddSecondaryScreenViewPopDismissCallback(*popup);
    }
    // A popup without this component is still returned, but it is not tracked, gets no dismiss
    // callback and does not count as the queue's popup.
    auto behaviour = popup->GetComponent<PopupBehaviour>();
    if (behaviour) {
        // Clearing out closed popups on each creation keeps the list from growing through a long
        // session.
        ForgetClosedPopups();
        createdPopups.push_back(behaviour);
    }
    if (dismissCallback && behaviour) {
        behaviour->OnDismissCallback.AddListener(this, std::move(dismissCallback));
    }
    if (showingPrioritizedPopup && behaviour) {
        // Only the first popup the queue's head creates is the queued one.
        showingPrioritizedPopup = false;
        ++prioritizedPopupsCreated;
        // Added last, so the analytics pop and the caller's callback have run before the queue
        // moves on.
        behaviour->OnDismissCallback.AddListener(this, [this] { OnPrioritizedPopupDismissed(); });
    }
    return popup;
}

void PopupManager::AddSecondaryScreenViewPopDismissCallback(GameObject& popup)
{
    if (auto behaviour = popup.GetComponent<PopupBehaviour>()) {
        behaviour->OnDismissCallback.AddListener(this, [] {
            if (Core::analyticsScreenViews) Core::analyticsScreenViews->PopSecondaryScreen();
        });
    }
}

void PopupManager::SetTouchBlocker(bool active)
{
    if (touchBlocker) {
        touchBlocker->SetActive(active);
    }
}

void PopupManager::ShowLoadingBlocker(const std::string& messageKey)
{
    // While one blocker exists a second call does nothing, and the first message stays.
    if (instantiatedLoadingBlocker) {
        return;
    }
    auto blocker = CreatePopup(loadingBlockerTemplate);
    if (!blocker) {
        return;
    }
    if (auto label = blocker->GetComponentInChildren<TextLocalizator>(true)) {
        label->SetLocalizationKey(messageKey);
    }
    instantiatedLoadingBlocker = blocker->GetComponent<PopupBehaviour>();
}

void PopupManager::HideLoadingBlocker()
{
    // A blocker already closing stays the current one until it is destroyed; closing it again
    // would only warn.
    if (!instantiatedLoadingBlocker || instantiatedLoadingBlocker->IsDismissing()) {
        return;
    }
    // The template makes the blocker non-cancelable and CanDismissNow returns that flag, so it is
    // raised before the back-key stack is asked to close the blocker.
    instantiatedLoadingBlocker->SetCancelable(true);
    if (Core::hardwareBackButtonBehavior) {
        Core::hardwareBackButtonBehavior->DismissGivenItem(*instantiatedLoadingBlocker);
    } else {
        instantiatedLoadingBlocker->Dismiss();
    }
}

Ref<ConfirmationPopupController> PopupManager::InstantiateConfirmationPopup()
{
    // Before the prompt is created, so that a blocker does not stay up together with a question
    // the player has to answer.
    HideLoadingBlocker();
    auto popup = CreatePopup(confirmationPopupTemplate);
    return popup ? popup->GetComponent<ConfirmationPopupController>() : Ref<ConfirmationPopupController>();
}

Ref<InfoPopupController> PopupManager::ShowInfoPopup(InfoPopupController::InfoType type)
{
    auto popup = CreatePopup(infoPopupTemplate);
    auto controller = popup ? popup->GetComponent<InfoPopupController>() : Ref<InfoPopupController>();
    if (controller) {
        // A type without a configuration closes the popup again inside this call, so the
        // controller returned may belong to a popup already on its way out.
        controller->SetType(type);
    }
    return controller;
}

void PopupManager::ShowRulesPopup(RulesPopupController::RuleType ruleType)
{
    auto popup = CreatePopup(rulesPopupTemplate);
    if (auto controller = popup ? popup->GetComponent<RulesPopupController>() : Ref<RulesPopupController>()) {
        controller->ShowRules(ruleType);
    }
}

void PopupManager::StartShowingPrioritizedPopups()
{
    platform::tween::TweenManager::Current().CreateSequence(this)->AppendInterval(0.1f).AppendCallback(
        [this] { EnqueueAndShowPrioritizedPopups(); });
}

void PopupManager::OnPrioritizedPopupDismissed()
{
    // The head stays queued while its popup is up and leaves here. The check covers a queue
    // emptied in the meantime, since pop_front on an empty deque is undefined.
    if (!prioritizedPopupShowQueue.empty()) {
        prioritizedPopupShowQueue.pop_front();
    }
    ShowNextPrioritizedPopup();
}

void PopupManager::Update()
{
    // The flag is tested first, so the list is scanned only while a head is waiting.
    if (prioritizedPopupWaiting && !AnyPopupOnScreen()) {
        ShowNextPrioritizedPopup();
    }
}

void PopupManager::ForgetClosedPopups()
{
    // A popup still playing its hide animation is kept, because IsClosed turns true only after it.
    std::erase_if(createdPopups, [](const Ref<PopupBehaviour>& popup) { return !popup || popup->IsClosed(); });
}

bool PopupManager::AnyPopupOnScreen()
{
    // Also drops null references, which the test below dereferences without a check. A popup whose
    // object is inactive does not count as on screen.
    ForgetClosedPopups();
    return std::any_of(createdPopups.begin(), createdPopups.end(),
        [](const Ref<PopupBehaviour>& popup) { return popup->GetGameObject().ActiveInHierarchy(); });
}

void PopupManager::ShowNextPrioritizedPopup()
{
    prioritizedPopupWaiting = false;
    while (!prioritizedPopupShowQueue.empty()) {
        // Never over another popup (a connection error, a prompt): the head waits until it closes.
        if (AnyPopupOnScreen()) {
            prioritizedPopupWaiting = true;
            return;
        }
        // Comparing the count before and after tells whether the action made a popup: 4 then 5
        // means it did, and the loop stops. This also holds if that popup is dismissed inside the
        // action; its dismissal has then removed the head, and the loop must not remove another.
        const auto created = prioritizedPopupsCreated;
        // A copy: the action may reach the queue.
        const auto show = prioritizedPopupShowQueue.front();
        showingPrioritizedPopup = true;
        show();
        // Lowered even when nothing was created, or the next popup from any other caller would be
        // taken for the queue's.
        showingPrioritizedPopup = false;
        if (prioritizedPopupsCreated != created) {
            return;
        }
        // Nothing came on screen, so no dismissal would ever move the queue on.
        prioritizedPopupShowQueue.pop_front();
    }
}
