/*
 * Shows short messages through one reusable tween sequence: fade in, hold, fade out. The public
 * show methods end in ShowText, which sets the label and restarts that sequence. The parts are
 * found when the singleton is ready, before it is published through Core.
 */
#include "ui/toast/ToastController.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/text/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "platform/tween/TweenManager.h"

using platform::engine::Ref;
using platform::tween::TweenManager;

void ToastController::FindParts()
{
    if (!canvasGroup) canvasGroup = GetComponent<platform::gui::CanvasGroup>();
    if (!toastMessageText) toastMessageText = GetGameObject().GetComponentInChildren<platform::gui::Label>(true);
}

void ToastController::OnSingletonReady()
{
    FindParts();
    // Starts transparent, so no toast is visible until one is asked for.
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    Core::toastController = this;
}

void ToastController::Start()
{
    EnsureSequence();
}

// Normally built before the first frame; a toast asked for earlier builds it then.
void ToastController::EnsureSequence()
{
    // Built once, so later changes to the two durations have no effect on it.
    if (sequence || !canvasGroup) {
        return;
    }
    auto& tweens = TweenManager::Current();
    Ref<platform::gui::CanvasGroup> group = canvasGroup;
    // The tween works on its own reference to the group and checks it at each access, since the
    // group may be gone by then.
    auto fadeTo = [&tweens, group, this](float alpha) {
        return tweens.To<float>(
            this, [group] { return group ? group->alpha : 0.0f; },
            [group](float a) {
                if (group) group->alpha = a;
            },
            alpha, fadeAnimationDuration);
    };
    sequence = tweens.CreateSequence(this);
    // The finished sequence must survive, because each later toast restarts the same one.
    sequence->SetAutoKill(false);
    // Paused so that building it shows nothing; ShowText sets it going.
    sequence->Pause();
    // With the default durations a toast lasts 0.3 + 2.5 + 0.3 = 3.1 seconds.
    sequence->Append(fadeTo(1.0f)).AppendInterval(autodismissTime).Append(fadeTo(0.0f));
}

void ToastController::ShowToast(const std::string& localizationKey)
{
    ShowText(LocalizedText::Get(localizationKey, ""));
}

void ToastController::ShowNotLocalizedToast(const std::string& textToShow)
{
    ShowText(textToShow);
}

void ToastController::ShowGenericErrorToast()
{
    ShowToast("generic_error");
}

void ToastController::ShowText(const std::string& text)
{
    // An empty text, such as the fallback for an untranslated key, leaves a toast already on
    // screen undisturbed.
    if (text.empty()) {
        Log::Warning("Toast not showing b/c string is null or empty");
        return;
    }
    if (toastMessageText) toastMessageText->SetText(text);
    EnsureSequence();
    if (sequence) sequence->Restart();
}
