// One frame of the squad page's line-up while a lifted plate is dragged across the pitch: 30
// plates bound to a squad of 30, the finger moving every frame. Update and layout alone with the
// null renderer (goal: at most 1 ms), and drawn off-screen at 540x960 by SDL's software renderer
// beside the same page standing still (goal: the dragged frame within 1.5 times the still one).
#include <benchmark/benchmark.h>

#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Ui.h"
#include "platform/gui/UiPainter.h"
#include "platform/render/SdlRenderer.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/plates/PitchTemplates.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateManager.h"
#include "squad/plates/PlayerPlateStateBehavior.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace platform;
using Position = PlayerModel::PlayerPosition;

// Makes one player for each plate in the pool. Position, order and coordinates follow from the
// index, so the dragged and the still page show the same line-up.
std::shared_ptr<TeamModel> Squad()
{
    auto team = std::make_shared<TeamModel>();
    team->Id = "club";
    for (int i = 0; i < PitchTemplates::PLATE_POOL_SIZE; ++i) {
        auto p = std::make_shared<PlayerModel>();
        p->Id = "p" + std::to_string(i);
        p->Uid = "u-" + p->Id;
        p->Name = "Surname" + std::to_string(i) + ", Given";
        p->Positions = {Position::MC};
        p->CurrentPositionInField = i == 0 ? Position::GK
            : i < 11                       ? Position::MC
            : i < 19                       ? Position::BENCH
                                           : Position::NOT_CALLED;
        // Spreads the first eleven along a diagonal: player 0 at (0.1, 0.2), player 5 at (0.5,
        // 0.5), player 10 at (0.9, 0.8). From player 11 on the coordinates repeat.
        p->FieldCoordinate = {0.1f + 0.08f * float(i % 11), 0.2f + 0.06f * float(i % 11)};
        // The order starts again for each group: -1 on the field, 0 to 7 for bench players 11 to
        // 18, and from 0 again at player 19.
        p->OrderOutOfField = i < 11 ? -1 : (i < 19 ? i - 11 : i - 19);
        p->Quality = 50 + i;
        p->Dorsal = i + 1;
        p->ContractExpireYears = 2;
        p->Condition = 80;
        team->Players.push_back(p);
    }
    return team;
}

// The squad page with its own application, ready to be timed once constructed. A dragged page also
// has a plate held under the finger; callers check Lifted before they measure, because the
// constructor reports no failure.
class Page {
public:
    explicit Page(bool dragged)
    {
        // Set before the page is made. The circle drawn by Move, x from 240 to 840 and y from 800
        // to 1400, fits inside this size.
        gui::Screen::SetSize({1080, 1920});
        Core::EnsureStaticInit();
        Core::ResetCore();
        if (!Core::GameData) Core::GameData = std::make_shared<GameData>();
        // The squad is in place before the page is instantiated, so its first frame already finds
        // the players.
        Core::GameData->Team = Squad();
        engine::GameObject::Create("EventSystem")->AddComponent<gui::EventSystem>();
        engine::Instantiate(engine::Template(gui::ui::Screen("Squad", {PitchTemplates::Lineup()})));
        // One simulated second for the page to build and settle, so that the plate's rectangle
        // read below is its resting one.
        for (int i = 0; i < 60; ++i) app.RunFrame(1.0f / 60.0f);
        if (!dragged) return;
        // Press and hold a midfielder's plate until it lifts.
        const auto& midfielder = Core::GameData->Team->Players[5];
        // Finds the plate by the identity of the player object, not by its id. If no plate holds
        // that player, plate stays empty and Lifted returns false.
        for (const auto& record : Core::playerPlateManager->GetLoadedPlates()) {
            if (record.plateController->GetPlayerModel() == midfielder) {
                finger = record.plateRect->WorldRect().Center();
                plate = record.plateStateBehaviour;
            }
        }
        Dispatch(gui::InputEvent::Type::POINTER_DOWN);
        // The finger stays still for one simulated second, so the press counts as a hold.
        for (int i = 0; i < 60; ++i) app.RunFrame(1.0f / 60.0f);
    }

    // The body runs before the members are destroyed, so the core is torn down while app still
    // exists.
    ~Page() { Core::Teardown(); }

    bool Lifted() const { return plate && plate->IsDraggin(); }

    // The finger circles over the pitch, a little further every frame.
    void Move()
    {
        // A step is 0.05 radians, about 15 units along a circle of radius 300, and a full turn
        // takes about 126 frames. The position therefore changes in every frame, and no frame is
        // timed with a resting finger.
        ++step;
        const float angle = float(step) * 0.05f;
        finger = {540.0f + 300.0f * std::cos(angle), 1100.0f + 300.0f * std::sin(angle)};
        Dispatch(gui::InputEvent::Type::POINTER_MOVE);
    }

    engine::Application app;

private:
    // Sends the event at the current finger position, so finger must be set before the call.
    void Dispatch(gui::InputEvent::Type type)
    {
        gui::InputEvent event;
        event.type = type;
        event.position = finger;
        gui::EventSystem::Dispatch(event);
    }

    math::Vec2 finger{};
    int step = 0;
    engine::Ref<PlayerPlateStateBehavior> plate;
};

void BM_LineupDragUpdateAndLayout(benchmark::State& state)
{
    Page page(true);
    if (!page.Lifted()) {
        state.SkipWithError("the plate did not lift");
        return;
    }
    // Nothing is painted here, so the layout is asked for explicitly, after the frame's updates
    // have moved things.
    page.app.AddFrameHook(
        engine::FramePhase::AFTER_LATE_UPDATE, [](const engine::Time&) { gui::LayoutRebuilder::RebuildAll(); });
    for (auto _ : state) {
        page.Move();
        page.app.RunFrame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LineupDragUpdateAndLayout)->Unit(benchmark::kMicrosecond);

// The shared body of the still and the dragged case. Both run the same frames and the same
// painting; only the finger's movement differs, which makes their times comparable.
void Drawn(benchmark::State& state, bool dragged)
{
    Page page(dragged);
    if (dragged && !page.Lifted()) {
        state.SkipWithError("the plate did not lift");
        return;
    }
    // Opened after the page has settled, so the frames of the setup are not painted.
    auto opened = render::SdlRenderer::OpenOffscreen(540, 960);
    if (!opened) {
        state.SkipWithError(opened.GetError().message.c_str());
        return;
    }
    auto renderer = std::move(opened.Value());
    // The hook keeps a reference to renderer, which is destroyed before page. No frame may be run
    // once this function has left the scope of renderer.
    page.app.AddFrameHook(engine::FramePhase::AFTER_LATE_UPDATE, [&](const engine::Time&) {
        gui::UiPainter::Paint(*renderer);
        renderer->EndFrame();
    });
    for (auto _ : state) {
        if (dragged) page.Move();
        page.app.RunFrame(1.0f / 60.0f);
    }
}

void BM_LineupStillOffscreenHalfSize(benchmark::State& state)
{
    Drawn(state, false);
}
BENCHMARK(BM_LineupStillOffscreenHalfSize)->Unit(benchmark::kMicrosecond);

void BM_LineupDragOffscreenHalfSize(benchmark::State& state)
{
    Drawn(state, true);
}
BENCHMARK(BM_LineupDragOffscreenHalfSize)->Unit(benchmark::kMicrosecond);

} // namespace
