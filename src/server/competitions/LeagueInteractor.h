#pragma once

#include "platform/engine/LifeToken.h"
#include "server/api/ApiInteractor.h"

#include <map>
#include <memory>
#include <string>

class CompetitionModel;

// The league and cup detail requests, with two caches shared by every interactor: the own club's
// league and cup, whose entries expire, and other clubs' leagues, which never do.
class LeagueInteractor : public ApiInteractor {
public:
    enum class RequestId : int {
        GET_LEAGUE_COMPETITION = 0,
        GET_LEAGUE_TUTORIAL_COMPETITION = 1,
        GET_CUP_COMPETITIONS = 2,
        GET_OTHERS_LEAGUE = 3,
    };
    using Cache = std::map<std::string, std::shared_ptr<CompetitionModel>>;

    static constexpr const char* TUTORIAL_LEAGUE_FOLDER = "Tutorial League Detail";
    static constexpr const char* TUTORIAL_LEAGUE_FILE = "tutorial_league_detail.json";
    // How long after the call a cached record is announced, as an answer would be.
    static constexpr float CACHED_ANSWER_DELAY = 0.5f;

    LeagueInteractor();

    // While the tutorial runs the answer is the tutorial's own file, and the caller is not called.
    void FetchLeague(const std::string& leagueId, Caller caller);
    void FetchLeagueCup(const std::string& cupId, Caller caller);
    void FetchOtherTeamsLeague(const std::string& leagueId, Caller caller);
    void SetTutorialLeagueDetail(const std::string& leagueDetailJson);

    static void UpdateUserLeaguesCacheValidity(const std::string& competitionId, bool force);
    static void ClearAllUserLeaguesCache();
    // Both keep the first record stored under an id.
    static void AddUserLeagueToCache(const std::shared_ptr<CompetitionModel>& league);
    static void AddLeagueToCache(const std::shared_ptr<CompetitionModel>& league);

    const std::string GET_COMPETITION;
    const std::string GET_CUP_COMPETITION;

    // For the process; not tied to a start-up.
    static std::unique_ptr<Cache> leaguesCache;
    static std::unique_ptr<Cache> userLeaguesCache;

private:
    void FetchUserCompetition(
        const std::string& id, RequestId requestId, const std::string& url, const char* kind, Caller caller);

    platform::engine::LifeToken life;
};
