#pragma once

#include "core/sound/Sound.h"
#include "platform/engine/Component.h"

// Plays its sound when created, or every time it is enabled; with both flags, on enabling only.
class SimpleSoundPlayer : public platform::engine::Component {
public:
    Sound soundToPlay;
    bool playWhenCreated = false;
    bool playWhenEnabled = false;

    void PlaySound();

protected:
    void Awake() override;
    void OnEnable() override;
};
