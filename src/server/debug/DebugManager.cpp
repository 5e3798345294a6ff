/*
 * Lets a debug scene edit the team's coin balances and trigger a few actions. The edits go to a
 * copy in propertyValues: GetCurrentPropertyValues fills it from the team, SetPropertyValue
 * changes it, and the team is untouched until SaveValuesAndCloseDebug applies the differences.
 * Discarding reloads the copy instead. Saving, closing and starting the tutorial each unload the
 * scene.
 */
#include "server/debug/DebugManager.h"

#include "core/analytics/FtueCollection.h"
#include "core/analytics/IAnalyticsManager.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/log/LogWindow.h"
#include "core/settings/Preferences.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/Ui.h"
#include "server/debug/DebugPropertyField.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/tutorial/TutorialManager.h"

#include <cmath>
#include <string>
#include <utility>

// Names for the log messages. A value outside the listed cases falls through to the last return.
std::string_view DebugManager::PropertyName(Property property)
{
    switch (property) {
    case Property::UNDEFINED:
        return "UNDEFINED";
    case Property::HARDCOIN:
        return "HARDCOIN";
    case Property::SOFTCOIN:
        return "SOFTCOIN";
    }
    return "UNDEFINED";
}

void DebugManager::Awake()
{
    GetCurrentPropertyValues();
    // Pairs each button's path with the method it runs. A path with no button is skipped, so a
    // layout may leave some out.
    const std::pair<const char*, void (DebugManager::*)()> actions[] = {
        {"Window/Save", &DebugManager::SaveValuesAndCloseDebug},
        {"Window/Discard", &DebugManager::DiscardChanges},
        {"Window/ResetPreferences", &DebugManager::ResetPreferences},
        {"Window/StartTutorial", &DebugManager::StartTutorial},
        {"Window/LogWindow", &DebugManager::InstantiateLogWindow},
    };
    for (const auto& [path, action] : actions) {
        if (auto button = platform::gui::ui::Part<platform::gui::Button>(GetGameObject(), path)) {
            // The action is copied into the listener because the table is local to Awake and is
            // gone by the time of a click.
            button->onClick.AddListener(this, [this, action = action] { (this->*action)(); });
        }
    }
    if (auto close = platform::gui::ui::Part<platform::gui::Button>(GetGameObject(), "Window/Close")) {
        close->onClick.AddListener(this,
            [] { platform::engine::Application::Current().GetSceneManager().UnloadSceneAsync(DEBUG_SCENE_NAME); });
    }
}

// Without a team both balances become 0, but the keys are still entered, so later lookups find
// them.
void DebugManager::GetCurrentPropertyValues()
{
    const auto& team = Core::GameData ? Core::GameData->Team : nullptr;
    propertyValues.clear();
    propertyValues[Property::HARDCOIN] = team ? float(team->HardCoinBalance()) : 0.0F;
    propertyValues[Property::SOFTCOIN] = team ? team->SoftCoinsBalance : 0.0F;
}

// An unknown property is logged and gives -1, which a caller can't tell from a stored -1.
float DebugManager::GetPropertyValue(Property property) const
{
    const auto found = propertyValues.find(property);
    if (found == propertyValues.end()) {
        Log::Error("Property " + std::string(PropertyName(property)) + " not found!");
        return -1;
    }
    return found->second;
}

// Changes existing entries and adds none, so GetCurrentPropertyValues must have run first.
void DebugManager::SetPropertyValue(Property property, float value)
{
    const auto found = propertyValues.find(property);
    if (found == propertyValues.end()) {
        Log::Warning("Property " + std::string(PropertyName(property)) + " not found!");
        return;
    }
    found->second = value;
}

void DebugManager::SaveValuesAndCloseDebug()
{
    const auto& team = Core::GameData ? Core::GameData->Team : nullptr;
    if (team) {
        // AddCash takes a change and not a new balance: with 300 held and 500 wanted it gets 200,
        // and with 100 wanted it gets -200.
        team->AddCash(GetPropertyValue(Property::SOFTCOIN) - team->SoftCoinsBalance);
        // Hard coins are whole numbers, so the fraction is dropped first: 12.9 asks for 12. Sizes
        // of 2,000,000,000 and more, infinity included, are held at that limit with their sign, so
        // 3,000,000,000 becomes 2,000,000,000.
        const float hard = std::trunc(GetPropertyValue(Property::HARDCOIN));
        // A typed amount beyond the int range is held at its edge rather than overflowing.
        const int wanted
            = std::isfinite(hard) && std::fabs(hard) < 2.0e9F ? int(hard) : (hard < 0 ? -2000000000 : 2000000000);
        // Again a change: the wanted total less the coins held now.
        team->AddHardCoin(wanted - team->HardCoinBalance());
    } else {
        Log::Warning("[DEBUG MANAGER] User Model not initialized");
    }
    platform::engine::Application::Current().GetSceneManager().UnloadSceneAsync(DEBUG_SCENE_NAME);
}

// Leaves the edited balances alone and keeps the debug scene open.
void DebugManager::ResetPreferences()
{
    if (Core::preferences) Core::preferences->ResetDefaults();
}

void DebugManager::DiscardChanges()
{
    // The copy is reloaded before the fields are told to change, so that they work from the team's
    // values and not from the discarded edits.
    GetCurrentPropertyValues();
    auto& scenes = platform::engine::Application::Current().GetSceneManager();
    // Goes through the root objects of all loaded scenes, not just those of the debug scene, and
    // passes a change of zero to each field found.
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        for (const auto& root : scenes.GetSceneAt(i).GetRootGameObjects()) {
            if (!root) continue;
            for (const auto& field : root->GetComponentsInChildren<DebugPropertyField>(true)) {
                if (field) field->ChangeValue(0, true);
            }
        }
    }
}

void DebugManager::StartTutorial()
{
    if (Core::hardwareBackButtonBehavior) {
        // Dismisses items until none is reported as dismissed. The pointer is tested on each turn,
        // as a dismissal could clear it.
        while (Core::hardwareBackButtonBehavior && Core::hardwareBackButtonBehavior->DismissTopItem()) {}
    }
    using PrefKey = Preferences::PrefKey;
    // Progress is set back to step 0 here, before StartTutorial is called on the last line.
    if (Core::preferences) Core::preferences->Set(PrefKey::CURRENT_FTUE_STEP, "0");
    if (Core::analiticsManager) Core::analiticsManager->TrackFtueStep(FtueCollection::FtueLandmark::SPLASH);
    if (Core::preferences) {
        Core::preferences->Set(PrefKey::CURRENT_TUTORIAL_STEP, "0");
        Core::preferences->Set(PrefKey::SHOULD_SHOW_TUTORIAL, "1");
    }
    platform::engine::Application::Current().GetSceneManager().UnloadSceneAsync(DEBUG_SCENE_NAME);
    if (Core::tutorialManager) Core::tutorialManager->StartTutorial();
}

// Works as a toggle: an open log window is destroyed, otherwise a new one is made from the
// template.
void DebugManager::InstantiateLogWindow()
{
    if (Log::LogWindow) {
        Destroy(Log::LogWindow->GetGameObject());
        // Clearing the reference makes the next press open a window again.
        Log::LogWindow = {};
        return;
    }
    platform::engine::Instantiate(logWindowTemplate);
}
