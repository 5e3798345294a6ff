/*
 * Paints the current widget trees into an off-screen renderer and hands back the picture, with
 * helpers to choose the folder for saved pictures and to count pixels near a colour.
 */
#include "Screenshots.h"

#include "platform/gui/UiPainter.h"
#include "platform/render/SdlRenderer.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

namespace testsupport {

std::filesystem::path ScreenshotFolder()
{
    const char* chosen = std::getenv("CLUB_SCREENSHOT_DIR");
    // A variable that is set but empty counts as not set.
    std::filesystem::path folder = chosen != nullptr && *chosen != '\0' ? chosen : CLUB_SCREENSHOTS_DIR;
    std::error_code ignored;
    // The error code keeps a failure from throwing here, so a folder that cannot be made shows up
    // when a picture is saved into it.
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

platform::Result<platform::render::Image> DrawScreen(int width, int height)
{
    auto opened = platform::render::SdlRenderer::OpenOffscreen(width, height);
    if (!opened) return opened.GetError();
    const auto renderer = std::move(*opened);
    platform::gui::UiPainter::Paint(*renderer);
    // The picture is taken after painting and before the frame is ended; keep this order.
    platform::render::Image shot = renderer->Capture();
    renderer->EndFrame();
    return shot;
}

int CountNear(
    const platform::render::Image& image, int x0, int y0, int x1, int y1, platform::render::Color color, int tolerance)
{
    // The box must lie inside the image, as no cutting is done here. For a wanted (100, 100, 100),
    // a pixel of (110, 90, 105) differs by 25 and counts at tolerance 30.
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const platform::render::Color c = image.At(x, y);
            if (std::abs(c.r - color.r) + std::abs(c.g - color.g) + std::abs(c.b - color.b) <= tolerance) ++count;
        }
    }
    return count;
}

} // namespace testsupport
