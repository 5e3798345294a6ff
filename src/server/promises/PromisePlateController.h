#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::gui {
class Button;
class Image;
class Label;
} // namespace platform::gui
class FormationComponent;
class ImageByNumberSelector;
class ImageLoader;
class PlayerModel;
class TextLocalizator;

// One promise player's plate: name, shirt number on the club's home shirt, hard-coin price,
// quality and positions; a tap opens the player's details. The shirt follows changes of the
// club's jersey.
class PromisePlateController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Button> plateButton;
    platform::engine::Ref<platform::gui::Label> playerNameText;
    platform::engine::Ref<platform::gui::Label> playerDorsalText;
    platform::engine::Ref<TextLocalizator> playerPrice;
    platform::engine::Ref<ImageByNumberSelector> playerQuality;
    platform::engine::Ref<FormationComponent> formationComponent;
    platform::engine::Ref<ImageLoader> primaryPatternImageLoader;
    platform::engine::Ref<ImageLoader> secondaryPatternImageLoader;

    // A plate given no player keeps what it shows.
    void FillWithPlayerData(std::shared_ptr<PlayerModel> player);
    const std::shared_ptr<PlayerModel>& GetPlayerModel() const { return playerModel; }

protected:
    void Awake() override;

private:
    // The user's home-jersey design (the first design when his is not listed) in his colours.
    void DrawBackground();

    std::shared_ptr<PlayerModel> playerModel;
    EventSystems::Subscription customizationUpdated;
};
