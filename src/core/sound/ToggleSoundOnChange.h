#pragma once

#include "core/sound/Sound.h"
#include "platform/engine/Component.h"

// Plays its sound when the toggle on its object turns on or off, as its two flags say.
class ToggleSoundOnChange : public platform::engine::Component {
public:
    bool playWhenToggleOn = false;
    bool playWhenToggleOff = false;
    Sound soundToPlayOnClick;

    void PlaySound();

protected:
    void Awake() override;

private:
    void OnToggleChanged(bool isOn);
};
