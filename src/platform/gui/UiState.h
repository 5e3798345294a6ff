#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace platform::engine {
class Application;
}

namespace platform::gui {

class Canvas;
struct FrameCapture;
class EventSystem;
class InputField;

// What the widget layer keeps for one run of the application: the enabled canvases and event
// systems, the screen, the focused field and the keyboard. The application owns it, so a new
// application starts with none of an earlier one's.
class UiState {
public:
    // The running application's; made on first use.
    static UiState& Current();
    static UiState& Of(engine::Application& app);

    UiState();
    ~UiState();
    UiState(const UiState&) = delete;
    UiState& operator=(const UiState&) = delete;

    std::vector<Canvas*> canvases;
    unsigned long canvasEnables = 0;
    std::vector<EventSystem*> eventSystems;
    bool multiTouch = true;

    math::Vec2 screenSize{1080.0f, 1920.0f};
    math::Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
    bool safeAreaSet = false;
    // The screen's unsafe bands in pixels (left, bottom, right, top): a notch, rounded corners.
    // The safe area follows the screen's size inside them unless it was set outright.
    float safeInsets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Bumps when the screen changes size: every root rectangle, and so every rectangle, is stale.
    std::uint64_t screenEpoch = 1;
    // Bumps on any rectangle change; the layout pass repeats while a pass moves something.
    std::uint64_t rectChanges = 0;

    // Waiting for the next drawn frame's pixels.
    std::vector<FrameCapture> frameCaptures;

    engine::Ref<InputField> focusedField;
    bool keyboardVisible = false;
    std::string keyboardText;
    std::function<void(bool)> keyboardBackend;
};

} // namespace platform::gui
