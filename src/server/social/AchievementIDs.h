#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

// The games service's ids of the game's achievements. The ids are deployment data: they come from
// the settings file's "achievement_ids" object, by these names; a name it does not hold has the
// empty id, which unlocks nothing.
class AchievementIDs {
public:
    static std::string NEW_MANAGER_ARRIVES();
    static std::string MAKING_FRIENDS();
    static std::string FIRST_WIN();
    static std::string DOMINATION();
    static std::string IN_THE_GOOD_WAY();
    static std::string CENTURY();
    static std::string A_TRUE_WINNER();
    static std::string LEAGUE_BEATEN();
    static std::string CHAMPIONS_BEATEN();
    static std::string CUP_BEATEN();
    static std::string UNSTOPPABLE();
    static std::string WORLD_CHAMPION();
    static std::string BEGINNER_BUILDER();
    static std::string MASTER_OF_BUILDING();
    static std::string BUILDING_A_WIN();
    static std::string ON_A_ROLL();
    static std::string KILLJOY();
    static std::string AWARDED();
    static std::string BID_OR_DIE();
    static std::string EXPERT_BIDDER();
    static std::string WHO_OFFERS_MORE();
    static std::string AUCTION_PLANNER();
    static std::string YOU_ARE_FIRED();
    static std::string RECRUITER();
    static std::string EXPERT_RECRUITER();
    static std::string MASTER_RECRUITER();
    static std::string HABITUAL_MANAGER();
    static std::string FAIR_PLAY();
    static std::string NICE_PLAYERS();
    static std::string RESPECT();
    static std::string GOAL_STRIKER();
    static std::string GOAL_MACHINE_GUN();
    static std::string NEVER_MISS_A_GOAL();
    static std::string A_SECOND_OPINION();
    static std::string NONE_IS_PRETTY_GOOD_FOR_ME();
    static std::string INDECISION();
    static std::string PROMISE();
    static std::string POLITICIAN();
    static std::string DESIGNER();
    static std::string CREST_MASTER();
    static std::string FASHION_FEVER();

    static constexpr std::array<std::string_view, 41> NAMES = {
        "NEW_MANAGER_ARRIVES",
        "MAKING_FRIENDS",
        "FIRST_WIN",
        "DOMINATION",
        "IN_THE_GOOD_WAY",
        "CENTURY",
        "A_TRUE_WINNER",
        "LEAGUE_BEATEN",
        "CHAMPIONS_BEATEN",
        "CUP_BEATEN",
        "UNSTOPPABLE",
        "WORLD_CHAMPION",
        "BEGINNER_BUILDER",
        "MASTER_OF_BUILDING",
        "BUILDING_A_WIN",
        "ON_A_ROLL",
        "KILLJOY",
        "AWARDED",
        "BID_OR_DIE",
        "EXPERT_BIDDER",
        "WHO_OFFERS_MORE",
        "AUCTION_PLANNER",
        "YOU_ARE_FIRED",
        "RECRUITER",
        "EXPERT_RECRUITER",
        "MASTER_RECRUITER",
        "HABITUAL_MANAGER",
        "FAIR_PLAY",
        "NICE_PLAYERS",
        "RESPECT",
        "GOAL_STRIKER",
        "GOAL_MACHINE_GUN",
        "NEVER_MISS_A_GOAL",
        "A_SECOND_OPINION",
        "NONE_IS_PRETTY_GOOD_FOR_ME",
        "INDECISION",
        "PROMISE",
        "POLITICIAN",
        "DESIGNER",
        "CREST_MASTER",
        "FASHION_FEVER",
    };

    // The id of `name` in the settings read now; empty (logged once per name) without one.
    static std::string Id(std::string_view name);
    // The name-to-id table of an "achievement_ids" text; names it does not know and ids that are
    // not texts are left out.
    static std::map<std::string, std::string, std::less<>> Parse(std::string_view text);
};
