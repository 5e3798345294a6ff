#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Rect.h"

namespace platform::gui {
class RectTransform;
}

// Ends a page's content below the top bar and the device's unsafe band above it.
class SnapBelowTopBarSafeScreen : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::RectTransform> ownRect;

    void UpdateUI(const platform::math::Rect& safeArea);
    platform::math::Rect GetSafeArea() const;

protected:
    void Start() override;
};
