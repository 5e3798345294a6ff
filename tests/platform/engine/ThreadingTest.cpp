/*
 * Checks the two ways work gets back to the main thread: MainThread::Post, and the continuation of
 * a TaskPool task. Both wait in a queue that RunFrame drains, so the tests finish the background
 * part first, look at or change the state, and then run a frame. Results are collected in plain
 * vectors, which need no lock because only the main thread touches them.
 */
#include "Recorder.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace platform::engine;
using engine_test::Log;
using engine_test::Recorder;

TEST(MainThread, WorkPostedFromAnotherThreadRunsOnTheMainThreadAtTheDrain)
{
    Application app;
    std::vector<int> seen;
    std::vector<std::thread::id> threads;
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i) {
            // The index is copied, since the loop variable has changed or gone by the time the
            // closure runs.
            MainThread::Post([&, i] {
                seen.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    // After the join all 100 closures are queued, so an empty vector proves waiting and not a slow
    // producer.
    producer.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs before the frame drains the queue";

    // Work posted while draining waits for the next frame.
    MainThread::Post([&] { MainThread::Post([&] { seen.push_back(-1); }); });
    // Runs the 100 closures and the outer one, which only queues the -1; a drain that also took
    // new work would give 101 entries.
    app.RunFrame(0.1f);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(seen[i], i);
        EXPECT_EQ(threads[i], std::this_thread::get_id());
    }
    app.RunFrame(0.1f);
    EXPECT_EQ(seen.back(), -1);
}

TEST(TaskPool, ContinuationComesBackOnTheMainThreadOnlyWhileItsOwnerLives)
{
    Log log;
    Application app;
    TaskPool& pool = app.GetTaskPool();
    auto& alive = GameObject::Create("Alive")->AddComponent<Recorder>(log, "alive");
    auto& doomed = GameObject::Create("Doomed")->AddComponent<Recorder>(log, "doomed");
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> weakOwner = owner;
    std::vector<std::string> results;
    const auto mainThread = std::this_thread::get_id();
    // Written on the worker and read after WaitIdle, so the two accesses never overlap.
    std::thread::id workThread;

    pool.Run(
        [&] {
            workThread = std::this_thread::get_id();
            return 6 * 7;
        },
        Ref<Recorder>(alive), [&](int value) { results.push_back("alive " + std::to_string(value)); });
    pool.Run([] { return 1; }, Ref<Recorder>(doomed), [&](int) { results.push_back("doomed"); });
    pool.Run([] {}, weakOwner, [&] { results.push_back("weak"); });
    pool.Run([] {}, std::weak_ptr<int>(owner), [&] { EXPECT_EQ(std::this_thread::get_id(), mainThread); });
    pool.WaitIdle();

    // The work of every task is done by now but no continuation has run, so both owners go in
    // exactly the gap where a result must be dropped.
    Object::Destroy(doomed);
    owner.reset();
    app.RunFrame(0.1f);
    // Only the task whose owner still lives reports, with 6 * 7 = 42.
    EXPECT_EQ(results, (std::vector<std::string>{"alive 42"}));
    EXPECT_NE(workThread, mainThread);
}
