#include "../players/PlayersTestFixture.h"

#include "support/FakeResponse.h"
#include "support/ScreenDriver.h"
#include "support/ScreenShot.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Dropdown.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/Label.h"
#include "platform/gui/Screen.h"
#include "server/selectors/SelectorTemplates.h"
#include "server/selectors/TeamRolePlayerSelectorButton.h"
#include "server/selectors/TeamTacticDropdownBehavior.h"
#include "squad/plates/PitchTemplates.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/toast/ToastController.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using platform::engine::GameObject;
using Selectors = SelectorTemplates;
using Tactics = TeamTacticDropdownBehavior::Tactics;
using testing::ElementsAre;
using testsupport::FakeResponse;

namespace {

std::string Fixture(const std::string& name)
{
    std::ifstream file(testsupport::FakeGameServer::DefaultFixtures() / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The squad page of the main frame with its controls, at the fake server, as a player sees it.
class SquadSelectorsTest : public PlayersTestFixture {
protected:
    void SetUp() override
    {
        PlayersTestFixture::SetUp();
        platform::gui::Screen::SetSize({1080, 1920});
        Core::localizationManager = std::make_shared<LocalizationManager>();
        Core::localizationManager->LoadStrings(LanguageFile());
        auto scene = GameObject::Create("Main");
        scene->AddComponent<platform::gui::EventSystem>();
        scene->AddComponent<HardwareBackButtonBehavior>();
        scene->AddComponent<PopupManager>();
        platform::engine::Instantiate(PopupTemplates::Toast());
        const char* names[] = {"Ada Brennock", "Colm Dervish", "Eamon Fairleigh", "Gus Hartree", "Ivo Jessop"};
        Core::GameData->Team->Players.clear();
        for (int i = 0; i < 5; ++i) {
            auto player = AddPlayer("p" + std::to_string(i + 1),
                i == 0 ? PlayerModel::PlayerPosition::GK : PlayerModel::PlayerPosition::BENCH);
            player->Name = names[i];
            player->Dorsal = i + 1;
            player->Age = 20 + i;
            player->Quality = 60 + i;
        }
        Player("p2")->Captain = 1;
        Core::GameData->Team->Intensity = TeamModel::TacticalIntensity::Normal;
        Core::GameData->Team->PlayOffsideTrap = TeamModel::TacticalPlayOffsideTrap::No;
        server.Answer("player_update", FakeResponse::Json(R"({"result":"ok"})"));
        server.Answer("team_update", FakeResponse::Json(R"({"result":"ok"})"));

        frame = platform::engine::Instantiate(MainFrameTemplates::MainFrame());
        SelectorTemplates::AddToSquadPage(*frame);
        app.Advance(0.5);
        frame->Find(MainFrameTemplates::PAGER)
            ->GetComponent<platform::gui::HorizontalScrollSnap>()
            ->GoToScreen(PaginationInterface::SQUAD_PAGE);
        app.Advance(1.5);
        ShowView(1);
    }

    static std::string LanguageFile()
    {
        const char* assets = std::getenv("CLUB_ASSETS_DIR");
        std::ifstream file(std::string(assets != nullptr ? assets : "assets") + "/Languages/en.json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static std::shared_ptr<PlayerModel> Player(const std::string& id) { return Core::GameData->GetPlayerById(id); }

    static std::string Body(const std::string& path)
    {
        return std::string(MainFrameTemplates::PAGES) + "/" + MainFrameTemplates::PAGE_NAMES[3] + "/Body/" + path;
    }

    void ShowView(int index)
    {
        driver.Tap(Body(Selectors::VIEW_DROPDOWN));
        app.Advance(0.3);
        driver.Tap(Body(Selectors::VIEW_DROPDOWN) + "/Template/Viewport/Content/Item " + std::to_string(index) + ": "
            + (index == 0 ? "Line-up" : "Tactics"));
        app.Advance(0.3);
    }

    std::string Holder(int role) { return driver.Text(Body(Selectors::ROLE_BUTTONS[std::size_t(role)])); }

    void OpenSelector(int role)
    {
        driver.Tap(Body(Selectors::ROLE_BUTTONS[std::size_t(role)]));
        app.Advance(1.0);
    }

    void Choose(const std::string& name)
    {
        for (int i = 0; i < 5; ++i) {
            const std::string row = std::string(Selectors::SELECTOR_POPUP) + "/" + Selectors::PLAYERS
                + "/Viewport/Content/PlayerRow[" + std::to_string(i) + "]";
            if (driver.Exists(row) && driver.Text(row + "/" + Selectors::ROW_NAME) == name) {
                driver.Tap(row);
                app.Advance(1.0);
                return;
            }
        }
        FAIL() << "no row shows " << name;
    }

    std::vector<std::string> Sent(const std::string& req)
    {
        PumpUntil([] { return false; }, 30);
        std::vector<std::string> sent;
        for (const auto& r : server.Requests()) {
            if (r.Param("req") != req) continue;
            if (req == "team_update") {
                sent.push_back(std::to_string(nlohmann::json::parse(r.body)["tactica_effort"].get<int>()));
                continue;
            }
            std::string ids;
            for (const auto& p : nlohmann::json::parse(r.body)["players"])
                ids += (ids.empty() ? "" : ",") + p["id"].get<std::string>();
            sent.push_back(ids);
        }
        return sent;
    }

    std::string Toast() { return Core::toastController->toastMessageText->Text(); }

    std::string Dropdown(int tactic)
    {
        return driver.Text(Body(Selectors::TACTIC_DROPDOWNS[std::size_t(tactic)]) + "/Label");
    }

    testsupport::ScreenDriver driver{app};
    platform::engine::Ref<GameObject> frame;
};

TEST_F(SquadSelectorsTest, ARoleGoesToTheChosenPlayerAtOnceWithItsFormerHolder)
{
    EXPECT_EQ(Holder(0), "Colm Dervish");
    EXPECT_EQ(Holder(1), "No player");
    OpenSelector(1);
    testsupport::ScreenShot::Take(driver, "player_selector_popup.png");
    Choose("Eamon Fairleigh");
    EXPECT_EQ(Holder(1), "Eamon Fairleigh");
    EXPECT_EQ(Player("p3")->FreeKickShooter, 1);
    EXPECT_FALSE(driver.Exists(Selectors::SELECTOR_POPUP));

    OpenSelector(0);
    Choose("Ivo Jessop");
    EXPECT_EQ(Holder(0), "Ivo Jessop");
    EXPECT_EQ(Player("p5")->Captain, 1);
    EXPECT_EQ(Player("p2")->Captain, 0);
    // A role without a holder sends its new holder alone.
    EXPECT_THAT(Sent("player_update"), ElementsAre("p3", "p5,p2"));
}

TEST_F(SquadSelectorsTest, TheSameHolderOrNoChoiceSendsNothingAndTheButtonLetsGo)
{
    OpenSelector(0);
    Choose("Colm Dervish");
    OpenSelector(0);
    Core::hardwareBackButtonBehavior->DismissTopItem();
    app.Advance(1.0);
    EXPECT_FALSE(driver.Exists(Selectors::SELECTOR_POPUP));
    // Another selection later reaches no button.
    Core::events->Trigger(EventSystems::PlayerSelected{Player("p4")});
    app.Advance(0.5);
    EXPECT_EQ(Holder(0), "Colm Dervish");
    EXPECT_EQ(Player("p4")->Captain, 0);
    EXPECT_TRUE(Sent("player_update").empty());
}

TEST_F(SquadSelectorsTest, ARefusedRoleChangeGivesTheRoleBackAndSaysSo)
{
    server.Answer("player_update", FakeResponse::Json(Fixture("team_role_refused.json")));
    OpenSelector(0);
    Choose("Gus Hartree");
    ASSERT_TRUE(PumpUntil([this] { return Holder(0) == "Colm Dervish"; }, 300));
    EXPECT_EQ(Player("p2")->Captain, 1);
    EXPECT_EQ(Player("p4")->Captain, 0);
    EXPECT_EQ(Toast(), "There has been an error. Please, try again");
}

TEST_F(SquadSelectorsTest, AButtonOffScreenFollowsTheChoiceButSendsNothing)
{
    OpenSelector(2);
    GameObject& tactics = driver.Get(Body(Selectors::TACTICS));
    tactics.SetActive(false);
    Core::events->Trigger(EventSystems::PlayerSelected{Player("p1")});
    app.Advance(1.0);
    tactics.SetActive(true);
    app.Advance(0.1);
    EXPECT_EQ(Holder(2), "Ada Brennock");
    EXPECT_EQ(Player("p1")->FreeKickCorner, 0);
    EXPECT_TRUE(Sent("player_update").empty());
}

TEST_F(SquadSelectorsTest, APickedTacticIsSentAtOnceAndPositionZeroStoresOne)
{
    EXPECT_EQ(Dropdown(0), "Normal");
    EXPECT_EQ(Dropdown(5), "No");
    const std::string intensity = Body(Selectors::TACTIC_DROPDOWNS[0]);
    driver.Tap(intensity);
    app.Advance(0.3);
    testsupport::ScreenShot::Take(driver, "tactic_dropdown_open.png");
    driver.Tap(intensity + "/Template/Viewport/Content/Item 0: Very low");
    app.Advance(0.3);
    EXPECT_EQ(Core::GameData->Team->Intensity, TeamModel::TacticalIntensity::VeryLow);
    EXPECT_EQ(Dropdown(0), "Very low");
    EXPECT_THAT(Sent("team_update"), ElementsAre("1"));
}

TEST_F(SquadSelectorsTest, ARefusedTacticIsPutBackAndSaysSo)
{
    server.Answer("team_update", FakeResponse::Json(Fixture("team_tactic_refused.json")));
    const std::string intensity = Body(Selectors::TACTIC_DROPDOWNS[0]);
    driver.Tap(intensity);
    app.Advance(0.3);
    driver.Tap(intensity + "/Template/Viewport/Content/Item 4: Very high");
    ASSERT_TRUE(PumpUntil([this] { return Dropdown(0) == "Normal"; }, 300));
    EXPECT_EQ(Core::GameData->Team->Intensity, TeamModel::TacticalIntensity::Normal);
    EXPECT_EQ(Toast(), "There has been an error. Please, try again");
    EXPECT_THAT(Sent("team_update"), ElementsAre("5"));
}

TEST_F(SquadSelectorsTest, TheViewDropdownShowsOneContentAtATime)
{
    EXPECT_TRUE(driver.Visible(Body(Selectors::TACTICS)));
    EXPECT_FALSE(driver.Visible(Body(PitchTemplates::LINEUP)));
    ShowView(0);
    EXPECT_FALSE(driver.Visible(Body(Selectors::TACTICS)));
    EXPECT_TRUE(driver.Visible(Body(PitchTemplates::LINEUP)));
}

} // namespace
