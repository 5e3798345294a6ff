#pragma once

#include <coroutine>
#include <exception>

namespace platform::engine {

class RoutineScheduler;
struct RoutineEntry;

// A multi-frame sequence written as a coroutine:
//
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); Toggle(); } }
//   ...  StartRoutine(Blink());
//
// It may co_await the waits of RoutineWait.h or another Routine (which runs to its end first).
// Started on a component, it ends without resuming when that component is destroyed or its
// object deactivated. Write routines as member functions or with their inputs as parameters;
// a capturing lambda coroutine dies with its lambda.
class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct Resumer {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept
                {
                    auto next = self.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Resumer{};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one, sharing its owner.
    auto operator co_await() && noexcept
    {
        struct Awaiter {
            Handle child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept
            {
                child.promise().entry = parent.promise().entry;
                child.promise().continuation = parent;
                return child;
            }
            void await_resume() noexcept {}
        };
        return Awaiter{handle};
    }

    Handle Release()
    {
        Handle released = handle;
        handle = nullptr;
        return released;
    }

private:
    explicit Routine(Handle handle) : handle(handle) {}
    Handle handle;
};

} // namespace platform::engine
