/*
 * Fills the rules popup with the picture and texts of one rule type, then has its PopupBehaviour
 * show it. Awake looks up the references left empty by their PopupTemplates part names, so
 * ShowRules counts on it having run unless they were set beforehand.
 */
#include "ui/popups/RulesPopupController.h"

#include "core/log/Log.h"
#include "core/text/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

#include <algorithm>

using platform::gui::Image;
using platform::gui::Label;
using platform::gui::ui::Part;

void RulesPopupController::Awake()
{
    auto& self = GetGameObject();
    if (!popupBehaviour) popupBehaviour = GetComponent<PopupBehaviour>();
    if (!headerImage) headerImage = Part<Image>(self, PopupTemplates::RULES_HEADER);
    if (!title) title = Part<Label>(self, PopupTemplates::TITLE);
    if (!description) description = Part<Label>(self, PopupTemplates::RULES_DESCRIPTION);
}

void RulesPopupController::ShowRules(RuleType rulesType)
{
    // The first entry with this type wins; a later duplicate is ignored.
    auto found = std::find_if(rulesConfigurations.begin(), rulesConfigurations.end(),
        [rulesType](const RuleConfiguration& config) { return config.ruleType == rulesType; });
    if (found == rulesConfigurations.end()) {
        Log::Warning("[Rules Popup] Trying to open a rules type not supported. Aborting...");
        // Returning without this would leave a popup object that was neither filled nor shown.
        platform::engine::Object::Destroy(GetGameObject());
        return;
    }
    if (headerImage) headerImage->sprite = found->headerImage;
    if (title) title->SetText(LocalizedText::Get(found->title.key, ""));
    if (description) description->SetText(LocalizedText::Get(found->description.key, ""));
    // Comes last, so the popup opens with its picture and texts already in place.
    if (popupBehaviour) popupBehaviour->Show();
}
