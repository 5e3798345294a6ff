#pragma once

#include "CoreFixture.h"
#include "ScreenDriver.h"
#include "platform/engine/Application.h"
#include "platform/engine/Ref.h"

#include <string>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class EventSystem;
}
class HardwareBackButtonBehavior;
class PopupManager;

// A fresh Core and data folder, a manual clock, a portrait screen at the reference size (canvas
// units are pixels) and the main scene's back-key stack, popup factory and event system.
class UiFixture : public CoreFixture {
public:
    // The text of the shipped language file of this code ("es"), empty when there is none.
    static std::string LanguageFile(const std::string& code);

protected:
    void SetUp() override;

    void Frame();
    void Advance(double seconds) { app.Advance(seconds); }
    void PressBack();
    void Tap(float x, float y);
    // The English table of the shipped language files.
    void LoadEnglish();
    // The table of the shipped language file of this code ("es").
    void LoadLanguage(const std::string& code);
    // Root objects of the active scene with this name.
    int CountRoots(const std::string& name);

    HardwareBackButtonBehavior& BackKey() const;
    PopupManager& Popups() const;

    platform::engine::Application app;
    // Finds, taps and reads the screen's parts by name.
    testsupport::ScreenDriver driver{app};
    platform::engine::Ref<platform::engine::GameObject> mainScene;
    platform::gui::EventSystem* events = nullptr;
};
