/*
 * Checks which copy of a SceneSingleton becomes the instance when scenes hold several copies, are
 * loaded again or follow a Core reset. Each Probe writes to one shared list when it becomes ready
 * or hears the bus, so the tests compare that list to see who acted and in what order. A
 * persistent singleton keeps its first copy, a non-persistent one passes to the latest.
 */
#include "support/CoreFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/SceneSingleton.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <string>
#include <vector>

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Scene;

namespace {

std::vector<std::string> calls;

// A singleton as the services are: it stores itself when ready and hears the bus.
class Probe : public SceneSingleton<Probe> {
public:
    // persist is set in the constructor, so it is already in place when OnSingletonReady or any
    // other virtual step runs.
    explicit Probe(std::string name, bool persistent) : name(std::move(name)) { persist = persistent; }

    // The Ref tests false once its object has been destroyed, which the persistent test relies on
    // after its Destroy and one frame.
    static inline Ref<Probe> registered;
    std::string name;

protected:
    void OnSingletonReady() override
    {
        registered = this;
        calls.push_back(name + " ready");
    }

    void SubscribeToEvents() override
    {
        languageUpdated = Core::events->Subscribe(EventSystems::Callback<&Probe::OnLanguageUpdated>(this));
    }

private:
    void OnLanguageUpdated(EventSystems::LanguageUpdated) { calls.push_back(name + " heard"); }

    EventSystems::Subscription languageUpdated;
};

class SceneSingletonTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        calls.clear();
    }

    // A scene holding one object per copy, each named after its copy, under one root.
    void RegisterScene(const std::string& sceneName, std::vector<std::string> copies, bool persistent)
    {
        // The builder runs at each LoadScene, long after this call has returned, so it captures
        // its arguments by value.
        app.GetSceneManager().RegisterScene(sceneName, [copies, persistent, sceneName](Scene& scene) {
            auto& services = scene.CreateRoot(sceneName + " Services");
            for (const auto& copy : copies) {
                services.CreateChild(copy).AddComponent<Probe>(copy, persistent);
            }
        });
    }

    void Load(const std::string& sceneName)
    {
        EXPECT_TRUE(app.GetSceneManager().LoadScene(sceneName));
        app.RunFrame(1.0f / 60.0f);
    }

    // The persistent scene is added by hand beside the loaded ones, so a copy that outlived its
    // own scene is still found.
    bool ObjectAlive(const std::string& objectName)
    {
        auto& scenes = app.GetSceneManager();
        std::vector<Scene*> all{&scenes.PersistentScene()};
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
            all.push_back(&scenes.GetSceneAt(i));
        }
        for (Scene* scene : all) {
            for (const auto& root : scene->GetRootGameObjects()) {
                if (root && root->Find(objectName)) {
                    return true;
                }
            }
        }
        return false;
    }

    void Announce()
    {
        // Drops the earlier entries, so that the list afterwards holds only what this one event
        // caused.
        calls.clear();
        Core::events->Trigger(EventSystems::LanguageUpdated{});
    }

    platform::engine::Application app;
};

TEST_F(SceneSingletonTest, PersistentKeepsTheFirstInstanceAcrossLoadsAndResets)
{
    RegisterScene("Loading Scene", {"first", "second"}, true);
    RegisterScene("Main Scene", {"third"}, true);

    Load("Loading Scene");
    EXPECT_EQ(calls, (std::vector<std::string>{"first ready"}));
    ASSERT_TRUE(Probe::registered);
    EXPECT_EQ(Probe::registered->name, "first");
    EXPECT_TRUE(ObjectAlive("first"));
    EXPECT_FALSE(ObjectAlive("second"));

    Load("Main Scene");
    EXPECT_EQ(Probe::registered->name, "first");
    EXPECT_TRUE(ObjectAlive("first"));
    EXPECT_FALSE(ObjectAlive("third"));

    // Two resets in a row must leave a single subscription: one left over from a reset would add a
    // second "first heard" entry.
    Core::ResetCore();
    Core::ResetCore();
    Announce();
    EXPECT_EQ(calls, (std::vector<std::string>{"first heard"})) << "it hears the bus of the latest reset, once";

    platform::engine::Object::Destroy(Probe::registered->GetGameObject());
    app.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(Probe::registered);
    // The list still holds "first heard" from the announcement, which would spoil the comparison
    // after the load.
    calls.clear();
    Load("Main Scene");
    EXPECT_EQ(calls, (std::vector<std::string>{"third ready"})) << "a destroyed instance counts as absent";
}

// Both copies become ready in creation order and the later one takes over the registration. The
// first object stays alive, yet after a reset only the second hears the bus.
TEST_F(SceneSingletonTest, NonPersistentIsReplacedByTheLatestCopy)
{
    RegisterScene("Main Scene", {"first", "second"}, false);
    Load("Main Scene");

    EXPECT_EQ(calls, (std::vector<std::string>{"first ready", "second ready"}));
    EXPECT_EQ(Probe::registered->name, "second");
    EXPECT_TRUE(ObjectAlive("first"));
    EXPECT_TRUE(ObjectAlive("second"));

    Core::ResetCore();
    Announce();
    EXPECT_EQ(calls, (std::vector<std::string>{"second heard"}));
}

TEST_F(SceneSingletonTest, ADestroyedDuplicateLeavesItsSceneBehind)
{
    RegisterScene("Loading Scene", {"copy"}, true);
    for (int load = 0; load < 3; ++load) {
        Load("Loading Scene");
        app.RunFrame(1.0f / 60.0f);
    }
    // Each of the three loads builds a root with one copy under it. Only the first copy is kept,
    // so a count above one would mean that a duplicate's root had been moved here too.
    EXPECT_EQ(app.GetSceneManager().PersistentScene().GetRootGameObjects().size(), 1U);
    ASSERT_TRUE(Probe::registered);
    EXPECT_EQ(Probe::registered->name, "copy");
}

} // namespace
