/*
 * Places two corner brackets around a plate and animates them in. SavePlateMeasures must run
 * first: it computes the frame and builds a paused sequence, which Animate then restarts. Both
 * brackets get the same frame and differ only in the side they slide from.
 */
#include "ui/tutorial/TutorialPlateDropMarker.h"

#include "core/util/LayoutRectExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"

using platform::engine::Ref;
using platform::gui::RectTransform;
using platform::math::Vec2;
using platform::tween::TweenManager;

namespace {

Ref<RectTransform> RectOf(const platform::engine::GameObject& root, const char* path)
{
    auto found = root.Find(path);
    return found ? found->GetComponent<RectTransform>() : Ref<RectTransform>();
}

// Moves both corners of `rect` from the frame shifted by `shift` onto the frame.
void AddSlide(platform::tween::Sequence& sequence, const Ref<RectTransform>& rect, Vec2 lower, Vec2 upper, Vec2 shift)
{
    if (!rect) return;
    auto& tweens = TweenManager::Current();
    auto setLower = [rect](Vec2 value) {
        if (rect) rect->SetOffsetMin(value);
    };
    auto setUpper = [rect](Vec2 value) {
        if (rect) rect->SetOffsetMax(value);
    };
    auto lowerMove = tweens.To<Vec2>(
        rect, [rect] { return rect ? rect->OffsetMin() : Vec2{}; }, setLower, lower,
        TutorialPlateDropMarker::TWEEN_DURATION);
    // With a lower corner of 80, 180 and a shift of -50, 100 the slide starts at 30, 280 and ends
    // at 80, 180. The upper corner gets the same shift, so the bracket moves without changing
    // size.
    lowerMove->From(lower + shift);
    auto upperMove = tweens.To<Vec2>(
        rect, [rect] { return rect ? rect->OffsetMax() : Vec2{}; }, setUpper, upper,
        TutorialPlateDropMarker::TWEEN_DURATION);
    upperMove->From(upper + shift);
    sequence.Join(lowerMove).Join(upperMove);
}

} // namespace

void TutorialPlateDropMarker::Awake()
{
    FindParts();
}

// Also from SavePlateMeasures: the mark is measured while still hidden, before it ever woke.
void TutorialPlateDropMarker::FindParts()
{
    if (auto* parent = GetGameObject().Parent().Get()) {
        if (!canvas) canvas = parent->GetComponent<RectTransform>();
        if (!dummy) dummy = RectOf(*parent, "Dummy");
    }
    if (!canvasGroup) canvasGroup = GetComponent<platform::gui::CanvasGroup>();
    if (!topLeftCorner) topLeftCorner = RectOf(GetGameObject(), "TopLeft");
    if (!bottomRightCorner) bottomRightCorner = RectOf(GetGameObject(), "BottomRight");
}

void TutorialPlateDropMarker::SavePlateMeasures(const RectTransform& plate)
{
    FindParts();
    if (!dummy) return;
    const auto measured = LayoutRectExtensions::ToCanvasSpace(plate, *dummy);
    // A plate at 100, 200 measuring 60 by 80, with a margin of 20, gives a frame from 80, 180 to
    // 180, 300.
    const Vec2 lower{measured.x - markSizeOffset.x, measured.y - markSizeOffset.y};
    const Vec2 upper{measured.x + measured.width + markSizeOffset.x, measured.y + measured.height + markSizeOffset.y};
    for (const auto& corner : {topLeftCorner, bottomRightCorner}) {
        if (!corner) continue;
        corner->SetOffsetMin(lower);
        corner->SetOffsetMax(upper);
    }
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    // The old sequence still aims at the previous plate's frame.
    if (appearSequence) appearSequence->Kill();
    auto& tweens = TweenManager::Current();
    appearSequence = tweens.CreateSequence(this);
    // Kept after it completes, so Animate can replay it, and paused so that measuring alone starts
    // nothing.
    appearSequence->SetAutoKill(false);
    appearSequence->Pause();
    // The tween callbacks hold this reference and test it, as the group may be gone when they run.
    Ref<platform::gui::CanvasGroup> group = canvasGroup;
    appearSequence->Append(tweens.To<float>(
        this, [group] { return group ? group->alpha : 0.0f; },
        [group](float alpha) {
            if (group) group->alpha = alpha;
        },
        1.0f, TWEEN_DURATION));
    AddSlide(*appearSequence, topLeftCorner, lower, upper, topLeftStartingOffset);
    AddSlide(*appearSequence, bottomRightCorner, lower, upper, bottomRightStartingOffset);
}

void TutorialPlateDropMarker::Animate()
{
    GetGameObject().SetActive(true);
    // Before the first measurement there is no sequence, and the mark is merely activated.
    if (appearSequence) appearSequence->Restart();
}
