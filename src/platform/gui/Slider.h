#pragma once

#include "platform/engine/Ref.h"
#include "platform/gui/IDragHandler.h"
#include "platform/gui/Listeners.h"
#include "platform/gui/Selectable.h"
#include "platform/math/Vec2.h"

namespace platform::gui {

class RectTransform;

// A value between two bounds, set by pressing or dragging along the slider. The fill rectangle
// stretches to the value and the handle sits at it.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

    Direction direction = Direction::LEFT_TO_RIGHT;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    engine::Ref<RectTransform> fillRect;
    engine::Ref<RectTransform> handleRect;
    Listeners<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(math::Vec2 screen);
    int Axis() const;
    bool Reversed() const;

    float value = 0.0f;
};

} // namespace platform::gui
