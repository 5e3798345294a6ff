#pragma once

#include "support/FakeResponse.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Screen.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace testsupport {

// The English texts the client ships.
inline std::string EnglishLanguageFile()
{
    const char* assets = std::getenv("CLUB_ASSETS_DIR");
    std::ifstream file(std::string(assets != nullptr ? assets : "assets") + "/Languages/en.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// What the main scene gives its pages: a phone's screen, the English texts, input, the back key,
// the popups and the toast.
inline void SetUpMainScreenServices()
{
    platform::gui::Screen::SetSize({1080, 1920});
    Core::localizationManager = std::make_shared<LocalizationManager>();
    Core::localizationManager->LoadStrings(EnglishLanguageFile());
    auto scene = platform::engine::GameObject::Create("Main");
    scene->AddComponent<platform::gui::EventSystem>();
    scene->AddComponent<HardwareBackButtonBehavior>();
    scene->AddComponent<PopupManager>();
    platform::engine::Instantiate(PopupTemplates::Toast());
}

} // namespace testsupport
