/*
 * Plays celebration popups through the UI driver and checks what follows them: the caller's
 * callback and the counting of moments that lead to the rate-app popup. The counters live in
 * preferences, while the limits and switches come from a settings object that tests alter as they
 * go. Time moves only through Frame and Advance, so the seconds in each test are part of the
 * behaviour it pins down. Some tests go through a whole celebration; the rate-app ones call the
 * popup manager directly.
 */
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "server/celebrations/FanfarriaTemplates.h"
#include "server/gamedata/GameData.h"
#include "server/shop/ShopTemplates.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::PartPath;
using PrefKey = Preferences::PrefKey;
using Popup = FanfarriaTemplates;

// Each getter reads a public field, so a test can change a setting between two steps. By default
// asking is allowed, at every second moment and three times at most, with the tutorial off.
class RateSettings : public ConfigurationImpl {
public:
    bool rate = true;
    int maxTimes = 3;
    int momentTimes = 2;
    bool tutorial = false;
    bool extraCelebrations = false;
    bool GetShowAppRatePopup() override { return rate; }
    int GetRatePopupShowMaxTimes() override { return maxTimes; }
    int GetRatePopupMomentTimes() override { return momentTimes; }
    bool ShouldShowTutorial() override { return tutorial; }
    bool ShouldShowExtraFanfarriaPopupsInTutorial() override { return extraCelebrations; }
};

class FanfarriaPopupTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        LoadEnglish();
        settings = std::make_shared<RateSettings>();
        // Core and the fixture share this object, so a change made through settings is what the
        // code under test reads next.
        Core::configuration = settings;
    }

    // Makes a path inside the celebration popup, so a part with the same name in another popup is
    // not matched.
    static std::string Part(std::string_view path) { return PartPath({Popup::FANFARRIA_POPUP, path}); }
    int Moments() const { return Core::preferences->GetInt(PrefKey::TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN); }
    int TimesShown() const { return Core::preferences->GetInt(PrefKey::TIMES_RATE_APP_POPUP_SHOWN); }
    bool RateAppShown() const { return driver.Exists(ShopTemplates::RATE_APP_POPUP); }

    // Waits out the celebration's entrance, closes it with its exit button and waits for what follows.
    void SeeAndClose()
    {
        // Three seconds pass before the tap because the popup cannot be closed while it grows in.
        // The two seconds after it cover both the closing and the rate-app moment, which comes a
        // second after the close.
        Advance(3.0);
        driver.Tap(Part(Popup::EXIT));
        Advance(2.0);
    }

    std::shared_ptr<RateSettings> settings;
};

// A won match: the popup comes after the touch blocker's moment, cannot be closed while it grows
// in, then closes with its exit button, runs the caller's callback and counts a rate-app moment.
TEST_F(FanfarriaPopupTest, AWinIsCelebratedThenCountsAsARateAppMoment)
{
    int dismissed = 0;
    Popups().ShowFanfarriaPopup(FanfarriaType::MATCH_WON, [&dismissed] { ++dismissed; });
    Frame();
    EXPECT_FALSE(driver.Exists(Popup::FANFARRIA_POPUP));
    Advance(0.15);
    ASSERT_TRUE(driver.Exists(Popup::FANFARRIA_POPUP));
    EXPECT_TRUE(driver.Visible(Part(Popup::ContainerPath(FanfarriaType::MATCH_WON))));
    EXPECT_FALSE(driver.Visible(Part(Popup::ContainerPath(FanfarriaType::MATCH_DRAW))));
    EXPECT_EQ(driver.Text(Part(Popup::ContainerPath(FanfarriaType::MATCH_WON) + "/" + Popup::TITLE)), "Victory!");
    // The back press comes 0.15 seconds in, during the entrance, and the popup must still be there
    // half a second later.
    PressBack();
    Advance(0.5);
    EXPECT_TRUE(driver.Exists(Popup::FANFARRIA_POPUP)) << "not closable while it grows in";

    // This brings the total to 3.15 seconds, by which time the entrance is over and the exit
    // button works.
    Advance(2.5);
    EXPECT_TRUE(driver.Visible(Part(Popup::CONFETTI + std::string("/Left"))));
    const auto shot = testsupport::ScreenShot::Take(driver, "fanfarria_match_won.png");
    EXPECT_TRUE(shot.Uncovered(Part(Popup::EXIT)));
    driver.Tap(Part(Popup::EXIT));
    Advance(0.5);
    EXPECT_FALSE(driver.Exists(Popup::FANFARRIA_POPUP));
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(Moments(), 0) << "the moment comes a second after the close";
    // At 0.5 seconds after the tap nothing is counted yet; at 1.5 seconds the moment is. The
    // callback has already run by the first of these points.
    Advance(1.0);
    EXPECT_EQ(Moments(), 1);
    // The default settings ask at every second moment, so a single win must not bring up the
    // popup.
    EXPECT_FALSE(RateAppShown());
}

