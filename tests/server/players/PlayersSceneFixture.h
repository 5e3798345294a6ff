#pragma once

#include "PlayersTestFixture.h"

#include "support/FakeGameServer.h"
#include "support/ScreenDriver.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Label.h"
#include "platform/gui/Screen.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/toast/ToastController.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// The players' fixture in a main scene as a player sees it: a portrait screen in English, the
// back-key stack, the popup factory and the toast.
class PlayersSceneFixture : public PlayersTestFixture {
protected:
    void SetUp() override
    {
        PlayersTestFixture::SetUp();
        platform::gui::Screen::SetSize({1080, 1920});
        Core::localizationManager = std::make_shared<LocalizationManager>();
        Core::localizationManager->LoadStrings(LanguageFile());
        auto scene = platform::engine::GameObject::Create("Main");
        scene->AddComponent<platform::gui::EventSystem>();
        scene->AddComponent<HardwareBackButtonBehavior>();
        scene->AddComponent<PopupManager>();
        platform::engine::Instantiate(PopupTemplates::Toast());
    }

    static std::string LanguageFile()
    {
        const char* assets = std::getenv("CLUB_ASSETS_DIR");
        return Read(std::string(assets != nullptr ? assets : "assets") + "/Languages/en.json");
    }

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
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};
