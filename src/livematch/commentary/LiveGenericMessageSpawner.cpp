/*
 * Shows commentary as a ticker whose fixed set of lines is used in turn. A live minute event leads
 * to a lookup in the match store, a comment text, the next line in the pool and one shared rise of
 * all lines. Lines that leave at the top go back to the start, so none are created while the match
 * runs. Awake subscribes to the minutes and Start collects the lines; until the pool is filled,
 * messages are dropped.
 */
#include "livematch/commentary/LiveGenericMessageSpawner.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/LiveMatchEvents.h"
#include "core/locator/Core.h"
#include "core/sound/SoundManager.h"
#include "livematch/commentary/LiveCommentManager.h"
#include "livematch/store/Data.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>

using platform::math::Vec2;

namespace {

platform::gui::CanvasGroup& GroupOf(platform::gui::Label& line)
{
    auto& object = line.GetGameObject();
    // An existing group is reused, so its current opacity carries over from one rise to the next.
    if (auto group = object.GetComponent<platform::gui::CanvasGroup>()) {
        return *group;
    }
    return object.AddComponent<platform::gui::CanvasGroup>();
}

} // namespace

void LiveGenericMessageSpawner::Awake()
{
    if (Core::events) {
        liveMinute = Core::events->Subscribe(EventSystems::Callback<&LiveGenericMessageSpawner::OnLiveMinute>(this));
    }
}

void LiveGenericMessageSpawner::Start()
{
    // A pool that is already filled is kept; collecting again would list each line twice.
    if (!textComponentsPool.empty()) {
        return;
    }
    const auto& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (const auto child = object.GetChild(i)) {
            if (auto label = child->GetComponent<platform::gui::Label>()) {
                textComponentsPool.push_back(label);
            }
        }
    }
}

void LiveGenericMessageSpawner::OnLiveMinute(const EventSystems::LiveMatch::LiveMinute& e)
{
    const auto stored = LiveMatchCore::Data::events.find(e.Minute);
    // The event carries only the minute's number, so a minute absent from the store has nothing to
    // show.
    if (stored == LiveMatchCore::Data::events.end()) {
        return;
    }
    const std::string text = LiveCommentManager::GetLiveComment(stored->second);
    if (text.empty()) {
        return;
    }
    SpawnNewMessage(text);
    // The text is handed on even while the submenu is hidden; only the sound depends on its
    // visibility.
    if (LiveMatchCore::Data::submenuCurrentlyVisible) {
        SoundManager::PlayIfSet(matchTextSound);
    }
}

bool LiveGenericMessageSpawner::IsRising() const
{
    return circularAnimationSequence && circularAnimationSequence->IsActive();
}

void LiveGenericMessageSpawner::SpawnNewMessage(const std::string& text)
{
    // A message that arrives during a rise is dropped, not queued. A second rise would take
    // half-way anchors as its start and leave the lines out of step.
    if (text.empty() || IsRising() || textComponentsPool.empty()) {
        return;
    }
    const int size = static_cast<int>(textComponentsPool.size());
    // Brings whatever index is set into the pool's range, also a negative one, as % keeps the
    // sign: with 4 lines, -1 gives (-1 + 4) % 4 = 3 and 5 gives 1.
    nextMessageTextComponentIndex = ((nextMessageTextComponentIndex % size) + size) % size;
    if (const auto& line = textComponentsPool[static_cast<std::size_t>(nextMessageTextComponentIndex)]) {
        line->SetText(text);
    }
    nextMessageTextComponentIndex = (nextMessageTextComponentIndex + 1) % size;
    PlayAnimation();
}

void LiveGenericMessageSpawner::PlayAnimation()
{
    auto& tweens = platform::tween::TweenManager::Current();
    circularAnimationSequence = tweens.CreateSequence(this);
    // Each line's rise carries the ease; the sequence only holds them together.
    circularAnimationSequence->SetEase(platform::tween::Ease::LINEAR);
    const float delta = verticalAnchorDeltaValue;
    bool first = true;
    for (const auto& line : textComponentsPool) {
        if (!line) {
            continue;
        }
        auto rect = line->GetGameObject().GetComponent<platform::gui::RectTransform>();
        if (!rect) {
            continue;
        }
        const platform::engine::Ref<platform::gui::CanvasGroup> group(&GroupOf(*line));
        // The starting values are captured once and each step adds the whole rise so far to them,
        // so rounding does not build up: a lower anchor of 0.25 with 0.1 risen is set to 0.35.
        const Vec2 fromMin = rect->AnchorMin();
        const Vec2 fromMax = rect->AnchorMax();
        const float fromAlpha = group->alpha;
        // The rise so far, 0 to delta; anchors and the faded opacity follow it.
        auto rise = tweens.To<float>(
            this, [] { return 0.0f; },
            [rect, group, fromMin, fromMax, fromAlpha](float risen) {
                // A line can disappear while its rise is running, so both references are tested at
                // each step.
                if (!rect || !group) {
                    return;
                }
                rect->SetAnchorMin({fromMin.x, fromMin.y + risen});
                rect->SetAnchorMax({fromMax.x, fromMax.y + risen});
                const float lower = rect->AnchorMin().y;
                // Above the upper threshold the opacity falls by the distance risen, so a rise of
                // 0.25 takes 1.0 to 0.75. Between the thresholds a line is fully shown, and below
                // them its opacity is left alone.
                if (lower > MIN_ANCHOR_Y_TO_FADE_CANVAS) {
                    group->alpha = std::max(0.0f, fromAlpha - risen);
                } else if (lower > MIN_ANCHOR_Y_TO_COMPLETELY_SHOW_CANVAS) {
                    group->alpha = 1.0f;
                }
            },
            delta, animationDuration);
        // Joined rises run together with the first one; appending each would move the lines one
        // after another.
        if (first) {
            circularAnimationSequence->Append(rise);
            first = false;
        } else {
            circularAnimationSequence->Join(rise);
        }
    }
    // Recycling waits for the end, since a running rise would overwrite the reset anchors. An
    // upper anchor above 1 lies beyond the parent's top edge, and the line returns hidden to await
    // its next text.
    circularAnimationSequence->OnComplete([this] {
        for (const auto& line : textComponentsPool) {
            if (!line) {
                continue;
            }
            auto rect = line->GetGameObject().GetComponent<platform::gui::RectTransform>();
            if (rect && rect->AnchorMax().y > 1.0f) {
                rect->SetAnchorMin(INITIAL_ANCHOR_MIN);
                rect->SetAnchorMax(INITIAL_ANCHOR_MAX);
                GroupOf(*line).alpha = 0.0f;
            }
        }
    });
}

void LiveGenericMessageSpawner::ClearMessages()
{
    // Only the texts are emptied: positions, opacity, a running rise and the turn of the next line
    // stay as they are.
    for (const auto& line : textComponentsPool) {
        if (line) {
            line->SetText("");
        }
    }
}
