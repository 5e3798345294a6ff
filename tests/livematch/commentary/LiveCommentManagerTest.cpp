/*
 * Checks the lines LiveCommentManager writes for match minutes: the choice of text, the players'
 * short names and the shirt colour around each name. The manager works from static state: the
 * players cached by PrepareCachedPlayers, the match in Data::currentMatch and the loaded strings.
 * So each fixture sets up the match and squads first, then caches the players, and only then asks
 * for text. The replay test runs a whole match on the clock in six languages, and the tutorial
 * tests cover the placeholders filled from the user's squad.
 */
#include "../LiveMatchReplayFixture.h"

#include "competitions/matches/MatchModel.h"
#include "core/text/LocalizationManager.h"
#include "livematch/commentary/LiveCommentManager.h"
#include "platform/engine/Random.h"
#include "squad/models/CustomizationColor.h"

#include <gmock/gmock.h>
#include <map>
#include <set>

using LiveMatchCore::Data;
using Position = PlayerModel::PlayerPosition;

namespace {

class LiveCommentManagerTest : public LiveMatchReplayFixture {
protected:
    void SetUp() override
    {
        LiveMatchReplayFixture::SetUp();
        // Players cached by an earlier test would otherwise still be named. TearDown forgets them
        // too, so other suites do not meet them.
        LiveCommentManager::Forget();
        // A fresh manager for each test; the lines stay without text until UseLanguage or
        // UseStrings loads some.
        Core::localizationManager = std::make_shared<LocalizationManager>();
        auto match = std::make_shared<MatchModel>();
        match->LocalTeam.Info = Core::GameData->Team;
        // Blue at home against yellow, in the palette's own shades.
        Core::GameData->Team->LocalJerseyPrimaryColor = CustomizationColor::BLUE;
        opponent = std::make_shared<TeamModel>();
        opponent->Id = "tutorial-rival";
        opponent->LocalJerseyPrimaryColor = CustomizationColor::YELLOW;
        // The second colour matters when both sides wear the same first one; the shirt-colour test
        // relies on it.
        opponent->LocalJerseySecondaryColor = CustomizationColor::DARK_GREEN;
        match->AwayTeam.Info = opponent;
        Data::currentMatch = match;
    }

    void TearDown() override
    {
        LiveCommentManager::Forget();
        LiveMatchReplayFixture::TearDown();
    }

    std::shared_ptr<PlayerModel> AddNamedPlayer(const std::string& id, const std::string& name, Position position)
    {
        // AddPlayer has already put the player into the squad; the name reaches it through the
        // shared object. Names are written as surname, comma, first name, which the manager turns
        // around and shortens.
        auto player = AddPlayer(id, position);
        player->Name = name;
        return player;
    }

    // Puts the player into the opponent's squad alone, so Core::GameData does not know the id. The
    // name is found once PrepareCachedPlayers has run with this team.
    void AddOpponent(const std::string& id, const std::string& name)
    {
        auto player = std::make_shared<PlayerModel>();
        player->Id = id;
        player->Name = name;
        opponent->Players.push_back(player);
    }

