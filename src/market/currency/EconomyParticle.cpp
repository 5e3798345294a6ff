/*
 * Carries one share of a gain along a curved path and hands it to the counter at the end. The pool
 * sets picture, counter and amount before PlayFrom, which announces the share to the counter and
 * starts a path tween and a rotation tween. The path's completion pays the share and returns the
 * particle to the pool. The flying flag ties this together: it is set at take-off and cleared when
 * the share is paid, so landing and destruction cannot both pay.
 */
#include "market/currency/EconomyParticle.h"

#include "market/currency/CurrencyTopBarItemController.h"
#include "market/currency/EconomyParticlesPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/math/SmoothPath.h"
#include "platform/tween/TweenManager.h"

using platform::math::Vec2;
using platform::tween::TweenManager;

void EconomyParticle::Awake()
{
    if (!image) image = GetComponent<platform::gui::Image>();
}

void EconomyParticle::PlayFrom(const platform::math::Rect& origin)
{
    auto rect = GetComponent<platform::gui::RectTransform>();
    const platform::gui::RectTransform* space = rect ? rect->ParentRect() : nullptr;
    if (!rect || !space) return;
    Vec2 start;
    Vec2 end;
    space->ScreenPointToLocal(origin.Center(), start);
    const auto counterRect
        = destinationCounter ? destinationCounter->GetComponent<platform::gui::RectTransform>() : nullptr;
    // Without a reachable counter the flight ends where it began, so it still completes and the
    // particle returns to its pool.
    if (!counterRect || !space->ScreenPointToLocal(counterRect->WorldRect().Center(), end)) end = start;
    // Positions are kept from the particle's anchor, the middle of the layer.
    const Vec2 anchor = space->GetRect().Center();
    start = start - anchor;
    end = end - anchor;
    Vec2 middle = (start + end) * 0.5f;
    // Bends the path sideways: from (0, 0) to (200, 400) the middle is (100, 200), and its x is
    // shifted to somewhere between 0 and 200.
    middle.x += float(platform::engine::Random::Range(-SIDEWAYS_RANGE, SIDEWAYS_RANGE));

    rect->SetAnchoredPosition(start);
    rect->SetLocalRotation(0);
    GetGameObject().SetActive(true);
    flying = true;
    // Announced before the tweens start, so the counter has the share in flight before the landing
    // takes it off.
    if (destinationCounter) destinationCounter->ParticleThrown(amountCarrying);

    rotationTween = TweenManager::Current().To<float>(
        this, [] { return 0.0f; },
        [rect](float degrees) {
            if (rect) rect->SetLocalRotation(degrees);
        },
        -360.0f, rotationTimeOnce);
    // The rotation repeats without end, so PoolMe has to kill it. A full turn ends at the angle it
    // began with, which hides the seam.
    rotationTween->SetEase(platform::tween::Ease::LINEAR).SetLoops(-1);

    const platform::math::SmoothPath path({start, middle, end}, PATH_SEGMENTS);
    progress = 0;
    // Progress runs from 0 to 1 along the path. The random factor makes particles thrown together
    // land at slightly different times.
    pathTween = TweenManager::Current().To<float>(
        this, [this] { return progress; },
        [this, rect, path](float value) {
            progress = value;
            if (rect) rect->SetAnchoredPosition(path.PointAt(value));
        },
        1.0f, pathTime * platform::engine::Random::Range(0.8f, 1.0f));
    pathTween->SetEase(platform::tween::Ease::IN_QUAD).OnComplete([this] { PoolMe(); });
}

void EconomyParticle::PoolMe()
{
    if (!flying) return;
    // Cleared before the share is paid, so a repeated call stops at the check above.
    flying = false;
    if (rotationTween) rotationTween->Kill();
    rotationTween.reset();
    pathTween.reset();
    if (destinationCounter) destinationCounter->AddBalanceAnimatedGrowing(amountCarrying);
    // Switched off before it goes back, so the pool holds idle particles and the next PlayFrom
    // switches it on again.
    GetGameObject().SetActive(false);
    if (pool) pool->Push(*this);
}

// A particle lying in the pool is no longer flying, so destroying it pays nothing.
void EconomyParticle::OnDestroy()
{
    // Gone before landing: the counter still gets its share.
    if (flying && destinationCounter) destinationCounter->AddBalanceAnimatedGrowing(amountCarrying);
    flying = false;
}
