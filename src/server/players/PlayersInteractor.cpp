/*
 * Turns player actions into server calls. Each request method first stores its caller in the
 * shared `callback`, then checks its preconditions, and only then fills an address and, for a
 * POST, a JSON body. Get and Post hand the result to the API executor together with the request id
 * and the player receiver. There is one `callback` slot, so a later call replaces the earlier
 * caller, even when that later call ends up sending nothing. During the tutorial, training skips
 * the executor and feeds a bundled file straight to the receiver.
 */
#include "server/players/PlayersInteractor.h"

#include "club/training/TrainingCardModel.h"
#include "core/api/ApiConsts.h"
#include "core/api/IDataReceiver.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "core/locator/Core.h"
#include "core/settings/TutorialProgress.h"
#include "platform/engine/Bind.h"
#include "platform/json/Mapping.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormatter.h"
#include "server/api/ApiExecutor.h"
#include "server/api/DataReceiverPool.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/utilities/PlayerStateHelper.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

// Indent -1 gives one compact line, and `false` leaves non-ASCII letters as UTF-8. The `replace`
// handler matters for player names: with the default handler a broken UTF-8 byte would throw
// instead of becoming a replacement character.
std::string Dump(const Json& body)
{
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Returns JSON text, not a Json value: one caller splices it into a string, the other has to parse
// it first.
std::string PlayersArray(const std::vector<PlayersInteractor::PlayerRef>& players)
{
    return platform::json::SerializeList(players, &PlayerModel::WriteShared);
}

// Looked up anew for each request, so a pool set up after this object was built is still found.
std::shared_ptr<IDataReceiver> Receiver()
{
    return Core::DataReceiverPool ? Core::DataReceiverPool->PlayerDataReceiver : nullptr;
}

std::string Url(std::string_view parameters)
{
    return ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, parameters);
}

} // namespace

// The addresses are const, so whatever BuildApiUrl gives at construction holds for the object's
// whole life. The {0} and {1} marks stay in them until FillUrl puts in the values of a single
// request.
PlayersInteractor::PlayersInteractor()
    : BaseInteractor("PlayersInteractor"),
      TRAIN_PLAYERS_URI(Url("req=training")),
      UPDATE_PLAYERS(Url("req=player_update")),
      RENEW_PLAYER(Url("req=player_renew&player={0}")),
      CHANGE_NAME_AND_DORSAL(Url("req=player_update_name_and_dorsal&id={0}")),
      UPDATE_PLAYER_SKILLS(Url("req=player_personal_trainer&id={0}")),
      SELL_PLAYER(Url("req=player_sell_now&id={0}")),
      SET_PLAYER_ON_AUCTION(Url("req=player_sell_on_auction&id={0}&price={1}")),
      CANCEL_PLAYER_ON_AUCTION(Url("req=player_cancel_sell_on_auction&id={0}"))
{}

std::string PlayersInteractor::BuildUpdatePlayersBody(const std::vector<PlayerRef>& players)
{
    return "{\"players\":" + PlayersArray(players) + "}";
}

void PlayersInteractor::UpdatePlayers(const std::vector<PlayerRef>& players, Caller caller)
{
    callback = std::move(caller);
    if (players.empty() || !TutorialProgress::IsTutorialFinished()) {
        return;
    }
    // Must come before the body is built: the list holds shared pointers, so a correction made to
    // one of these players is then part of what is serialized.
    PlayerStateHelper::CheckAndFixOrderOutOfFields();
    Post(RequestId::UPDATE_PLAYERS, UPDATE_PLAYERS, BuildUpdatePlayersBody(players));
}

void PlayersInteractor::TrainPlayers(
    const TrainingCardModel& trainingCardModel, const std::vector<PlayerRef>& players, bool boosted, Caller caller)
{
    callback = std::move(caller);
    if (!TutorialProgress::IsTutorialFinished()) {
        if (Core::streamingAssetsLoader) {
            // The text arrives later and the lambda holds a raw `this`, so it is bound to `life`
            // rather than passed bare.
            Core::streamingAssetsLoader->LoadJsonAsynch(TUTORIAL_TRAINING_FOLDER, TUTORIAL_TRAINING_FILE,
                platform::engine::BindToOwner(
                    life, [this](const std::string& text) { SetTutorialTrainedPlayers(text); }));
        }
        return;
    }
    const auto& team = Core::GameData ? Core::GameData->Team : nullptr;
    Json body;
    // Without a team the key is still sent, with null as its value. Keys go out in the order they
    // are added here, because Json is the ordered variant.
    body["team"] = team ? Json(team->Id) : Json(nullptr);
    body["bonus"] = boosted ? "1" : "0";
    body["card"] = trainingCardModel.Id;
    // Parsed back so that the players nest as a real array; assigning the text directly would send
    // one long quoted string.
    body["players"] = Json::parse(PlayersArray(players));
    Post(RequestId::TRAIN_PLAYERS, TRAIN_PLAYERS_URI, Dump(body));
}

// Hands the file's text to the receiver as if it were a server answer, under an id of its own so
// that the two kinds of training can be told apart. Without a receiver the text is dropped.
void PlayersInteractor::SetTutorialTrainedPlayers(const std::string& trainingJson)
{
    if (const auto receiver = Receiver()) {
        receiver->OnDataModelUpdate(static_cast<int>(RequestId::TUTORIAL_TRAIN_PLAYERS), trainingJson);
    }
}

