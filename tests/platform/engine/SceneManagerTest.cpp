/*
 * Checks how scenes are loaded, held back, activated, replaced and unloaded over frames. Each
 * registered scene is a builder that creates a root with a recorder, so the log shows when a scene
 * is really built, and a loaded callback adds its own line. Loads are requested first and then
 * moved on by running frames, with progress and completion read from the returned operation. Most
 * tests compare the full log, so the order between waking, loaded callbacks, completion and Start
 * is part of what they fix.
 */
#include "Recorder.h"

#include "platform/engine/Application.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform::engine;
using engine_test::Log;
using engine_test::Recorder;

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest()
    {
        for (const char* name : {"Loading Scene", "Main Scene", "Submenus Scene"}) {
            // The builder runs later, when the scene is activated, so the name is captured by
            // value. It points to a string literal and therefore stays valid.
            scenes.RegisterScene(name, [this, name](Scene& scene) {
                auto& recorder = scene.CreateRoot(std::string(name) + " Root").AddComponent<Recorder>(log, name);
                recorder.logFrames = false;
            });
        }
        scenes.AddSceneLoaded([this](Scene& scene, LoadSceneMode) { log.push_back("loaded " + scene.Name()); });
    }

    void Frame() { app.RunFrame(1.0f / 60.0f); }

    // Declared before the application so that it is destroyed after it and can still take lines
    // written during teardown.
    Log log;
    Application app;
    SceneManager& scenes = app.GetSceneManager();
};

} // namespace

TEST_F(SceneManagerTest, HeldLoadsWaitBelowReadyAndActivateTogetherInOrder)
{
    auto main = scenes.LoadSceneAsync("Main Scene", LoadSceneMode::ADDITIVE);
    // Held before the first frame, so the load can get ready but can't activate.
    main->SetAllowSceneActivation(false);
    std::shared_ptr<AsyncOperation> submenus;
    int framesUntilSwap = 0;
    bool swapped = false;
    // The loading controller's per-frame check.
    while (!swapped && framesUntilSwap < 100) {
        Frame();
        ++framesUntilSwap;
        // Compares with a value slightly below 0.9, the level at which a held load stops, so float
        // rounding can't keep the check from passing.
        if (submenus == nullptr && main->Progress() >= 0.89f) {
            EXPECT_FALSE(main->IsDone());
            submenus = scenes.LoadSceneAsync("Submenus Scene", LoadSceneMode::ADDITIVE);
            submenus->SetAllowSceneActivation(false);
        } else if (submenus != nullptr && submenus->Progress() >= 0.89f) {
            swapped = true;
            // Added before activation is allowed, so the callback can't be missed. It makes the
            // other scene active, which works because that one was requested first and is loaded
            // by then.
            submenus->OnCompleted([&] {
                log.push_back("completed Submenus Scene");
                EXPECT_TRUE(scenes.SetActiveScene(*scenes.GetSceneByName("Main Scene")));
            });
            main->OnCompleted([&] { log.push_back("completed Main Scene"); });
            main->SetAllowSceneActivation(true);
            // Allowing activation doesn't build anything by itself: the log is still empty below,
            // and both scenes come up in the next frame.
            submenus->SetAllowSceneActivation(true);
        }
    }
    ASSERT_TRUE(swapped);
    // The second load is requested once the first is ready, so their steps add up instead of
    // overlapping.
    EXPECT_EQ(framesUntilSwap, 2 * SceneManager::LOAD_STEPS);
    EXPECT_FLOAT_EQ(main->Progress(), SceneManager::READY_PROGRESS);
    EXPECT_TRUE(log.empty()) << "nothing is built while activation is held";

    Frame();
    EXPECT_TRUE(main->IsDone());
    EXPECT_TRUE(submenus->IsDone());
    EXPECT_FLOAT_EQ(submenus->Progress(), 1.0f);
    // Each scene is woken, announced and completed before the next one is built. Start comes last
    // for both, still within the same frame, so completion callbacks run before any Start.
    EXPECT_EQ(log,
        (Log{"Main Scene.Awake", "Main Scene.OnEnable", "loaded Main Scene", "completed Main Scene",
            "Submenus Scene.Awake", "Submenus Scene.OnEnable", "loaded Submenus Scene", "completed Submenus Scene",
            "Main Scene.Start", "Submenus Scene.Start"}));
    EXPECT_EQ(scenes.GetActiveScene(), scenes.GetSceneByName("Main Scene"));
    EXPECT_EQ(scenes.SceneCount(), 2u);
}

TEST_F(SceneManagerTest, ProgressAdvancesAFixedStepPerFrame)
{
    auto load = scenes.LoadSceneAsync("Main Scene", LoadSceneMode::ADDITIVE);
    load->SetAllowSceneActivation(false);
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        Frame();
        seen.push_back(load->Progress());
    }
    using ::testing::FloatEq;
    // Three equal steps reach 0.9, and further frames leave it there while activation is held.
    EXPECT_THAT(
        seen, ::testing::ElementsAre(FloatEq(0.3f), FloatEq(0.6f), FloatEq(0.9f), FloatEq(0.9f), FloatEq(0.9f)));
    EXPECT_FALSE(load->IsDone());
}

