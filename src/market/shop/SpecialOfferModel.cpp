/*
 * Reads a special offer, recasts it as a shop pack for the store purchase and pays its rewards
 * into the club. Nothing here records that an offer was paid out, so every ApplyRewards call adds
 * the amounts again.
 */
#include "market/shop/SpecialOfferModel.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/log/Log.h"
#include "platform/json/Reader.h"
#include "squad/models/TeamModel.h"

void SpecialOfferModel::ApplyRewards() const
{
    // Without a club no reward is added, and the caller learns of it only through the log.
    if (!Core::GameDataView() || !Core::GameDataView()->GetTeam()) {
        Log::Warning("[SpecialOfferModel] There is no club to give the rewards to.");
        return;
    }
    TeamModel& team = *Core::GameDataView()->GetTeam();
    // The whole amounts go straight to their balances: through a float they would lose digits.
    team.AddHardCoin(HardCoinOffer);
    team.AddCash(SoftCoinOffer);
    team.AddInjuryBalance(InjuryConsumibleOffer);
    team.AddConditionBalance(ConditionConsumibleOffer);
    team.AddMoraleBalance(MoraleConsumibleOffer);
}

PurchasableShopItemModel SpecialOfferModel::ShopItem() const
{
    PurchasableShopItemModel item;
    item.Id = GooglePlaySku;
    item.GooglePlaySku = GooglePlaySku;
    // A float holds whole numbers exactly up to 16,777,216, so 16,777,217 would become 16,777,216
    // here. ApplyRewards adds the int itself and is not affected.
    item.Reward = static_cast<float>(HardCoinOffer);
    return item;
}

void SpecialOfferModel::Read(platform::json::Reader& in, SpecialOfferModel& model)
{
    in.Read("offer_background_image_url", model.BackgroundImageUrl);
    in.Read("title", model.Title);
    in.Read("description", model.Description);
    in.Read("google_play_sku", model.GooglePlaySku);
    in.Read("hard_coin_offer", model.HardCoinOffer);
    in.Read("soft_coin_offer", model.SoftCoinOffer);
    in.Read("injury_consumible_offer", model.InjuryConsumibleOffer);
    in.Read("condition_consumible_offer", model.ConditionConsumibleOffer);
    in.Read("morale_consumible_offer", model.MoraleConsumibleOffer);
}
