/*
 * Sets up a tutorial that is on and puts its manager at one chosen step. The constructor stores
 * the flag, pumps frames until the configuration is fetched, makes the manager and then calls the
 * same Go that tests can use later.
 */
#include "support/TutorialAtStep.h"

#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "platform/engine/GameObject.h"
#include "support/FramePump.h"
#include "ui/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

namespace testsupport {

TutorialAtStep::TutorialAtStep(platform::engine::Application& app, TutorialStep::Id step)
{
    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true);
    // Until it is initialised the configuration answers no built-in default.
    Core::configuration->Initialize();
    EXPECT_TRUE(PumpFramesUntil(app, [] { return Core::configuration->IsFetched(); }));
    EXPECT_TRUE(Core::configuration->ShouldShowTutorial());
    manager_ = &platform::engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
    Go(step);
}

void TutorialAtStep::Go(TutorialStep::Id step)
{
    // The list is cut down to one step with the wanted id, so the stored step 0 stands for it.
    manager_->tutorialSteps.clear();
    manager_->tutorialSteps.push_back(TutorialStep{});
    manager_->tutorialSteps.back().id = step;
    Core::preferences->SetInt(Preferences::PrefKey::CURRENT_TUTORIAL_STEP, 0);
}

void TutorialAtStep::Finish()
{
    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
}

} // namespace testsupport
