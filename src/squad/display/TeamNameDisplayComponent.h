#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

#include <memory>
#include <string>

class TeamModel;
namespace EventSystems::DataReceived {
struct UserTeamDataUpdated;
}
namespace platform::gui {
class Label;
}

// A club's name cropped for its place; the user's own club shows its current name in full and
// follows its renames.
class TeamNameDisplayComponent : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Label> teamNameText;

    void ConfigureText(const std::shared_ptr<TeamModel>& teamModel, bool longNameAllowed);
    void ChangeTextColor(platform::render::Color color);
    void ClearText();
    void OnUserTeamDataUpdated(const EventSystems::DataReceived::UserTeamDataUpdated& e);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowOwnName();

    std::shared_ptr<TeamModel> teamModel;
    bool alreadySubscribed = false;
    EventSystems::Subscription userTeamUpdated;
};
