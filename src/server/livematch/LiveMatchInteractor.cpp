/*
 * Sends the user's tactics, boost, position and role changes as POST requests, and feeds the
 * tutorial's scripted match from JSON files. The four change methods refresh the addresses, build
 * a body and meet in Send, which answers on the spot while the tutorial is unfinished. Tutorial
 * chunks skip the network: a cursor selects the minute, the text comes from the cache or the file,
 * and it enters the same receiver as the REST answers under its own request id.
 */
#include "server/livematch/LiveMatchInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/api/IDataReceiver.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/LiveMatchEvents.h"
#include "core/locator/Core.h"
#include "core/settings/TutorialProgress.h"
#include "livematch/actions/LiveMatchPlayerChangeRequestModel.h"
#include "platform/engine/Bind.h"
#include "server/api/ApiExecutor.h"
#include "server/api/DataReceiverPool.h"
#include "squad/models/PlayerModel.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

// Compact output; invalid UTF-8 is replaced instead of making dump throw, so a malformed id cannot
// abort a request.
std::string Dump(const Json& body)
{
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// May be null: a chunk is then dropped, while a request is still posted with no receiver.
std::shared_ptr<IDataReceiver> Receiver()
{
    return Core::DataReceiverPool ? Core::DataReceiverPool->LiveMatchDataReceiver : nullptr;
}

// The index is the boost number the caller passes, so the order must not change.
constexpr std::array<const char*, 4> BOOST_NAMES{"attack", "defense", "possession", "condition"};

} // namespace

LiveMatchInteractor::LiveMatchInteractor() : BaseInteractor("LiveMatchInteractor")
{
    UpdateApiHost();
}

// Run again before each request, so a changed live host takes effect without a new interactor.
// With competition number 3, match m1 and club t9, the tactics address later ends in
// /live-match/competition/3/m1/team/t9/change-tactics.
void LiveMatchInteractor::UpdateApiHost()
{
    const std::string base = ApiConsts::GetLiveMatchHost() + MATCH_GET;
    CHANGE_TACTIC = base + "change-tactics";
    UPDATE_BOOST = base + "add-training-boost";
    CHANGE_PLAYER_POSITIONS = base + "change-player-positions";
    CHANGE_TEAM_ROLES = base + "change-team-roles";
}

void LiveMatchInteractor::ChangeTactics(const std::string& matchId, CompetitionType competitionType,
    const std::string& teamId, std::string body, Caller caller)
{
    UpdateApiHost();
    Send(RequestId::CHANGE_TACTIC, CHANGE_TACTIC, matchId, competitionType, teamId, body, std::move(caller));
}

void LiveMatchInteractor::AddTrainingBoost(
    const std::string& matchId, CompetitionType competitionType, const std::string& teamId, int type, Caller caller)
{
    // Checked before the array is indexed: 2 sends {"type":"possession"}, while -1 and 4 end here
    // with an error that carries no detail. This also applies during the tutorial, since Send is
    // not reached.
    if (type < 0 || type >= static_cast<int>(BOOST_NAMES.size())) {
        if (IInteractorCallback* c = caller.Get()) {
            c->OnError(std::nullopt);
        }
        return;
    }
    UpdateApiHost();
    Send(RequestId::UPDATE_BOOST, UPDATE_BOOST, matchId, competitionType, teamId,
        Dump(Json{{"type", BOOST_NAMES[static_cast<std::size_t>(type)]}}), std::move(caller));
}

void LiveMatchInteractor::UpdatePlayerPositions(const std::string& matchId, CompetitionType competitionType,
    const std::string& teamId, const LiveMatchPlayerChangeRequestModel& playerUpdateRequest, Caller caller)
{
    UpdateApiHost();
    Send(RequestId::CHANGE_PLAYER_POSITIONS, CHANGE_PLAYER_POSITIONS, matchId, competitionType, teamId,
        playerUpdateRequest.ToJson(), std::move(caller));
}

void LiveMatchInteractor::UpdateTeamRoles(const std::string& matchId, CompetitionType competitionType,
    const std::string& teamId, const PlayerRef& previousPlayer, const PlayerRef& newPlayer, Caller caller)
{
    UpdateApiHost();
    // Both parts are already serialised JSON, so they are joined as text; a missing previous
    // player gives {"player_prev":{},"player_current":{...}}.
    const std::string body = "{\"player_prev\":" + ParseRolesChanges(previousPlayer)
        + ",\"player_current\":" + ParseRolesChanges(newPlayer) + "}";
    Send(RequestId::CHANGE_TEAM_ROLES, CHANGE_TEAM_ROLES, matchId, competitionType, teamId, body, std::move(caller));
}

