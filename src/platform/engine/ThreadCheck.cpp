#include "platform/engine/ThreadCheck.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

namespace platform::engine {

namespace {

// A thread is known by the address of its own copy of this, which no other living thread shares:
// the check that guards every bus trigger and object reference is one compare.
constinit thread_local char threadMark = 0;
constinit std::atomic<const void*> mainThread{nullptr};
// For the failure message only.
std::atomic<std::thread::id> mainThreadId{std::this_thread::get_id()};

// Apart, so the check itself sets up no stream.
[[noreturn, gnu::cold, gnu::noinline]] void FailOffMainThread(const char* operation)
{
    std::ostringstream message;
    message << "ThreadCheck: " << operation << " used off the main thread (on thread " << std::this_thread::get_id()
            << ", main thread " << mainThreadId.load() << ")\n";
    const std::string text = message.str();
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    std::abort();
}

// Static initialisation runs on the process's first thread, before main.
const bool boundAtStart = (ThreadCheck::BindToCurrentThread(), true);

} // namespace

void ThreadCheck::BindToCurrentThread()
{
    mainThreadId.store(std::this_thread::get_id());
    mainThread.store(&threadMark, std::memory_order_release);
}

bool ThreadCheck::IsMainThread()
{
    const void* main = mainThread.load(std::memory_order_acquire);
    // Unset only while other translation units still initialise, which happens on the main thread.
    return main == &threadMark || main == nullptr;
}

void ThreadCheck::AssertMainThread(const char* operation)
{
    if (!IsMainThread()) [[unlikely]] {
        FailOffMainThread(operation);
    }
}

} // namespace platform::engine
