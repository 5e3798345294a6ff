#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::gui {
class Button;
class Label;
} // namespace platform::gui
class FormationComponent;
class ImageByNumberSelector;
class PlayerModel;
class TextLocalizator;

// One promise player's plate: name, shirt number, hard-coin price, quality and positions; a tap
// opens the player's details.
class PromisePlateController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Button> plateButton;
    platform::engine::Ref<platform::gui::Label> playerNameText;
    platform::engine::Ref<platform::gui::Label> playerDorsalText;
    platform::engine::Ref<TextLocalizator> playerPrice;
    platform::engine::Ref<ImageByNumberSelector> playerQuality;
    platform::engine::Ref<FormationComponent> formationComponent;

    // A plate given no player keeps what it shows.
    void FillWithPlayerData(std::shared_ptr<PlayerModel> player);
    const std::shared_ptr<PlayerModel>& GetPlayerModel() const { return playerModel; }

protected:
    void Awake() override;

private:
    std::shared_ptr<PlayerModel> playerModel;
};
