#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "server/debug/DebugManager.h"

#include <string>

namespace platform::gui {
class InputField;
}

// A number field of the debug scene showing one of the menu's values.
class DebugPropertyField : public platform::engine::Component {
public:
    DebugManager::Property property = DebugManager::Property::UNDEFINED;
    platform::engine::Ref<DebugManager> debugManager;
    platform::engine::Ref<platform::gui::InputField> inputField;

    DebugPropertyField() = default;
    explicit DebugPropertyField(DebugManager::Property property) : property(property) {}

    void ChangeValue(float ammount, bool relative);
    void ValueEditedManually(const std::string& newValue);
    // A number in any style of the invariant culture ("1,234.5", " -7 "); 0 when it is none.
    static float ParseInvariant(const std::string& text);

protected:
    void Awake() override;
    void Start() override;

private:
    void Show(float value);
};
