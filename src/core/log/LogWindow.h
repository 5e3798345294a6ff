#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Color.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class Label;
class RectTransform;
class ScrollView;
} // namespace platform::gui

// The on-screen log of a development build, kept across scene loads: time-stamped, coloured
// lines of the client's log and profiling lines, at most MAX_LINES of them.
class LogWindow : public platform::engine::Component {
public:
    enum class LogType { INFO = 0, WARNIGN = 1, ERROR = 2 };

    static constexpr std::size_t MAX_LINES = 200;
    static constexpr float LINE_FONT_SIZE = 60;

    platform::engine::Ref<platform::engine::GameObject> scrollContent;
    platform::engine::Ref<platform::gui::ScrollView> scroller;
    // What folding hides: the lines and their buttons (the pushing animation is not built here).
    platform::engine::Ref<platform::engine::GameObject> pushableComponent;
    platform::render::Color infoColor = platform::render::Color::Rgb(0xFFFFFF);
    platform::render::Color warningColor = platform::render::Color::Rgb(0xFFC107);
    platform::render::Color errorColor = platform::render::Color::Rgb(0xFF5252);
    platform::render::Color profilingColor = platform::render::Color::Rgb(0x80D8FF);
    platform::engine::Ref<platform::gui::Label> buildText;
    platform::engine::Ref<platform::gui::Button> foldButton;
    platform::engine::Ref<platform::gui::Button> unfoldButton;
    platform::engine::Ref<platform::gui::Button> clearButton;
    platform::engine::Ref<platform::gui::Button> moveToTopButton;
    platform::engine::Ref<platform::gui::Button> destroyButton;
    // The window's own rectangle, under the screen-sized canvas.
    platform::engine::Ref<platform::gui::RectTransform> windowRect;

    void SetWindowFoldedState(bool folded);
    void AddLog(std::string_view textToLog, LogType logType);
    void AddProfilingData(std::string_view data);
    platform::engine::Ref<platform::gui::Label> AddTextObject();
    void ClearWindow();
    void DestroyWindow();
    void MoveToTop();

    bool IsFolded() const { return folded; }
    std::size_t LineCount() const { return lines.size(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindParts();
    void TakeNewLogLines();
    platform::engine::Routine ScrollToBottomNextFrame();

    bool folded = false;
    bool duplicate = false;
    std::uint64_t lastLogLine = 0;
    std::deque<platform::engine::Ref<platform::engine::GameObject>> lines;
};
