#pragma once

namespace platform::engine {

// Debug check that main-thread-only operations (object references, the scene lifecycle, widgets,
// the game's event bus) are used on the main thread, in the manner of a sequence checker. The
// main thread is the process's first thread until an Application is created; from then on it is
// the thread that created the Application. Worker, I/O and stream threads must go through
// MainThread::Post instead.
class ThreadCheck {
public:
    // Makes the calling thread the main thread.
    static void BindToCurrentThread();
    static bool IsMainThread();
    // Aborts with a message naming `operation` when called off the main thread.
    static void AssertMainThread(const char* operation);
};

} // namespace platform::engine

// Compiled in when the build enables CLUB_THREAD_CHECKS (debug and test builds); nothing otherwise.
#if CLUB_THREAD_CHECKS
#define CLUB_ASSERT_MAIN_THREAD(operation) ::platform::engine::ThreadCheck::AssertMainThread(operation)
#else
#define CLUB_ASSERT_MAIN_THREAD(operation) ((void)0)
#endif
