#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <memory>

namespace platform::gui {
class RawImage;
}
namespace platform::render {
class Image;
}

// Gives a panel a blurred picture of the screen behind it: the frame is read once everything is
// drawn, averaged down and blurred on the CPU, and the top bar's band is covered with the
// picture's own tint.
class BlurBackground : public platform::engine::Component {
public:
    // The blurred picture is this many times smaller than the screen on each side.
    static constexpr int DOWNSCALE = 4;
    static constexpr float TOP_BAR_HEIGHT = 85.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    // Its own raw image when empty.
    platform::engine::Ref<platform::gui::RawImage> rawImage;

    platform::engine::Routine CaptureBlurredBackground();
    // Takes a fresh picture of what is behind, as when it was made.
    void Capture();
    void RemoveTopBarFromTexture();

    // One picture shared by every blurred background, made on first use at the size of the screen
    // then; empty once no background shows it.
    static std::shared_ptr<platform::render::Image> SharedTexture();

protected:
    void Awake() override;

private:
    void Apply(const platform::render::Image& frame);

    std::shared_ptr<platform::render::Image> keep;
};