void PlayersInteractor::PurchasePlayer(const PlayerRef& player, Caller caller)
{
    callback = std::move(caller);
    if (!player) {
        return;
    }
    const char* name = PURCHASE_UNKNOWN;
    // Picks the request by where the player was offered. A SCOUTING player with id 42 gives
    // "req=player_scout_purchase&id={0}", and after filling "id=42". Origins not listed keep
    // PURCHASE_UNKNOWN, and their request is still sent.
    switch (player->ServerOrigin) {
    case PlayerModel::Origin::PROMISES:
        name = PURCHASE_PROMISE;
        break;
    case PlayerModel::Origin::SCOUTING:
        name = PURCHASE_SCOUTING;
        break;
    case PlayerModel::Origin::DAILY_PLAYER_OFFER:
        name = PURCHASE_DAILY_OFFER;
        break;
    default:
        break;
    }
    // The id goes through FillUrl with the rest as a template, so it can add no parameter.
    const std::string url = Url(std::string(name) + "&" + PURCHASE_PLAYER_PARAMETERS);
    Get(RequestId::PURCHASE_PLAYER, ApiConsts::FillUrl(url, {player->Id}));
}

void PlayersInteractor::RenewPlayer(const PlayerRef& player, Caller caller)
{
    callback = std::move(caller);
    if (player) {
        Get(RequestId::RENEW_PLAYER, ApiConsts::FillUrl(RENEW_PLAYER, {player->Id}));
    }
}

void PlayersInteractor::SellPlayer(const PlayerRef& player, Caller caller)
{
    callback = std::move(caller);
    if (player) {
        Get(RequestId::SELL_PLAYER, ApiConsts::FillUrl(SELL_PLAYER, {player->Id}));
    }
}

void PlayersInteractor::SellPlayerOnAuction(const PlayerRef& player, float minSoftCoinPrice, Caller caller)
{
    callback = std::move(caller);
    if (!player) {
        return;
    }
    // The invariant culture keeps the decimal point a point: 1500.5 must not become "1500,5" on a
    // device set to a language that writes a comma.
    const std::string price
        = platform::text::NumberFormatter::Format(platform::text::Culture::Invariant(), minSoftCoinPrice, "G")
              .ValueOr(std::string());
    Get(RequestId::SET_PLAYER_ON_AUCTION, ApiConsts::FillUrl(SET_PLAYER_ON_AUCTION, {player->Id, price}));
}

void PlayersInteractor::CancelPlayerOnAuction(const PlayerRef& player, Caller caller)
{
    callback = std::move(caller);
    if (player) {
        Get(RequestId::CANCEL_PLAYER_ON_AUCTION, ApiConsts::FillUrl(CANCEL_PLAYER_ON_AUCTION, {player->Id}));
    }
}

void PlayersInteractor::UpdatePlayerSkills(int price, const PlayerRef& playerModel, Caller caller)
{
    callback = std::move(caller);
    if (!playerModel) {
        return;
    }
    const PlayerModel& p = *playerModel;
    Json body;
    body["price"] = std::to_string(price);
    // The braces make an object only because each entry is a pair starting with a string; one
    // entry of another shape would turn the whole value into an array. The skills are sent as the
    // model's full values, not as increases, so they must be raised before the call.
    body["player"] = Json{{"goalkeeper_skill", p.Goalkeeper}, {"defensive_skill", p.Defense},
        {"attacking_skill", p.Attack}, {"shooting_skill", p.Shooting}, {"freekick_skill", p.FreeKick},
        {"mentality_skill", p.Mentality}, {"passing_skill", p.Passing}, {"heading_skill", p.Heading},
        {"speed_skill", p.Speed}, {"stamina_skill", p.Stamina}, {"strength_skill", p.Strength}};
    Post(RequestId::UPDATE_PLAYER_SKILLS, ApiConsts::FillUrl(UPDATE_PLAYER_SKILLS, {p.Id}), Dump(body));
}

void PlayersInteractor::ChangePlayerNameAndDorsal(const PlayerRef& playerModel, Caller caller)
{
    callback = std::move(caller);
    if (!playerModel) {
        return;
    }
    // The new name and dorsal are read from the model, so the caller has to write them there
    // first. The name travels in the body, where Dump escapes it.
    Json body;
    body["name"] = playerModel->Name;
    body["dorsal"] = playerModel->Dorsal;
    Post(RequestId::CHANGE_NAME_AND_DORSAL, ApiConsts::FillUrl(CHANGE_NAME_AND_DORSAL, {playerModel->Id}), Dump(body));
}

// Without an executor the request is dropped, and nothing here tells the caller.
void PlayersInteractor::Get(RequestId id, std::string url)
{
    if (Core::apiExecutor) {
        Core::apiExecutor->DoGet(static_cast<int>(id), std::move(url), ExecutorCallback(), Receiver(), true);
    }
}

// Same path as Get, with the finished body moved along; callers must not rely on `url` or `body`
// after moving them in.
void PlayersInteractor::Post(RequestId id, std::string url, std::string body)
{
    if (Core::apiExecutor) {
        Core::apiExecutor->DoPostWithBody(
            static_cast<int>(id), std::move(url), std::move(body), ExecutorCallback(), Receiver(), true);
    }
}
