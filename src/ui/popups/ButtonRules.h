#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/popups/RulesPopupController.h"

namespace platform::gui {
class Button;
}

// A button that opens the rules popup of one competition.
class ButtonRules : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Button> button;
    RulesPopupController::RuleType rulesToOpen = RulesPopupController::RuleType::UNDEFINED;

    void ShowRules();

protected:
    void Awake() override;
};
