/*
 * Sets and reads text through SDL while its video subsystem is up, otherwise through one string
 * guarded by a mutex. Each call chooses afresh, so text stored one way is not carried over to the
 * other.
 */
#include "platform/device/Clipboard.h"

#include <SDL.h>

#include <mutex>

namespace platform::device {

namespace {

std::mutex processTextLock;
std::string processText;

} // namespace

Result<> Clipboard::SetText(std::string_view text)
{
    const std::string copy(text);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (SDL_SetClipboardText(copy.c_str()) != 0) {
            return Result<>::Fail(std::string("[Clipboard] The text was not copied: ") + SDL_GetError());
        }
        return Result<>::Success();
    }
    const std::lock_guard lock(processTextLock);
    processText = copy;
    return Result<>::Success();
}

std::string Clipboard::GetText()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // SDL hands over memory that the caller must free, hence the copy before SDL_free.
        char* text = SDL_GetClipboardText();
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    }
    const std::lock_guard lock(processTextLock);
    return processText;
}

} // namespace platform::device
