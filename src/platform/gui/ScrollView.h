#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/IBeginDragHandler.h"
#include "platform/gui/IDragHandler.h"
#include "platform/gui/IEndDragHandler.h"
#include "platform/gui/IScrollHandler.h"
#include "platform/gui/Listeners.h"
#include "platform/math/Rect.h"

namespace platform::gui {

class RectTransform;

// Drags its content inside its viewport, and moves it by a mouse wheel's turns. The normalized
// position is 0 at the left and bottom edge of the content and 1 at the right and top. Clamped by
// default: the content never leaves the viewport's edges; elastic lets it overshoot while dragged
// and springs it back.
class ScrollView : public engine::Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { UNRESTRICTED, ELASTIC, CLAMPED };

    engine::Ref<RectTransform> content;
    // Its own rectangle when not set.
    engine::Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::CLAMPED;
    // Seconds an elastic overshoot takes to settle.
    float elasticity = 0.1f;
    // A released drag glides on at the finger's speed, which falls to `decelerationRate` of itself
    // each second.
    bool inertia = false;
    float decelerationRate = 0.135f;
    Listeners<math::Vec2> onValueChanged;

    math::Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(math::Vec2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    bool IsDragging() const { return dragging; }
    // Content units per second.
    math::Vec2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }

    void OnBeginDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData& pointer) override;
    void OnScroll(PointerEventData& pointer) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Both in the viewport's own space.
    math::Rect ViewBounds() const;
    math::Rect ContentBounds() const;
    // How far the content has to move to sit inside the edges, after moving by `shift`.
    math::Vec2 Offset(math::Vec2 shift) const;
    void MoveContent(math::Vec2 anchoredPosition);
    void SetAxis(int axis, float value);
    void Glide(float dt);

    bool dragging = false;
    math::Vec2 pointerStart{};
    math::Vec2 contentStart{};
    math::Vec2 velocity{};
    math::Vec2 previousPosition{};
};

} // namespace platform::gui
