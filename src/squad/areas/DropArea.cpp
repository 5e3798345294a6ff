/*
 * Runs a zone for dragged plates: it fades in when a drag starts, marks itself as recommended or
 * as the current target, and fades out when the drag stops. Drag news arrives through the event
 * system, while a plate covering the area is reported by direct calls that are passed on as
 * events. Sortable areas also keep a list of plates and lay them out in a grid. Adding or removing
 * a plate ends in ReorderPlates, which moves nothing until CreateMeasuresCache has computed the
 * cells.
 */
#include "squad/areas/DropArea.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"
#include "squad/plates/PlayerPlateController.h"

#include <algorithm>

using platform::engine::Ref;
using platform::math::Vec2;

void DropArea::Awake()
{
    rect = GetComponent<platform::gui::RectTransform>();
    group = GetComponent<platform::gui::CanvasGroup>();
    // The alpha field starts at 0, so the area stays invisible until a fade raises it.
    if (group) group->alpha = alpha;
    platesInside.clear();
    // Gives an empty reference when the part or its CanvasGroup is missing, which is why the
    // highlights are checked before each use.
    auto groupOf = [this](const char* name) {
        auto part = GetGameObject().Find(name);
        return part ? part->GetComponent<platform::gui::CanvasGroup>() : Ref<platform::gui::CanvasGroup>();
    };
    if (!recomendedHighlight) recomendedHighlight = groupOf(RECOMMENDED_HIGHLIGHT);
    if (!currentDroppingHighlight) currentDroppingHighlight = groupOf(CURRENT_DROP_HIGHLIGHT);
    if (recomendedHighlight) recomendedHighlight->alpha = 0.0f;
    if (currentDroppingHighlight) currentDroppingHighlight->alpha = 0.0f;
}

void DropArea::Start()
{
    if (isSortable) {
        // Plates added during this delay are kept in the list and get their places when the cache
        // is built, because CreateMeasuresCache ends with a reorder.
        platform::tween::TweenManager::Current().DelayedCall(this, 0.1f, [this] { CreateMeasuresCache(); });
    }
    // The assignment comes first and the other two are added to it, so one member holds the three
    // subscriptions. Assigning again later would replace them.
    subscriptions = Core::events->Subscribe(EventSystems::Callback<&DropArea::OnStartDraggin>(this));
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::EventCallback<EventSystems::PlayerPlateStopDraggin>::Calling(
            [this] { FadeTo(0.0f, true); }, this)));
    subscriptions.Add(Core::events->Subscribe(EventSystems::Callback<&DropArea::OnEnterInArea>(this)));
}

// The area fades in for whatever player is lifted, but is marked as recommended only if areaType
// is among that player's Positions. Without a player model it fades in unmarked.
void DropArea::OnStartDraggin(const EventSystems::PlayerPlateStartDraggin& e)
{
    if (e.playerModel) {
        const auto& natural = e.playerModel->Positions;
        if (std::find(natural.begin(), natural.end(), areaType) != natural.end()) HighlightAsRecomended();
    }
    FadeTo(1.0f, false);
}

// Each subscribed area hears this event and compares itself with the one entered, so when a plate
// moves from one area to another the new one is marked and the old one unmarked by the same event.
void DropArea::OnEnterInArea(const EventSystems::PlayerPlateEnterInArea& e)
{
    if (e.areaEnter.Get() == this) {
        HighlightAsCurrentDrop();
    } else {
        UnhighlightAsCurrentDrop();
    }
}

void DropArea::OnLiftedPlateEnter()
{
    Core::events->Trigger(EventSystems::PlayerPlateEnterInArea{Ref<DropArea>(this)});
}

void DropArea::OnLiftedPlateExit()
{
    // This class does not subscribe to the exit event, so the area's own mark has to be taken off
    // directly.
    Core::events->Trigger(EventSystems::PlayerPlateExitArea{});
    UnhighlightAsCurrentDrop();
}

// The reference is checked again inside both callbacks because they run later, while the tween is
// in progress, when the group may be gone.
void DropArea::FadeGroup(const Ref<platform::gui::CanvasGroup>& target, float value)
{
    if (!target) return;
    platform::tween::TweenManager::Current().To<float>(
        this, [target] { return target ? target->alpha : 0.0f; },
        [target](float a) {
            if (target) target->alpha = a;
        },
        value, TWEENS_TIME);
}

// The tween works on the alpha field and copies each step to the group, so the field stays right
// even without a CanvasGroup. Reading the start from the field lets a fade out requested at 0.4 go
// from 0.4 to 0 rather than jump to 1 first.
void DropArea::FadeTo(float target, bool clearMarks)
{
    auto tween = platform::tween::TweenManager::Current().To<float>(
        this, [this] { return alpha; },
        [this](float a) {
            alpha = a;
            if (group) group->alpha = a;
        },
        target, TWEENS_TIME);
    if (clearMarks) {
        // The marks are cleared when the fade ends, so this fade leaves both flags as they are
        // while it runs, for TWEENS_TIME.
        tween->OnComplete(platform::engine::BindToOwner(this, [this] {
            UnhighlightAsCurrentDrop();
            UnHighlightAsRecomended();
        }));
    }
}

