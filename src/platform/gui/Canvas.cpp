/*
 * Works out a canvas's scale, whether it draws on its own, and the order in which such canvases
 * draw. OnEnable and OnDisable keep the shared list in UiState, which DrawOrder filters and sorts.
 * The last applied scale is remembered so that the rectangle is marked only when the scale
 * differs.
 */
#include "platform/gui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UiState.h"

namespace platform::gui {

float Canvas::ScaleFactor() const
{
    math::Vec2 screen = Screen::Size();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending in log space keeps halving the width and doubling the height neutral.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    // For a 1080 by 1920 reference on a 2160 by 1920 screen, w is 1 and h is 0: a match of 0 gives
    // 2, a match of 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(w + (h - w) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

bool Canvas::IsRoot() const
{
    if (overrideSorting) return true;
    for (auto parent = GetGameObject().Parent(); parent; parent = parent->Parent()) {
        auto canvas = parent->GetComponent<Canvas>();
        // Disabled canvases above are passed over, so a nested canvas becomes a root while they
        // are off.
        if (canvas && canvas->IsActiveAndEnabled()) return false;
    }
    return true;
}

std::vector<Canvas*> Canvas::DrawOrder()
{
    std::vector<Canvas*> roots;
    for (Canvas* canvas : UiState::Current().canvases) {
        if (canvas->IsRoot()) roots.push_back(canvas);
    }
    auto depth
        = [](const Canvas* c) { return c->camera ? c->camera->Depth() : std::numeric_limits<float>::infinity(); };
    std::stable_sort(roots.begin(), roots.end(), [&](const Canvas* a, const Canvas* b) {
        if (depth(a) != depth(b)) return depth(a) < depth(b);
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->enableOrder < b->enableOrder;
    });
    return roots;
}

void Canvas::MarkScaleChanged()
{
    appliedScale = ScaleFactor();
    if (auto rect = GetComponent<RectTransform>()) rect->MarkChanged();
}

void Canvas::ApplyScaleChange()
{
    if (ScaleFactor() != appliedScale) MarkScaleChanged();
}

void Canvas::OnEnable()
{
    UiState& ui = UiState::Current();
    // Enabling again takes a new number, so the canvas then draws after others of equal depth and
    // sort order.
    enableOrder = ++ui.canvasEnables;
    ui.canvases.push_back(this);
    MarkScaleChanged();
}

void Canvas::OnDisable()
{
    std::erase(UiState::Current().canvases, this);
    MarkScaleChanged();
}

} // namespace platform::gui
