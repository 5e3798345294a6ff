#include "platform/engine/ThreadCheck.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

namespace platform::engine {

namespace {

// Static initialisation runs on the process's first thread, before main.
std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};

} // namespace

void ThreadCheck::BindToCurrentThread()
{
    mainThread.store(std::this_thread::get_id());
}

bool ThreadCheck::IsMainThread()
{
    // Unset only while other translation units still initialise, which happens on the main thread.
    const std::thread::id main = mainThread.load();
    return main == std::thread::id() || main == std::this_thread::get_id();
}

void ThreadCheck::AssertMainThread(const char* operation)
{
    if (IsMainThread()) {
        return;
    }
    std::ostringstream message;
    message << "ThreadCheck: " << operation << " used off the main thread (on thread " << std::this_thread::get_id()
            << ", main thread " << mainThread.load() << ")\n";
    const std::string text = message.str();
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    std::abort();
}

} // namespace platform::engine
