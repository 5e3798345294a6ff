/*
 * Drives the in-game log window and the LogHistory behind it. Log lines go into the history, from
 * which the window also shows those written before it opened; the window keeps a limited number of
 * labels, stamps and colours them, and scrolls down a frame later. A single window registers
 * itself in Log::LogWindow at a time. The fixture empties the history and fixes the clock, so that
 * texts can be compared exactly.
 */
#include "support/UiFixture.h"

#include "core/log/Log.h"
#include "core/log/LogHistory.h"
#include "core/log/LogWindow.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Ui.h"
#include "server/debug/DebugScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

using platform::engine::GameObject;
using platform::engine::Ref;
using LogType = LogWindow::LogType;
namespace ui = platform::gui::ui;

namespace {

class LogWindowTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The history outlives a window, so lines from an earlier test would otherwise appear in
        // the next one opened.
        LogHistory::Clear();
        using namespace std::chrono;
        // The fixed local time is what makes every stamp in these tests read "[07:05:09]".
        platform::device::LocalClock::SetSource([] {
            return platform::text::DateTime{local_days{year{2024} / 3 / 9} + hours{7} + minutes{5} + seconds{9}};
        });
    }

    // Runs a frame before looking, so a window that removes itself as a duplicate is gone by then
    // and the result is an empty Ref.
    Ref<LogWindow> Open()
    {
        auto object = platform::engine::Instantiate(DebugScene::LogWindowTemplate());
        Frame();
        return object ? object->GetComponent<LogWindow>() : Ref<LogWindow>();
    }

    // Follows the child order of the scroll content, which is the order in which lines were added,
    // the oldest first.
    static std::vector<Ref<platform::gui::Label>> Lines(const LogWindow& window)
    {
        std::vector<Ref<platform::gui::Label>> labels;
        const auto& content = *window.scrollContent;
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            labels.push_back(content.GetChild(i)->GetComponent<platform::gui::Label>());
        }
        return labels;
    }
};

TEST_F(LogWindowTest, LinesAreTimeStampedAndColouredByTypeAndTheViewScrollsDownAFrameLater)
{
    auto window = Open();
    ASSERT_TRUE(window);
    struct Case {
        LogType type;
        platform::render::Color color;
    };
    // The last case passes a type by its number and expects plain white, not one of the window's
    // own colours.
    const Case cases[] = {
        {LogType::INFO, window->infoColor},
        {LogType::WARNIGN, window->warningColor},
        {LogType::ERROR, window->errorColor},
        {static_cast<LogType>(7), platform::render::WHITE},
    };
    window->SetWindowFoldedState(false);
    for (const Case& c : cases) window->AddLog("[Test] line", c.type);
    window->AddProfilingData("[CodeSpeedTracker]\nExecution time for x is 2 ms");
    Frame();
    // Enough lines to scroll, then back to the top.
    for (int i = 0; i < 20; ++i) window->AddProfilingData("filler");
    // Lets any scrolling still due from the fillers happen now, so that it cannot undo the
    // position set below; 1 is the top and 0 the bottom.
    Frame();
    platform::gui::LayoutRebuilder::RebuildAll();
    window->scroller->SetVerticalNormalizedPosition(1);
    ASSERT_EQ(window->scroller->VerticalNormalizedPosition(), 1);
    window->AddLog("[Test] last", LogType::INFO);

    const auto lines = Lines(*window);
    // Four typed lines, one profiling line, 20 fillers and the last line make 26.
    ASSERT_EQ(lines.size(), 26u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i]->Text(), "[07:05:09]\n[Test] line");
        EXPECT_EQ(lines[i]->color, cases[i].color) << i;
    }
    EXPECT_EQ(lines[4]->Text(), "[CodeSpeedTracker]\nExecution time for x is 2 ms") << "no time stamp";
    EXPECT_EQ(lines[4]->color, window->profilingColor);
    EXPECT_EQ(window->scroller->VerticalNormalizedPosition(), 1) << "not in the same frame";
    Frame();
    EXPECT_EQ(window->scroller->VerticalNormalizedPosition(), 0) << "at the bottom";
}