std::string LiveMatchInteractor::ParseRolesChanges(const PlayerRef& player)
{
    if (!player) {
        return "{}";
    }
    return Dump(Json{{"id", player->Id}, {"is_captain", player->Captain}, {"penalty_shooter", player->PenaltyShooter},
        {"is_freekick_shooter", player->FreeKickShooter}, {"is_corner_shooter", player->FreeKickCorner}});
}

void LiveMatchInteractor::Send(RequestId id, const std::string& urlTemplate, const std::string& matchId,
    CompetitionType competitionType, const std::string& teamId, const std::string& body, Caller caller)
{
    // This branch returns before the caller is stored or StartInteracting runs, so the tutorial
    // leaves no interaction open. Success is reported first, then the line-up event is raised,
    // because no answer will reach the receiver to raise it.
    if (!TutorialProgress::IsTutorialFinished()) {
        if (IInteractorCallback* c = caller.Get()) {
            c->OnSuccess();
        }
        if (id == RequestId::CHANGE_PLAYER_POSITIONS && Core::events) {
            Core::events->Trigger(EventSystems::LiveMatch::LiveMatchPlayersUpdated{});
        }
        return;
    }
    // The ids go in percent-encoded, so none can reach another path of the live API.
    const std::string url
        = ApiConsts::FillUrl(urlTemplate, {std::to_string(static_cast<int>(competitionType)), matchId, teamId});
    // Stored before the post, so the caller is in place whenever the answer comes. There is one
    // slot: a later request replaces the earlier caller.
    callback = std::move(caller);
    StartInteracting();
    if (Core::apiExecutor) {
        Core::apiExecutor->DoPostWithBody(static_cast<int>(id), url, body, ExecutorCallback(), Receiver(), true);
    }
}

std::string LiveMatchInteractor::TutorialChunkFileName(int minute)
{
    return "tutorial_live_match_" + std::to_string(minute) + ".json";
}

// Starts 18 loads, for minutes 5 to 90 in steps of 5. Each callback carries its own minute, so the
// files may arrive in any order, and try_emplace keeps the first text if a minute arrives twice.
// The callbacks hold a bare this and are therefore bound to the life token.
void LiveMatchInteractor::ReadAndCacheTutorialFiles()
{
    tutorialChunksCache.clear();
    if (!Core::streamingAssetsLoader) {
        return;
    }
    for (int minute = FIRST_TUTORIAL_CHUNK_MINUTE; minute <= LAST_TUTORIAL_CHUNK_MINUTE;
         minute += TUTORIAL_CHUNK_MINUTES) {
        Core::streamingAssetsLoader->LoadJsonAsynch(TUTORIAL_FOLDER, TutorialChunkFileName(minute),
            platform::engine::BindToOwner(
                life, [this, minute](const std::string& text) { tutorialChunksCache.try_emplace(minute, text); }));
    }
}

void LiveMatchInteractor::RequestNextTutorialLiveMatchChunk()
{
    if (!TutorialProgress::IsTutorialFinished()) {
        GetNextLiveMatchChunk();
    }
}

// Delivers a cached chunk during the call, or starts a load that delivers it later. Unlike
// RequestNextTutorialLiveMatchChunk, it does not check the tutorial's progress.
void LiveMatchInteractor::GetNextLiveMatchChunk()
{
    const int minute = tutorialCurrentChunkMinute;
    if (const auto cached = tutorialChunksCache.find(minute); cached != tutorialChunksCache.end()) {
        OnTutorialChunkLoaded(cached->second);
    } else if (Core::streamingAssetsLoader) {
        Core::streamingAssetsLoader->LoadJsonAsynch(TUTORIAL_FOLDER, TutorialChunkFileName(minute),
            platform::engine::BindToOwner(life, [this](const std::string& text) { OnTutorialChunkLoaded(text); }));
    }
    // The cursor moves at once, without waiting for the load: 5 becomes 10, 85 becomes 90, and 95
    // is clamped back to 90, so further requests repeat the last chunk.
    tutorialCurrentChunkMinute = std::clamp(minute + TUTORIAL_CHUNK_MINUTES, 0, LAST_TUTORIAL_CHUNK_MINUTE);
}

void LiveMatchInteractor::OnTutorialChunkLoaded(const std::string& chunk)
{
    if (const auto receiver = Receiver()) {
        receiver->OnDataModelUpdate(static_cast<int>(RequestId::REQUEST_NEXT_TUTORIAL_LIVE_MATCH_CHUNK), chunk);
    }
}