TEST_F(SceneManagerTest, ALaterLoadWaitsBehindAnEarlierHeldOne)
{
    auto first = scenes.LoadSceneAsync("Main Scene", LoadSceneMode::ADDITIVE);
    first->SetAllowSceneActivation(false);
    auto second = scenes.LoadSceneAsync("Submenus Scene", LoadSceneMode::ADDITIVE);
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    // The second load was never held. It waits because activation follows the order of requests,
    // and it comes up in the same frame as the first once that one is released.
    EXPECT_FALSE(second->IsDone());
    first->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Main Scene") << "the first additive load becomes active";
}

TEST_F(SceneManagerTest, SingleLoadKeepsOnlyObjectsMarkedToSurvive)
{
    ASSERT_TRUE(scenes.LoadScene("Loading Scene"));
    Frame();
    Scene* loading = scenes.GetActiveScene();
    ASSERT_NE(loading, nullptr);
    GameObject& keeper = loading->CreateRoot("Keeper");
    // Awake and OnEnable are logged at once and cleared below, while Start stays pending until the
    // next frame. That is why keeper.Start shows up in the final log.
    keeper.AddComponent<Recorder>(log, "keeper").logFrames = false;
    Object::DontDestroyOnLoad(keeper.CreateChild("Child")); // marks the child's whole root
    // Taken before the switch to watch the scene's ordinary root, which isn't marked and must go.
    Ref<GameObject> doomed = loading->GetRootGameObjects().front();
    Ref<GameObject> keeperRef(keeper);
    log.clear();

    ASSERT_TRUE(scenes.LoadScene("Main Scene"));
    Frame();
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(keeperRef);
    // The marked root now belongs to the persistent scene, which SceneCount leaves out: the count
    // below is 1.
    EXPECT_EQ(keeper.GetScene(), &scenes.PersistentScene());
    EXPECT_EQ(scenes.SceneCount(), 1u);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Main Scene");
    // The old scene is torn down before the new one is built. The surviving object gets no
    // OnDisable and no second Awake.
    EXPECT_EQ(log,
        (Log{"Loading Scene.OnDisable", "Loading Scene.OnDestroy", "Main Scene.Awake", "Main Scene.OnEnable",
            "loaded Main Scene", "keeper.Start", "Main Scene.Start"}));
}

TEST_F(SceneManagerTest, UnloadDestroysTheSceneAndMovesTheActiveScene)
{
    ASSERT_TRUE(scenes.LoadScene("Loading Scene"));
    // The returned operation is dropped on purpose of the test's brevity alone: the load goes on
    // without anyone holding it.
    scenes.LoadSceneAsync("Main Scene", LoadSceneMode::ADDITIVE);
    for (int i = 0; i < SceneManager::LOAD_STEPS; ++i) {
        Frame();
    }
    ASSERT_EQ(scenes.SceneCount(), 2u);
    log.clear();
    auto unload = scenes.UnloadSceneAsync("Loading Scene");
    ASSERT_NE(unload, nullptr);
    // Unloading is only requested here, and the objects are destroyed during the next frame.
    EXPECT_FALSE(unload->IsDone());
    Frame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(log, (Log{"Loading Scene.OnDisable", "Loading Scene.OnDestroy"}));
    EXPECT_EQ(scenes.GetSceneByName("Loading Scene"), nullptr);
    // The unloaded scene was the active one, so the remaining scene has to take its place.
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Main Scene");
    // A scene that is registered but no longer loaded gives a null operation, as an unknown name
    // does for LoadSceneAsync.
    EXPECT_EQ(scenes.UnloadSceneAsync("Loading Scene"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAreRefused)
{
    const auto unknown = scenes.LoadScene("Nowhere");
    ASSERT_FALSE(unknown);
    // The two ways of loading report failure differently: LoadScene returns an error that quotes
    // the name, while LoadSceneAsync returns null.
    EXPECT_NE(unknown.GetError().message.find("'Nowhere'"), std::string::npos) << unknown.GetError().message;
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
}

namespace {

// A root that leaves its scene while it wakes, as a persistent singleton does.
class KeepSelf : public Component {
public:
    explicit KeepSelf(Log& log) : log(log) {}
    void Awake() override
    {
        // Moves the root out of the scene while that scene's roots are still being woken, so the
        // set of roots changes under the loop that goes through them.
        DontDestroyOnLoad(GetGameObject());
        log.push_back(GetGameObject().Name() + ".Awake");
    }

private:
    Log& log;
};

} // namespace

TEST_F(SceneManagerTest, SiblingRootsThatPersistWhileWakingAllWake)
{
    scenes.RegisterScene("Singletons", [this](Scene& scene) {
        // Three roots in a row, so that a root skipped because its predecessor left the list would
        // be noticed.
        scene.CreateRoot("First").AddComponent<KeepSelf>(log);
        scene.CreateRoot("Second").AddComponent<KeepSelf>(log);
        scene.CreateRoot("Third").AddComponent<KeepSelf>(log);
    });
    ASSERT_TRUE(scenes.LoadScene("Singletons", LoadSceneMode::SINGLE));
    Frame();
    // Ignores order and further entries, since the log also holds the line from the loaded
    // callback.
    EXPECT_THAT(log, ::testing::IsSupersetOf({"First.Awake", "Second.Awake", "Third.Awake"}));
}
