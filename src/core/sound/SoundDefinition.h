#pragma once

#include "core/sound/SoundType.h"
#include "platform/math/Vec2.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::audio {
class AudioClip;
}

// One sound of the collection: which clips it plays and how.
struct SoundDefinition {
    SoundType SoundDefinitionType = SoundType::SINGLE;
    bool Loop = false;
    std::shared_ptr<platform::audio::AudioClip> Clip;
    std::vector<std::shared_ptr<platform::audio::AudioClip>> ClipList;
    // Lowest (x) and highest (y) pitch.
    platform::math::Vec2 PitchRange{1.0f, 1.0f};
    // The key it was last asked for under; finds its pool and running sequences.
    std::string assignedSoundKey;

    bool ShouldShowLoopCheckbox() const
    {
        return SoundDefinitionType == SoundType::SINGLE || SoundDefinitionType == SoundType::BGM
            || SoundDefinitionType == SoundType::SEQUENCE;
    }
    bool ShouldShowSingleClip() const
    {
        return SoundDefinitionType == SoundType::SINGLE || SoundDefinitionType == SoundType::BGM
            || SoundDefinitionType == SoundType::RANDOM_PITCH;
    }
    bool ShouldShowMultipleClips() const
    {
        return SoundDefinitionType == SoundType::RANDOM_COLECTION || SoundDefinitionType == SoundType::SEQUENCE;
    }
    bool ShouldShowPitchRange() const { return SoundDefinitionType == SoundType::RANDOM_PITCH; }
};
