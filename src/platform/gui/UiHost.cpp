/*
 * Ties one application's frame loop to SDL: window events become InputEvents for the EventSystem,
 * and the widget trees are painted once the update is over. Open settles on a window or an
 * off-screen renderer, then registers frame hooks that work on a heap-held State owned by the
 * returned UiHost. With a window, PumpInput empties SDL's queue before the update; without one no
 * input hook is added. Draw paints, serves captures and screenshots, and only then ends the frame.
 * The destructor removes the hooks again, so the application must outlive the host.
 */
#include "platform/gui/UiHost.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/engine/Application.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ScreenCapture.h"
#include "platform/gui/ScreenKeyboard.h"
#include "platform/gui/UiPainter.h"
#include "platform/gui/UiState.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/SdlRenderer.h"

namespace platform::gui {

namespace {

constexpr float OFFSCREEN_FPS = 60.0f;
constexpr render::Color BACKGROUND{0, 0, 0, 255};
// The mouse is one more pointer; fingers count from 1.
constexpr int MOUSE_POINTER = 0;

// Wheel notches are turned into this share of the frame's height, so a turn moves as far on
// every screen.
constexpr float WHEEL_STEP = 0.08f;

// A variable that is set but empty counts as unset, hence the test of the first character. With
// neither display variable set, the answer rests on the driver named in SDL_VIDEODRIVER.
bool DisplayPresent()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // SDL's "offscreen" and "dummy" drivers show nothing; "offscreen" would also load GL through
    // EGL for its invisible windows. Only a driver of a real display (kmsdrm, say) counts.
    const char* named = std::getenv("SDL_VIDEODRIVER");
    const bool displayDriver = named && render::SdlRenderer::ShowsWindows(named);
    return (x11 && *x11) || (wayland && *wayland) || displayDriver;
}

} // namespace

struct UiHost::State {
    engine::Application* app = nullptr;
    std::unique_ptr<render::SdlRenderer> renderer;
    Options options;
    engine::Application::HookId inputHook = 0;
    engine::Application::HookId drawHook = 0;
    // Raised at the start of Draw, so the first frame drawn is number 1.
    long frame = 0;
    // Why there is no window; empty with one.
    std::string offscreenReason;
    // The frame height the unsafe bands were last scaled to.
    float insetsHeight = 0.0f;
    bool screenshotWritten = false;
    // Set before the attempt, so a save that fails is logged once and not tried again on every
    // later frame.
    bool screenshotTried = false;
    std::vector<std::pair<std::string, std::function<void(const Result<>&)>>> requested;

    // Window points to screen pixels from the frame's bottom-left.
    math::Vec2 FromWindow(float x, float y) const
    {
        // SDL counts y downwards from the top and the widgets count it upwards from the bottom: in
        // a frame 960 pixels high, a pixel at y 100 comes out at 860.
        const math::Vec2 pixel = renderer->WindowToFrame({x, y});
        return {pixel.x, renderer->PixelSize().y - pixel.y};
    }

    // The unsafe bands are given for the phone's size and follow the frame's.
    void ScaleInsets()
    {
        const float height = renderer->PixelSize().y;
        // Runs on every draw, so it leaves early unless a band is set and the height has changed.
        // The remembered height starts at 0, which lets the first call through.
        if ((options.safeInsetTop <= 0.0f && options.safeInsetBottom <= 0.0f) || height == insetsHeight) return;
        insetsHeight = height;
        // With a nominal height of 960 and a frame 1920 pixels high the scale is 2, so a top band
        // of 30 points becomes 60 pixels.
        const float scale = options.height > 0 ? height / float(options.height) : 1.0f;
        Screen::SetSafeInsets(0.0f, options.safeInsetBottom * scale, 0.0f, options.safeInsetTop * scale);
    }

