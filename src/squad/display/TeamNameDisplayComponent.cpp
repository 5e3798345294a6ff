/*
 * Writes a team's name to a label and keeps it current when that team is the user's own.
 * ConfigureText remembers the team and subscribes on its first call; later update events are
 * matched by id against the remembered team. The own name is read from the store, not from the
 * argument or the event.
 */
#include "squad/display/TeamNameDisplayComponent.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "squad/models/TeamModel.h"
#include "squad/utilities/TeamNameUtils.h"

namespace {

const TeamModel* UserTeam()
{
    IGameDataView* store = Core::GameDataView();
    return store != nullptr ? store->GetTeam().get() : nullptr;
}

} // namespace

void TeamNameDisplayComponent::Awake()
{
    if (!teamNameText) teamNameText = GetComponent<platform::gui::Label>();
}

void TeamNameDisplayComponent::OnDestroy()
{
    // The callback holds this component's address, so the subscription must end with it.
    userTeamUpdated.Reset();
}

void TeamNameDisplayComponent::ConfigureText(const std::shared_ptr<TeamModel>& team, bool longNameAllowed)
{
    teamModel = team;
    const TeamModel* own = UserTeam();
    if (teamNameText) {
        if (team && own != nullptr && own->Id == team->Id) {
            ShowOwnName();
        } else {
            // A null team blanks the label.
            teamNameText->SetText(team ? TeamNameUtils::GetTeamName(team->Name, longNameAllowed) : std::string());
        }
    }
    // One component may be configured many times; the subscription does not depend on the team, so
    // one serves them all.
    if (alreadySubscribed) return;
    alreadySubscribed = true;
    userTeamUpdated
        = Core::events->Subscribe(EventSystems::Callback<&TeamNameDisplayComponent::OnUserTeamDataUpdated>(this));
}

void TeamNameDisplayComponent::OnUserTeamDataUpdated(const EventSystems::DataReceived::UserTeamDataUpdated& e)
{
    // The event only triggers the refresh, so the store must already hold the new name when it
    // arrives.
    if (e.teamModel && teamModel && e.teamModel->Id == teamModel->Id) ShowOwnName();
}

void TeamNameDisplayComponent::ShowOwnName()
{
    const TeamModel* own = UserTeam();
    if (teamNameText && own != nullptr) teamNameText->SetText(own->Name);
}

void TeamNameDisplayComponent::ChangeTextColor(platform::render::Color color)
{
    if (teamNameText) teamNameText->color = color;
}

void TeamNameDisplayComponent::ClearText()
{
    if (teamNameText) teamNameText->SetText("");
}
