/*
 * Captures the screen into one small blurred image that all backgrounds share through a weak
 * pointer. Capture starts a routine that finds or makes the image, blanks its own raw image and
 * waits for the end of the frame; the screen capture then calls Apply, which blurs into the shared
 * image, paints over the top band and shows the result. Because the pixels are replaced in place,
 * a new capture also changes what the other backgrounds show.
 */
#include "ui/submenus/BlurBackground.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineWait.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ScreenCapture.h"
#include "platform/render/Image.h"
#include "platform/render/ImageBlur.h"

#include <algorithm>
#include <cmath>

namespace {

// Held by the raw images that show it; the last one to go frees it.
std::weak_ptr<platform::render::Image>& Cached()
{
    static std::weak_ptr<platform::render::Image> cached;
    return cached;
}

} // namespace

std::shared_ptr<platform::render::Image> BlurBackground::SharedTexture()
{
    return Cached().lock();
}

void BlurBackground::Awake()
{
    if (!rawImage) rawImage = GetComponent<platform::gui::RawImage>();
    Capture();
}

void BlurBackground::Capture()
{
    StartRoutine(CaptureBlurredBackground());
}

platform::engine::Routine BlurBackground::CaptureBlurredBackground()
{
    std::shared_ptr<platform::render::Image> texture = Cached().lock();
    if (!texture) {
        const platform::math::Vec2 screen = platform::gui::Screen::Size();
        // A 1080 x 1920 screen gives 270 x 480. The lower limit of 1 matters for sides below
        // DOWNSCALE, which would divide to 0.
        texture = std::make_shared<platform::render::Image>(
            std::max(1, int(screen.x) / DOWNSCALE), std::max(1, int(screen.y) / DOWNSCALE));
        Cached() = texture;
    }
    // Kept by this background while it waits, so a second one made meanwhile shares it.
    if (rawImage) rawImage->texture = nullptr;
    keep = texture;
    co_await platform::engine::EndOfFrame();
    platform::gui::ScreenCapture::AtEndOfFrame(this, [this](const platform::render::Image& frame) { Apply(frame); });
}

void BlurBackground::Apply(const platform::render::Image& frame)
{
    std::shared_ptr<platform::render::Image> texture = keep;
    // With an empty frame the raw image keeps the null texture set before the wait.
    if (!texture || frame.Empty()) return;
    *texture = platform::render::BlurDownscaled(frame, texture->Width(), texture->Height());
    RemoveTopBarFromTexture();
    if (rawImage) rawImage->texture = texture;
}

void BlurBackground::RemoveTopBarFromTexture()
{
    std::shared_ptr<platform::render::Image> texture = keep;
    if (!texture || texture->Empty()) return;
    const platform::math::Vec2 screen = platform::gui::Screen::Size();
    const platform::math::Rect safe = platform::gui::Screen::SafeArea();
    // The unsafe band above the safe area, from the top of the screen.
    const float unsafeTop = std::max(0.0f, screen.y - (safe.y + safe.height));
    // With no unsafe band and a texture 480 rows high, 85 / 1920 * 480 = 21.25, so 21 rows are
    // covered. The minimum keeps the loop inside the texture.
    const int blockHeight = std::min(
        texture->Height(), int(std::floor((unsafeTop + TOP_BAR_HEIGHT) / REFERENCE_HEIGHT * float(texture->Height()))));
    platform::render::Color fill = rawImage ? rawImage->color : platform::render::WHITE;
    // 0.4 * 255 = 102, so the band is translucent whatever alpha the tint has.
    fill.a = std::uint8_t(std::lround(0.4 * 255));
    // Rows run from the top.
    for (int y = 0; y < blockHeight; ++y) {
        for (int x = 0; x < texture->Width(); ++x) texture->Set(x, y, fill);
    }
}
