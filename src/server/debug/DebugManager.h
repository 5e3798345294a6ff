#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

#include <map>
#include <string_view>

// The debug scene's menu: edits the two coin balances locally, resets the preferences, restarts
// the tutorial and toggles the log window. Development builds only.
class DebugManager : public platform::engine::Component {
public:
    enum class Property { UNDEFINED = 0, HARDCOIN = 1, SOFTCOIN = 2 };

    static constexpr const char* DEBUG_SCENE_NAME = "Debug Scene";

    std::map<Property, float> propertyValues;
    platform::engine::Template logWindowTemplate;

    static std::string_view PropertyName(Property property);

    void GetCurrentPropertyValues();
    float GetPropertyValue(Property property) const;
    void SetPropertyValue(Property property, float value);
    void SaveValuesAndCloseDebug();
    void ResetPreferences();
    void DiscardChanges();
    void StartTutorial();
    void InstantiateLogWindow();

protected:
    void Awake() override;
};
