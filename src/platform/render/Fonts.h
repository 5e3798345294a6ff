#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/FontSpec.h"
#include "platform/render/Image.h"

namespace platform::render {

// The sans face in its regular and bold weights, opened once per pixel size. Measuring works
// without a display, so layout runs the same in unit tests and in the window.
class Fonts {
public:
    explicit Fonts(std::string directory);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The fonts of the installed font package, shared by labels and renderers.
    static Fonts& Shared();

    float Width(std::string_view utf8, FontSpec spec);
    float LineHeight(FontSpec spec);
    float Ascent(FontSpec spec);
    // The text in white with its coverage as alpha; renderers tint it.
    Image Render(std::string_view utf8, FontSpec spec);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace platform::render
