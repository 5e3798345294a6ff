/*
 * Reads a special offer's texts, image address, price and player; the player is assigned only
 * after a successful read, so otherwise the model keeps the one it had.
 */
#include "market/offers/SpecialPlayerOfferModel.h"

#include "platform/json/Reader.h"
#include "squad/models/PlayerModel.h"

void SpecialPlayerOfferModel::Read(platform::json::Reader& in, SpecialPlayerOfferModel& model)
{
    in.Read("offer_background_image_url", model.BackgroundImageUrl);
    in.Read("title", model.Title);
    in.Read("description", model.Description);
    in.Read("hard_coin_price", model.HardCoinPrice);
    auto player = std::make_shared<PlayerModel>();
    if (in.ReadObject("player", *player, &PlayerModel::Read) == platform::json::FieldState::READ) {
        model.Player = std::move(player);
    }
}
