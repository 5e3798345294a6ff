#pragma once

#include <SDL_image.h>

namespace platform::render {

// The SDL_image functions we call, bound when a picture is first encoded or decoded: SDL_image
// and its codecs (TIFF, WebP, ...) are then not loaded at every start. Each field is the
// function of the same name with "IMG_" in front.
struct ImageLibrary {
    decltype(&IMG_Init) Init = nullptr;
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_LoadPNG_RW) LoadPNG_RW = nullptr;
    decltype(&IMG_LoadJPG_RW) LoadJPG_RW = nullptr;
    decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;

    // The bound library, or null when it cannot be loaded (SDL's error then says why). The first
    // call loads it; any thread may call.
    static const ImageLibrary* Get();
};

} // namespace platform::render