    // Takes every event waiting in the queue. In the switch, `break` leads on to the dispatch at
    // the bottom of the loop, while `continue` drops the event and polls for the next one.
    void PumpInput()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            InputEvent input;
            const math::Vec2 window = renderer->WindowSize();
            switch (event.type) {
            case SDL_QUIT:
                app->Quit();
                continue;
            case SDL_WINDOWEVENT:
                // A minimised window is the desktop's app sent to the background.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) app->SetPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) app->SetPaused(false);
                continue;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches also arrive as fingers; their mouse copies would press twice.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) continue;
                input.type
                    = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::POINTER_DOWN : InputEvent::Type::POINTER_UP;
                input.pointerId = MOUSE_POINTER;
                input.position = FromWindow(float(event.button.x), float(event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) continue;
                input.type = InputEvent::Type::POINTER_MOVE;
                input.pointerId = MOUSE_POINTER;
                input.position = FromWindow(float(event.motion.x), float(event.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                input.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::POINTER_DOWN
                    : event.type == SDL_FINGERUP          ? InputEvent::Type::POINTER_UP
                                                          : InputEvent::Type::POINTER_MOVE;
                // SDL's finger ids are 64 bits wide, so the remainder is taken before narrowing to
                // int. Adding 1 keeps finger 0 apart from the mouse's pointer 0; an id of 3000004
                // gives pointer 5.
                input.pointerId = int(event.tfinger.fingerId % 1000000) + 1;
                // SDL reports touches as fractions of the window, so they are scaled to window
                // points first: 0.5 across a window 540 wide is 270.
                input.position = FromWindow(event.tfinger.x * window.x, event.tfinger.y * window.y);
                break;
            case SDL_MOUSEWHEEL: {
                if (event.wheel.which == SDL_TOUCH_MOUSEID) continue;
                // With "natural" scrolling SDL reports the wheel's values reversed; the sign turns
                // them back.
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                // In a frame 1000 pixels high one full notch is 80 pixels; precise wheels report
                // fractions of a notch and move by less.
                const float step = WHEEL_STEP * renderer->PixelSize().y * flip;
                input.type = InputEvent::Type::SCROLL;
                input.position = FromWindow(float(event.wheel.mouseX), float(event.wheel.mouseY));
                // A turn away from the player shows what is above: the content moves down.
                input.scrollDelta = {-event.wheel.preciseX * step, -event.wheel.preciseY * step};
                break;
            }
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    input.type = InputEvent::Type::BACK_KEY;
                } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
                    input.type = InputEvent::Type::BACKSPACE;
                } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                    input.type = InputEvent::Type::SUBMIT;
                } else {
                    // Other keys are dropped here because the characters they type arrive
                    // separately as SDL_TEXTINPUT.
                    continue;
                }
                break;
            case SDL_TEXTINPUT:
                input.type = InputEvent::Type::TEXT;
                input.text = event.text.text;
                break;
            default:
                continue;
            }
            EventSystem::Dispatch(input);
        }
    }

    // The insets come first because Paint runs the layout pass. Captures and screenshots read the
    // finished picture, so they sit between Paint and EndFrame.
    void Draw()
    {
        ++frame;
        ScaleInsets();
        UiPainter::Paint(*renderer, BACKGROUND);
        ScreenCapture::Deliver(*renderer);
        // A frame number of 0 or less is met by the first draw; with 3, the first two draws pass
        // and the third saves.
        if (!options.screenshotPath.empty() && !screenshotTried && frame >= options.screenshotFrame) {
            screenshotTried = true;
            const auto saved = renderer->SaveScreenshot(options.screenshotPath);
            screenshotWritten = saved.Ok();
            if (saved) {
                log::PlatformLog::Write(
                    log::PlatformLog::Kind::LOG, "[UI] Screenshot written to " + options.screenshotPath);
            } else {
                log::PlatformLog::Write(
                    log::PlatformLog::Kind::ERROR, "[UI] Screenshot not written: " + saved.GetError().message);
            }
        }
        // The list is emptied before the callbacks run, so a callback that asks for another
        // screenshot queues it for the next frame instead of growing the list being walked.
        for (auto& [path, done] : std::exchange(requested, {})) {
            const auto saved = renderer->SaveScreenshot(path);
            if (done) done(saved);
        }
        renderer->EndFrame();
    }
};

