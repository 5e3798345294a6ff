/*
 * Scrolls a row of pages sideways and settles on one of them. `position` is where the view is, in
 * pages and fractions, while `currentPage` is where it is heading. A drag moves `position`
 * directly, its end picks a page through GoToScreen, and LateUpdate eases `position` there. Place
 * alone writes it to the rectangles.
 */
#include "platform/gui/HorizontalScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/PointerEventData.h"
#include "platform/gui/RectTransform.h"

namespace platform::gui {

namespace {

// Seconds of recent movement that decide the speed at release, so a pause before letting go
// cancels a flick.
constexpr double SAMPLE_WINDOW = 0.1;

double Now()
{
    return engine::Application::Current().GetTime().UnscaledTime();
}

} // namespace

void HorizontalScrollSnap::Awake()
{
    if (!content) {
        if (auto found = GetGameObject().Find("Content")) content = found->GetComponent<RectTransform>();
    }
    // Where it starts is no change of page.
    currentPage = std::clamp(startingScreen, 0, std::max(PageCount() - 1, 0));
    position = float(currentPage);
}

int HorizontalScrollSnap::PageCount() const
{
    return content ? int(content->GetGameObject().ChildCount()) : 0;
}

float HorizontalScrollSnap::PageWidth() const
{
    auto own = GetComponent<RectTransform>();
    return own ? own->GetRect().width : 0.0f;
}

void HorizontalScrollSnap::Place()
{
    if (!content) return;
    const float width = PageWidth();
    // LateUpdate calls this each frame, so nothing is written unless the position or the width
    // changed.
    if (position == placedPosition && width == placedWidth) return;
    placedPosition = position;
    placedWidth = width;
    content->SetAnchoredPosition({-position * width, content->AnchoredPosition().y});
    auto& holder = content->GetGameObject();
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        auto page = holder.GetChild(i)->GetComponent<RectTransform>();
        if (!page) continue;
        // Stretched to the content with both offsets equal, a page keeps the content's size and
        // only shifts: at width 300, page 2 sits 600 along.
        page->SetAnchorMin({0.0f, 0.0f});
        page->SetAnchorMax({1.0f, 1.0f});
        page->SetOffsetMin({float(i) * width, 0.0f});
        page->SetOffsetMax({float(i) * width, 0.0f});
    }
}

// Only records and announces the choice; the movement is left to LateUpdate. Choosing the same
// page again raises no event.
void HorizontalScrollSnap::Select(int page)
{
    if (page == currentPage) return;
    currentPage = page;
    onSelectionPageChanged.Invoke(page);
}

void HorizontalScrollSnap::GoToScreen(int page)
{
    const int last = std::max(PageCount() - 1, 0);
    Select(std::clamp(page, 0, last));
}

void HorizontalScrollSnap::JumpToScreen(int page)
{
    GoToScreen(page);
    // With the position already on the page, LateUpdate has no gap to ease.
    position = float(currentPage);
    Place();
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData& pointer)
{
    if (!IsActiveAndEnabled() || !swipeEnabled || PageWidth() <= 0.0f) return;
    auto own = GetComponent<RectTransform>();
    math::Vec2 local;
    // Starts from the press, so the distance covered before the drag threshold counts too. If
    // refused, `dragging` stays false and OnDrag and OnEndDrag do nothing.
    if (!own || !own->ScreenPointToLocal(pointer.pressPosition, local)) return;
    dragging = true;
    pointerStartX = local.x;
    dragStartPosition = position;
    samples.clear();
    samples.push_back({Now(), local.x});
    onSelectionChangeStarted.Invoke();
}

void HorizontalScrollSnap::OnDrag(PointerEventData& pointer)
{
    auto own = GetComponent<RectTransform>();
    math::Vec2 local;
    if (!dragging || !own || !own->ScreenPointToLocal(pointer.position, local)) return;
    const float width = PageWidth();
    if (width <= 0.0f) return;
    const float last = float(std::max(PageCount() - 1, 0));
    // A little give past either end, never a page beyond it.
    position = std::clamp(dragStartPosition - (local.x - pointerStartX) / width, -0.25f, last + 0.25f);
    const double now = Now();
    // The oldest sample goes once the next is itself 0.1 s old: with samples at 0, 0.05, 0.12 and
    // 0.20, the first is dropped and the speed spans 0.15 s.
    samples.push_back({now, local.x});
    while (samples.size() > 2 && now - samples[1].time >= SAMPLE_WINDOW) samples.pop_front();
    Place();
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData& pointer)
{
    if (!dragging) return;
    // Takes in the release point, as position and as last sample, before the page is chosen.
    OnDrag(pointer);
    dragging = false;
    const float width = PageWidth();
    float speed = 0.0f;
    if (width > 0.0f && samples.size() >= 2) {
        const double span = samples.back().time - samples.front().time;
        // Moves within one frame have no span of their own: count them as one frame's.
        const double seconds = std::max(span, 1.0 / 60.0);
        // In pages per second: 60 units to the left in 0.1 s at width 300 is -2.
        speed = float((samples.back().x - samples.front().x) / width / seconds);
    }
    samples.clear();
    const float moved = position - dragStartPosition;
    // From page 1, a drag to 2.7 settles on 3; a drag to 1.3 goes to 2 if flicked left fast
    // enough, otherwise back to 1. GoToScreen keeps the result within the pages.
    int target = int(std::lround(dragStartPosition));
    if (std::abs(moved) > 0.5f) {
        target = int(std::lround(position));
    } else if (std::abs(speed) >= flickSpeed && std::abs(moved) >= flickMinDistance) {
        // Content moving left (negative speed) brings in the page to the right.
        target += speed < 0.0f ? 1 : -1;
    }
    GoToScreen(target);
    onSelectionChangeEnded.Invoke();
}

void HorizontalScrollSnap::LateUpdate()
{
    if (!dragging && position != float(currentPage)) {
        const float dt = engine::Application::Current().GetTime().UnscaledDeltaTime();
        const float gap = float(currentPage) - position;
        // Eases in: a fifth of the way each frame at 60 frames a second, at most the top speed.
        float step = gap * std::min(1.0f, 12.0f * dt);
        const float most = transitionSpeed * dt;
        step = std::clamp(step, -most, most);
        // Within a thousandth of a page it lands exactly, so the comparison above turns false and
        // the easing ends.
        position = std::abs(gap - step) < 0.001f ? float(currentPage) : position + step;
    }
    // Runs at rest as well, so a changed width lays the pages out again.
    Place();
}

} // namespace platform::gui
