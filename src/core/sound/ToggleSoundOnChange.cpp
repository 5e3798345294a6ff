/*
 * Subscribes in Awake to the toggle on the same object and passes its changes on to the sound
 * manager; without a toggle nothing is subscribed.
 */
#include "core/sound/ToggleSoundOnChange.h"

#include "core/locator/Core.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Toggle.h"

void ToggleSoundOnChange::Awake()
{
    if (auto toggle = GetComponent<platform::gui::Toggle>()) {
        toggle->onValueChanged.AddListener(this, [this](bool isOn) { OnToggleChanged(isOn); });
    }
}

void ToggleSoundOnChange::OnToggleChanged(bool isOn)
{
    // With both flags off, neither direction makes a sound.
    if ((isOn && playWhenToggleOn) || (!isOn && playWhenToggleOff)) {
        PlaySound();
    }
}

void ToggleSoundOnChange::PlaySound()
{
    if (Core::soundManager) {
        Core::soundManager->PlaySound(soundToPlayOnClick);
    }
}
