/*
 * Builds the commentary line for a match minute: it picks one of several localized texts for the
 * event and fills in the players' names. PrepareCachedPlayers has to run once the current match is
 * set, because it fills the id lookups and the colour formats that GetPlayerName reads. During the
 * tutorial, events without a primary player take another path, where numbered placeholders first
 * become tutorial keys and the keys then become names. The caches, colours and injured player are
 * shared static state, which Forget resets.
 */
#include "livematch/commentary/LiveCommentManager.h"

#include "competitions/matches/MatchModel.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/settings/TutorialProgress.h"
#include "core/text/LocalizationManager.h"
#include "livematch/manager/LiveMatchManagerNew.h"
#include "livematch/records/MatchSocketMinuteStatusModel.h"
#include "livematch/store/Data.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/Random.h"
#include "platform/json/EnumNames.h"
#include "platform/text/CompositeFormat.h"
#include "squad/clubimage/CustomizationColorPalette.h"
#include "squad/models/TeamModel.h"
#include "squad/utilities/PlayerNameUtils.h"
#include "squad/utilities/RandomPlayerPicker.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

using Position = PlayerModel::PlayerPosition;

namespace {

constexpr std::string_view UNKNOWN_NAME = "*";

// Returns a reference, so the case without game data or team needs an empty list that outlives the
// call.
const std::vector<std::shared_ptr<PlayerModel>>& Squad()
{
    static const std::vector<std::shared_ptr<PlayerModel>> none;
    const IGameDataView* gameData = Core::GameDataView();
    return gameData && gameData->GetTeam() ? gameData->GetTeam()->Players : none;
}

std::string ShortName(const std::shared_ptr<PlayerModel>& player)
{
    return player ? PlayerNameUtils::GetPlayerNameShort(player->Name) : std::string(UNKNOWN_NAME);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // part is not replaced again. The searched part must not be empty: it would be found at every
    // position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// A side the match record leaves without its club is drawn in the palette's first colours.
CustomizationColorPalette::TeamColors MatchColors()
{
    // Static, because the references below may bind to it for either side.
    static const TeamModel unknown;
    const auto& match = LiveMatchCore::Data::currentMatch;
    if (!match) {
        return {platform::render::WHITE, platform::render::WHITE};
    }
    const TeamModel& local = match->LocalTeam.Info ? *match->LocalTeam.Info : unknown;
    const TeamModel& away = match->AwayTeam.Info ? *match->AwayTeam.Info : unknown;
    return CustomizationColorPalette::GetColorsForMatch(local, away);
}

} // namespace

const std::map<std::string, std::string> LiveCommentManager::tutorialAwayTeamPlayerNames = {
    {"away_player_0", "T. Dravik"},
    {"away_player_1", "F. Ellory"},
    {"away_player_2", "O. Marsh"},
    {"away_player_3", "B. Quillan"},
    {"away_player_4", "I. Ravel"},
    {"away_player_5", "A. Stenby"},
    {"away_player_6", "K. Toval"},
    {"away_player_7", "J. Ulder"},
    {"away_player_8", "L. Varn"},
    {"away_player_9", "P. Wexley"},
    {"away_player_10", "C. Yarrow"},
};

const std::vector<Position> LiveCommentManager::allFieldPositionsButGk = {Position::ST, Position::AML, Position::ML,
    Position::AMR, Position::MR, Position::AMC, Position::DL, Position::DMC, Position::DR, Position::DC, Position::MC};

void LiveCommentManager::PrepareCachedPlayers(const std::shared_ptr<TeamModel>& withOpponentTeam)
{
    // The injured player is chosen before any comment is made, so that the injury text and the
    // picks that leave this player out agree on one person.
    if (!TutorialProgress::IsTutorialFinished()) {
        tutorialInjuredPlayerModel = SetTutorialPlayerInjured();
    }
    const auto colors = MatchColors();
    localColorString = ColorFormat(colors.localColor);
    awayColorString = ColorFormat(colors.awayColor);
    // Adding keeps an existing id, so without clearing, players of the previous match would
    // survive and win over new ones.
    localTeamCachedPlayers.clear();
    awayTeamCachedPlayers.clear();
    // The references let the two loops below fill the right maps whichever side the user plays on.
    // Without an opponent team the other map stays empty, and its ids read as the unknown name.
    const bool userLocal = LiveMatchCore::LiveMatchManagerNew::IsUserPlayingAsLocal();
    PlayerMap& userSide = userLocal ? localTeamCachedPlayers : awayTeamCachedPlayers;
    PlayerMap& opponentSide = userLocal ? awayTeamCachedPlayers : localTeamCachedPlayers;
    for (const auto& player : Squad()) {
        AddPlayerToCache(player, userSide);
    }
    if (withOpponentTeam) {
        for (const auto& player : withOpponentTeam->Players) {
            AddPlayerToCache(player, opponentSide);
        }
    }
}

void LiveCommentManager::AddPlayerToCache(const std::shared_ptr<PlayerModel>& player, PlayerMap& map)
{
    if (player) {
        map.emplace(player->Id, player);
    }
}

std::shared_ptr<PlayerModel> LiveCommentManager::SetTutorialPlayerInjured()
{
    // Tries a centre position first, then the other listed defensive ones, then whoever is not on
    // the bench. Within a step the squad's order decides, so a DMC listed before a DL is taken.
    // The result is null when no step finds a player, and storing it is left to the callers.
    const auto& squad = Squad();
    const auto firstWhere = [&](auto predicate) -> std::shared_ptr<PlayerModel> {
        const auto found = std::find_if(
            squad.begin(), squad.end(), [&](const auto& p) { return p && predicate(p->CurrentPositionInField); });
        return found != squad.end() ? *found : nullptr;
    };
    if (auto player = firstWhere([](Position p) { return p == Position::DC; })) {
        return player;
    }
    if (auto player
        = firstWhere([](Position p) { return p == Position::DL || p == Position::DR || p == Position::DMC; })) {
        return player;
    }
    return firstWhere([](Position p) { return p != Position::BENCH; });
}

std::shared_ptr<PlayerModel> LiveCommentManager::GetTutorialPlayerInjured()
{
    // A pick is kept once made, so later calls name the same player; while there is none, each
    // call searches again.
    if (!tutorialInjuredPlayerModel) {
        tutorialInjuredPlayerModel = SetTutorialPlayerInjured();
    }
    return tutorialInjuredPlayerModel;
}

std::string LiveCommentManager::GetPlayerName(const std::string& playerId, bool withColor)
{
    if (playerId.empty()) {
        return std::string(UNKNOWN_NAME);
    }
    // Compared as whole ids, since a search for the shared beginning would also catch the injured
    // player's id, which is handled next.
    if (playerId == "local_player" || playerId == "local_player_2") {
        return ShortName(RandomPlayerPicker::PickInPositions(Squad(), allFieldPositionsButGk));
    }
    if (Contains(playerId, "local_player_injured")) {
        return ShortName(tutorialInjuredPlayerModel);
    }
    // Tutorial opponents exist only in the name table, so they are resolved here, before the
    // caches of real players are searched.
    if (Contains(playerId, "away_player")) {
        const auto found = tutorialAwayTeamPlayerNames.find(playerId);
        if (found == tutorialAwayTeamPlayerNames.end()) {
            return std::string(UNKNOWN_NAME);
        }
        return withColor ? Colored(awayColorString, found->second) : found->second;
    }
    if (const auto local = localTeamCachedPlayers.find(playerId); local != localTeamCachedPlayers.end()) {
        const std::string name = ShortName(local->second);
        return withColor ? Colored(localColorString, name) : name;
    }
    if (const auto away = awayTeamCachedPlayers.find(playerId); away != awayTeamCachedPlayers.end()) {
        const std::string name = ShortName(away->second);
        return withColor ? Colored(awayColorString, name) : name;
    }
    return std::string(UNKNOWN_NAME);
}

std::string LiveCommentManager::GetLiveComment(const MatchSocketMinuteStatusModel& status)
{
    // The upper bound is left out, so the variant is 1 to 4 and each event can have four texts.
    const int variant = platform::engine::Random::Range(1, 5);
    const auto& event = status.Event;
    const bool isLocal
        = event.IsFromLocalTeam(LiveMatchCore::Data::currentMatch.get()) || event.InvolvedTeamId == "tutorial_home";
    // GetPlayerName turns an empty id into the unknown name. Keeping it empty here lets the
    // tutorial test below recognise an event without a primary player.
    const auto nameOf = [](const std::string& id) { return id.empty() ? std::string() : GetPlayerName(id, true); };
    const std::string p0 = nameOf(event.InvolvedPrimaryPlayerId);
    const std::string p1 = nameOf(event.InvolvedSecondaryPlayerId);
    const std::string p2 = nameOf(event.InvolvedRivalPlayerId);

    std::string eventName(MatchEventNames().Name(event.EventType).value_or(""));
    // The cast to unsigned char matters because tolower is undefined for negative values. An event
    // named GOAL_SUCCESS with variant 3 gives the key live_event_goal_success_3.
    std::transform(eventName.begin(), eventName.end(), eventName.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string key = "live_event_" + eventName + "_" + std::to_string(variant);
    std::string text = Core::localizationManager ? Core::localizationManager->GetString(key, "") : std::string();

    // The inner call must come first: it writes the keys that the outer call replaces by names.
    if (!TutorialProgress::IsTutorialFinished() && p0.empty()) {
        return ReplaceLocalPlayerNameForTutorial(
            event.EventType, ReplacePlaceholdersForTutorial(std::move(text), isLocal));
    }
    const auto& culture = platform::device::DeviceCulture::Current();
    // The highest placeholder is tested first, so that the formatter gets enough arguments: a text
    // with {0} and {2} needs all three, though it lacks {1}. A text without placeholders skips
    // formatting.
    if (Contains(text, "{2}")) {
        return platform::text::CompositeFormat::Format(culture, text, p0, p1, p2);
    }
    if (Contains(text, "{1}")) {
        return platform::text::CompositeFormat::Format(culture, text, p0, p1);
    }
    if (Contains(text, "{0}")) {
        return platform::text::CompositeFormat::Format(culture, text, p0);
    }
    return text;
}

std::string LiveCommentManager::ReplacePlaceholdersForTutorial(std::string text, bool isLocal)
{
    if (TutorialProgress::IsTutorialFinished()) {
        return text;
    }
    const int names = static_cast<int>(tutorialAwayTeamPlayerNames.size());
    // The last opponent is never drawn: only texts that name its key show it.
    const int a = platform::engine::Random::Range(0, names - 1);
    // Wrapping at names - 1 keeps the two opponents different and the last one out. With 11 names,
    // a is 0 to 9; a = 9 gives b = (9 + 1) % 10 = 0.
    const int b = (a + 1) % (names - 1);
    const std::string awayA = "{away_player_" + std::to_string(a) + "}";
    const std::string awayB = "{away_player_" + std::to_string(b) + "}";
    // The first two placeholders belong to the acting side and the third to its rival, so {2}
    // takes a player of the opposite side.
    ReplaceAll(text, "{0}", isLocal ? "{local_player}" : awayA);
    ReplaceAll(text, "{1}", isLocal ? "{local_player_2}" : awayB);
    ReplaceAll(text, "{2}", isLocal ? awayA : "{local_player}");
    return text;
}

std::string LiveCommentManager::ReplaceLocalPlayerNameForTutorial(MatchEvent event, std::string text)
{
    // The closing brace is part of the search, so {local_player_2} alone does not count as
    // {local_player}.
    if (Contains(text, "{local_player}") || Contains(text, "{local_player_injured}")) {
        if (event == MatchEvent::GOALKEEPER_SAVE) {
            ReplaceAll(text, "{local_player}",
                Colored(localColorString, ShortName(RandomPlayerPicker::PickInPositions(Squad(), {Position::GK}))));
        } else if (event == MatchEvent::INJURY) {
            ReplaceAll(
                text, "{local_player_injured}", Colored(localColorString, ShortName(tutorialInjuredPlayerModel)));
        } else {
            // The list grows between the picks: it holds the injured player for the first one and
            // also the first pick for the second, so that one text does not name the same person
            // twice.
            std::vector<std::string> leftOut;
            if (tutorialInjuredPlayerModel) {
                leftOut.push_back(tutorialInjuredPlayerModel->Id);
            }
            const auto first = RandomPlayerPicker::PickInPositions(Squad(), allFieldPositionsButGk, &leftOut);
            if (first) {
                leftOut.push_back(first->Id);
            }
            const auto second = RandomPlayerPicker::PickInPositions(Squad(), allFieldPositionsButGk, &leftOut);
            ReplaceAll(text, "{local_player}", Colored(localColorString, ShortName(first)));
            ReplaceAll(text, "{local_player_2}", Colored(localColorString, ShortName(second)));
        }
    }
    for (const auto& [key, name] : tutorialAwayTeamPlayerNames) {
        // The braces keep keys apart that begin alike: without them, away_player_1 would also
        // match inside away_player_10.
        ReplaceAll(text, "{" + key + "}", Colored(awayColorString, name));
    }
    return text;
}

void LiveCommentManager::Forget()
{
    // Emptied colour formats make Colored return plain names until the next PrepareCachedPlayers.
    localTeamCachedPlayers.clear();
    awayTeamCachedPlayers.clear();
    localColorString.clear();
    awayColorString.clear();
    tutorialInjuredPlayerModel.reset();
}

std::string LiveCommentManager::ColorFormat(platform::render::Color color)
{
    // Six hex digits and the terminator. Red 255, green 128 and blue 0 give FF8000, and the {0}
    // left in the result is where Colored puts the name.
    char hex[7];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", color.r, color.g, color.b);
    return std::string("<color=#") + hex + ">{0}</color>";
}

std::string LiveCommentManager::Colored(const std::string& format, const std::string& name)
{
    // Before PrepareCachedPlayers has run there is no format, and formatting with an empty one
    // would lose the name.
    if (format.empty()) {
        return name;
    }
    return platform::text::CompositeFormat::Format(platform::device::DeviceCulture::Current(), format, name);
}