void DropArea::SetVisible(bool visible)
{
    FadeTo(visible ? 1.0f : 0.0f, !visible);
}

void DropArea::HighlightAsRecomended()
{
    isRecomended = true;
    if (recomendedHighlight) recomendedHighlight->alpha = 1.0f;
}

void DropArea::UnHighlightAsRecomended()
{
    isRecomended = false;
    if (recomendedHighlight) recomendedHighlight->alpha = 0.0f;
}

void DropArea::HighlightAsCurrentDrop()
{
    isCurrentDrop = true;
    FadeGroup(currentDroppingHighlight, 1.0f);
}

void DropArea::UnhighlightAsCurrentDrop()
{
    isCurrentDrop = false;
    FadeGroup(currentDroppingHighlight, 0.0f);
}

void DropArea::AddPlateToList(const PlayerPlateManager::PlateCacheComponents& plate)
{
    if (!isSortable || !plate.plateObject || !plate.plateController) return;
    // A plate is held once, whatever asks to add it again.
    RemovePlateFromList(plate.plateController.Get());
    platesInside.push_back(plate);
    // Has to follow the removal above, which sets the area to null for a plate that already
    // belonged here.
    plate.plateController->SetSortableArea(this);
    ReorderPlates();
}

void DropArea::RemovePlateFromList(const PlayerPlateController* plateController)
{
    if (!isSortable) return;
    auto found = std::find_if(platesInside.begin(), platesInside.end(),
        [plateController](const auto& r) { return r.plateController.Get() == plateController; });
    if (found != platesInside.end()) platesInside.erase(found);
    // The link is cleared only while it still points here, so a plate already handed to another
    // area keeps its new one.
    if (plateController != nullptr && plateController->GetSortableArea() == this) {
        const_cast<PlayerPlateController*>(plateController)->SetSortableArea(nullptr);
    }
    ReorderPlates();
}

// Cells are stored row by row: with 3 columns, row 1 and column 2 give index 5. An index past the
// end, or a call before the cache is built, gives a zero vector.
Vec2 DropArea::CellCenter(int row, int column) const
{
    const std::size_t at = std::size_t(row * columns + column);
    return at < cellCenters.size() ? cellCenters[at] : Vec2{};
}

void DropArea::CreateMeasuresCache()
{
    // Zero columns or rows would divide by zero below. An early return leaves the previous cells
    // and flag untouched.
    if (!isSortable || !rect || !platesContainer || columns <= 0 || rows <= 0) return;
    const Vec2 size = platesContainer->Size();
    // Anchors are fractions of the container, so anchors 0.5 to 1 on a width of 600 span 300 to
    // 600. With 3 columns each cell is 100 wide and the x values are 350, 450 and 550; y is the
    // lower edge of the row.
    const float left = rect->AnchorMin().x * size.x;
    const float right = rect->AnchorMax().x * size.x;
    const float bottom = rect->AnchorMin().y * size.y;
    const float top = rect->AnchorMax().y * size.y;
    const float cellW = (right - left) / float(columns);
    const float cellH = (top - bottom) / float(rows);
    cellCenters.assign(std::size_t(rows * columns), {});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            cellCenters[std::size_t(r * columns + c)] = {left + cellW * (float(c) + 0.5f), top - cellH * float(r + 1)};
        }
    }
    // Must be set before the reorder, which returns at once while it is false.
    centersCalculated = true;
    ReorderPlates();
}

// A plate without a controller or model counts as order 0. Orders 2 and 5 give -1, equal orders
// give 0.
int DropArea::ComparePlatesOrder(const PlayerPlateManager::PlateCacheComponents& firstPlate,
    const PlayerPlateManager::PlateCacheComponents& secondPlate)
{
    const auto& a = firstPlate.plateController ? firstPlate.plateController->GetPlayerModel() : nullptr;
    const auto& b = secondPlate.plateController ? secondPlate.plateController->GetPlayerModel() : nullptr;
    const int x = a ? a->OrderOutOfField : 0;
    const int y = b ? b->OrderOutOfField : 0;
    return x < y ? -1 : (x > y ? 1 : 0);
}

void DropArea::ReorderPlates()
{
    if (!isSortable || !centersCalculated) return;
    // Dead entries go first because the loop below uses the rect and controller unchecked.
    platesInside.erase(
        std::remove_if(platesInside.begin(), platesInside.end(), [](const auto& r) { return !r.IsAlive(); }),
        platesInside.end());
    // The sort is stable, so plates with equal order keep the sequence in which they were added.
    std::stable_sort(platesInside.begin(), platesInside.end(),
        [](const auto& a, const auto& b) { return ComparePlatesOrder(a, b) < 0; });
    const std::size_t capacity = std::size_t(columns * rows);
    // Plates beyond the capacity stay in the list but are not moved. With 3 columns, index 4 goes
    // to row 1, column 1.
    for (std::size_t i = 0; i < platesInside.size() && i < capacity; ++i) {
        const Vec2 cell = CellCenter(int(i) / columns, int(i) % columns);
        platesInside[i].plateRect->SetAnchoredPosition(cell);
        platesInside[i].plateController->SetPositionBeforeDrag(cell);
    }
}
