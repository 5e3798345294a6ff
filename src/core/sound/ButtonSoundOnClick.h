#pragma once

#include "core/sound/Sound.h"
#include "platform/engine/Component.h"

// Plays its sound whenever the button on its object is clicked.
class ButtonSoundOnClick : public platform::engine::Component {
public:
    Sound soundToPlayOnClick;

    void PlaySound();

protected:
    void Awake() override;
};
