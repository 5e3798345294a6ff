#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <vector>

namespace platform::gui {
class Label;
}

class BaseClubImagePreview;
class BasePlayerPurchaseConfirmationController;
class FormationComponent;
class ImageByNumberSelector;
class PlayerModel;
class TextLocalizator;

// A player card: fills whichever of its parts a screen gives it from one player.
class BasePlayerController : public platform::engine::Component {
public:
    // Part names, from the card's root.
    static constexpr const char* NAME = "Name";
    static constexpr const char* AGE = "Age";
    static constexpr const char* TEAM_NAME = "TeamName";
    static constexpr const char* POSITIONS = "Positions";
    static constexpr const char* QUALITY = "Quality";
    static constexpr const char* JERSEY = "Jersey";
    static constexpr const char* CREST = "Crest";
    static constexpr const char* VALUE = "Value";
    static constexpr const char* PURCHASE_CONFIRMATION = "PurchaseConfirmation";
    // Club names shown on the card are cropped to this many characters.
    static constexpr int TEAM_NAME_CHARACTERS = 13;

    platform::engine::Ref<platform::gui::Label> playerName;
    bool showShortName = false;
    platform::engine::Ref<platform::gui::Label> playerAge;
    platform::engine::Ref<FormationComponent> formationComponent;
    platform::engine::Ref<ImageByNumberSelector> qualityImage;
    platform::engine::Ref<BaseClubImagePreview> playerJersey;
    platform::engine::Ref<platform::gui::Label> playerTeamName;
    platform::engine::Ref<BaseClubImagePreview> teamCrest;
    std::vector<platform::engine::Ref<BaseClubImagePreview>> extraTeamCrests;
    platform::engine::Ref<TextLocalizator> value;
    // Given the player and its price, when the card sells him.
    platform::engine::Ref<BasePlayerPurchaseConfirmationController> playerPurchaseConfirmationController;
    std::shared_ptr<PlayerModel> playerModel;

    void SetPlayerModel(std::shared_ptr<PlayerModel> player);
    // Bound to the card: the player's details.
    void ShowPlayerPopup();

protected:
    void Awake() override;

private:
    void SetTexts();
    void SetComponents();
    void SetValue();
};
