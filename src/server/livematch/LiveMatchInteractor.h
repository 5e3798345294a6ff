#pragma once

#include "competitions/competitions/CompetitionType.h"
#include "core/api/BaseInteractor.h"
#include "livematch/store/ITutorialChunkSource.h"

#include <map>
#include <memory>
#include <string>

class LiveMatchPlayerChangeRequestModel;
class PlayerModel;

// The user's in-match changes over the live REST API (LiveMatchDataReceiver takes the answers),
// and the scripted tutorial match from the chunk files shipped with the app.
class LiveMatchInteractor : public BaseInteractor, public LiveMatchCore::ITutorialChunkSource {
public:
    enum class RequestId : int {
        REQUEST_NEXT_TUTORIAL_LIVE_MATCH_CHUNK = 0,
        CHANGE_TACTIC = 1,
        UPDATE_BOOST = 2,
        CHANGE_PLAYER_POSITIONS = 3,
        CHANGE_TEAM_ROLES = 4,
    };
    using Caller = CallbackRef<IInteractorCallback>;
    using PlayerRef = std::shared_ptr<PlayerModel>;

    // {0} the competition type's number, {1} the match id, {2} the user's club id.
    static constexpr const char* MATCH_GET = "/live-match/competition/{0}/{1}/team/{2}/";
    static constexpr const char* TUTORIAL_FOLDER = "Tutorial Live Match";
    static constexpr int FIRST_TUTORIAL_CHUNK_MINUTE = 5;
    static constexpr int LAST_TUTORIAL_CHUNK_MINUTE = 90;
    static constexpr int TUTORIAL_CHUNK_MINUTES = 5;

    LiveMatchInteractor();

    // While the tutorial runs each of these sends nothing and reports success at once.
    // `body` is the caller's {"tactics": {...}}.
    void ChangeTactics(const std::string& matchId, CompetitionType competitionType, const std::string& teamId,
        std::string body, Caller caller);
    // `type` is the team training boost's number (attack 0 .. condition 3); another number sends
    // nothing and reports an error.
    void AddTrainingBoost(const std::string& matchId, CompetitionType competitionType, const std::string& teamId,
        int type, Caller caller);
    // In the tutorial also raises LiveMatchPlayersUpdated, as the answer would.
    void UpdatePlayerPositions(const std::string& matchId, CompetitionType competitionType, const std::string& teamId,
        const LiveMatchPlayerChangeRequestModel& playerUpdateRequest, Caller caller);
    void UpdateTeamRoles(const std::string& matchId, CompetitionType competitionType, const std::string& teamId,
        const PlayerRef& previousPlayer, const PlayerRef& newPlayer, Caller caller);

    void ReadAndCacheTutorialFiles() override;
    void RequestNextTutorialLiveMatchChunk() override;
    void GetNextLiveMatchChunk();
    void OnTutorialChunkLoaded(const std::string& chunk);

    // The live host and the four request addresses, placeholders still in.
    void UpdateApiHost();
    // {"id", "is_captain", "penalty_shooter", "is_freekick_shooter", "is_corner_shooter"}; {} for none.
    static std::string ParseRolesChanges(const PlayerRef& player);
    static std::string TutorialChunkFileName(int minute);

    std::string CHANGE_TACTIC;
    std::string UPDATE_BOOST;
    std::string CHANGE_PLAYER_POSITIONS;
    std::string CHANGE_TEAM_ROLES;
    std::map<int, std::string> tutorialChunksCache;
    int tutorialCurrentChunkMinute = FIRST_TUTORIAL_CHUNK_MINUTE;

private:
    // The tutorial's answer at once; else the URL filled in and the request sent.
    void Send(RequestId id, const std::string& urlTemplate, const std::string& matchId, CompetitionType competitionType,
        const std::string& teamId, const std::string& body, Caller caller);

    platform::engine::LifeToken life;
};