    static void UseLanguage(const std::string& code)
    {
        std::ifstream in(platform::storage::ReadOnlyAssetsFolder() / "Languages" / (code + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        Core::localizationManager->LoadStrings(text.str());
    }

    static void UseStrings(const std::string& json) { Core::localizationManager->LoadStrings(json); }

    // The minute is fixed at 30 because these tests look at the type and the players. Ids left out
    // stay empty.
    static MatchSocketMinuteStatusModel Event(MatchEvent type, std::string primary, std::string secondary = "",
        std::string rival = "", std::string team = "club-1")
    {
        MatchSocketMinuteStatusModel status = Minute(30, type);
        status.Event.InvolvedTeamId = std::move(team);
        status.Event.InvolvedPrimaryPlayerId = std::move(primary);
        status.Event.InvolvedSecondaryPlayerId = std::move(secondary);
        status.Event.InvolvedRivalPlayerId = std::move(rival);
        return status;
    }

    std::shared_ptr<TeamModel> opponent;
};

// The shipped match replayed on the clock: the line of each raised minute, drawn with a seed of
// that minute, in every language. Events name the squad's and the opponent's players by id.
class LiveCommentReplayTest : public LiveCommentManagerTest {
protected:
    void SetUp() override
    {
        LiveCommentManagerTest::SetUp();
        AddNamedPlayer("tut-p01", "Brann, Ed", Position::GK);
        AddNamedPlayer("tut-p07", "Okafor, Sam", Position::MC);
        AddNamedPlayer("tut-p09", "Reyes, Luca", Position::ST);
        AddNamedPlayer("tut-p16", "Lind, Rui", Position::BENCH);
        AddOpponent("away-player-1", "Dravik, Tomas");
        AddOpponent("away-player-9", "Varn, Lute");
        // Runs after the opponent's players are added, so their names are there to be cached.
        LiveCommentManager::PrepareCachedPlayers(opponent);
        Keep(Core::events->Subscribe(EventSystems::Callback<&LiveCommentReplayTest::OnMinute>(this)));
    }

    void OnMinute(const EventSystems::LiveMatch::LiveMinute& e)
    {
        // Seeding with the minute ties the drawn variant to that minute alone, not to how many
        // draws came before. That keeps the expected lines below the same for each language and
        // each run.
        platform::engine::Random::Seed(static_cast<std::uint32_t>(e.Minute));
        // The lookup with at throws if a minute is raised before it is stored, which would point
        // to a wrong order in the clock.
        lines[e.Minute] = LiveCommentManager::GetLiveComment(Data::events.at(e.Minute));
    }

    std::map<int, std::string> Replay(const std::string& language)
    {
        UseLanguage(language);
        // Both lists still hold the previous language's match, and a leftover line could hide a
        // minute that was not raised this time.
        lines.clear();
        shown.clear();
        // Plays 120 seconds of the clock and stores a chunk's minutes at the second it is due, so
        // storing and showing run side by side as in a live match.
        Play(120, [this](int second) {
            if (const auto* chunk = ChunkAt(second)) {
                clock->StoreMinutes(chunk->Events);
            }
        });
        return lines;
    }

    std::map<int, std::string> lines;
};

TEST_F(LiveCommentReplayTest, EachLanguageCommentsTheMinutesWithColouredShortNames)
{
    // The same six minutes in each language. The goal and the substitution name players of the
    // user's squad in blue, the caution and the injury an opponent in yellow. A changed or
    // reordered string file can shift the drawn variant and with it these lines.
    const std::map<std::string, std::map<int, std::string>> expected = {
        {"de",
            {
                {1, "Anstoß! Die Partie hat begonnen."},
                {2, "Beide Teams suchen nach einer Lücke."},
                {12, "TOR! <color=#1E63C6>L. Reyes</color> trifft!"},
                {25, "Eine Verwarnung für <color=#F2D22E>L. Varn</color>."},
                {52, "<color=#F2D22E>L. Varn</color> hat Schmerzen und hält sich das Bein."},
                {60, "<color=#1E63C6>R. Lind</color> macht Platz für <color=#1E63C6>L. Reyes</color>."},
            }},
        {"en",
            {
                {1, "Kick-off! The match has begun."},
                {2, "Both sides probe for an opening."},
                {12, "GOAL! <color=#1E63C6>L. Reyes</color> finds the net!"},
                {25, "A caution for <color=#F2D22E>L. Varn</color>."},
                {52, "<color=#F2D22E>L. Varn</color> is hurt and holds his leg."},
                {60, "<color=#1E63C6>R. Lind</color> makes way for <color=#1E63C6>L. Reyes</color>."},
            }},
        {"es",
            {
                {1, "¡Saque inicial! Arranca el encuentro."},
                {2, "Ambos equipos buscan un hueco."},
                {12, "¡GOL! ¡<color=#1E63C6>L. Reyes</color> marca!"},
                {25, "Amonestación para <color=#F2D22E>L. Varn</color>."},
                {52, "<color=#F2D22E>L. Varn</color> se duele de la pierna."},
                {60, "<color=#1E63C6>R. Lind</color> deja su sitio a <color=#1E63C6>L. Reyes</color>."},
            }},
        {"fr",
            {
                {1, "Coup d'envoi ! Le match a commencé."},
                {2, "Les deux équipes cherchent une ouverture."},
                {12, "BUT ! <color=#1E63C6>L. Reyes</color> trouve le filet !"},
                {25, "Un avertissement pour <color=#F2D22E>L. Varn</color>."},
                {52, "<color=#F2D22E>L. Varn</color> a mal et se tient la jambe."},
                {60, "<color=#1E63C6>R. Lind</color> cède sa place à <color=#1E63C6>L. Reyes</color>."},
            }},
        {"it",
            {
                {1, "Calcio d'inizio! La partita è iniziata."},
                {2, "Entrambe le squadre cercano un varco."},
                {12, "GOL! <color=#1E63C6>L. Reyes</color> trova la rete!"},
                {25, "Un'ammonizione per <color=#F2D22E>L. Varn</color>."},
                {52, "<color=#F2D22E>L. Varn</color> si tiene la gamba dolorante."},
                {60, "<color=#1E63C6>R. Lind</color> lascia il posto a <color=#1E63C6>L. Reyes</color>."},
            }},
        {"pt",
            {
                {1, "Pontapé de saída! O jogo começou."},
                {2, "As duas equipas procuram uma brecha."},
                {12, "GOLO! <color=#1E63C6>L. Reyes</color> marca!"},
                {25, "Uma advertência para <color=#F2D22E>L. Varn</color>."},
                {52, "<color=#F2D22E>L. Varn</color> queixa-se da perna."},
                {60, "<color=#1E63C6>R. Lind</color> dá o lugar a <color=#1E63C6>L. Reyes</color>."},
            }},
    };
    for (const auto& [language, wanted] : expected) {
        SCOPED_TRACE(language);
        // Each language starts the match from nothing. The match is built again after Forget and
        // Initialize, because names and colours are taken from it.
        Data::Forget();
        Data::Initialize();
        Data::currentMatch = std::make_shared<MatchModel>();
        Data::currentMatch->LocalTeam.Info = Core::GameData->Team;
        Data::currentMatch->AwayTeam.Info = opponent;
        stops.clear();
        // A new clock as well, since the old one has already played its 90 minutes. It has to
        // exist before Replay, whose callback stores chunks through it.
        clock = std::make_unique<LiveMatchCore::MinutesManager>(
            [this](const std::string& text) { stops.push_back(text); }, nullptr);
        clock->Initialize();
        const auto replayed = Replay(language);
        // One line for each minute of the match, so a skipped minute is noticed even though six
        // texts are compared.
        EXPECT_EQ(replayed.size(), 90u);
        for (const auto& [minute, line] : wanted) {
            EXPECT_EQ(replayed.at(minute), line) << minute;
        }
    }
}

using NameCase = std::tuple<const char*, bool, const char*>;

TEST_F(LiveCommentManagerTest, PlayerNamesAreShortAndColouredBySide)
{
    AddNamedPlayer("p-1", "Reyes, Luca", Position::ST);
    AddOpponent("r-1", "Varn, Lute");
    LiveCommentManager::PrepareCachedPlayers(opponent);
    // An empty or unknown id gives a star. Ids of the form away_player_3 are named without being
    // in the opponent's squad, but 99 lies outside that set and gives a star. The key local_player
    // resolves to the squad's one player, while local_player_injured finds nobody here.
    const NameCase cases[] = {
        {"", true, "*"},
        {"p-1", true, "<color=#1E63C6>L. Reyes</color>"},
        {"p-1", false, "L. Reyes"},
        {"r-1", true, "<color=#F2D22E>L. Varn</color>"},
        {"away_player_3", true, "<color=#F2D22E>B. Quillan</color>"},
        {"away_player_3", false, "B. Quillan"},
        {"away_player_99", true, "*"},
        {"nobody", true, "*"},
        {"local_player_injured", true, "*"},
        {"local_player", true, "L. Reyes"},
    };
    for (const auto& [id, withColor, name] : cases) {
        EXPECT_EQ(LiveCommentManager::GetPlayerName(id, withColor), name) << id << withColor;
    }
}

// Each side's names take its shirt in this match: the home side its home shirt, the away side its
// first colour unlike it, whichever side the user plays.
TEST_F(LiveCommentManagerTest, EachSideIsNamedInItsShirtColourOfTheMatch)
{
    AddNamedPlayer("p-1", "Reyes, Luca", Position::ST);
    AddOpponent("r-1", "Varn, Lute");
    // The user's second shirt, needed when the user plays away against a side in the same blue.
    Core::GameData->Team->LocalJerseySecondaryColor = CustomizationColor::WHITE;
    struct Case {
        const char* why;
        bool userAway;
        CustomizationColor opponentHomeShirt;
        const char* user;
        const char* opponent;
    };
    // With both in blue the home side keeps 1E63C6. Away, the opponent falls back to its green,
    // 1B5E34; when the user is the visitor, the user falls back to white, F5F5F5. Against yellow
    // nobody has to change, whoever is at home.
    const Case cases[] = {
        {"at home", false, CustomizationColor::YELLOW, "1E63C6", "F2D22E"},
        {"away", true, CustomizationColor::YELLOW, "1E63C6", "F2D22E"},
        {"at home against the same shirt", false, CustomizationColor::BLUE, "1E63C6", "1B5E34"},
        {"away against the same shirt", true, CustomizationColor::BLUE, "F5F5F5", "1E63C6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        opponent->LocalJerseyPrimaryColor = c.opponentHomeShirt;
        Data::currentMatch->LocalTeam.Info = c.userAway ? opponent : Core::GameData->Team;
        Data::currentMatch->AwayTeam.Info = c.userAway ? Core::GameData->Team : opponent;
        // Runs again after the sides and colours have changed, and is always given the opponent,
        // also when that team is at home.
        LiveCommentManager::PrepareCachedPlayers(opponent);
        EXPECT_EQ(
            LiveCommentManager::GetPlayerName("p-1", true), std::string("<color=#") + c.user + ">L. Reyes</color>");
        EXPECT_EQ(
            LiveCommentManager::GetPlayerName("r-1", true), std::string("<color=#") + c.opponent + ">L. Varn</color>");
    }
}

TEST_F(LiveCommentManagerTest, TheTextOfTheEventIsFilledOrLeftAsItIs)
{
    AddNamedPlayer("p-1", "Reyes, Luca", Position::ST);
    LiveCommentManager::PrepareCachedPlayers(opponent);
    std::string all;
    // The variant is drawn without a seed here, so the four numbered strings of a type share one
    // text and the result does not depend on the draw.
    for (int variant = 1; variant <= 4; ++variant) {
        all += "\"live_event_goal_success_" + std::to_string(variant) + "\": \"Goal by {0}!\", ";
        all += "\"live_event_corner_" + std::to_string(variant) + "\": \"A corner.\", ";
    }
    // The extra entry closes the list, since each entry built above ends in a comma that JSON
    // would not allow before the brace.
    UseStrings("{" + all + "\"unused\": \"\"}");
    EXPECT_EQ(LiveCommentManager::GetLiveComment(Event(MatchEvent::GOAL_SUCCESS, "p-1")),
        "Goal by <color=#1E63C6>L. Reyes</color>!");
    // No player is named in the corner's text, so the empty id does no harm and no star appears.
    EXPECT_EQ(LiveCommentManager::GetLiveComment(Event(MatchEvent::CORNER, "")), "A corner.");
    // No string was loaded for offside; the result is an empty line, not the key.
    EXPECT_EQ(LiveCommentManager::GetLiveComment(Event(MatchEvent::OFFSIDE, "p-1")), "");
}

class LiveCommentTutorialTest : public LiveCommentManagerTest {
protected:
    void SetUp() override
    {
        LiveCommentManagerTest::SetUp();
        TutorialRunning();
        // No value is overridden; the call is made for the fetched configuration.
        UseLiveValues({});
        AddNamedPlayer("gk", "Brann, Ed", Position::GK);
        // Kept so a test can compare it with the player the manager picks as injured. It is the
        // one centre-back, which makes that pick certain.
        injured = AddNamedPlayer("dc", "Stone, Abe", Position::DC);
        AddNamedPlayer("st", "Reyes, Luca", Position::ST);
        AddNamedPlayer("mc", "Okafor, Sam", Position::MC);
        AddNamedPlayer("bench", "Lind, Rui", Position::BENCH);
        LiveCommentManager::PrepareCachedPlayers(opponent);
    }

    std::shared_ptr<PlayerModel> injured;
};

TEST_F(LiveCommentTutorialTest, AUserSideTextNamesTwoDifferentFieldPlayersButTheInjuredOne)
{
    ASSERT_EQ(LiveCommentManager::GetTutorialPlayerInjured(), injured);
    std::set<std::string> seen;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        platform::engine::Random::Seed(seed);
        // Two steps: the first turns the numbered placeholders into player keys, the second turns
        // those keys into coloured names. The flag true marks a text about the user's side.
        const std::string text = LiveCommentManager::ReplaceLocalPlayerNameForTutorial(
            MatchEvent::SUBSTITUTION, LiveCommentManager::ReplacePlaceholdersForTutorial("{0}|{1}", true));
        seen.insert(text);
        // The keeper, the injured centre-back and the bench player are ruled out, which leaves
        // Reyes and Okafor. They must differ within one text, so two orders are possible, and the
        // 40 seeds must bring up both.
        EXPECT_TRUE(text == "<color=#1E63C6>L. Reyes</color>|<color=#1E63C6>S. Okafor</color>"
            || text == "<color=#1E63C6>S. Okafor</color>|<color=#1E63C6>L. Reyes</color>")
            << text;
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(
        LiveCommentManager::ReplaceLocalPlayerNameForTutorial(MatchEvent::INJURY, "{local_player_injured} is down"),
        "<color=#1E63C6>A. Stone</color> is down");
    // For a save the same key means the keeper, whom the draw above leaves out.
    EXPECT_EQ(
        LiveCommentManager::ReplaceLocalPlayerNameForTutorial(MatchEvent::GOALKEEPER_SAVE, "Save by {local_player}"),
        "Save by <color=#1E63C6>E. Brann</color>");
}

TEST_F(LiveCommentTutorialTest, TheLastOpponentIsNamedOnlyWhereATextNamesItsKey)
{
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        platform::engine::Random::Seed(seed);
        // Stops after the first step, where the keys are still readable. For the opponent's text
        // the first two placeholders are looked at, for the user's text the third, which can stand
        // for a rival.
        const std::string away = LiveCommentManager::ReplacePlaceholdersForTutorial("{0} {1}", false);
        const std::string local = LiveCommentManager::ReplacePlaceholdersForTutorial("{2}", true);
        EXPECT_EQ(away.find("away_player_10"), std::string::npos) << away;
        EXPECT_EQ(local.find("away_player_10"), std::string::npos) << local;
    }
    // A text that spells the key out itself still gets the name, so the tenth opponent is kept out
    // of the draw but not out of the list.
    EXPECT_EQ(LiveCommentManager::ReplaceLocalPlayerNameForTutorial(MatchEvent::CORNER, "{away_player_10}"),
        "<color=#F2D22E>C. Yarrow</color>");
}

} // namespace
