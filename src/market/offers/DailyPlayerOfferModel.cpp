/*
 * Reads a daily offer from JSON and marks where its players come from. Read must come before the
 * marking, since both mark methods skip a player that is absent. MarkOpponent is separate because
 * it needs the user's club id, which the JSON reading does not have.
 */
#include "market/offers/DailyPlayerOfferModel.h"

#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

namespace {

using State = DailyPlayerOfferModel::State;

const platform::json::EnumNames<State>& StateNames()
{
    static const platform::json::EnumNames<State> names{
        {State::LIVE, "LIVE"}, {State::PURCHASED, "PURCHASED"}, {State::EXPIRED, "EXPIRED"}};
    return names;
}

void ReadPlayer(platform::json::Reader& in, std::string_view key, std::shared_ptr<PlayerModel>& member)
{
    // Reads into a fresh player and hands it over only on READ, so a missing or unfit object
    // leaves the member as it was, not half filled.
    auto player = std::make_shared<PlayerModel>();
    if (in.ReadObject(key, *player, &PlayerModel::Read) == platform::json::FieldState::READ) {
        member = std::move(player);
    }
}

} // namespace

void DailyPlayerOfferModel::Read(platform::json::Reader& in, DailyPlayerOfferModel& model)
{
    in.Read("remove_date", model.NextOfferAtDate);
    in.Read("expire_date", model.OfferFinishesAtDate);
    ReadPlayer(in, "player_local", model.LocalPlayer);
    ReadPlayer(in, "player_oponent", model.OponentPlayer);
    ReadPlayer(in, "player_offered", model.OfferedPlayer);
    in.Read("state", model.OfferState, StateNames());
}

void DailyPlayerOfferModel::MarkPlayers(DailyPlayerOfferModel& model)
{
    if (model.LocalPlayer) {
        model.LocalPlayer->ServerOrigin = PlayerModel::Origin::CURRENT_CLUB;
    }
    if (model.OfferedPlayer) {
        model.OfferedPlayer->ServerOrigin = PlayerModel::Origin::DAILY_PLAYER_OFFER;
    }
}

void DailyPlayerOfferModel::MarkOpponent(DailyPlayerOfferModel& model, const std::string& userClubId)
{
    if (!model.OponentPlayer) {
        return;
    }
    const auto& club = model.OponentPlayer->SimplifiedTeam;
    // An opponent without a club counts as OTHER_CLUB. With user club "a", an opponent from "a"
    // becomes CURRENT_CLUB and one from "b" OTHER_CLUB.
    model.OponentPlayer->ServerOrigin
        = club && club->Id == userClubId ? PlayerModel::Origin::CURRENT_CLUB : PlayerModel::Origin::OTHER_CLUB;
}