UiHost::UiHost(std::unique_ptr<State> s) : state(std::move(s))
{}

// The hooks hold a bare pointer to the State, so they have to go before it is freed.
UiHost::~UiHost()
{
    state->app->RemoveFrameHook(state->inputHook);
    state->app->RemoveFrameHook(state->drawHook);
    UiState::Of(*state->app).keyboardBackend = nullptr;
}

// Tries for a window unless told otherwise, and notes why there is none. The off-screen fallback
// is the last resort: its error is returned before any hook is registered, so a failed Open leaves
// nothing attached to the application.
Result<std::unique_ptr<UiHost>> UiHost::Open(engine::Application& app, const Options& options)
{
    auto state = std::make_unique<State>();
    state->app = &app;
    state->options = options;
    if (options.offscreen) {
        state->offscreenReason = "asked to draw off-screen";
    } else if (!DisplayPresent()) {
        state->offscreenReason = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else {
        auto window = render::SdlRenderer::OpenWindow(options.title, options.width, options.height);
        if (window) {
            state->renderer = std::move(*window);
        } else {
            state->offscreenReason = "no window: " + window.GetError().message;
        }
    }
    // Reached without a renderer in three cases: off-screen was asked for, no display was found,
    // or the window failed to open.
    if (!state->renderer) {
        auto offscreen = render::SdlRenderer::OpenOffscreen(options.width, options.height);
        if (!offscreen) return offscreen.GetError();
        state->renderer = std::move(*offscreen);
    }
    // Moving the unique_ptr into the host does not move the State itself, so the pointer the hooks
    // capture stays good.
    State* raw = state.get();
    // Applied once here so the safe area is in place before the first frame is drawn.
    raw->ScaleInsets();
    if (raw->renderer->HasWindow()) {
        raw->inputHook
            = app.AddFrameHook(engine::FramePhase::BEFORE_UPDATE, [raw](const engine::Time&) { raw->PumpInput(); });
        ScreenKeyboard::SetBackend([](bool visible) {
            if (visible) {
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        });
        // SDL can start with text input already on; switching it off means typed text arrives only
        // after the backend is told to show the keyboard.
        SDL_StopTextInput();
    }
    raw->drawHook
        = app.AddFrameHook(engine::FramePhase::AFTER_LATE_UPDATE, [raw](const engine::Time&) { raw->Draw(); });
    return std::unique_ptr<UiHost>(new UiHost(std::move(state)));
}

bool UiHost::HasWindow() const
{
    return state->renderer->HasWindow();
}

// Off-screen at the default size on request it reads "off-screen at 540x960 (asked to draw
// off-screen)".
std::string UiHost::Surface() const
{
    const math::Vec2 frame = state->renderer->PixelSize();
    const std::string pixels = std::to_string(int(frame.x)) + "x" + std::to_string(int(frame.y));
    if (!HasWindow()) return "off-screen at " + pixels + " (" + state->offscreenReason + ")";
    const math::Vec2 window = state->renderer->WindowSize();
    return "in a window of " + std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)) + " on "
        + state->renderer->VideoDriver() + " (the game at " + pixels + " pixels)";
}

float UiHost::FramesPerSecond() const
{
    // A rate of 0 or below counts as unknown and gives the fallback.
    int rate = state->renderer->RefreshRate();
    return rate > 0 ? float(rate) : OFFSCREEN_FPS;
}

render::Renderer& UiHost::Renderer()
{
    return *state->renderer;
}

// Speaks only for the screenshot set in the options: false until its frame is drawn and after a
// failed save, whatever RequestScreenshot has written.
bool UiHost::ScreenshotWritten() const
{
    return state->screenshotWritten;
}

// Only queues the request. Draw serves the queue in order and calls `done` before the frame ends;
// requests still waiting when the host is destroyed are dropped without a call.
void UiHost::RequestScreenshot(std::string path, std::function<void(const Result<>&)> done)
{
    state->requested.emplace_back(std::move(path), std::move(done));
}

} // namespace platform::gui
