/*
 * Loads a scene that holds a CoreInitializator twice and checks that each load puts a new bus in
 * Core::events while Core::preferences stays the same object. The listeners count into file-level
 * integers, so the counts outlive the scene objects that made them. A subscriber from before the
 * first load shows that subscriptions are not carried over to a new bus.
 */
#include "support/CoreFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/CoreInitializator.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

using platform::engine::Scene;

namespace {

int heardByScene = 0;
int heardByOldSubscriber = 0;

// Subscribes in its creation step, as the loading controller does.
class CreatedListener : public platform::engine::Component {
protected:
    void Awake() override
    {
        languageUpdated = Core::events->Subscribe(EventSystems::Callback<&CreatedListener::OnLanguageUpdated>(this));
    }

private:
    void OnLanguageUpdated(EventSystems::LanguageUpdated) { ++heardByScene; }

    EventSystems::Subscription languageUpdated;
};

struct OldSubscriber {
    void OnLanguageUpdated(EventSystems::LanguageUpdated) { ++heardByOldSubscriber; }
};

class CoreInitializatorTest : public CoreFixture {};

TEST_F(CoreInitializatorTest, EveryLoadOfItsSceneStartsFromAFreshCore)
{
    heardByScene = 0;
    heardByOldSubscriber = 0;
    platform::engine::Application app;
    // CreatedListener subscribes in Awake to whichever bus Core::events holds at that moment, so
    // the root with CoreInitializator is created first.
    app.GetSceneManager().RegisterScene("Loading Scene", [](Scene& scene) {
        scene.CreateRoot("Core").AddComponent<CoreInitializator>();
        scene.CreateRoot("Loading").AddComponent<CreatedListener>();
    });
    OldSubscriber old;
    const auto oldSubscription
        = Core::events->Subscribe(EventSystems::Callback<&OldSubscriber::OnLanguageUpdated>(&old));
    const auto preferences = Core::preferences;

    for (int load = 1; load <= 2; ++load) {
        const auto previousBus = Core::events;
        EXPECT_TRUE(app.GetSceneManager().LoadScene("Loading Scene"));
        app.RunFrame(1.0f / 60.0f);
        EXPECT_NE(Core::events, previousBus);
        Core::events->Trigger(EventSystems::LanguageUpdated{});
        // One call is added per load, so the counts run 1, 2; if the first load's listener still
        // heard the bus, the second load would give 3.
        EXPECT_EQ(heardByScene, load) << "the reloaded scene's listener alone hears the new bus";
    }
    EXPECT_EQ(heardByOldSubscriber, 0);
    EXPECT_EQ(Core::preferences, preferences);
}

} // namespace
