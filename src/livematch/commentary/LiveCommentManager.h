#pragma once

#include "competitions/matches/MatchEvent.h"
#include "platform/render/Color.h"
#include "squad/models/PlayerModel.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MatchSocketMinuteStatusModel;
class TeamModel;

// Turns a replayed live minute into one localized line of commentary, with the players' short
// names in their sides' colours. Static state of the one live match; main thread only.
class LiveCommentManager {
public:
    using PlayerMap = std::map<std::string, std::shared_ptr<PlayerModel>>;

    static inline PlayerMap localTeamCachedPlayers;
    static inline PlayerMap awayTeamCachedPlayers;
    static inline std::string localColorString;
    static inline std::string awayColorString;
    static inline std::shared_ptr<PlayerModel> tutorialInjuredPlayerModel;
    static const std::map<std::string, std::string> tutorialAwayTeamPlayerNames;
    static const std::vector<PlayerModel::PlayerPosition> allFieldPositionsButGk;

    // The user's squad goes to the side the user plays in the live store's current match, the
    // opponent's players to the other; the first player of an id wins. The names take the two
    // sides' colours in that match, told apart by the palette.
    static void PrepareCachedPlayers(const std::shared_ptr<TeamModel>& withOpponentTeam);
    // Empty when the language has no text for the minute's event.
    static std::string GetLiveComment(const MatchSocketMinuteStatusModel& status);
    static std::string GetPlayerName(const std::string& playerId, bool withColor);

    static std::shared_ptr<PlayerModel> SetTutorialPlayerInjured();
    static std::shared_ptr<PlayerModel> GetTutorialPlayerInjured();

    static void AddPlayerToCache(const std::shared_ptr<PlayerModel>& player, PlayerMap& map);
    static std::string ReplacePlaceholdersForTutorial(std::string text, bool isLocal);
    static std::string ReplaceLocalPlayerNameForTutorial(MatchEvent event, std::string text);

    // Back to the state before the first match: the start of every test.
    static void Forget();

private:
    static std::string ColorFormat(platform::render::Color color);
    static std::string Colored(const std::string& format, const std::string& name);
};
