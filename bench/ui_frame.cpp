// One frame of a screen of 500 widgets (a scrolling list of 100 rows, each a panel with a
// crest picture, two labels, one of them with markup and an inline sprite, and a button),
// with the layout pass and text, drawn off-screen by SDL's software renderer (whose cost is
// nearly all pixel filling) and by the null renderer (the CPU cost of the widget layer alone).
// Each still frame stands beside the same screen with every other row's anchored position moved
// by a tween each frame: the goal is that the moving frame costs at most twice the still one.
// The pager case puts the same 500 widgets on the home page of the game's main frame and holds a
// finger mid-swipe towards the squad page, moving a little every frame, so both pages are drawn
// and every rectangle of both moves each frame.
// The update-and-layout case builds the list four times as long and paints nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Ui.h"
#include "platform/gui/UiPainter.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"
#include "ui/navigation/MainFrameTemplates.h"

namespace {

using namespace platform;
namespace ui = platform::gui::ui;

constexpr int ROWS = 100;
constexpr int TWEENED_ROWS = 50;

engine::Node Row(int i)
{
    std::string n = std::to_string(i);
    return ui::Preferred(ui::Panel("Row " + n, ui::Size(0, 90), render::Color::Rgb(i % 2 ? 0x263238 : 0x37474F),
                             {
                                 ui::Picture("Crest", ui::At(gui::Alignment::MIDDLE_LEFT, 70, 70, 10), "crest_" + n),
                                 ui::Text("Name", ui::Stretch(100, 45, 260, 5), "Player number " + n, 30, render::WHITE,
                                     gui::Alignment::MIDDLE_LEFT),
                                 ui::Text("Price", ui::Stretch(100, 5, 260, 45),
                                     "<b>" + n + "</b> <sprite name=\"hardcoin\"> <color=#FFD54F>bid</color>", 26,
                                     render::WHITE, gui::Alignment::MIDDLE_LEFT),
                                 ui::ButtonNode("Bid", ui::At(gui::Alignment::MIDDLE_RIGHT, 220, 70, -10), "Bid"),
                             }),
        -1, 90);
}

// Every other row swings sideways for ever.
void TweenRows(engine::GameObject& content)
{
    for (int i = 0; i < TWEENED_ROWS; ++i) {
        auto row = content.GetChild(std::size_t(i) * ROWS / TWEENED_ROWS);
        engine::Ref<gui::RectTransform> rect = row->GetComponent<gui::RectTransform>();
        tween::TweenManager::Current()
            .To<math::Vec2>(
                rect, [rect] { return rect ? rect->AnchoredPosition() : math::Vec2{}; },
                [rect](math::Vec2 at) {
                    if (rect) rect->SetAnchoredPosition(at);
                },
                math::Vec2{120.0f, 0.0f}, 1.0f)
            ->SetRelative()
            .SetLoops(-1, tween::LoopType::YOYO);
    }
}

engine::Ref<engine::GameObject> BuildScreen(int rows = ROWS)
{
    engine::Template screen([](engine::GameObject& root) {
        ui::Screen("Screen",
            {
                ui::Panel("Background", ui::Stretch(), render::Color::Rgb(0x102027)),
                ui::ScrollColumn("List", ui::Stretch(20, 20, 20, 120), 6, {}),
            })
            .BuildInto(root);
        root.AddComponent<gui::EventSystem>();
    });
    auto root = engine::Instantiate(screen);
    auto content = root->Find("List/Viewport/Content");
    for (int i = 0; i < rows; ++i) engine::Instantiate(engine::Template(Row(i)), content);
    return content;
}

template <typename MakeRenderer>
void RunFrames(benchmark::State& state, MakeRenderer make, bool tweened = false)
{
    engine::Application app;
    auto content = BuildScreen();
    if (tweened) TweenRows(*content);
    auto renderer = make();
    app.AddFrameHook(engine::FramePhase::AFTER_LATE_UPDATE, [&](const engine::Time&) {
        gui::UiPainter::Paint(*renderer);
        renderer->EndFrame();
    });
    app.RunFrame(1.0f / 60.0f);
    for (auto _ : state) app.RunFrame(1.0f / 60.0f);
}

// Update and layout alone (the pass the painter runs first), with nothing painted: the widget
// layer's own frame at 2 000 widgets, still and with 50 rows moving.
void RunUpdateAndLayout(benchmark::State& state, bool tweened)
{
    engine::Application app;
    auto content = BuildScreen(ROWS * 4);
    if (tweened) TweenRows(*content);
    app.AddFrameHook(
        engine::FramePhase::AFTER_LATE_UPDATE, [](const engine::Time&) { gui::LayoutRebuilder::RebuildAll(); });
    app.RunFrame(1.0f / 60.0f);
    for (auto _ : state) app.RunFrame(1.0f / 60.0f);
}

void BM_UpdateAndLayout2000Widgets(benchmark::State& state)
{
    RunUpdateAndLayout(state, false);
}

void BM_UpdateAndLayout2000Widgets50Tweened(benchmark::State& state)
{
    RunUpdateAndLayout(state, true);
}

void CollectObjects(engine::GameObject& object, std::vector<engine::GameObject*>& into)
{
    into.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectObjects(*object.GetChild(i), into);
}

// The look-ups a layout pass makes of every object of the 2 000-widget list: its own type, a base
// and a type it has not. Beside it the same look-ups as a dynamic_cast of every component tried.
template <typename Lookup>
void LookUpOn2000Widgets(benchmark::State& state, Lookup lookup)
{
    engine::Application app;
    auto content = BuildScreen(ROWS * 4);
    app.RunFrame(1.0f / 60.0f);
    std::vector<engine::GameObject*> objects;
    CollectObjects(*content, objects);
    for (auto _ : state) {
        for (std::size_t i = 0; i < objects.size(); ++i) lookup(*objects[i], i);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * objects.size()));
}

