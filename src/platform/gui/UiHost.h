#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Result.h"
#include "platform/device/AppInfo.h"

namespace platform::engine {
class Application;
}

namespace platform::render {
class Renderer;
}

namespace platform::gui {

// Puts the widget trees on a screen: a window when there is a display, else an off-screen
// surface. Hooks into the application's frame: input is read before Update, the frame is
// drawn after LateUpdate, and a screenshot is written on the frame asked for.
//
// In the window the mouse is a finger, its wheel scrolls what is under it, and Escape is the
// phone's back key. The window may be resized; the frame keeps the phone's shape inside it.
class UiHost {
public:
    struct Options {
        std::string title = device::AppInfo::Name();
        // The phone's screen in points: the window's size where the screen has room, and its shape.
        int width = 540;
        int height = 960;
        // The unsafe bands of a phone-shaped window, in points of that size; none on the desktop.
        float safeInsetTop = 0.0f;
        float safeInsetBottom = 0.0f;
        // Skips the window even where a display is.
        bool offscreen = false;
        std::string screenshotPath;
        // The frame (counted from 1) whose picture goes to `screenshotPath`.
        long screenshotFrame = 1;
    };

    ~UiHost();
    UiHost(const UiHost&) = delete;
    UiHost& operator=(const UiHost&) = delete;

    // Fails when not even the off-screen surface can be made.
    static Result<std::unique_ptr<UiHost>> Open(engine::Application& app, const Options& options);

    bool HasWindow() const;
    // Where it draws, for a person: "in a window of ..." with its size and driver, or
    // "off-screen at ..." and why.
    std::string Surface() const;
    // The display's rate where known, else 60.
    float FramesPerSecond() const;
    render::Renderer& Renderer();
    // Whether the screenshot was asked for and written.
    bool ScreenshotWritten() const;
    // Writes the next frame drawn to `path`; `done` hears whether it was written.
    void RequestScreenshot(std::string path, std::function<void(const Result<>&)> done);

private:
    struct State;
    explicit UiHost(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

} // namespace platform::gui
