#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"

namespace platform::engine {
class Camera;
}

namespace platform::gui {

// The root of a drawn widget tree. A root canvas scales a reference layout to the screen,
// blending between fitting its width and fitting its height. A nested canvas draws inline
// with its parent unless it overrides the sorting.
class Canvas : public engine::Component {
public:
    int sortOrder = 0;
    bool overrideSorting = false;
    engine::Ref<engine::Camera> camera;
    math::Vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 fits the width, 1 the height.
    float matchWidthOrHeight = 1.0f;
    // Off lets the pointer pass through everything this canvas draws.
    bool raycasting = true;

    float ScaleFactor() const;
    bool IsRoot() const;
    // Canvases drawn on their own, first drawn first: those of cameras by camera depth, then
    // the overlays that name no camera; within each, by sort order, then by enable order.
    static std::vector<Canvas*> DrawOrder();
    // The scale fields are plain members: the layout pass calls this before each frame so a
    // changed scale reaches the rectangles below.
    void ApplyScaleChange();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MarkScaleChanged();

    unsigned long enableOrder = 0;
    float appliedScale = 0.0f;
};

} // namespace platform::gui
