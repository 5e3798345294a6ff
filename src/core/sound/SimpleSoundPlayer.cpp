/*
 * Asks the current sound manager for its one sound on creation or on enabling; with no manager
 * present the request is dropped, not queued.
 */
#include "core/sound/SimpleSoundPlayer.h"

#include "core/locator/Core.h"
#include "core/sound/SoundManager.h"

void SimpleSoundPlayer::Awake()
{
    if (playWhenCreated && !playWhenEnabled) {
        PlaySound();
    }
}

void SimpleSoundPlayer::OnEnable()
{
    if (playWhenEnabled) {
        PlaySound();
    }
}

void SimpleSoundPlayer::PlaySound()
{
    if (Core::soundManager) {
        Core::soundManager->PlaySound(soundToPlay);
    }
}
