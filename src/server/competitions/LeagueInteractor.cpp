/*
 * Fetches league and cup details, from memory where possible and otherwise from the server. A
 * request goes out under an id; the receiver parses the answer, raises the event and hands the
 * record back to one of the two static caches here. The user's own competitions are checked for
 * age before use, other teams' leagues are not. During the tutorial the user's league comes from a
 * bundled file instead, and nothing is added to the user's cache.
 */
#include "server/competitions/LeagueInteractor.h"

#include "competitions/competitions/CompetitionModel.h"
#include "core/api/ApiConsts.h"
#include "core/api/IDataReceiver.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "core/events/DataReceivedEvents.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/TutorialProgress.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/Bind.h"
#include "platform/tween/TweenManager.h"
#include "server/api/AnswerSteps.h"
#include "server/api/DataReceiverPool.h"

#include <chrono>
#include <utility>

// Static, so shared by all interactors, and created when the first record is added; until then a
// lookup is a miss.
std::unique_ptr<LeagueInteractor::Cache> LeagueInteractor::leaguesCache;
std::unique_ptr<LeagueInteractor::Cache> LeagueInteractor::userLeaguesCache;

namespace {

std::shared_ptr<CompetitionModel> Cached(const std::unique_ptr<LeagueInteractor::Cache>& cache, const std::string& id)
{
    if (id.empty() || !cache) {
        return nullptr;
    }
    const auto found = cache->find(id);
    return found == cache->end() ? nullptr : found->second;
}

void AddTo(std::unique_ptr<LeagueInteractor::Cache>& cache, const std::shared_ptr<CompetitionModel>& league)
{
    if (!league) {
        return;
    }
    if (!cache) {
        cache = std::make_unique<LeagueInteractor::Cache>();
    }
    // An id already present keeps its record, as emplace doesn't overwrite, so an outdated one has
    // to be erased before a fresh answer can take its place.
    cache->emplace(league->Id, league);
}

} // namespace

LeagueInteractor::LeagueInteractor()
    : ApiInteractor("LeagueInteractor", &DataReceiverPool::LeagueDataReceiver),
      GET_COMPETITION(Url("req=league_detail&id={0}")),
      GET_CUP_COMPETITION(Url("req=cup_detail&id={0}"))
{}

void LeagueInteractor::FetchLeague(const std::string& leagueId, Caller caller)
{
    // The loaded text goes through the receiver under the tutorial id, just as a server answer
    // would. Loading is asynchronous and the lambda holds this, hence the binding to the
    // interactor's life.
    if (!TutorialProgress::IsTutorialFinished()) {
        if (Core::streamingAssetsLoader) {
            Core::streamingAssetsLoader->LoadJsonAsynch(TUTORIAL_LEAGUE_FOLDER, TUTORIAL_LEAGUE_FILE,
                platform::engine::BindToOwner(
                    life, [this](const std::string& text) { SetTutorialLeagueDetail(text); }));
        }
        return;
    }
    FetchUserCompetition(leagueId, RequestId::GET_LEAGUE_COMPETITION, GET_COMPETITION, "league", std::move(caller));
}

void LeagueInteractor::FetchLeagueCup(const std::string& cupId, Caller caller)
{
    FetchUserCompetition(cupId, RequestId::GET_CUP_COMPETITIONS, GET_CUP_COMPETITION, "cup", std::move(caller));
}

void LeagueInteractor::FetchUserCompetition(
    const std::string& id, RequestId requestId, const std::string& url, const char* kind, Caller caller)
{
    // Has to come before the lookup, or an outdated record would be served as a hit.
    UpdateUserLeaguesCacheValidity(id, false);
    if (auto cached = Cached(userLeaguesCache, id)) {
        Log::DebugInfo(std::string("[LeagueInteractor] Fetching cache for ") + kind + ": " + id);
        // The lambda holds the record itself, so clearing the cache during the delay doesn't lose
        // the answer.
        platform::tween::TweenManager::Current().DelayedCall(life, CACHED_ANSWER_DELAY,
            [cached] { AnswerSteps::Raise(EventSystems::DataReceived::LeagueDataReceived{cached}); });
        return;
    }
    callback = std::move(caller);
    Get(static_cast<int>(requestId), ApiConsts::FillUrl(url, {id}));
}

void LeagueInteractor::FetchOtherTeamsLeague(const std::string& leagueId, Caller caller)
{
    if (auto cached = Cached(leaguesCache, leagueId)) {
        AnswerSteps::Raise(EventSystems::DataReceived::OthersLeagueDataReceived{cached});
        return;
    }
    callback = std::move(caller);
    // The address is the one used for the user's own league; the request id alone steers the
    // answer to the other event and cache.
    Get(static_cast<int>(RequestId::GET_OTHERS_LEAGUE), ApiConsts::FillUrl(GET_COMPETITION, {leagueId}));
}

void LeagueInteractor::SetTutorialLeagueDetail(const std::string& leagueDetailJson)
{
    if (const auto receiver = Receiver()) {
        receiver->OnDataModelUpdate(static_cast<int>(RequestId::GET_LEAGUE_TUTORIAL_COMPETITION), leagueDetailJson);
    }
}

void LeagueInteractor::UpdateUserLeaguesCacheValidity(const std::string& competitionId, bool force)
{
    const auto cached = Cached(userLeaguesCache, competitionId);
    if (!cached) {
        return;
    }
    if (!force) {
        const auto age = platform::device::LocalClock::Now() - cached->DataRetrievedTime;
        // With a cache time of 10, a record exactly 10 minutes old is kept and one a second older
        // is erased. Without configuration the limit is 0, so a record goes as soon as any time
        // has passed.
        const int cacheMinutes = Core::configuration ? Core::configuration->GetLeagueCacheTime() : 0;
        if (age <= std::chrono::minutes{cacheMinutes}) {
            return;
        }
    }
    Log::DebugInfo("[LeagueInteractor] Clearing cache for competition: " + competitionId + ". Forced? "
        + (force ? "True" : "False"));
    userLeaguesCache->erase(competitionId);
}

void LeagueInteractor::ClearAllUserLeaguesCache()
{
    if (userLeaguesCache) {
        userLeaguesCache->clear();
    }
}

void LeagueInteractor::AddUserLeagueToCache(const std::shared_ptr<CompetitionModel>& league)
{
    // Records arriving during the tutorial are left out, so none of them can be served from this
    // cache once it is over.
    if (TutorialProgress::IsTutorialFinished()) {
        AddTo(userLeaguesCache, league);
    }
}

void LeagueInteractor::AddLeagueToCache(const std::shared_ptr<CompetitionModel>& league)
{
    AddTo(leaguesCache, league);
}
