/*
 * Builds one tween sequence for a step: the figure's sprite changes first, then figure and bubble
 * move by their anchors side by side. Awake fills in the parts that were not assigned, looking
 * them up by template name, and UpdateToStep passes over those that are still empty.
 */
#include "ui/tutorial/TutorialAnchorAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"
#include "ui/tutorial/TutorialStep.h"
#include "ui/tutorial/TutorialTemplates.h"

using platform::engine::Ref;
using platform::gui::RectTransform;
using platform::math::Vec2;
using platform::tween::TweenManager;

namespace {

// Adds two tweens, one for each anchor corner, that run together. With `append` the lower corner
// opens a new stage at the end of the sequence, otherwise it joins the latest one; the upper
// corner joins in both cases. The lambdas check `rect` again because it can vanish while the tween
// runs.
void AddAnchorMoves(TweenManager& tweens, platform::tween::Sequence& sequence, const Ref<RectTransform>& rect,
    Vec2 anchorMin, Vec2 anchorMax, float duration, bool append)
{
    if (!rect) return;
    auto lower = tweens.To<Vec2>(
        rect, [rect] { return rect ? rect->AnchorMin() : Vec2{}; },
        [rect](Vec2 value) {
            if (rect) rect->SetAnchorMin(value);
        },
        anchorMin, duration);
    auto upper = tweens.To<Vec2>(
        rect, [rect] { return rect ? rect->AnchorMax() : Vec2{}; },
        [rect](Vec2 value) {
            if (rect) rect->SetAnchorMax(value);
        },
        anchorMax, duration);
    if (append) {
        sequence.Append(lower);
    } else {
        sequence.Join(lower);
    }
    sequence.Join(upper);
}

} // namespace

void TutorialAnchorAnimation::Awake()
{
    if (!figure) {
        if (auto found = GetGameObject().Find(TutorialTemplates::FIGURE)) figure = found->GetComponent<RectTransform>();
    }
    if (!bubble) {
        if (auto found = GetGameObject().Find(TutorialTemplates::BUBBLE)) bubble = found->GetComponent<RectTransform>();
    }
    // Must follow the figure lookup above, since the image is taken from the figure.
    if (!figureImage && figure) figureImage = figure->GetComponent<platform::gui::Image>();
}

void TutorialAnchorAnimation::UpdateToStep(const TutorialStep* step, bool immediate)
{
    if (step == nullptr) return;
    auto& tweens = TweenManager::Current();
    auto sequence = tweens.CreateSequence(this);
    // The callback holds copies of the name and the image, so it does not depend on how long
    // `step` lives. An empty name leaves the current sprite in place.
    const std::string sprite = step->figureSprite;
    Ref<platform::gui::Image> image = figureImage;
    sequence->AppendCallback([image, sprite] {
        if (image && !sprite.empty()) image->sprite = sprite;
    });
    const float duration = immediate ? IMMEDIATE_DURATION : animationDuration;
    // The figure's move is appended after the sprite change and the bubble's then joins it. If
    // only the bubble is animated, `first` is still true and the bubble is appended instead.
    bool first = true;
    if (step->animateFigure) {
        AddAnchorMoves(tweens, *sequence, figure, step->figureAnchorMin, step->figureAnchorMax, duration, first);
        first = false;
    }
    if (step->animateBubble) {
        AddAnchorMoves(tweens, *sequence, bubble, step->bubbleAnchorMin, step->bubbleAnchorMax, duration, first);
    }
}
