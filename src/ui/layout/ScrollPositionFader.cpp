/*
 * Turns a scroll view's vertical position into the alpha of an image, on each scroll event and
 * once after being enabled.
 */
#include "ui/layout/ScrollPositionFader.h"

#include "core/util/MathUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineWait.h"
#include "platform/gui/Image.h"
#include "platform/gui/ScrollView.h"

void ScrollPositionFader::Awake()
{
    if (scrollToListen) {
        scrollToListen->onValueChanged.AddListener(*this, [this](platform::math::Vec2 at) { OnPosition(at); });
    }
}

void ScrollPositionFader::OnEnable()
{
    // The list lays itself out in its first frame; its position is right only after it.
    StartRoutine([](ScrollPositionFader* self) -> platform::engine::Routine {
        co_await platform::engine::NextFrame();
        if (self->scrollToListen) self->OnPosition(self->scrollToListen->NormalizedPosition());
    }(this));
}

void ScrollPositionFader::OnPosition(platform::math::Vec2 position)
{
    if (!imageToFade) return;
    // The two positions may be in either order, which sets the direction of the fade.
    const float alpha = MathUtils::MoveValueToNewRange(alpha0AtYPostition, alpha1AtYPostition, position.y, 0.0f, 1.0f);
    // The image's colour becomes white with this alpha. Adding 0.5 rounds to the nearest step:
    // 0.25 gives 64.25, stored as 64.
    imageToFade->color = platform::render::Color::Rgb(0xFFFFFF, static_cast<std::uint8_t>(alpha * 255.0f + 0.5f));
}
