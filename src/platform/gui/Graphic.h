#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Color.h"

#include <memory>

namespace platform::gui {

class Material;
class RectTransform;
struct DrawContext;

// Something drawn in a widget's rectangle. A raycast target also catches the pointer there.
class Graphic : public engine::Component {
public:
    render::Color color = render::WHITE;
    bool raycastTarget = true;
    // None draws the plain picture.
    std::shared_ptr<Material> material;

    virtual void Draw(DrawContext& context) = 0;
    RectTransform* Rect() const;
};

} // namespace platform::gui
