/*
 * Sets up the scene shared by the player details and comparison tests, and the helpers that open
 * the popup, build paths to its parts and tap them. SetUp extends the market fixture with English
 * texts, an event system, the back key, the popup manager, a toast and a fresh squad. Tests then
 * change players through Player before they open a popup, and read the result through the driver.
 * The helpers that open or tap also advance the simulated clock, so their callers can read the
 * screen straight away.
 */
#pragma once

#include "../market/MarketTestFixture.h"

#include "support/FakeResponse.h"
#include "support/ScreenDriver.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Label.h"
#include "platform/gui/Screen.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/toast/ToastController.h"

#include <string>

// A club of seventeen players at the fake server, with the popup factory, the back key and the
// toast of a running scene; p7 is the player the tests open.
class PlayerDetailsFixture : public MarketTestFixture {
protected:
    using T = PlayerDetailsTemplates;

    void SetUp() override
    {
        // The base goes first: the lines below already use the team and the app that it provides.
        MarketTestFixture::SetUp();
        platform::gui::Screen::SetSize({1080, 1920});
        Core::localizationManager = std::make_shared<LocalizationManager>();
        // Tests compare English labels such as "Left", so the strings are loaded before any popup
        // is built.
        Core::localizationManager->LoadStrings(UiFixture::LanguageFile("en"));
        auto scene = platform::engine::GameObject::Create("Main");
        scene->AddComponent<platform::gui::EventSystem>();
        scene->AddComponent<HardwareBackButtonBehavior>();
        scene->AddComponent<PopupManager>();
        platform::engine::Instantiate(PopupTemplates::Toast());
        // Starting from an empty squad makes the order known: p1 has index 0 and p7 index 6, which
        // the comparison tests rely on. Together with the positions set below there is exactly one
        // goalkeeper, p1, and one forward, p7.
        Core::GameData->Team->Players.clear();
        for (int i = 1; i <= 17; ++i) {
            auto player = AddPlayer("p" + std::to_string(i));
            player->ServerOrigin = PlayerModel::Origin::CURRENT_CLUB;
            player->Positions = {i == 1 ? PlayerModel::PlayerPosition::GK : PlayerModel::PlayerPosition::MC};
            player->Name = "Squad " + std::to_string(i) + ", Player";
        }
        auto p7 = Player("p7");
        p7->Name = "Dervish, Colm";
        p7->Dorsal = 8;
        p7->Age = 24;
        p7->Quality = 78;
        p7->Height = 181;
        p7->Weight = 76;
        p7->DominantFoot = PlayerModel::Foot::Left;
        p7->Positions = {PlayerModel::PlayerPosition::ST, PlayerModel::PlayerPosition::AMC};
        p7->Attack = 81;
        p7->Shooting = 77;
        p7->Speed = 70;
        p7->Wage = 0.3f;
        p7->Value = 2.0f;
        p7->ContractExpireYears = 1;
        p7->RenewWage = 0.35f;
        p7->RenewOneTimeBonus = 0.5f;
        p7->ContractSellNowGain = 1.2f;
        p7->playerStats.Goals = 12;
        p7->playerStats.Shots = 40;
        app.Advance(0.1);
    }

    // Returns the squad's own object and not a copy, so a change made through it is what the popup
    // shows when it opens next.
    static std::shared_ptr<PlayerModel> Player(const std::string& id) { return Core::GameData->GetPlayerById(id); }

    // The state object is created once and then reused, so a test can switch between live and not
    // live as often as it needs.
    static void SetLive(LiveMatchState state)
    {
        if (!Core::GameData->LiveMatchState) Core::GameData->LiveMatchState = std::make_shared<LiveMatchStateModel>();
        Core::GameData->LiveMatchState->State = state;
    }

    // With the default of -1 the popup opens on its general tab in these tests.
    void Open(const std::shared_ptr<PlayerModel>& player, int startingTab = -1)
    {
        Core::popupManager->ShowPlayerDetails(player, startingTab);
        app.Advance(1.0);
    }

    // A part of the open details popup.
    static std::string Popup(const std::string& path) { return std::string(T::DETAILS_POPUP) + "/" + path; }
    // An empty path gives the tab itself without a trailing slash, which is how tests ask whether
    // the whole tab is visible.
    static std::string Tab(int tab, const std::string& path = "")
    {
        return Popup(std::string(T::CONTENTS) + "/" + T::TAB_CONTENTS[std::size_t(tab)])
            + (path.empty() ? "" : "/" + path);
    }
    // A button is named by its tab's index, "Tab" and the number, and the index means the same tab
    // in each set, even where a set leaves some tabs out.
    static std::string TabButton(const char* set, int tab)
    {
        return Popup(std::string(set) + "/Tab" + std::to_string(tab));
    }

    void ShowTab(const char* set, int tab)
    {
        driver.Tap(TabButton(set, tab));
        app.Advance(0.5);
    }

    // Taps a part and lets the frames run that its fold or answer needs.
    void TapAndWait(const std::string& path, double seconds = 0.5)
    {
        driver.Tap(path);
        app.Advance(seconds);
    }

    std::string Toast() const { return Core::toastController->toastMessageText->Text(); }

    // Counts the requests the fake server has received so far under one "req" name; it does not
    // wait for any still under way.
    std::size_t Sent(const std::string& req) const
    {
        std::size_t count = 0;
        for (const auto& r : server.Requests()) {
            if (r.Param("req") == req) ++count;
        }
        return count;
    }

    testsupport::ScreenDriver driver{app};
};
