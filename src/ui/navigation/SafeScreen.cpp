/*
 * Measures the band above the safe area and converts it from pixels to canvas units.
 */
#include "ui/navigation/SafeScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Screen.h"

#include <algorithm>

platform::math::Rect SafeScreen::GetSafeArea()
{
    return platform::gui::Screen::SafeArea();
}

float SafeScreen::UnsafeTop(const platform::math::Rect& safeArea, const platform::engine::GameObject& object)
{
    // The safe area's y counts from the bottom: 2400 high with y 0 and height 2300 leaves 100
    // pixels, or 80 units at scale 1.25.
    const float pixels = std::max(0.0f, platform::gui::Screen::Size().y - (safeArea.y + safeArea.height));
    float scale = 1.0f;
    // Climbs past nested canvases, as the root's scale is the one used.
    for (auto canvas = object.GetComponentInParent<platform::gui::Canvas>(); canvas;) {
        if (canvas->IsRoot()) {
            scale = canvas->ScaleFactor();
            break;
        }
        auto above = canvas->GetGameObject().Parent();
        canvas = above ? above->GetComponentInParent<platform::gui::Canvas>()
                       : platform::engine::Ref<platform::gui::Canvas>();
    }
    return scale > 0.0f ? pixels / scale : pixels;
}
