/*
 * Reads the tutorial's and the fake server's initial.json from disk and checks both the raw JSON
 * and the models made from it. Each test loops over the two files, and the tutorial flag picks the
 * expectations that differ. Raw checks cover keys, kinds of value, dates and notifications. For
 * the model checks, ReadParts cuts an answer into its parts and runs each non-null one through its
 * deserializer, where a warning already fails the test. The models are then held against one
 * another, such as the patterns a club wears against those it owns.
 */
#include "club/customization/ClubImageCustomizationDeserializer.h"
#include "club/recovery/PlayerRecoveryModel.h"
#include "club/secondcoach/SecondCoachModel.h"
#include "club/secondcoach/SecondCoachesOfferModel.h"
#include "club/stadium/StadiumFacilityModel.h"
#include "club/stadium/StadiumModel.h"
#include "competitions/friendlytours/FriendlyTourModel.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/matches/TeamInMatchModel.h"
#include "competitions/season/SeasonStatusModel.h"
#include "core/api/DeserializerPool.h"
#include "core/locator/Core.h"
#include "market/dailyrewards/DailyRewardModel.h"
#include "market/offers/PromisesOfferModel.h"
#include "market/offers/SpecialPlayerOfferModel.h"
#include "market/shop/ShopModel.h"
#include "market/shop/SpecialOfferModel.h"
#include "platform/json/BoundedParse.h"
#include "platform/json/DateTime.h"
#include "platform/json/Mapping.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/FakeGameServer.h"
#include "support/RecordsFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

