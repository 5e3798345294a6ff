/*
 * Opens SDL's audio subsystem and mixer once for the process and keeps the outcome, good or bad.
 * Ensure runs Open on its first call; Open tries the system's driver, then the dummy one, through
 * OpenWith, and logs when it falls back or gives up. Later calls return the stored result, so a
 * failure is not retried.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/log/PlatformLog.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform::audio {

namespace {

constexpr int MIXER_CHANNELS = 64;
constexpr int CHUNK_FRAMES = 1024;

Result<AudioDeviceInfo> OpenWith(const char* driver)
{
    if (driver != nullptr) {
        // Override priority makes this driver win over one named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Result<AudioDeviceInfo>::Fail(std::string("audio subsystem: ") + SDL_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, CHUNK_FRAMES) != 0) {
        std::string message = std::string("audio device: ") + Mix_GetError();
        // Undoes the init above, so the next attempt starts the subsystem afresh and picks up the
        // driver hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Result<AudioDeviceInfo>::Fail(std::move(message));
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    AudioDeviceInfo info;
    const char* current = SDL_GetCurrentAudioDriver();
    info.driver = current != nullptr ? current : "";
    Uint16 format = 0;
    Mix_QuerySpec(&info.frequency, &format, &info.channels);
    return info;
}

Result<AudioDeviceInfo> Open()
{
    Result<AudioDeviceInfo> opened = OpenWith(nullptr);
    if (opened) {
        return opened;
    }
    Result<AudioDeviceInfo> dummy = OpenWith("dummy");
    if (dummy) {
        log::PlatformLog::Write(
            log::PlatformLog::Kind::WARNING, "[Audio] " + opened.GetError().message + "; playing on the dummy driver");
        return dummy;
    }
    log::PlatformLog::Write(log::PlatformLog::Kind::WARNING,
        "[Audio] no audio output (" + opened.GetError().message + "; " + dummy.GetError().message
            + "); sound stays silent");
    return dummy;
}

} // namespace

const Result<AudioDeviceInfo>& AudioDevice::Ensure()
{
    // A function-local static is initialised once, even when first callers race.
    static const Result<AudioDeviceInfo> device = Open();
    return device;
}

} // namespace platform::audio
