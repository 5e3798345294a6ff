/*
 * Hooks the click event of the button on the same object at Awake; without a button or a sound
 * manager nothing plays.
 */
#include "core/sound/ButtonSoundOnClick.h"

#include "core/locator/Core.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"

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
