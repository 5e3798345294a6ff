/*
 * Switches the offers tab between the player's auction and the line that there is none.
 * SetPlayerModel first puts the tab in the no-offers state, then calls ShowAuctionContainer for a
 * player on auction, which swaps the two and hands the auction to PlayerDetailsAuctionController.
 */
#include "server/playerdetails/PlayerDetailsOffersController.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/playerdetails/PlayerDetailsAuctionController.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "squad/models/PlayerModel.h"
#include "squad/utilities/PlayerStateHelper.h"

void PlayerDetailsOffersController::FindParts()
{
    const auto& root = GetGameObject();
    if (!auctionController) {
        auctionController
            = platform::gui::ui::Part<PlayerDetailsAuctionController>(root, PlayerDetailsTemplates::AUCTION);
    }
    if (!noOffersObject) noOffersObject = root.Find(PlayerDetailsTemplates::NO_OFFERS);
}

void PlayerDetailsOffersController::SetPlayerModel(const std::shared_ptr<PlayerModel>& newPlayer)
{
    FindParts();
    player = newPlayer;
    if (noOffersObject) noOffersObject->SetActive(true);
    if (auctionController) auctionController->GetGameObject().SetActive(false);
    if (player && PlayerStateHelper::IsPlayerOnAuction(*player)) ShowAuctionContainer();
}

void PlayerDetailsOffersController::ShowAuctionContainer()
{
    // Called here as well because this method is public and may run before SetPlayerModel.
    FindParts();
    if (noOffersObject) noOffersObject->SetActive(false);
    if (!auctionController || !player) return;
    auctionController->GetGameObject().SetActive(true);
    // Without loaded game data Configure receives null, with the container already active.
    auctionController->Configure(Core::GameData ? Core::GameData->GetCurrentAuctionForPlayer(player->Id) : nullptr);
}
