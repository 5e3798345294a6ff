#pragma once

#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialTemplates.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// A pending tutorial: the stored flag on (the remote switch's built-in default is on) and the
// overlay of the main scene, with a list of steps given by the test.
class TutorialTestFixture : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true);
        // Until it is initialised the configuration answers no built-in default.
        Core::configuration->Initialize();
        for (int i = 0; i < 1000000 && !Core::configuration->IsFetched(); ++i) Frame();
        ASSERT_TRUE(Core::configuration->ShouldShowTutorial());
    }

    // Steps whose messages are "message N" under the key "step_N".
    static std::vector<TutorialStep> NumberedSteps(std::vector<TutorialStep> steps)
    {
        nlohmann::json table = nlohmann::json::object();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i].localizationKey = "step_" + std::to_string(i);
            table[steps[i].localizationKey] = "message " + std::to_string(i);
        }
        Core::localizationManager = std::make_shared<LocalizationManager>();
        Core::localizationManager->LoadStrings(table.dump());
        return steps;
    }

    // Places the overlay; the manager starts on the next frame.
    TutorialManager& Overlay(std::vector<TutorialStep> steps)
    {
        overlay = platform::engine::Instantiate(TutorialTemplates::TutorialOverlay());
        auto manager = overlay->GetComponent<TutorialManager>();
        manager->tutorialSteps = std::move(steps);
        return *manager;
    }

    std::string Message() const
    {
        auto label = platform::gui::ui::Part<platform::gui::Label>(*overlay, "Guide/Bubble/Message");
        return label ? label->Text() : "<no label>";
    }

    bool ContinueShown() const
    {
        auto button = overlay->Find("ContinueButton");
        return button && button->ActiveInHierarchy();
    }

    int Stored() const { return Core::preferences->GetInt(Preferences::PrefKey::CURRENT_TUTORIAL_STEP); }

    platform::engine::Ref<platform::engine::GameObject> overlay;
};
