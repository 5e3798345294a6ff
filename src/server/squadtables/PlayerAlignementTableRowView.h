#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "ui/tables/TableRowView.h"

#include <memory>

namespace EventSystems::DataReceived {
struct PlayerDataReceived;
}
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Label;
}

class PlayerModel;

// One squad player in the line-up list: position, number, name (dimmed when the player cannot
// play the next match), quality, condition, morale and contract. Follows answers about its player.
class PlayerAlignementTableRowView : public TableRowView {
public:
    platform::engine::Ref<platform::gui::Label> positionTxt;
    platform::engine::Ref<platform::gui::Label> dorsalTxt;
    platform::engine::Ref<platform::gui::Label> nameTxt;
    platform::engine::Ref<platform::gui::Label> qualityTxt;
    platform::engine::Ref<platform::gui::Label> conditionTxt;
    platform::engine::Ref<platform::gui::Label> moralTxt;
    platform::render::Color playerAvailableToPlayColor = platform::render::BLACK;
    platform::render::Color playerUnavailableToPlayColor = platform::render::Color::Rgb(0xC0392B);
    platform::engine::Ref<platform::gui::Label> contractRemainingDaysTxt;
    platform::engine::Ref<platform::engine::GameObject> lastYearAlertContainer;
    platform::engine::Ref<platform::engine::GameObject> expiredContractAlert;
    std::shared_ptr<PlayerModel> playerModel;

    void UpdateUI(int cellIndex) override;
    void SetPlayerModel();

protected:
    void Awake() override;

private:
    void OnPlayerDataReceived(const EventSystems::DataReceived::PlayerDataReceived& received);

    EventSystems::Subscription playerReceived;
};
