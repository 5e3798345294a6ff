/*
 * Runs a separate editor for the team name on top of the original label. Awake connects the
 * editor's save event to SaveTeamName and hides the object, and Show empties the editor and brings
 * it up. Saving passes the name to the label and the local team, then hands control back to the
 * tutorial manager.
 */
#include "ui/tutorial/TutorialEditableTeamName.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/util/LayoutRectExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/text/Regex.h"
#include "squad/models/TeamModel.h"
#include "ui/editing/EditableText.h"
#include "ui/tutorial/TutorialManager.h"

void TutorialEditableTeamName::Awake()
{
    if (!tutorialFakeEditableText)
        tutorialFakeEditableText = GetGameObject().GetComponentInChildren<EditableText>(true);
    if (tutorialFakeEditableText) {
        if (Core::configuration) {
            // The pattern comes from the configuration, so it can fail to compile at run time. The
            // editor then keeps the validation it already had and stays usable.
            auto regex = platform::text::Regex::Compile(Core::configuration->GetTeamNameValidationRegex());
            if (regex) {
                tutorialFakeEditableText->SetValidationExpression(std::move(regex.Value()));
            } else {
                Log::Warning("[Tutorial] The team name expression does not compile");
            }
        }
        tutorialFakeEditableText->OnTextSave.AddListener(this, [this] { SaveTeamName(); });
    }
    rectTransform = GetComponent<platform::gui::RectTransform>();
    // Comes last, once the parts are found and the listener is attached; Show makes the object
    // active again.
    GetGameObject().SetActive(false);
}

void TutorialEditableTeamName::Show()
{
    if (tutorialFakeEditableText) tutorialFakeEditableText->SetText("");
    GetGameObject().SetActive(true);
    if (!originalEditableText || !rectTransform) return;
    // Called for its effect on `rectTransform`, which it lays over the label, so the returned
    // rectangle is dropped.
    if (auto label = originalEditableText->GetComponent<platform::gui::RectTransform>()) {
        (void)LayoutRectExtensions::ToCanvasSpace(*label, *rectTransform);
    }
}

void TutorialEditableTeamName::SaveTeamName()
{
    const std::string name = tutorialFakeEditableText ? tutorialFakeEditableText->GetText() : std::string();
    if (originalEditableText) originalEditableText->SetText(name);
    IGameDataView* store = Core::GameDataView();
    if (store && store->GetTeam()) {
        // The team is renamed before the event goes out, so listeners read the new name from the
        // team it carries.
        store->GetTeam()->Name = name;
        if (Core::events) Core::events->Trigger(EventSystems::DataReceived::UserTeamDataUpdated{store->GetTeam()});
    }
    GetGameObject().SetActive(false);
    // Comes last, so the next step starts with the name stored and this editor already hidden.
    if (Core::tutorialManager) Core::tutorialManager->ShowNextTutorialStep();
}