TEST_F(FanfarriaPopupTest, OnlyHappyMomentsAfterTheTutorialCountForTheRateApp)
{
    // A win outside the tutorial counts one moment in the test above, so the last row shows that
    // the tutorial alone is what stops it.
    const struct {
        FanfarriaType type;
        bool inTutorial;
        int moments;
    } cases[] = {
        {FanfarriaType::MATCH_DRAW, false, 0},
        {FanfarriaType::MATCH_LOSE, false, 0},
        {FanfarriaType::TERRAIN_CONSTRUCTION_STARTS, false, 0},
        {FanfarriaType::SPONSOR_CONTRACT, false, 1},
        {FanfarriaType::MATCH_WON, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each row starts from zero; otherwise an earlier moment would add to the expected count
        // and could open the rate-app popup in the middle of the table.
        Core::preferences->SetInt(PrefKey::TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN, 0);
        settings->tutorial = c.inTutorial;
        // The tutorial state is held both in the settings and in preferences, so the two are set
        // together and cannot disagree.
        Core::preferences->SetBool(PrefKey::SHOULD_SHOW_TUTORIAL, c.inTutorial);
        Popups().ShowFanfarriaPopup(c.type);
        SeeAndClose();
        EXPECT_FALSE(driver.Exists(Popup::FANFARRIA_POPUP));
        EXPECT_EQ(Moments(), c.moments);
    }
}

TEST_F(FanfarriaPopupTest, TutorialMomentsNeedTheRemoteSwitch)
{
    int dismissed = 0;
    Popups().ShowFanfarriaPopup(FanfarriaType::TUTORIAL_COMPLETED, [&dismissed] { ++dismissed; });
    // No time has passed since the call, so a caller waiting on the callback carries on at once
    // even when no popup appears.
    EXPECT_EQ(dismissed, 1) << "nothing to show: the callback runs at once";
    Advance(0.5);
    EXPECT_FALSE(driver.Exists(Popup::FANFARRIA_POPUP));

    settings->extraCelebrations = true;
    Popups().ShowFanfarriaPopup(FanfarriaType::TUTORIAL_COMPLETED, [&dismissed] { ++dismissed; });
    Advance(0.5);
    EXPECT_TRUE(driver.Visible(Part(Popup::ContainerPath(FanfarriaType::TUTORIAL_COMPLETED))));
    SeeAndClose();
    EXPECT_EQ(dismissed, 2);
}

TEST_F(FanfarriaPopupTest, ASigningShowsTheSurnameAndTheShirtNumber)
{
    Core::GameData->Team = std::make_shared<TeamModel>();
    auto player = std::make_shared<PlayerModel>();
    // The message uses just the part before the comma, as the expected text below shows.
    player->Name = "Castell, Noreen";
    player->Dorsal = 14;
    Popups().ShowPlayerFanfarriaPopup(player);
    Advance(2.0);
    const std::string panel = Popup::ContainerPath(FanfarriaType::PLAYER_PURCHASED);
    EXPECT_EQ(driver.Text(Part(panel + "/" + Popup::MESSAGE)), "Castell joins your club");
    EXPECT_EQ(driver.Text(Part(panel + "/" + Popup::DORSAL)), "14");
    testsupport::ScreenShot::Take(driver, "fanfarria_player_purchased.png");
}

// The rate-app moments' counts: every moment counts, every second one asks, three times at most,
// never once the player has rated, never with the remote switch off.
TEST_F(FanfarriaPopupTest, RateAppMomentsAskAtEverySecondMomentAtMostThreeTimes)
{
    // Triggers one moment and tells whether the popup came up. An open popup is closed before
    // returning, or the next call would find the old one and report it as new.
    const auto moment = [this] {
        Popups().ShowRateAppPopupIfConditionsMet();
        Advance(0.5);
        const bool shown = RateAppShown();
        if (shown) {
            driver.Tap(PartPath({ShopTemplates::RATE_APP_POPUP, PopupTemplates::CLOSE}));
            Advance(1.0);
        }
        return shown;
    };
    // The first moment brings the count to 1, below the limit of 2. The second reaches 2, so the
    // popup opens, the count returns to 0 and the number of times shown becomes 1.
    EXPECT_FALSE(moment());
    EXPECT_EQ(Moments(), 1);
    EXPECT_TRUE(moment());
    EXPECT_EQ(Moments(), 0);
    EXPECT_EQ(TimesShown(), 1);
    // Moments three to six repeat the pattern, with the popup opening at the fourth and the sixth.
    for (int shown = 2; shown <= 3; ++shown) {
        EXPECT_FALSE(moment());
        EXPECT_TRUE(moment());
        EXPECT_EQ(TimesShown(), shown);
    }
    EXPECT_FALSE(moment());
    EXPECT_FALSE(moment()) << "three times at most";
    // With the popup already shown three times, nothing resets the count any more: two further
    // moments leave it at 2.
    EXPECT_EQ(Moments(), 2);
}

TEST_F(FanfarriaPopupTest, RateAppNeverAsksWhenSwitchedOffOrAlreadyRated)
{
    const struct {
        bool rate;
        const char* rated;
    } cases[] = {{false, ""}, {true, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        settings->rate = c.rate;
        Core::preferences->Set(PrefKey::USER_ALREADY_RATED, c.rated);
        // Five is already above the limit of 2, so the count cannot be why the popup stays away;
        // only the switch or the earlier rating can.
        Core::preferences->SetInt(PrefKey::TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN, 5);
        Popups().ShowRateAppPopupIfConditionsMet();
        Advance(0.5);
        EXPECT_FALSE(RateAppShown());
        EXPECT_EQ(Moments(), 6) << "the moment is counted all the same";
        // A blocked moment uses up none of the three allowed showings.
        EXPECT_EQ(TimesShown(), 0);
    }
}

} // namespace
