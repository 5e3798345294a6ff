#pragma once

#include "platform/base/Result.h"
#include "platform/render/Color.h"
#include "platform/render/Image.h"

#include <filesystem>
#include <string>

namespace testsupport {

// Where the screenshot tests leave their pictures for a person to look at: $CLUB_SCREENSHOT_DIR, else
// the build's "screenshots" folder. Made when missing.
std::filesystem::path ScreenshotFolder();

// The widget trees of the current application drawn off-screen at a phone's half size, as the
// window would show them.
platform::Result<platform::render::Image> DrawScreen(int width = 540, int height = 960);

// Pixels in the box [x0, x1) by [y0, y1) whose colour is within `tolerance` (summed over the
// channels) of `color`.
int CountNear(const platform::render::Image& image, int x0, int y0, int x1, int y1, platform::render::Color color,
    int tolerance = 30);

} // namespace testsupport
