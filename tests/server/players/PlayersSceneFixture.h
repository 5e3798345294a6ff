/*
 * Joins the squad and fake server of the base fixture to the services of a main scene, so that a
 * test can change data and then look at the widgets through the driver. The driver is bound to the
 * base fixture's app. Small static helpers give the text of the toast and the content of a fixture
 * file.
 */
#pragma once

#include "../MainScreenSetup.h"
#include "PlayersTestFixture.h"

#include "support/FakeGameServer.h"
#include "support/ScreenDriver.h"

#include "core/locator/Core.h"
#include "platform/gui/Label.h"
#include "ui/toast/ToastController.h"

#include <fstream>
#include <sstream>
#include <string>

// The players' fixture in a main scene as a player sees it (see SetUpMainScreenServices).
class PlayersSceneFixture : public PlayersTestFixture {
protected:
    void SetUp() override
    {
        // The base goes first, so the signed-in client and its squad already stand when the
        // scene's services are set up.
        PlayersTestFixture::SetUp();
        testsupport::SetUpMainScreenServices();
    }

    static std::string LanguageFile() { return testsupport::EnglishLanguageFile(); }

    // A fake-server answer of tests/support/fixtures.
    static std::string Fixture(const std::string& name)
    {
        return Read((testsupport::FakeGameServer::DefaultFixtures() / name).string());
    }

    static std::string Toast() { return Core::toastController->toastMessageText->Text(); }

    testsupport::ScreenDriver driver{app};

private:
    static std::string Read(const std::string& path)
    {
        // A file that cannot be opened gives an empty string and no error, so a misspelt fixture
        // name shows up only as an empty answer.
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};
