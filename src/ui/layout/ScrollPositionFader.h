#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"

namespace platform::gui {
class Image;
class ScrollView;
} // namespace platform::gui

// Ties an image's transparency to a scroll view's vertical position.
class ScrollPositionFader : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Image> imageToFade;
    platform::engine::Ref<platform::gui::ScrollView> scrollToListen;
    float alpha0AtYPostition = 0.0f;
    float alpha1AtYPostition = 1.0f;

    void OnPosition(platform::math::Vec2 position);

protected:
    void Awake() override;
    void OnEnable() override;
};
