/*
 * Checks that changing a widget or its listeners from another thread stops the process with a
 * message naming the operation. The widgets are built on the main thread, and each operation then
 * runs on a new thread inside a death test. The test exists only in builds where the thread checks
 * are switched on.
 */
#include "GuiFixture.h"

#include "platform/gui/Listeners.h"
#include "platform/gui/RectTransform.h"

#include <functional>
#include <string>
#include <thread>

namespace platform::gui {
namespace {

#if CLUB_THREAD_CHECKS

// GoogleTest runs suites whose names end in DeathTest before the others, when fewer threads are
// likely to exist.
class WidgetThreadCheckDeathTest : public GuiFixture {};

TEST_F(WidgetThreadCheckDeathTest, WidgetMutatorsAbortOffTheMainThread)
{
    // This style starts the test program afresh for each death check instead of only forking,
    // which is the dependable choice where threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto root = Build(ui::Panel("Panel", ui::Stretch(), render::Color::Rgb(0)));
    RectTransform* rect = root->GetComponent<RectTransform>().Get();
    ASSERT_NE(rect, nullptr);
    Listeners<int> listeners;
    // The same call succeeds on the main thread, so the death below is due to the thread and not
    // to the arguments.
    listeners.AddListener(rect, [](int) {});
    const struct {
        const char* operation;
        std::function<void()> run;
    } cases[] = {
        {"Listeners::AddListener", [&] { listeners.AddListener(rect, [](int) {}); }},
        {"Listeners::Invoke", [&] { listeners.Invoke(1); }},
        {"RectTransform::SetPivot",
            [rect] {
                rect->SetPivot({0, 0});
            }},
        {"RectTransform::SetSizeDelta",
            [rect] {
                rect->SetSizeDelta({10, 10});
            }},
        {"RectTransform::SetAnchoredPosition",
            [rect] {
                rect->SetAnchoredPosition({1, 1});
            }},
    };
    for (const auto& c : cases) {
        // Each operation runs in a child process, so the widgets of this process stay unchanged
        // from case to case. The operation's name must appear in the child's error output.
        EXPECT_DEATH(std::thread(c.run).join(), std::string(c.operation) + " used off the main thread") << c.operation;
    }
}

#endif

} // namespace
} // namespace platform::gui
