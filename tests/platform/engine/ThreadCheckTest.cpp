/*
 * Checks which thread ThreadCheck takes for the main one and that engine calls from another thread
 * abort. Helper threads are joined at once, so the steps run one after another and the flags they
 * write need no locks. Those flags start at the opposite of the expected value, so a step that
 * never ran fails the test.
 */
#include "platform/engine/ThreadCheck.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskPool.h"
#include "platform/engine/Template.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace platform::engine;

namespace {

class Probe : public Component {};

// Returns only after the operation has finished, so callers may capture locals by reference.
void OnAnotherThread(const std::function<void()>& operation)
{
    std::thread(operation).join();
}

TEST(ThreadCheck, WorkerTasksAndOwnerBoundContinuationsDoNotTripIt)
{
    Application app;
    Ref<GameObject> owner = GameObject::Create("Owner");
    bool continued = false;
    app.GetTaskPool().Run([] { return 7; }, owner, [&](int value) { continued = value == 7; });
    // Waits for the work alone; the continuation is delivered by the next RunFrame.
    app.GetTaskPool().WaitIdle();
    app.RunFrame(0.0f);
    EXPECT_TRUE(continued);
    EXPECT_TRUE(ThreadCheck::IsMainThread());
    bool onWorker = true;
    OnAnotherThread([&] { onWorker = ThreadCheck::IsMainThread(); });
    EXPECT_FALSE(onWorker);
}

// Each thread keeps its last answer: a new binding must still move the main thread at once, both
// for the thread that was main and for the one that becomes it.
TEST(ThreadCheck, ABindingOnAnotherThreadMovesTheMainThread)
{
    // Makes this thread store an answer before the binding moves, so a stale one would be noticed
    // below.
    EXPECT_TRUE(ThreadCheck::IsMainThread());
    bool workerBefore = true;
    bool workerAfter = false;
    bool mainWhileBound = true;
    std::thread([&] {
        // Stores "no" on the worker first, for the same reason.
        workerBefore = ThreadCheck::IsMainThread();
        ThreadCheck::BindToCurrentThread();
        workerAfter = ThreadCheck::IsMainThread();
    }).join();
    // Must be read before the next line binds the main thread back.
    mainWhileBound = ThreadCheck::IsMainThread();
    // Restored before the expectations, so later tests in this process run on the main thread
    // again.
    ThreadCheck::BindToCurrentThread();
    EXPECT_FALSE(workerBefore);
    EXPECT_TRUE(workerAfter);
    EXPECT_FALSE(mainWhileBound);
    EXPECT_TRUE(ThreadCheck::IsMainThread());
}

#if CLUB_THREAD_CHECKS

// Compiled only where CLUB_THREAD_CHECKS is on, since without the checks nothing would abort.
TEST(ThreadCheckDeathTest, EngineOperationsAbortOffTheMainThread)
{
    // This style runs the test binary afresh for each death instead of continuing in a bare fork,
    // which matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Application app;
    app.GetSceneManager().RegisterScene("Other", [](Scene&) {});
    Ref<GameObject> object = GameObject::Create("Target");
    // Taken here because Ref::Get is itself checked: called inside the other cases, it would abort
    // first and under the wrong name.
    GameObject* raw = object.Get();
    const struct {
        const char* operation;
        std::function<void()> run;
    } cases[] = {
        {"Ref::Get", [&] { (void)object.Get(); }},
        {"GameObject::Create", [] { GameObject::Create("Other"); }},
        {"GameObject::CreateChild", [raw] { raw->CreateChild("Child"); }},
        {"GameObject::AddComponent", [raw] { raw->AddComponent<Probe>(); }},
        {"Object::Destroy", [raw] { Object::Destroy(raw); }},
        {"SceneManager::LoadScene", [&] { (void)app.GetSceneManager().LoadScene("Other"); }},
        {"Instantiate", [] { Instantiate(Template(Node("Tree"))); }},
    };
    for (const auto& c : cases) {
        // The abort happens in a child process, so the objects here stay usable for the next case.
        // The text after the name keeps "GameObject::Create" from matching a CreateChild message.
        EXPECT_DEATH(OnAnotherThread(c.run), std::string(c.operation) + " used off the main thread") << c.operation;
    }
}

#endif

} // namespace
