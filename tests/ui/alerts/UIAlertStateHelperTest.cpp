/*
 * Checks the rules that decide whether a menu glow shows, each against a small described state. A
 * table pairs a World with one rule of the helper and the expected answer; Build turns the World
 * into the clock, the preferences and the game data in Core, and the test then calls the rule
 * through a member pointer. Build sets all of that again on each call, so the cases do not depend
 * on their order. A second test checks that the helper reads Core anew after a reset.
 */
#include "support/CoreFixture.h"

#include "club/sponsors/SponsorsOffer.h"
#include "club/stadium/StadiumModel.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "core/time/DateUtils.h"
#include "platform/device/LocalClock.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/alerts/UIAlertStateHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Key = Preferences::PrefKey;
using Position = PlayerModel::PlayerPosition;
using Rule = bool (UIAlertStateHelper::*)() const;

// NO_OFFER leaves the whole offer out, NO_LIST makes an offer without a list, and EMPTY_LIST gives
// it a list of no entries. The cases tell the last two apart: no list means no glow, an empty one
// glows.
enum class Sponsors { NO_OFFER, NO_LIST, EMPTY_LIST, HARD_SIGNED, SOFT_OFFERED, SOFT_SIGNED };
enum class Stadium { NO_STADIUM, BUILDING_WHILE_OTHERS_UPGRADEABLE, UPGRADEABLE, ALL_AT_MAX };

// What the client holds when a glow asks. Stored dates are minutes from server now; an absent one
// was never stored. A club is there only with a sponsor count.
struct World {
    // Two launches by default, so the first-launch answer stays out of the other cases.
    int launches = 2;
    // By default both dates lie an hour ahead, so neither is due unless a case changes something.
    std::optional<int> scoutingInMinutes = 60;
    std::optional<int> dailyOfferInMinutes = 60;
    int minutesLater = 0;
    // Without a value no team is made, and unavailablePlayerAt then has no effect.
    std::optional<int> signedSponsors = std::nullopt;
    std::optional<Position> unavailablePlayerAt = std::nullopt;
    Sponsors sponsors = Sponsors::NO_OFFER;
    Stadium stadium = Stadium::NO_STADIUM;
};

struct Case {
    const char* name;
    World world;
    Rule rule;
    bool glows;
};

std::shared_ptr<SponsorModel> Sponsor(SponsorModel::Type type, bool isSigned)
{
    auto sponsor = std::make_shared<SponsorModel>();
    sponsor->RewardType = type;
    sponsor->Signed = isSigned;
    return sponsor;
}

std::shared_ptr<StadiumFacilityModel> Facility(const std::string& key, int level, int maxLevel, bool building)
{
    auto facility = std::make_shared<StadiumFacilityModel>();
    facility->DependantFacilityKey = key;
    facility->CurrentLevel.Level = level;
    facility->MaxLevel = maxLevel;
    // A next level exists only below the maximum, so a facility at 3 of 3 gets none.
    if (level < maxLevel) facility->NextLevel = StadiumFacilityLevelModel{};
    // The date's own value is left at its default; having one at all marks the build.
    if (building) facility->BuildEndDate = DateTime{};
    return facility;
}

class UIAlertStateHelperTest : public CoreFixture {
protected:
    // The device runs three hours ahead of the server, so a rule that compared with the device's
    // own time would answer wrongly.
    static constexpr auto SERVER_BEHIND = std::chrono::hours{3};
    const DateTime serverNow{std::chrono::local_days{std::chrono::year{2025} / 3 / 14} + std::chrono::hours{12}};

