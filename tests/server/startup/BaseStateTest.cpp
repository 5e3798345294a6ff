#include "StartupStateFixture.h"

#include <atomic>
#include <mutex>
#include <set>

namespace {

class ProbeState : public BaseState {
public:
    void ExecuteState() override {}
    bool CanContinue() override
    {
        {
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        ++calls;
        return mayContinue.load();
    }

    std::atomic<bool> mayContinue{false};
    std::atomic<int> calls{0};
    std::mutex mutex;
    std::set<std::thread::id> threads;
};

using BaseStateTest = StartupStateFixture;

TEST_F(BaseStateTest, WaitUntilFinishPollsOnAWorkerEveryFewMillisecondsUntilTheStateMayContinue)
{
    auto state = std::make_shared<ProbeState>();
    Start(state);
    // Frames of 1/60 s: each poll follows a 5 ms pause, so at most one per frame.
    Idle(30);
    const int polled = state->calls.load();
    EXPECT_GE(polled, 5);
    EXPECT_LE(polled, 30);
    EXPECT_FALSE(finished);
    {
        std::lock_guard lock(state->mutex);
        EXPECT_EQ(state->threads.count(std::this_thread::get_id()), 0u);
    }

    // No time passes: the pause between polls does not end, so nothing is asked again.
    app.GetTaskPool().WaitIdle();
    app.RunFrame(0.0f);
    const int standing = state->calls.load();
    for (int i = 0; i < 5; ++i) {
        app.GetTaskPool().WaitIdle();
        app.RunFrame(0.0f);
    }
    EXPECT_LE(state->calls.load(), standing + 1);

    state->mayContinue = true;
    ASSERT_TRUE(Finishes());
    const int last = state->calls.load();
    Idle();
    EXPECT_EQ(state->calls.load(), last);
    // Nothing holds the state once the wait has ended.
    app.GetTaskPool().WaitIdle();
    EXPECT_EQ(state.use_count(), 1);
}

TEST_F(BaseStateTest, DestroyingTheOwnerMidWaitStopsThePolling)
{
    auto state = std::make_shared<ProbeState>();
    Start(state);
    Idle(10);
    ASSERT_GT(state->calls.load(), 0);

    platform::engine::Object::Destroy(host->GetGameObject());
    Idle(2);
    const int atDestroy = state->calls.load();
    Idle(60);
    EXPECT_EQ(state->calls.load(), atDestroy);
    EXPECT_FALSE(finished);
    app.GetTaskPool().WaitIdle();
    EXPECT_EQ(state.use_count(), 1);
}

} // namespace
