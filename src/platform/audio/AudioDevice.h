#pragma once

#include "platform/base/Result.h"

#include <string>

namespace platform::audio {

struct AudioDeviceInfo {
    std::string driver;
    int frequency = 0;
    int channels = 0;
};

// The process's one audio output. It opens on the first call: the system's device, or SDL's
// "dummy" driver when none opens. When even that fails the failure is logged once and kept, and
// sound stays silent while sources keep their state on the engine clock.
class AudioDevice {
public:
    static const Result<AudioDeviceInfo>& Ensure();
    static bool IsOpen() { return Ensure().Ok(); }
};

} // namespace platform::audio
