/*
 * Shows the lines kept by LogHistory in an on-screen window that can fold. Awake finds the parts,
 * wires the buttons and registers the window in Log::LogWindow; from then on Update pulls the new
 * lines each frame. Each line becomes a coloured label under the scroll content, and the oldest
 * labels are dropped at a limit. Because the window pulls, code that logs from another thread
 * never touches the interface.
 */
#include "core/log/LogWindow.h"

#include "core/log/Log.h"
#include "core/log/LogHistory.h"
#include "platform/device/AppInfo.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineWait.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Ui.h"

#include <chrono>
#include <cstdio>

namespace ui = platform::gui::ui;

namespace {

// Subtracting the start of the day leaves the time since midnight, which is then cut to whole
// seconds: 09:05:07.8 gives "09:05:07".
std::string LocalTimeStamp()
{
    const auto now = platform::device::LocalClock::Now();
    const std::chrono::hh_mm_ss time(
        std::chrono::floor<std::chrono::seconds>(now - std::chrono::floor<std::chrono::days>(now)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(time.hours().count()), int(time.minutes().count()),
        int(time.seconds().count()));
    return text;
}

} // namespace

// Fills only the references that are still empty, so a part that was set beforehand is kept. The
// rest of the class checks each part before use, as a window may lack some of them.
void LogWindow::FindParts()
{
    const auto& root = GetGameObject();
    if (!scrollContent) scrollContent = root.Find("Window/Body/Lines/Viewport/Content");
    if (!scroller) scroller = ui::Part<platform::gui::ScrollView>(root, "Window/Body/Lines");
    if (!pushableComponent) pushableComponent = root.Find("Window/Body");
    if (!buildText) buildText = ui::Part<platform::gui::Label>(root, "Window/Header/Build");
    if (!foldButton) foldButton = ui::Part<platform::gui::Button>(root, "Window/Header/Fold");
    if (!unfoldButton) unfoldButton = ui::Part<platform::gui::Button>(root, "Window/Header/Unfold");
    if (!clearButton) clearButton = ui::Part<platform::gui::Button>(root, "Window/Header/Clear");
    if (!moveToTopButton) moveToTopButton = ui::Part<platform::gui::Button>(root, "Window/Header/MoveToTop");
    if (!destroyButton) destroyButton = ui::Part<platform::gui::Button>(root, "Window/Header/Destroy");
    if (!windowRect) windowRect = ui::Part<platform::gui::RectTransform>(root, "Window");
    // Without a "Window" child, the root's own rectangle is the one that is moved and laid out.
    if (!windowRect) windowRect = root.GetComponent<platform::gui::RectTransform>();
}

void LogWindow::Awake()
{
    if (Log::LogWindow) {
        // Tells OnDestroy that this copy never registered itself, so it leaves the shared
        // reference alone.
        duplicate = true;
        Destroy(GetGameObject());
        return;
    }
    FindParts();
    if (buildText) {
        std::string build = "Build v" + platform::device::AppInfo::Version();
#if CLUB_PRODUCTION
        build += " - <b>PRODUCTION</b>";
#endif
        buildText->SetText(build);
    }
    if (foldButton) foldButton->onClick.AddListener(this, [this] { SetWindowFoldedState(true); });
    if (unfoldButton) unfoldButton->onClick.AddListener(this, [this] { SetWindowFoldedState(false); });
    if (clearButton) clearButton->onClick.AddListener(this, [this] { ClearWindow(); });
    if (moveToTopButton) moveToTopButton->onClick.AddListener(this, [this] { MoveToTop(); });
    if (destroyButton) destroyButton->onClick.AddListener(this, [this] { DestroyWindow(); });
    Log::LogWindow = platform::engine::Ref<LogWindow>(this);
    platform::engine::Application::Current().GetSceneManager().DontDestroyOnLoad(GetGameObject());
}

void LogWindow::Start()
{
    // The window starts folded, with only the unfold and destroy buttons showing of the five.
    SetWindowFoldedState(true);
}

void LogWindow::Update()
{
    TakeNewLogLines();
}

void LogWindow::OnDestroy()
{
    // The reference already reads empty; drop the stale handle unless a newer window took its place.
    if (!duplicate && !Log::LogWindow) Log::LogWindow = {};
}

void LogWindow::TakeNewLogLines()
{
    // Since returns copies, so the history's lock is no longer held while the labels are built.
    for (const LogHistory::Line& line : LogHistory::Since(lastLogLine)) {
        // Moves on with each line, so the next frame asks only for later ones and no line is shown
        // twice.
        lastLogLine = line.number;
        switch (line.kind) {
        case LogHistory::Kind::INFO:
            AddLog(line.text, LogType::INFO);
            break;
        case LogHistory::Kind::WARNING:
            AddLog(line.text, LogType::WARNIGN);
            break;
        case LogHistory::Kind::PROFILING:
            AddProfilingData(line.text);
            break;
        }
    }
}

// Folding hides the body and swaps the header buttons: fold, clear and move-to-top belong to the
// open window, unfold and destroy to the folded one. New lines are still added while it is folded.
void LogWindow::SetWindowFoldedState(bool fold)
{
    folded = fold;
    const auto show = [](const platform::engine::Ref<platform::gui::Button>& button, bool shown) {
        if (button) button->GetGameObject().SetActive(shown);
    };
    show(foldButton, !fold);
    show(clearButton, !fold);
    show(moveToTopButton, !fold);
    show(unfoldButton, fold);
    show(destroyButton, fold);
    if (scroller) scroller->SetNormalizedPosition({0, 0});
    if (pushableComponent) pushableComponent->SetActive(!fold);
}

void LogWindow::AddLog(std::string_view textToLog, LogType logType)
{
    // The result is empty when there is no scroll content; the line is then skipped.
    auto line = AddTextObject();
    if (!line) return;
    line->SetText("[" + LocalTimeStamp() + "]\n" + std::string(textToLog));
    switch (logType) {
    case LogType::ERROR:
        line->color = errorColor;
        break;
    case LogType::WARNIGN:
        line->color = warningColor;
        break;
    case LogType::INFO:
        line->color = infoColor;
        break;
    default:
        line->color = platform::render::WHITE;
        break;
    }
    // The scroll waits a frame, because the new label has yet to be laid out.
    StartRoutine(ScrollToBottomNextFrame());
}

// Unlike AddLog, this adds no time stamp and does not scroll to the new line.
void LogWindow::AddProfilingData(std::string_view data)
{
    if (auto line = AddTextObject()) {
        line->SetText(std::string(data));
        line->color = profilingColor;
    }
}

// Makes room first, then appends an empty label for the caller to fill and colour. Every label's
// object is also recorded in lines, which trimming and ClearWindow rely on to find it.
platform::engine::Ref<platform::gui::Label> LogWindow::AddTextObject()
{
    if (!scrollContent) return {};
    // The oldest lines go first: the window keeps a bounded tail of the log.
    while (lines.size() >= MAX_LINES) {
        // The object is destroyed before its entry is popped, since the entry is the handle used
        // to reach it.
        Destroy(lines.front());
        lines.pop_front();
    }
    auto& object = scrollContent->CreateChild("Log");
    object.AddComponent<platform::gui::RectTransform>(ui::Size(0, 100));
    object.AddComponent<platform::gui::LayoutElement>().preferredHeight = 100;
    object.AddComponent<platform::gui::ContentSizeFitter>().verticalFit
        = platform::gui::ContentSizeFitter::Fit::PREFERRED_SIZE;
    auto& label = object.AddComponent<platform::gui::Label>(std::string(), LINE_FONT_SIZE, platform::render::WHITE);
    label.alignment = platform::gui::Alignment::MIDDLE_LEFT;
    // The labels take no touches, leaving them to the scroll view around them.
    label.raycastTarget = false;
    lines.emplace_back(&object);
    return platform::engine::Ref<platform::gui::Label>(&label);
}

// Removes the labels only. LogHistory keeps its lines, but lastLogLine stays where it is, so the
// cleared ones do not come back.
void LogWindow::ClearWindow()
{
    for (const auto& line : lines) Destroy(line);
    lines.clear();
}

void LogWindow::DestroyWindow()
{
    Destroy(GetGameObject());
    // Emptied here without waiting for OnDestroy, so a new window can pass the check in Awake.
    Log::LogWindow = {};
}

void LogWindow::MoveToTop()
{
    if (const auto& rect = windowRect) {
        // The top anchor is taken as the window's height, which holds for a window anchored at the
        // bottom: one spanning 0 to 0.4 moves to 0.6 to 1.
        const float upper = rect->AnchorMax().y;
        rect->SetAnchorMin({0, 1 - upper});
        rect->SetAnchorMax({1, 1});
        // Equal offsets shift the window down by 100 units from the top edge without changing its
        // height.
        rect->SetOffsetMin({0, -100});
        rect->SetOffsetMax({0, -100});
    }
    if (moveToTopButton) moveToTopButton->GetGameObject().SetActive(false);
}

platform::engine::Routine LogWindow::ScrollToBottomNextFrame()
{
    co_await platform::engine::NextFrame();
    // Checked after the wait, as the scroll view may have gone in the meantime.
    if (!scroller) co_return;
    // The lines added since the last drawing are measured first, so the bottom is the new one.
    if (windowRect) platform::gui::LayoutRebuilder::ForceRebuildLayoutImmediate(*windowRect);
    // Vertical position 0 is the bottom of the content.
    scroller->SetVerticalNormalizedPosition(0);
}
