/*
 * Loads SDL_image at run time and fills a table of its functions, once per process. Success and
 * failure are both remembered, so a failed load is not tried again.
 */
#include "platform/render/ImageLibrary.h"

#include "platform/base/SharedLibrary.h"

#include <SDL.h>

#include <string>

namespace platform::render {

namespace {

const ImageLibrary* OpenCodecs(std::string& why)
{
    static SharedLibrary library("libSDL2_image-2.0.so.0");
    static ImageLibrary api;
    bool found = library.Open();
    // Once one step fails, `found` stays false and the remaining names are not looked up.
    auto bind = [&found](auto& function, const char* name) { found = found && library.Bind(function, name); };
    bind(api.Init, "IMG_Init");
    bind(api.Load, "IMG_Load");
    bind(api.LoadPNG_RW, "IMG_LoadPNG_RW");
    bind(api.LoadJPG_RW, "IMG_LoadJPG_RW");
    bind(api.SavePNG_RW, "IMG_SavePNG_RW");
    if (!found) {
        why = library.Error().empty() ? std::string("a function is missing") : library.Error();
        return nullptr;
    }
    return &api;
}

} // namespace

const ImageLibrary* ImageLibrary::Get()
{
    // Declared before `loaded`, whose initializer fills it; later callers read the same text.
    static std::string why;
    static const ImageLibrary* const loaded = OpenCodecs(why);
    if (loaded == nullptr) {
        // Reported to each caller, not only to the first.
        SDL_SetError("the picture library cannot be loaded: %s", why.c_str());
    }
    return loaded;
}

} // namespace platform::render
