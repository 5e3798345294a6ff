#include "competitions/season/SeasonHelper.h"
#include "competitions/season/SeasonStatusModel.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "server/gamedata/GameData.h"
#include "support/CoreFixture.h"

namespace {

using PrefKey = Preferences::PrefKey;
using namespace std::chrono;

class SeasonHelperTest : public CoreFixture {
protected:
    // One launch: the store reopened from the data folder, the season read from the server.
    void Launch(DateTime seasonEnd)
    {
        Core::preferences = OpenPreferences();
        Core::GameData = std::make_shared<GameData>();
        auto season = std::make_shared<SeasonStatusModel>();
        season->CurrentSeasonEndDate = seasonEnd;
        Core::GameData->SeasonStatus = season;
        SeasonHelper().UpdatePreferencesIfNewSeasonStarted();
    }

    bool NoticesShown() const
    {
        return Core::preferences->GetBool(PrefKey::SEASON_CUP_ENDED_NOTIFIED)
            && Core::preferences->GetBool(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED);
    }

    static void ShowNotices()
    {
        Core::preferences->SetBool(PrefKey::SEASON_CUP_ENDED_NOTIFIED, true);
        Core::preferences->SetBool(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED, true);
    }
};

// The server's season end carries milliseconds: the next launch must find the same season stored,
// not a new one, or the season-end notices come back on every start.
TEST_F(SeasonHelperTest, TheSameSeasonEndIsNoNewSeasonOnTheNextLaunch)
{
    const DateTime end = local_days{2026y / 5 / 31} + 21h + 59min + 59s + 750ms;
    for (const DateTime seasonEnd : {end, DateTime{local_days{2027y / 5 / 31} + 22h}}) {
        SCOPED_TRACE(seasonEnd.time_since_epoch().count());
        Launch(seasonEnd);
        EXPECT_FALSE(NoticesShown());
        ShowNotices();

        Launch(seasonEnd);
        EXPECT_TRUE(NoticesShown());
        EXPECT_EQ(Core::preferences->GetDateTime(PrefKey::CURRENT_SEASON_END_DATE), seasonEnd);
    }

    // A later end, even by a millisecond, is a new season.
    Launch(DateTime{local_days{2027y / 5 / 31} + 22h + 1ms});
    EXPECT_FALSE(NoticesShown());
}

// What earlier versions stored (no milliseconds, or the device culture's form) still reads.
TEST_F(SeasonHelperTest, AnEndStoredWithoutMillisecondsStillCounts)
{
    Core::preferences->Set(PrefKey::CURRENT_SEASON_END_DATE, "2026-05-31 21:59:59");
    ShowNotices();
    Launch(local_days{2026y / 5 / 31} + 21h + 59min + 59s);
    EXPECT_TRUE(NoticesShown());
    Launch(local_days{2026y / 5 / 31} + 21h + 59min + 59s + 1ms);
    EXPECT_FALSE(NoticesShown());
}

} // namespace