    void Build(const World& w)
    {
        DateUtils::serverDiff = SERVER_BEHIND;
        // Server now is 12:00, so the device shows 15:00. A date one minute ahead, 12:01, is not
        // due by the server's time but would be by the device's. With minutesLater at 2 the device
        // shows 15:02, the server time is 12:02 and the date has passed.
        const DateTime localNow = serverNow + SERVER_BEHIND + std::chrono::minutes{w.minutesLater};
        platform::device::LocalClock::SetSource([localNow] { return localNow; });

        Preferences& prefs = *Core::preferences;
        prefs.SetInt(Key::GAME_LAUNCH_TIMES, w.launches);
        const auto store = [&](Key key, std::optional<int> minutes) {
            if (minutes) {
                prefs.SetDateTime(key, serverNow + std::chrono::minutes{*minutes});
            } else {
                // Overwrites the date of an earlier case, as all cases of the table share one
                // preference store.
                prefs.Set(key, "");
            }
        };
        store(Key::NEXT_SCOUTING_AT_DATE, w.scoutingInMinutes);
        store(Key::NEXT_DAILY_PLAYER_OFFER_AT_DATE, w.dailyOfferInMinutes);

        // New game data each time, so a team, offer or stadium of the previous case is gone.
        Core::GameData = std::make_shared<GameData>();
        GameData& data = *Core::GameData;
        if (w.signedSponsors) {
            data.Team = std::make_shared<TeamModel>();
            data.Team->NumberOfSignedSponsors = *w.signedSponsors;
            if (w.unavailablePlayerAt) {
                // Both players get 2 contract years, so the pending injury and his place are what
                // set this one apart.
                auto injured = std::make_shared<PlayerModel>();
                injured->CurrentPositionInField = *w.unavailablePlayerAt;
                injured->PendingInjuryDays = 3;
                injured->ContractExpireYears = 2;
                auto fit = std::make_shared<PlayerModel>();
                fit->CurrentPositionInField = Position::GK;
                fit->ContractExpireYears = 2;
                data.Team->Players = {fit, injured};
            }
        }
        if (w.sponsors != Sponsors::NO_OFFER) {
            data.SponsorsOffer = std::make_shared<SponsorsOffer>();
            using T = SponsorModel::Type;
            switch (w.sponsors) {
            case Sponsors::EMPTY_LIST:
                data.SponsorsOffer->Sponsors.emplace();
                break;
            case Sponsors::HARD_SIGNED:
                // The signed sponsor here pays hard coins, so a soft-coin one is still to be
                // signed and the rule must glow.
                data.SponsorsOffer->Sponsors = {{Sponsor(T::HARD_COIN, true), Sponsor(T::SOFT_COIN, false)}};
                break;
            case Sponsors::SOFT_OFFERED:
                data.SponsorsOffer->Sponsors = {{Sponsor(T::SOFT_COIN, false)}};
                break;
            case Sponsors::SOFT_SIGNED:
                data.SponsorsOffer->Sponsors = {{Sponsor(T::HARD_COIN, false), Sponsor(T::SOFT_COIN, true)}};
                break;
            // NO_LIST ends here, with the offer made but its list unset.
            default:
                break;
            }
        }
        if (w.stadium != Stadium::NO_STADIUM) {
            data.Stadium = std::make_shared<StadiumModel>();
            // The main facility at 3 of 5 has room for an upgrade, at 3 of 3 it has none; parking
            // stays at 2 of 2 unless it is being built.
            const bool upgradeable = w.stadium != Stadium::ALL_AT_MAX;
            data.Stadium->StadiumFacility = Facility("stadium", 3, upgradeable ? 5 : 3, false);
            data.Stadium->ParkingFacility
                = Facility("parking", 2, 2, w.stadium == Stadium::BUILDING_WHILE_OTHERS_UPGRADEABLE);
            if (w.stadium == Stadium::BUILDING_WHILE_OTHERS_UPGRADEABLE) {
                // Raised after Facility has run, so parking stands at 2 of 4 with a build date but
                // without a next level.
                data.Stadium->ParkingFacility->MaxLevel = 4;
            }
        }
    }
};

