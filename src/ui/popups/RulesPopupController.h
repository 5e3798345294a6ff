#pragma once

#include "core/text/LocalizationKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace platform::gui {
class Image;
class Label;
} // namespace platform::gui

class PopupBehaviour;

// The rules of the league or the cup: a header picture, a title and a rich-text description.
class RulesPopupController : public platform::engine::Component {
public:
    enum class RuleType { UNDEFINED = 0, LEAGUE = 1, CUP = 2 };

    struct RuleConfiguration {
        RuleType ruleType = RuleType::UNDEFINED;
        std::string headerImage;
        LocalizationKey title;
        LocalizationKey description;
    };

    platform::engine::Ref<PopupBehaviour> popupBehaviour;
    platform::engine::Ref<platform::gui::Image> headerImage;
    platform::engine::Ref<platform::gui::Label> title;
    platform::engine::Ref<platform::gui::Label> description;
    std::vector<RuleConfiguration> rulesConfigurations;

    void ShowRules(RuleType rulesType);

protected:
    void Awake() override;
};
