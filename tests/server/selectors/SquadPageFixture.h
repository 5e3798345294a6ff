/*
 * Builds the main frame on its squad page over a small known squad, and gives tests the means to
 * use it as a player would. The game data and the server's default answers are set first, then the
 * frame is created, the selectors are added and the pager is moved to the page. Helpers tap and
 * read controls by path, and Sent turns the request log into short strings that are easy to
 * compare. Derived fixtures call this SetUp before their own steps.
 */
#pragma once

#include "../players/PlayersSceneFixture.h"

#include "support/FakeResponse.h"
#include "support/ScreenDriver.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/Label.h"
#include "platform/gui/Screen.h"
#include "server/selectors/SelectorTemplates.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/toast/ToastController.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The squad page of the main frame with its controls, at the fake server, as a player sees it.
class SquadPageFixture : public PlayersSceneFixture {
protected:
    // Leaves five players, p1 to p5, in the order of the names: p1 is the goalkeeper, the others
    // are on the bench, and p2 is captain. Numbers follow the index, so p3 has dorsal 3, age 22
    // and quality 62.
    void SetUp() override
    {
        PlayersSceneFixture::SetUp();
        const char* names[] = {"Ada Brennock", "Colm Dervish", "Eamon Fairleigh", "Gus Hartree", "Ivo Jessop"};
        // Players put there by the base set-up are dropped, so that squad sizes start from exactly
        // five.
        Core::GameData->Team->Players.clear();
        for (int i = 0; i < 5; ++i) {
            auto player = AddPlayer("p" + std::to_string(i + 1),
                i == 0 ? PlayerModel::PlayerPosition::GK : PlayerModel::PlayerPosition::BENCH);
            player->Name = names[i];
            player->Dorsal = i + 1;
            player->Age = 20 + i;
            player->Quality = 60 + i;
            player->ContractExpireYears = 2;
        }
        Player("p2")->Captain = 1;
        Core::GameData->Team->Intensity = TeamModel::TacticalIntensity::Normal;
        Core::GameData->Team->PlayOffsideTrap = TeamModel::TacticalPlayOffsideTrap::No;
        // Updates succeed unless a test sets another answer under the same request name.
        server.Answer("player_update", testsupport::FakeResponse::Json(R"({"result":"ok"})"));
        server.Answer("team_update", testsupport::FakeResponse::Json(R"({"result":"ok"})"));

        frame = platform::engine::Instantiate(MainFrameTemplates::MainFrame());
        SelectorTemplates::AddToSquadPage(*frame);
        app.Advance(0.5);
        frame->Find(MainFrameTemplates::PAGER)
            ->GetComponent<platform::gui::HorizontalScrollSnap>()
            ->GoToScreen(PaginationInterface::SQUAD_PAGE);
        // Gives the pager time to scroll to the squad page before a test taps on it.
        app.Advance(1.5);
    }

    static std::shared_ptr<PlayerModel> Player(const std::string& id) { return Core::GameData->GetPlayerById(id); }

    // The page name is picked by the index 3, which has to be the same page that SetUp scrolls to
    // through SQUAD_PAGE.
    static std::string Body(const std::string& path)
    {
        return std::string(MainFrameTemplates::MAIN_FRAME) + "/" + MainFrameTemplates::PAGES + "/"
            + MainFrameTemplates::PAGE_NAMES[3] + "/Body/" + path;
    }

    // The item's path holds both its number and its label, as in "Item 1: Tactics", so the names
    // must match the dropdown's options in text and order. The index must be 0, 1 or 2.
    void ShowView(int index)
    {
        driver.Tap(Body(SelectorTemplates::VIEW_DROPDOWN));
        app.Advance(0.3);
        static const char* const names[] = {"Line-up", "Tactics", "Squad list"};
        // The list exists only while the dropdown is open, hence the first tap and the wait before
        // this one.
        driver.Tap(Body(SelectorTemplates::VIEW_DROPDOWN) + "/Dropdown List/Viewport/Content/Item "
            + std::to_string(index) + ": " + names[index]);
        app.Advance(0.3);
    }

    std::string Holder(int role) { return driver.Text(Body(SelectorTemplates::ROLE_BUTTONS[std::size_t(role)])); }

    void OpenSelector(int role)
    {
        driver.Tap(Body(SelectorTemplates::ROLE_BUTTONS[std::size_t(role)]));
        app.Advance(1.0);
    }

    // Looks through rows 0 to 4, enough for the squad of five, and taps the first whose name
    // matches. The selector must already be open. When no row matches, FAIL ends this helper but
    // not the test that called it.
    void Choose(const std::string& name)
    {
        for (int i = 0; i < 5; ++i) {
            const std::string row = std::string(SelectorTemplates::SELECTOR_POPUP) + "/" + SelectorTemplates::PLAYERS
                + "/Viewport/Content/PlayerRow[" + std::to_string(i) + "]";
            if (driver.Exists(row) && driver.Text(row + "/" + SelectorTemplates::ROW_NAME) == name) {
                driver.Tap(row);
                app.Advance(1.0);
                return;
            }
        }
        FAIL() << "no row shows " << name;
    }

    // What went out with `req`, once `expected` requests in all have arrived (or a while passed).
    std::vector<std::string> Sent(const std::string& req, std::size_t expected = 0)
    {
        // Counts requests of every kind, not just those named by `req`; with the default of 0 this
        // wait is skipped.
        if (expected > 0) PumpUntil([&] { return server.Requests().size() >= expected; });
        PumpUntil([] { return false; }, 10);
        std::vector<std::string> sent;
        for (const auto& r : server.Requests()) {
            if (r.Param("req") != req) continue;
            if (req == "team_update") {
                // A tactic request is reduced to its tactica_effort value, so a change of another
                // tactic would not show in the string.
                sent.push_back(std::to_string(nlohmann::json::parse(r.body)["tactica_effort"].get<int>()));
                continue;
            }
            const auto body = nlohmann::json::parse(r.body);
            std::string ids;
            // Joins the ids in the order they were sent: p5 and then p2 become "p5,p2".
            for (const auto& p : body["players"]) ids += (ids.empty() ? "" : ",") + p["id"].get<std::string>();
            sent.push_back(ids);
        }
        return sent;
    }

    std::string Dropdown(int tactic)
    {
        return driver.Text(Body(SelectorTemplates::TACTIC_DROPDOWNS[std::size_t(tactic)]) + "/Label");
    }

    platform::engine::Ref<platform::engine::GameObject> frame;
};