TEST_F(UIAlertStateHelperTest, EveryRuleAnswersFromTheDataOfTheMoment)
{
    using H = UIAlertStateHelper;
    const Rule scouting = &H::ShouldShowScoutingTabGlow;
    const Rule daily = &H::ShouldShowDailyPlayerOfferTabGlow;
    const Rule market = &H::ShouldShowMarketMenuButtonGlow;
    const Rule opener = &H::ShouldShowSponsorSubmenuOpenerGlow;
    const Rule club = &H::ShouldShowClubMenuButtonGlow;
    const Rule softCoin = &H::ShouldShowSoftCoinSponsorSignAvailable;
    const Rule squad = &H::ShouldShowSquadMenuButtonGlow;
    const Rule stadium = &H::ShouldShowStadiumGlow;

    // The dates keep their default of an hour ahead, so a glow here comes from the launch count
    // alone.
    const World firstLaunch{.launches = 1};
    const World neverStored{.scoutingInMinutes = std::nullopt, .dailyOfferInMinutes = std::nullopt};
    const World oneMinuteAhead{.scoutingInMinutes = 1, .dailyOfferInMinutes = 1};
    const World twoMinutesLater{.scoutingInMinutes = 1, .dailyOfferInMinutes = 1, .minutesLater = 2};
    // Scouting is due at 12:01 and the offer was due at 11:59, which shows that the market glows
    // when just one of them is due.
    const World onlyOfferDue{.scoutingInMinutes = 1, .dailyOfferInMinutes = -1};
    const World oneSponsor{.signedSponsors = 1};
    const World twoSponsors{.signedSponsors = 2};
    const World injuredOnPitch{.signedSponsors = 2, .unavailablePlayerAt = Position::DC};
    const World injuredOnBench{.signedSponsors = 2, .unavailablePlayerAt = Position::BENCH};
    const World injuredNotCalled{.signedSponsors = 2, .unavailablePlayerAt = Position::NOT_CALLED};
    // No team, offer or stadium exists here, so a rule must check for them before it reads.
    const World nothingDownloaded{};

    const std::vector<Case> cases{
        {"fresh installation: scouting", firstLaunch, scouting, true},
        {"fresh installation: daily offer", firstLaunch, daily, true},
        {"fresh installation: market", firstLaunch, market, true},
        {"date never stored: scouting", neverStored, scouting, true},
        {"date never stored: daily offer", neverStored, daily, true},
        {"one minute ahead of server now: scouting", oneMinuteAhead, scouting, false},
        {"one minute ahead of server now: daily offer", oneMinuteAhead, daily, false},
        {"one minute ahead of server now: market", oneMinuteAhead, market, false},
        {"two minutes later: scouting", twoMinutesLater, scouting, true},
        {"two minutes later: daily offer", twoMinutesLater, daily, true},
        {"only the offer is due: scouting", onlyOfferDue, scouting, false},
        {"only the offer is due: market", onlyOfferDue, market, true},
        {"one signed sponsor: opener", oneSponsor, opener, true},
        {"one signed sponsor: club", oneSponsor, club, true},
        {"two signed sponsors: opener", twoSponsors, opener, false},
        {"two signed sponsors: club", twoSponsors, club, false},
        {"sponsor list without a soft-coin sponsor signed", World{.sponsors = Sponsors::HARD_SIGNED}, softCoin, true},
        {"soft-coin sponsor offered only", World{.sponsors = Sponsors::SOFT_OFFERED}, softCoin, true},
        {"empty sponsor list", World{.sponsors = Sponsors::EMPTY_LIST}, softCoin, true},
        {"soft-coin sponsor signed", World{.sponsors = Sponsors::SOFT_SIGNED}, softCoin, false},
        {"unavailable player on the pitch", injuredOnPitch, squad, true},
        {"unavailable player on the bench", injuredOnBench, squad, false},
        {"unavailable player not called", injuredNotCalled, squad, false},
        {"fit squad", twoSponsors, squad, false},
        {"a facility can be upgraded", World{.stadium = Stadium::UPGRADEABLE}, stadium, true},
        {"a build runs while another could be upgraded", World{.stadium = Stadium::BUILDING_WHILE_OTHERS_UPGRADEABLE},
            stadium, false},
        {"every facility at its maximum", World{.stadium = Stadium::ALL_AT_MAX}, stadium, false},
        // Before the download: a missing club would otherwise read as no sponsor signed.
        {"not downloaded: opener", nothingDownloaded, opener, false},
        {"not downloaded: club", nothingDownloaded, club, false},
        {"not downloaded: squad", nothingDownloaded, squad, false},
        {"not downloaded: soft-coin sponsor", nothingDownloaded, softCoin, false},
        {"sponsors offer without its list yet", World{.sponsors = Sponsors::NO_LIST}, softCoin, false},
        {"not downloaded: stadium", nothingDownloaded, stadium, false},
    };
    // Stops here when the helper is missing, since the loop dereferences it.
    ASSERT_TRUE(Core::uiAlertStateHelper) << "made with the process-wide services";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.world);
        // shared_ptr has no ->* operator, so the helper is dereferenced before the member pointer
        // is applied.
        EXPECT_EQ(((*Core::uiAlertStateHelper).*c.rule)(), c.glows);
    }
}

// A helper that held on to the old game data would still see two signed sponsors at the end and
// answer false. The bare new team makes it glow, which shows that it reads the store made by the
// reset.
TEST_F(UIAlertStateHelperTest, ReadsTheStoreOfTheLatestReset)
{
    Build(World{.signedSponsors = 2});
    const auto helper = Core::uiAlertStateHelper;
    EXPECT_FALSE(helper->ShouldShowClubMenuButtonGlow());
    Core::ResetCore();
    EXPECT_EQ(Core::uiAlertStateHelper, helper) << "kept across resets";
    EXPECT_FALSE(helper->ShouldShowClubMenuButtonGlow()) << "the new store holds no club yet";
    Core::GameData->Team = std::make_shared<TeamModel>();
    EXPECT_TRUE(helper->ShouldShowClubMenuButtonGlow());
}

} // namespace
