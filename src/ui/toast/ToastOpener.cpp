/*
 * Turns a click on the button beside it into a toast with the configured key. Without a button,
 * ShowToast can still be called directly.
 */
#include "ui/toast/ToastOpener.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/toast/ToastController.h"

void ToastOpener::Awake()
{
    if (auto button = GetComponent<platform::gui::Button>()) {
        button->onClick.AddListener(this, [this] { ShowToast(); });
    }
}

void ToastOpener::ShowToast()
{
    if (Core::toastController) Core::toastController->ShowToast(toastMessageKey.key);
}
