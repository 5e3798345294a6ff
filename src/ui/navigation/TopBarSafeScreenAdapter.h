#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Rect.h"

namespace platform::gui {
class RectTransform;
}

// Grows the top bar downwards by the device's unsafe band at the top, so its content sits
// below a notch.
class TopBarSafeScreenAdapter : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::RectTransform> topBarRect;

    void UpdateUI(const platform::math::Rect& safeArea);
    platform::math::Rect GetSafeArea() const;

protected:
    void Start() override;
};
