#include "platform/engine/ThreadCheck.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

namespace platform::engine {

namespace {

// Static initialisation runs on the process's first thread, before main.
std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
// Moves on at every binding; each thread keeps its answer for the binding it last asked about, so
// the check that guards every bus trigger and object reference reads two thread-locals.
std::atomic<std::uint64_t> binding{1};
thread_local std::uint64_t answeredBinding = 0;
thread_local bool answeredMain = false;

// Apart, so the check itself sets up no stream: it runs on every bus trigger and reference.
[[noreturn, gnu::cold, gnu::noinline]] void FailOffMainThread(const char* operation)
{
    std::ostringstream message;
    message << "ThreadCheck: " << operation << " used off the main thread (on thread " << std::this_thread::get_id()
            << ", main thread " << mainThread.load() << ")\n";
    const std::string text = message.str();
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    std::abort();
}

} // namespace

void ThreadCheck::BindToCurrentThread()
{
    mainThread.store(std::this_thread::get_id());
    binding.fetch_add(1, std::memory_order_acq_rel);
}

bool ThreadCheck::IsMainThread()
{
    const std::uint64_t now = binding.load(std::memory_order_acquire);
    if (answeredBinding == now) {
        return answeredMain;
    }
    // Unset only while other translation units still initialise, which happens on the main thread.
    const std::thread::id main = mainThread.load();
    if (main == std::thread::id()) {
        return true;
    }
    answeredMain = main == std::this_thread::get_id();
    answeredBinding = now;
    return answeredMain;
}

void ThreadCheck::AssertMainThread(const char* operation)
{
    if (!IsMainThread()) {
        FailOffMainThread(operation);
    }
}

} // namespace platform::engine