namespace {

using testing::IsEmpty;
using Position = PlayerModel::PlayerPosition;

// Every key of the "req=initial" answer and the kind of value it holds when it is not null.
const std::vector<std::pair<std::string, nlohmann::json::value_t>>& AnswerKeys()
{
    using K = nlohmann::json::value_t;
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid. The test also compares the number of entries with the size of the answer, so a key
    // added to the files has to be added here.
    static const std::vector<std::pair<std::string, K>> keys{{"team", K::object}, {"manager", K::object},
        {"shop", K::object}, {"second_coach", K::object}, {"second_coaches_offer", K::object},
        {"promises_offer", K::object}, {"facilities", K::object}, {"club_jersey_customizations", K::array},
        {"club_crest_customizations", K::array}, {"daily_rewards", K::array}, {"special_offer", K::object},
        {"special_player_offer", K::object}, {"notifications", K::object}, {"friendly_tours", K::array},
        {"season_state", K::object}, {"recover_injuries", K::array}, {"recover_condition", K::array},
        {"recover_moral", K::array}};
    return keys;
}

// One of the two answers we ship: the tutorial's file and the fake server's fixture.
struct AnswerFile {
    const char* name;
    std::filesystem::path path;
    // Selects the expectations that differ: null coach and offers, the club's level, the auction
    // player and the matches already played.
    bool tutorial;
};

std::vector<AnswerFile> AnswerFiles()
{
    return {{"tutorial", platform::storage::ReadOnlyAssetsFolder() / "Tutorial Initial" / "initial.json", true},
        {"fake server", testsupport::FakeGameServer::DefaultFixtures() / "initial.json", false}};
}

// Every date of the answer, under keys such as "create_date", "schedule" and "upgrade_end".
void CollectDates(const nlohmann::json& value, std::vector<std::string>& dates)
{
    // Elements of an array have no key, so a bare string in one is never taken for a date. Objects
    // inside it are searched as usual.
    if (value.is_array()) {
        for (const auto& element : value) {
            CollectDates(element, dates);
        }
        return;
    }
    // Strings, numbers, booleans and nulls end the recursion.
    if (!value.is_object()) {
        return;
    }
    for (const auto& [key, member] : value.items()) {
        // The suffix covers "date" itself as well as "create_date". The other two names do not end
        // that way and are listed one by one.
        const bool date = key.ends_with("date") || key == "schedule" || key == "upgrade_end";
        // A date that is null is not a string. It goes to the other branch, where the recursion
        // returns at once, so it is skipped rather than reported.
        if (date && member.is_string()) {
            dates.push_back(member.get<std::string>());
        } else {
            CollectDates(member, dates);
        }
    }
}

std::string ReadText(const std::filesystem::path& path)
{
    // A file that cannot be opened gives empty text here and no error. The failure shows up at the
    // parser, which rejects empty input.
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The models of every part, read the way the initial download reads them.
struct Parts {
    // An empty optional stands for a part that is null in the answer or one that could not be
    // read. The second case has already failed the test inside Checked.
    std::optional<TeamModel> team;
    std::optional<ManagerModel> manager;
    std::optional<PlayerRecoveryModel> recoveries;
    std::optional<ShopModel> shop;
    std::optional<SecondCoachModel> secondCoach;
    std::optional<SecondCoachesOfferModel> secondCoachesOffer;
    std::optional<PromisesOfferModel> promisesOffer;
    std::optional<StadiumModel> stadium;
    std::optional<std::vector<ClubImageCustomizationModel>> jerseys;
    std::optional<std::vector<ClubImageCustomizationModel>> crests;
    std::optional<std::vector<DailyRewardModel>> dailyRewards;
    std::optional<SpecialOfferModel> specialOffer;
    std::optional<SpecialPlayerOfferModel> specialPlayerOffer;
    std::optional<std::vector<FriendlyTourModel>> friendlyTours;
    std::optional<SeasonStatusModel> seasonStatus;
};

class InitialDataFilesTest : public RecordsFixture {
protected:
    // Each part goes to the deserializer of the pool as the receiver hands it: the value written
    // out again, a null as empty text. A part that is null is not read at all here.
    Parts ReadParts(const nlohmann::json& answer)
    {
        // The pool belongs to Core, and only a reference to it is held while the parts are read.
        DeserializerPool& pool = *Core::DeserializerPool;
        Parts parts;
        parts.team = One(*pool.TeamDeserializer, answer, "team");
        parts.manager = Manager(answer);
        // The recoveries have no key of their own: their three lists, "recover_injuries",
        // "recover_condition" and "recover_moral", stand at the top level. The deserializer
        // therefore gets the whole answer.
        parts.recoveries = Checked(Read(*pool.PlayerRecoveryDeserializer, answer.dump()), "recoveries");
        parts.shop = One(*pool.ShopDeserializer, answer, "shop");
        parts.secondCoach = One(*pool.SecondCoachDeserializer, answer, "second_coach");
        parts.secondCoachesOffer = One(*pool.SecondCoachesOfferDeserializer, answer, "second_coaches_offer");
        parts.promisesOffer = One(*pool.PromisesDeserializer, answer, "promises_offer");
        parts.stadium = One(*pool.StadiumDeserializer, answer, "facilities");
        // Jerseys and crests share one model and one deserializer, and only the key tells them
        // apart.
        parts.jerseys = List(*pool.ClubImageCustomizationDeserializer, answer, "club_jersey_customizations");
        parts.crests = List(*pool.ClubImageCustomizationDeserializer, answer, "club_crest_customizations");
        parts.dailyRewards = List(*pool.DailyRewardDeserializer, answer, "daily_rewards");
        parts.specialOffer = One(*pool.SpecialOfferDeserializer, answer, "special_offer");
        parts.specialPlayerOffer = One(*pool.SpecialPlayerOfferDeserializer, answer, "special_player_offer");
        parts.friendlyTours = List(*pool.FriendlyTourDeserializer, answer, "friendly_tours");
        parts.seasonStatus = One(*pool.SeasonStatusDeserializer, answer, "season_state");
        return parts;
    }

private:
    // Turns a read result into its optional model and reports problems on the way. It uses EXPECT
    // because the ASSERT macros return without a value and cannot stand in a function that returns
    // one. A failed read thus comes back as an empty optional, and callers have to assert it
    // before using it.
    template <class R>
    static decltype(R::model) Checked(R result, const std::string& key)
    {
        // Adds the key to the messages of the two checks below, which otherwise look the same for
        // every part.
        SCOPED_TRACE(key);
        EXPECT_THAT(result.warnings, IsEmpty());
        EXPECT_TRUE(result.model) << result.error;
        // The model is a member of the local result, so without the move it would be copied.
        return std::move(result.model);
    }

    // Reads a part that is a single object. A null gives an empty optional without calling the
    // deserializer, while a missing key makes at() throw and fails the test.
    template <class T>
    std::optional<T> One(IDeserializer<T>& deserializer, const nlohmann::json& answer, const std::string& key)
    {
        if (answer.at(key).is_null()) {
            return std::nullopt;
        }
        return Checked(Read(deserializer, answer.at(key).dump()), key);
    }

    // The counterpart of One for arrays, with the same handling of null. An empty array is still
    // read and gives an empty vector, so "nothing offered" and "no list" stay apart.
    template <class T>
    std::optional<std::vector<T>> List(
        IDeserializer<T>& deserializer, const nlohmann::json& answer, const std::string& key)
    {
        if (answer.at(key).is_null()) {
            return std::nullopt;
        }
        return Checked(ReadList(deserializer, answer.at(key).dump()), key);
    }

    // The manager's deserializer joins the pool with the manager requests; its read function is
    // the one it runs.
    static std::optional<ManagerModel> Manager(const nlohmann::json& answer)
    {
        // Calls the parser directly with ManagerModel::Read instead of going through the pool.
        // Checked then treats the result like that of the other parts.
        return Checked(
            platform::json::Parse<ManagerModel>(answer.at("manager").dump(), "ManagerModel", &ManagerModel::Read),
            "manager");
    }
};

TEST_F(InitialDataFilesTest, BothAnswersHoldEveryKeyWithItsKindOfValue)
{
    // The tutorial's club has no coach and no offers yet; the fake server's answer fills every part.
    const std::set<std::string> tutorialNulls{"second_coach", "special_offer", "special_player_offer"};
    for (const AnswerFile& file : AnswerFiles()) {
        SCOPED_TRACE(file.name);
        // Within the bounds the download parses its answer with.
        const auto parsed = platform::json::ParseBounded(ReadText(file.path));
        // Stops before the result is dereferenced and prints the parser's message.
        ASSERT_TRUE(parsed) << parsed.GetError().message;
        const nlohmann::json& answer = *parsed;
        ASSERT_TRUE(answer.is_object());
        // With 18 keys expected and each of them looked up below, an equal size leaves no room for
        // an unlisted key.
        EXPECT_EQ(answer.size(), AnswerKeys().size());
        for (const auto& [key, kind] : AnswerKeys()) {
            SCOPED_TRACE(key);
            // Has to be an ASSERT: the answer is const, and operator[] of a const JSON object is
            // undefined for a missing key.
            ASSERT_TRUE(answer.contains(key));
            // The tutorial's three parts must really be null, so filling one in fails here too.
            // The fake server's answer gets no such exception.
            if (file.tutorial && tutorialNulls.contains(key)) {
                EXPECT_TRUE(answer[key].is_null());
            } else {
                EXPECT_EQ(answer[key].type(), kind);
            }
        }
        std::vector<std::string> dates;
        CollectDates(answer, dates);
        // Without this check, a search that found no dates would let the loop below pass without
        // testing anything.
        EXPECT_FALSE(dates.empty());
        // regex_match compares the whole string, so a date with milliseconds or a "T" in the
        // middle is refused. Only the form is checked: digits that make no real date would pass.
        const std::regex form(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
        for (const std::string& date : dates) {
            EXPECT_TRUE(std::regex_match(date, form)) << date;
        }
    }
}

TEST_F(InitialDataFilesTest, EveryPartReadsIntoItsModelWithoutWarnings)
{
    for (const AnswerFile& file : AnswerFiles()) {
        SCOPED_TRACE(file.name);
        // Parses without the bounds used in the test above. Broken text makes parse throw, which
        // fails the test.
        const Parts parts = ReadParts(nlohmann::json::parse(ReadText(file.path)));

        // The nine parts the download needs for success.
        ASSERT_TRUE(parts.team && parts.manager && parts.recoveries && parts.shop && parts.secondCoachesOffer
            && parts.promisesOffer && parts.stadium && parts.jerseys && parts.crests);
        EXPECT_FALSE(parts.team->Name.empty());
        EXPECT_FALSE(parts.manager->Username.empty());
        EXPECT_FALSE(parts.recoveries->injuriesPrices.empty());
        EXPECT_FALSE(parts.recoveries->conditioPrices.empty());
        EXPECT_FALSE(parts.recoveries->moralPrices.empty());
        EXPECT_FALSE(parts.shop->HardCoinItems.empty());
        EXPECT_FALSE(parts.secondCoachesOffer->Coaches.empty());
        ASSERT_TRUE(parts.promisesOffer->Players);
        EXPECT_FALSE(parts.promisesOffer->Players->empty());
        // DateTime{} is the default value, so the inequality shows that the date was filled in
        // from the file.
        EXPECT_NE(parts.promisesOffer->NextPlayersAtDate, DateTime{});
        EXPECT_FALSE(parts.jerseys->empty());
        EXPECT_FALSE(parts.crests->empty());
        // The club wears patterns it owns.
        for (const auto& [list, id] : {std::pair{&*parts.jerseys, parts.team->LocalJerseyCustomizationId},
                 std::pair{&*parts.jerseys, parts.team->AwayJerseyCustomizationId},
                 std::pair{&*parts.crests, parts.team->CrestCustomizationId}}) {
            // Both conditions have to hold for the same pattern: one that is listed but not
            // acquired does not count. A failure prints the id that was looked for.
            EXPECT_TRUE(std::any_of(list->begin(), list->end(), [&id](const ClubImageCustomizationModel& p) {
                return p.Id == id && p.Acquired;
            })) << id;
        }
        // The list holds pointers to the members, which avoids copying them. Each of the 15
        // facilities has to be set, so leaving one out of the file fails here.
        for (const auto* facility : {&parts.stadium->StadiumFacility, &parts.stadium->StadiumLightsFacility,
                 &parts.stadium->StadiumMerchandisingFacility, &parts.stadium->StadiumCateringFacility,
                 &parts.stadium->StadiumGrassFacility, &parts.stadium->StadiumShowsFacility,
                 &parts.stadium->StadiumAdvertisingFacility, &parts.stadium->StadiumBoxFacility,
                 &parts.stadium->StadiumScoreboardFacility, &parts.stadium->StadiumSoundFacility,
                 &parts.stadium->NurseryFacility, &parts.stadium->ParkingFacility,
                 &parts.stadium->TrainingFieldsFacility, &parts.stadium->AcademyFacility,
                 &parts.stadium->PhysioFacility}) {
            EXPECT_TRUE(*facility);
        }

        // The others may be empty; the tutorial's state needs the season.
        ASSERT_TRUE(parts.seasonStatus);
        EXPECT_NE(parts.seasonStatus->CurrentSeasonEndDate, DateTime{});
        // The list has to be there before its size can be read.
        ASSERT_TRUE(parts.dailyRewards);
        EXPECT_EQ(parts.dailyRewards->size(), 7u);
        ASSERT_TRUE(parts.friendlyTours);
        // Works in both directions: the part has to be missing in the tutorial and present in the
        // fake server's answer. The same holds for the two offers below.
        EXPECT_EQ(parts.secondCoach.has_value(), !file.tutorial);
        EXPECT_EQ(parts.specialOffer.has_value(), !file.tutorial);
        EXPECT_EQ(parts.specialPlayerOffer.has_value(), !file.tutorial);
        if (!file.tutorial) {
            EXPECT_EQ(parts.friendlyTours->size(), 1u);
            EXPECT_TRUE(parts.specialPlayerOffer->Player);
        }
    }
}

TEST_F(InitialDataFilesTest, SquadFillsTheLineUpAndOnlyTheTutorialHasAnAuctionPlayer)
{
    for (const AnswerFile& file : AnswerFiles()) {
        SCOPED_TRACE(file.name);
        const auto answer = nlohmann::json::parse(ReadText(file.path));
        // Reads the team alone, since nothing else in the answer is needed here.
        const auto result = Read(*Core::DeserializerPool->TeamDeserializer, answer.at("team").dump());
        ASSERT_TRUE(result.model);
        const TeamModel& team = *result.model;

        // The club's country survives the deserializer's correction (an unknown code becomes GB).
        EXPECT_EQ(team.CountryCode, answer["team"]["iso_country"].get<std::string>());
        EXPECT_EQ(team.Level, file.tutorial ? 1 : 3);
        // Fixes the total from which the shares below follow.
        ASSERT_EQ(team.Players.size(), 22u);
        // A set drops duplicates, so it reaches 22 entries only if all ids differ.
        std::set<std::string> ids;
        // Reading a position nobody holds adds it with a count of zero, which is why the checks
        // below need no separate lookup.
        std::map<Position, int> count;
        int onPitch = 0;
        for (const auto& player : team.Players) {
            ASSERT_TRUE(player);
            ids.insert(player->Id);
            ++count[player->CurrentPositionInField];
            const Position p = player->CurrentPositionInField;
            // The pitch is whatever remains after these four values, so each player in the line-up
            // counts, the goalkeeper included.
            if (p != Position::UNDEFINED && p != Position::TUTORIAL_AUCTION && p != Position::BENCH
                && p != Position::NOT_CALLED) {
                ++onPitch;
                // Someone in the line-up has to stand in one of the positions listed for that
                // player.
                EXPECT_THAT(player->Positions, testing::Contains(p)) << player->Name;
            }
        }
        EXPECT_EQ(ids.size(), 22u);
        EXPECT_EQ(onPitch, 11);
        EXPECT_EQ(count[Position::GK], 1);
        EXPECT_EQ(count[Position::UNDEFINED], 0);
        // 11 of the 22 are on the pitch and nobody is undefined. The tutorial's auction player
        // leaves 10 others, so with at least 5 on the bench at most 5 are not called. The fake
        // server's squad has 11 others and so at most 6.
        EXPECT_GE(count[Position::BENCH], 5);
        EXPECT_EQ(count[Position::TUTORIAL_AUCTION], file.tutorial ? 1 : 0);
        EXPECT_EQ(team.SquadFormation.size(), 11u);
        // Exactly one player carries the flag, so a search for the captain does not depend on the
        // squad order.
        EXPECT_EQ(
            std::count_if(team.Players.begin(), team.Players.end(), [](const auto& p) { return p->Captain == 1; }), 1);

        // The calendar holds unplayed matches of the club; the tutorial's first one is moved to
        // two days ahead by the download.
        ASSERT_TRUE(team.CalendarMatches);
        // The loop below would accept an empty calendar without checking a match.
        ASSERT_FALSE(team.CalendarMatches->empty());
        int unplayed = 0;
        for (const auto& match : *team.CalendarMatches) {
            // Both clubs' details have to be there because the next check reads their ids.
            ASSERT_TRUE(match && match->LocalTeam.Info && match->AwayTeam.Info);
            EXPECT_TRUE(match->LocalTeam.Info->Id == team.Id || match->AwayTeam.Info->Id == team.Id) << match->Id;
            // Counts the matches that are not finished. The fake server's answer may hold finished
            // ones as well, as long as one is left to play.
            unplayed += match->Finished ? 0 : 1;
        }
        EXPECT_GT(unplayed, 0);
        if (file.tutorial) {
            // If the unplayed matches equal the whole calendar, none of the tutorial's matches is
            // finished.
            EXPECT_EQ(unplayed, static_cast<int>(team.CalendarMatches->size()));
        }
    }
}

TEST_F(InitialDataFilesTest, FakeServerAnswerIsLaterInTheSeasonThanTheTutorial)
{
    for (const AnswerFile& file : AnswerFiles()) {
        SCOPED_TRACE(file.name);
        const Parts parts = ReadParts(nlohmann::json::parse(ReadText(file.path)));
        // Only the parts used for both files are asserted here. The coach is null in the tutorial
        // and is asserted after the branch.
        ASSERT_TRUE(parts.stadium && parts.team);
        const auto building = parts.stadium->GetCurrentUpgradingFacility();
        if (file.tutorial) {
            // Nothing is being built, so no build reminder or finish trigger runs in the tutorial.
            EXPECT_FALSE(building);
            // The tutorial ends here, since the checks that follow need a running build and a
            // second coach.
            continue;
        }
        ASSERT_TRUE(building);
        // FormatDateTime writes milliseconds, so the expected text ends in ".000" although the
        // dates in the files stop at the seconds.
        EXPECT_EQ(platform::json::FormatDateTime(*building->BuildEndDate), "2026-03-19 14:45:00.000");
        ASSERT_TRUE(parts.secondCoach);
        // The coach holds its id as a number and the team holds it as text, so the number is
        // written out before comparing. A team id with a leading zero would not match.
        EXPECT_EQ(std::to_string(parts.secondCoach->Id), parts.team->CurrentSecondCoachId);
        ASSERT_TRUE(parts.promisesOffer);
        EXPECT_EQ(platform::json::FormatDateTime(parts.promisesOffer->NextPlayersAtDate), "2026-03-20 09:30:00.000");
    }
}

TEST_F(InitialDataFilesTest, NotificationsHoldTwoListsOfCompleteMessages)
{
    using K = nlohmann::json::value_t;
    // The parser stores a whole number as unsigned only if it has no minus sign. A type or action
    // of -1 would be number_integer and fail, so the range checks below need only an upper limit.
    const std::vector<std::pair<std::string, K>> messageKeys{{"id", K::string}, {"type", K::number_unsigned},
        {"title", K::string}, {"message", K::string}, {"action", K::number_unsigned}, {"action_label", K::string},
        {"date", K::string}, {"read", K::boolean}};
    for (const AnswerFile& file : AnswerFiles()) {
        SCOPED_TRACE(file.name);
        // Takes a copy of the part, because the parsed answer is a temporary that is gone at the
        // end of the statement.
        const auto notifications = nlohmann::json::parse(ReadText(file.path)).at("notifications");
        ASSERT_TRUE(notifications.is_object());
        std::map<std::string, std::size_t> sizes;
        for (const char* list : {"unread_notifications", "read_notifications"}) {
            SCOPED_TRACE(list);
            // The object is const, so contains has to come first: operator[] must not be used with
            // a missing key.
            ASSERT_TRUE(notifications.contains(list) && notifications[list].is_array());
            // Kept for the checks after the loop, where the two lists have different rules.
            sizes[list] = notifications[list].size();
            for (const auto& message : notifications[list]) {
                ASSERT_TRUE(message.is_object());
                for (const auto& [key, kind] : messageKeys) {
                    // Stops at a missing key for the same reason, as the lines below read the
                    // message by key.
                    ASSERT_TRUE(message.contains(key)) << key;
                    EXPECT_EQ(message[key].type(), kind) << key;
                }
                // The flag has to agree with the list the message is in: true under
                // "read_notifications" and false under "unread_notifications".
                EXPECT_EQ(message["read"].get<bool>(), std::string(list) == "read_notifications");
                EXPECT_LE(message["type"].get<int>(), 2);
                EXPECT_LE(message["action"].get<int>(), 10);
                // Runs the real date parser, which asks for more than the pattern used on the
                // dates above.
                const auto date = platform::json::ParseDateTime(message["date"].get<std::string>());
                EXPECT_TRUE(date) << message["date"];
            }
        }
        // Both answers need at least one unread message. Read ones have to exist in the fake
        // server's answer and must be absent from the tutorial's, so one read message there would
        // fail the second check.
        EXPECT_GE(sizes["unread_notifications"], 1u);
        EXPECT_EQ(sizes["read_notifications"] > 0, !file.tutorial);
    }
}

} // namespace
