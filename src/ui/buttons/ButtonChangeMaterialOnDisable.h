#pragma once

#include "platform/gui/Button.h"

#include <memory>

namespace platform::gui {
class Material;
}

// A button drawn with a material of its own while it cannot be used, and plainly otherwise.
class ButtonChangeMaterialOnDisable : public platform::gui::Button {
public:
    std::shared_ptr<platform::gui::Material> storedMaterial;

protected:
    void Awake() override;
};
