/*
 * Prepares a screen and a main scene for UI tests and feeds them frames, taps and back-key
 * presses. SetUp builds on the core fixture, then puts the event system, back-key handler and
 * popup manager on one object. Frames and the back key go through the application, taps straight
 * to the event system. Language tables are read from the assets folder into Core.
 */
#include "UiFixture.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Screen.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupManager.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

void UiFixture::SetUp()
{
    CoreFixture::SetUp();
    platform::gui::Screen::SetSize({1080, 1920});
    mainScene = platform::engine::GameObject::Create("Main");
    events = &mainScene->AddComponent<platform::gui::EventSystem>();
    mainScene->AddComponent<HardwareBackButtonBehavior>();
    mainScene->AddComponent<PopupManager>();
}

void UiFixture::Frame()
{
    app.RunFrame(1.0f / 60.0f);
}

void UiFixture::PressBack()
{
    // The press is set first, so the frame that follows runs with it.
    app.SetBackKeyPressed();
    Frame();
}

void UiFixture::Tap(float x, float y)
{
    // Both events come without a frame between them.
    events->PointerDown(0, {x, y});
    events->PointerUp(0, {x, y});
}

void UiFixture::LoadEnglish()
{
    LoadLanguage("en");
}

void UiFixture::LoadLanguage(const std::string& code)
{
    const std::string text = LanguageFile(code);
    // A failed assertion leaves only this method, and does so before the current table is
    // replaced.
    ASSERT_FALSE(text.empty()) << "no language file " << code;
    Core::localizationManager = std::make_shared<LocalizationManager>();
    Core::localizationManager->LoadStrings(text);
}

std::string UiFixture::LanguageFile(const std::string& code)
{
    const char* assets = std::getenv("CLUB_ASSETS_DIR");
    std::ifstream file(std::string(assets != nullptr ? assets : "assets") + "/Languages/" + code + ".json");
    std::stringstream text;
    // A file that did not open adds nothing, so the result is empty.
    text << file.rdbuf();
    return text.str();
}

int UiFixture::CountRoots(const std::string& name)
{
    int count = 0;
    for (const auto& root : app.GetSceneManager().GetActiveScene()->GetRootGameObjects()) {
        if (root && root->Name() == name) ++count;
    }
    return count;
}

HardwareBackButtonBehavior& UiFixture::BackKey() const
{
    return *Core::hardwareBackButtonBehavior;
}

PopupManager& UiFixture::Popups() const
{
    return *Core::popupManager;
}
