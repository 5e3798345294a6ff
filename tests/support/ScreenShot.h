#pragma once

#include "ScreenDriver.h"

#include "platform/render/Color.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

// A box of pixels of a picture, rows from the top: [x0, x1) by [y0, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    int Area() const { return Width() * Height(); }
};

// The screen drawn off-screen as the window would show it, checked by the parts that drew it:
// a part's pixels are those of its rectangle, so a check names the part instead of a box of
// pixel numbers. Parts are looked up as the driver finds them, in the layout of the drawing:
// check before the next frame changes it.
class ScreenShot {
public:
    // Draws every canvas at a phone's half size; with a file name the picture is also saved to
    // ScreenshotFolder() for a person to look at, and read back.
    static ScreenShot Take(const ScreenDriver& driver, const std::string& file = "", int width = 540, int height = 960);

    const platform::render::Image& Picture() const { return picture; }

    // The part's rectangle in the picture, cut to the picture.
    PixelBox Box(std::string_view path) const;
    PixelBox Box(const platform::engine::GameObject& part) const;
    // Pixels of the part within `tolerance` (summed over the channels) of the colour, and their
    // share of the part's pixels.
    int CountNear(std::string_view path, platform::render::Color color, int tolerance = 30) const;
    float ShareNear(std::string_view path, platform::render::Color color, int tolerance = 30) const;
    // Colours that each fill at least `share` of the part (near colours count as one).
    int Colours(std::string_view path, float share = 0.03f) const;
    int Colours(const platform::engine::GameObject& part, float share = 0.03f) const;

    // The part is shown, and nothing drawn after it that is not its own overlaps it.
    ::testing::AssertionResult Uncovered(std::string_view path) const;
    // The part's whole rectangle lies on the screen.
    ::testing::AssertionResult InsideScreen(std::string_view path) const;
    // The part's picture holds at least two colours (each on a hundredth of it at least): a
    // drawing, not a flat box.
    ::testing::AssertionResult NotFlat(std::string_view path) const;

private:
    ScreenShot(const ScreenDriver& driver, platform::render::Image picture);

    const ScreenDriver& driver;
    platform::render::Image picture;
};

} // namespace testsupport
