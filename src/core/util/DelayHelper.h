#pragma once

#include <functional>

class DelayHelper {
public:
    // Runs `action` once after `delay` seconds of tween time, on the main thread.
    static void DelayedExecution(float delay, std::function<void()> action);
};