void BM_ComponentLookUps2000Widgets(benchmark::State& state)
{
    LookUpOn2000Widgets(state, [](engine::GameObject& object, std::size_t) {
        benchmark::DoNotOptimize(object.GetComponent<gui::RectTransform>().Get());
        benchmark::DoNotOptimize(object.GetComponent<gui::Graphic>().Get());
        benchmark::DoNotOptimize(object.GetComponent<gui::LayoutGroup>().Get());
    });
}

template <typename T>
T* DynamicCastWalk(const std::vector<engine::Ref<engine::Component>>& components)
{
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.Get())) return match;
    }
    return nullptr;
}

void BM_ComponentLookUps2000WidgetsByDynamicCast(benchmark::State& state)
{
    std::vector<std::vector<engine::Ref<engine::Component>>> lists;
    LookUpOn2000Widgets(state, [&lists](engine::GameObject& object, std::size_t i) {
        // The lists are taken once, on the first pass, so that the loop times the casts alone.
        if (i == lists.size()) lists.push_back(object.GetComponents<engine::Component>());
        const auto& components = lists[i];
        benchmark::DoNotOptimize(DynamicCastWalk<gui::RectTransform>(components));
        benchmark::DoNotOptimize(DynamicCastWalk<gui::Graphic>(components));
        benchmark::DoNotOptimize(DynamicCastWalk<gui::LayoutGroup>(components));
    });
}

void BM_Frame500WidgetsOffscreen(benchmark::State& state)
{
    RunFrames(state, [] { return std::move(render::SdlRenderer::OpenOffscreen(1080, 1920).Value()); });
}

// The client's own off-screen size.
void BM_Frame500WidgetsOffscreenHalfSize(benchmark::State& state)
{
    RunFrames(state, [] { return std::move(render::SdlRenderer::OpenOffscreen(540, 960).Value()); });
}

