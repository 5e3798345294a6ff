/*
 * Plays the configured sound on each click of the button on the same object, and does nothing
 * without a button or a sound manager.
 */
#include "server/sound/ButtonSoundOnClick.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "server/sound/SoundManager.h"

void ButtonSoundOnClick::Awake()
{
    if (auto button = GetComponent<platform::gui::Button>()) {
        button->onClick.AddListener(this, [this] { PlaySound(); });
    }
}

void ButtonSoundOnClick::PlaySound()
{
    if (Core::soundManager) {
        Core::soundManager->PlaySound(soundToPlayOnClick);
    }
}