#if !CLUB_PRODUCTION
TEST_F(LogWindowTest, ShowsTheClientsLogKeepingOnlyTheLatestLines)
{
    Log::DebugInfo("[Test] before the window");
    auto window = Open();
    ASSERT_TRUE(window);
    Log::Warning("[Test] careful");
    Log::Profile("[Test] took 3 ms");
    Log::Error("[Test] errors go to crash reports only");
    Frame();
    auto lines = Lines(*window);
    // Only three of the four logged lines arrive, because the error goes to the crash reports; the
    // line from before the window comes first.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->Text(), "[07:05:09]\n[Test] before the window");
    EXPECT_EQ(lines[1]->Text(), "[07:05:09]\n[Test] careful");
    EXPECT_EQ(lines[1]->color, window->warningColor);
    EXPECT_EQ(lines[2]->Text(), "[Test] took 3 ms");

    const std::size_t total = LogWindow::MAX_LINES + 57;
    for (std::size_t i = 0; i < total; ++i) Log::DebugInfo("[Test] line " + std::to_string(i));
    Frame();
    Frame();
    lines = Lines(*window);
    ASSERT_EQ(lines.size(), LogWindow::MAX_LINES);
    EXPECT_EQ(lines.front()->Text(), "[07:05:09]\n[Test] line " + std::to_string(total - LogWindow::MAX_LINES));
    EXPECT_EQ(lines.back()->Text(), "[07:05:09]\n[Test] line " + std::to_string(total - 1));
}
#endif

TEST_F(LogWindowTest, HistoryKeepsABoundedTailAndCutsLongLinesOnACharacterBoundary)
{
    LogHistory::Add(LogHistory::Kind::INFO, "first");
    // Together with "first" this adds CAPACITY + 1 entries, so exactly the oldest one has to go.
    for (std::size_t i = 0; i < LogHistory::CAPACITY; ++i) LogHistory::Add(LogHistory::Kind::INFO, "x");
    auto kept = LogHistory::Since(0);
    ASSERT_EQ(kept.size(), LogHistory::CAPACITY);
    EXPECT_EQ(kept.front().text, "x");
    // Since returns the entries after the given number, not the entry itself, so asking with the
    // newest number gives nothing.
    EXPECT_TRUE(LogHistory::Since(kept.back().number).empty());

    // "é" is two bytes: one placed across the limit is dropped whole.
    const std::string text = std::string(LogHistory::MAX_LINE_BYTES - 1, 'a') + "é" + "tail";
    // With a limit of L bytes, the letters fill L - 1 and "é" would take bytes L and L + 1.
    // Cutting at L would leave half a character, so the kept text ends at L - 1.
    LogHistory::Add(LogHistory::Kind::WARNING, text);
    const auto last = LogHistory::Since(kept.back().number);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].text, std::string(LogHistory::MAX_LINE_BYTES - 1, 'a'));
    EXPECT_EQ(last[0].kind, LogHistory::Kind::WARNING);
}

TEST_F(LogWindowTest, ASecondWindowRemovesItselfAndTheFirstStaysRegistered)
{
    auto first = Open();
    ASSERT_TRUE(first);
    EXPECT_EQ(Log::LogWindow, first);
    EXPECT_THAT(ui::Part<platform::gui::Label>(first->GetGameObject(), "Window/Header/Build")->Text(),
        ::testing::StartsWith("Build v"));
    // The second window is gone by the time Open returns and must not have taken over or cleared
    // the registration on its way out.
    auto second = Open();
    EXPECT_FALSE(second);
    EXPECT_EQ(Log::LogWindow, first);
    EXPECT_TRUE(first->GetGameObject().ActiveInHierarchy());

    driver.Tap(*first->destroyButton);
    EXPECT_FALSE(Log::LogWindow);
    Frame();
    EXPECT_TRUE(Open()) << "a new window once the old one is gone";
}

TEST_F(LogWindowTest, StartsFoldedAndUnfoldsAndMovesToTheTop)
{
    auto window = Open();
    ASSERT_TRUE(window);
    // Gives the state of the buttons in a fixed order: fold, clear, move to top, unfold, destroy.
    // Folded shows only the last two, unfolded only the first three.
    const auto shown = [&] {
        std::vector<bool> state;
        for (const auto* button : {&window->foldButton, &window->clearButton, &window->moveToTopButton,
                 &window->unfoldButton, &window->destroyButton}) {
            state.push_back((*button)->GetGameObject().ActiveSelf());
        }
        return state;
    };
    EXPECT_TRUE(window->IsFolded());
    EXPECT_THAT(shown(), ::testing::ElementsAre(false, false, false, true, true));
    driver.Tap(*window->unfoldButton);
    EXPECT_THAT(shown(), ::testing::ElementsAre(true, true, true, false, false));

    const auto& rect = *window->windowRect;
    // The distance between the anchors is the window's share of the screen height. Moving to the
    // top must shift both by the same amount: a window from 0 to 0.4, say, would end up from 0.6
    // to 1.
    const float height = rect.AnchorMax().y - rect.AnchorMin().y;
    driver.Tap(*window->moveToTopButton);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y - rect.AnchorMin().y, height) << "keeps its share of the screen";
    EXPECT_EQ(rect.AnchorMax().y, 1.0f);
    EXPECT_FALSE(window->moveToTopButton->GetGameObject().ActiveSelf());
}

} // namespace