void BM_Frame500WidgetsOffscreenHalfSize50Tweened(benchmark::State& state)
{
    RunFrames(
        state, [] { return std::move(render::SdlRenderer::OpenOffscreen(540, 960).Value()); }, true);
}

template <typename MakeRenderer>
void RunPagerMidSwipe(benchmark::State& state, MakeRenderer make)
{
    engine::Application app;
    auto frame = engine::Instantiate(MainFrameTemplates::MainFrame());
    auto events = engine::Instantiate(
        engine::Template([](engine::GameObject& root) { root.AddComponent<gui::EventSystem>(); }));
    engine::Instantiate(engine::Template(ui::ScrollColumn("List", ui::Stretch(20, 20, 20, 120), 6, {})),
        frame->Find("Pager/Content/Home/Body"));
    auto content = frame->Find("Pager/Content/Home/Body/List/Viewport/Content");
    for (int i = 0; i < ROWS; ++i) engine::Instantiate(engine::Template(Row(i)), content);
    auto renderer = make();
    app.AddFrameHook(engine::FramePhase::AFTER_LATE_UPDATE, [&](const engine::Time&) {
        gui::UiPainter::Paint(*renderer);
        renderer->EndFrame();
    });
    auto& input = *events->GetComponent<gui::EventSystem>();
    app.RunFrame(1.0f / 60.0f);
    // On the page's title, above the list: the list's own scroll view would take the drag.
    const math::Vec2 screen = gui::Screen::Size();
    const float y = screen.y * 1780.0f / 1920.0f;
    auto at = [&](float fraction) { return math::Vec2{screen.x * fraction, y}; };
    input.PointerDown(1, at(0.85f));
    app.RunFrame(1.0f / 60.0f);
    input.PointerMove(1, at(0.55f));
    app.RunFrame(1.0f / 60.0f);
    auto pager = frame->Find("Pager")->GetComponent<gui::HorizontalScrollSnap>();
    if (!pager->IsDragging() || pager->Position() <= 2.0f || pager->Position() >= 3.0f) {
        state.SkipWithError("the pager is not mid-swipe");
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        // A quarter to a third of the way across, back and forth.
        input.PointerMove(1, at((frames++ % 2) ? 0.55f : 0.5f));
        app.RunFrame(1.0f / 60.0f);
    }
    input.PointerUp(1, at(0.55f));
}

void BM_Frame500WidgetsPagerMidSwipeOffscreenHalfSize(benchmark::State& state)
{
    RunPagerMidSwipe(state, [] { return std::move(render::SdlRenderer::OpenOffscreen(540, 960).Value()); });
}

std::unique_ptr<render::NullRenderer> QuietNullRenderer()
{
    auto renderer = std::make_unique<render::NullRenderer>(math::Vec2{1080, 1920});
    renderer->recording = false;
    return renderer;
}

void BM_Frame500WidgetsNullRenderer(benchmark::State& state)
{
    RunFrames(state, QuietNullRenderer);
}

void BM_Frame500WidgetsNullRenderer50Tweened(benchmark::State& state)
{
    RunFrames(state, QuietNullRenderer, true);
}

void BM_Frame500WidgetsPagerMidSwipeNullRenderer(benchmark::State& state)
{
    RunPagerMidSwipe(state, QuietNullRenderer);
}

} // namespace

BENCHMARK(BM_Frame500WidgetsOffscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500WidgetsOffscreenHalfSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500WidgetsOffscreenHalfSize50Tweened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500WidgetsNullRenderer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500WidgetsNullRenderer50Tweened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500WidgetsPagerMidSwipeOffscreenHalfSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500WidgetsPagerMidSwipeNullRenderer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAndLayout2000Widgets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAndLayout2000Widgets50Tweened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComponentLookUps2000Widgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComponentLookUps2000WidgetsByDynamicCast)->Unit(benchmark::kMicrosecond);
