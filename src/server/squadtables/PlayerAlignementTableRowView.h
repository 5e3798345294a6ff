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

class ConditionBarFiller;
class FormationComponent;
class ImageByNumberSelector;
class ImageByRangeConfigurator;
class PlayerModel;
class TextLocalizator;

// One squad player in the line-up list: position, number, name (dimmed when the player cannot
// play the next match), positions, quality, condition, morale, wage and contract. Follows answers
// about its player.
class PlayerAlignementTableRowView : public TableRowView {
public:
    platform::engine::Ref<platform::gui::Label> positionTxt;
    platform::engine::Ref<platform::gui::Label> dorsalTxt;
    platform::engine::Ref<platform::gui::Label> nameTxt;
    platform::engine::Ref<ConditionBarFiller> conditionBar;
    platform::engine::Ref<ImageByRangeConfigurator> moralArrow;
    platform::engine::Ref<FormationComponent> formationComponent;
    platform::engine::Ref<ImageByNumberSelector> qualityImageByNumberSelector;
    platform::render::Color playerAvailableToPlayColor = platform::render::BLACK;
    platform::render::Color playerUnavailableToPlayColor = platform::render::Color::Rgb(0xC0392B);
    platform::engine::Ref<platform::gui::Label> contractRemainingDaysTxt;
    platform::engine::Ref<platform::engine::GameObject> lastYearAlertContainer;
    platform::engine::Ref<platform::engine::GameObject> expiredContractAlert;
    platform::engine::Ref<TextLocalizator> wageConfigurator;
    std::shared_ptr<PlayerModel> playerModel;

    void UpdateUI(int cellIndex) override;
    void SetPlayerModel();
    // The row's button: the player's details.
    void ShowPlayerPopup();

protected:
    void Awake() override;

private:
    void OnPlayerDataReceived(const EventSystems::DataReceived::PlayerDataReceived& received);

    EventSystems::Subscription playerReceived;
};
