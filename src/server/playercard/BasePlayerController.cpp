/*
 * Fills a player card from one player. Awake looks up by name the parts not yet set and ties a
 * click on the card to the details popup; SetPlayerModel then stores the player and writes its
 * texts, pictures and price in turn. Each part is optional and is skipped when absent. The private
 * setters read playerModel without a test, so they rely on SetPlayerModel having ruled out null.
 * Awake does not fill anything itself, so parts it finds show a player only from the next
 * SetPlayerModel.
 */
#include "server/playercard/BasePlayerController.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "core/text/TextLocalizator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/formations/FormationComponent.h"
#include "server/gamedata/GameData.h"
#include "server/signing/BasePlayerPurchaseConfirmationController.h"
#include "squad/clubimage/BaseClubImagePreview.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/utilities/PlayerCustomizationHelper.h"
#include "squad/utilities/PlayerNameUtils.h"
#include "ui/pictures/ImageByNumberSelector.h"
#include "ui/popups/PopupManager.h"

#include <string>

using platform::gui::Label;
using platform::gui::ui::Part;

void BasePlayerController::Awake()
{
    auto& self = GetGameObject();
    if (!playerName) playerName = Part<Label>(self, NAME);
    if (!playerAge) playerAge = Part<Label>(self, AGE);
    if (!playerTeamName) playerTeamName = Part<Label>(self, TEAM_NAME);
    // Player and club names come from other players: never markup.
    for (const auto& label : {playerName, playerTeamName}) {
        if (!label) continue;
        label->richText = false;
        label->wrap = false;
    }
    if (!formationComponent) formationComponent = Part<FormationComponent>(self, POSITIONS);
    if (!qualityImage) qualityImage = Part<ImageByNumberSelector>(self, QUALITY);
    if (!playerJersey) playerJersey = Part<BaseClubImagePreview>(self, JERSEY);
    if (!teamCrest) teamCrest = Part<BaseClubImagePreview>(self, CREST);
    if (!value) value = Part<TextLocalizator>(self, VALUE);
    if (!playerPurchaseConfirmationController) {
        playerPurchaseConfirmationController
            = Part<BasePlayerPurchaseConfirmationController>(self, PURCHASE_CONFIRMATION);
    }
    // The button is looked for on the card's own object, not among its children. The listener
    // reads playerModel at the click, so it can be added before a player is known.
    if (auto button = self.GetComponent<platform::gui::Button>()) {
        button->onClick.AddListener(this, [this] { ShowPlayerPopup(); });
    }
}

void BasePlayerController::SetPlayerModel(std::shared_ptr<PlayerModel> player)
{
    playerModel = std::move(player);
    // Null is still stored: the parts keep what they showed, but a click no longer opens the
    // popup.
    if (!playerModel) return;
    SetTexts();
    SetComponents();
    SetValue();
}

void BasePlayerController::SetTexts()
{
    const PlayerModel& player = *playerModel;
    if (playerName) playerName->SetText(showShortName ? PlayerNameUtils::GetPlayerNameShort(player.Name) : player.Name);
    if (playerAge) {
        const std::string caption
            = Core::localizationManager ? Core::localizationManager->GetString("player_header_age", "Age:") : "Age:";
        playerAge->SetText(caption + " " + std::to_string(player.Age));
    }
    if (playerTeamName && player.SimplifiedTeam) {
        // The user's own club shows its current name whole, as every screen does.
        const TeamModel* own = Core::GameData ? Core::GameData->Team.get() : nullptr;
        // Matched by id, not by name, so a player whose SimplifiedTeam carries another name for
        // the user's club still gets the current one. Without game data own is null and the name
        // is cropped like that of other clubs.
        const bool isOwn = own && own->Id == player.SimplifiedTeam->Id;
        playerTeamName->SetText(
            isOwn ? own->Name : PlayerNameUtils::CropString(player.SimplifiedTeam->Name, TEAM_NAME_CHARACTERS));
    }
}

void BasePlayerController::SetComponents()
{
    const PlayerModel& player = *playerModel;
    if (formationComponent) formationComponent->UpdatePlayerPositions(player.Positions);
    if (qualityImage) qualityImage->SetLevel(float(player.Quality));
    PlayerCustomizationHelper::LoadPlayerCustomizations(player, playerJersey.Get(), teamCrest.Get());
    // The extra parts show a crest only, hence the null in the jersey's place.
    for (const auto& crest : extraTeamCrests) {
        if (crest) PlayerCustomizationHelper::LoadPlayerCustomizations(player, nullptr, crest.Get());
    }
}

void BasePlayerController::SetValue()
{
    // Hard coins go first and soft coins second; both are plain numbers, so a swap would compile
    // and show the wrong currency.
    if (value) value->SetPrice(playerModel->HardCoinPrice, playerModel->SoftCoinPrice, -1, -1, -1);
    if (playerPurchaseConfirmationController) playerPurchaseConfirmationController->SetPlayerModel(playerModel);
}

void BasePlayerController::ShowPlayerPopup()
{
    if (playerModel && Core::popupManager) Core::popupManager->ShowPlayerDetails(playerModel, -1);
}
