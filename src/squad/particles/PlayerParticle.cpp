/*
 * Samples the waypoints into a smooth path and runs a tween whose value, a progress from 0 to 1,
 * is turned into the position of the figure's rectangle. Start finds the image, begins the run and
 * subscribes to club image updates, so the shirt colour is read from the team again whenever one
 * arrives.
 */
#include "squad/particles/PlayerParticle.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"
#include "squad/models/TeamModel.h"
#include "squad/plates/PitchSprites.h"

using platform::math::Vec2;

void PlayerParticle::Start()
{
    if (!playerImage) playerImage = GetComponent<platform::gui::Image>();
    RestartPathAnimation();
    customizationUpdated = Core::events->Subscribe(
        EventSystems::EventCallback<EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated>::Calling(
            [this] { UpdateColor(); }, this));
    UpdateColor();
}

Vec2 PlayerParticle::PointAt(float progress) const
{
    return path.PointAt(progress);
}

void PlayerParticle::RestartPathAnimation()
{
    // The running tween loops without end, so it has to be killed before a new one starts;
    // otherwise both would write the same position.
    if (pathTween) pathTween->Kill();
    pathTween.reset();
    path = platform::math::SmoothPath(waypoints, SAMPLES_PER_SEGMENT);
    auto rect = GetComponent<platform::gui::RectTransform>();
    if (!rect || path.Empty()) return;
    rect->SetAnchoredPosition(path.PointAt(0.0f));
    progress = 0.0f;
    pathTween = platform::tween::TweenManager::Current().To<float>(
        this, [this] { return progress; },
        [this, rect](float value) {
            progress = value;
            if (rect) rect->SetAnchoredPosition(PointAt(value));
        },
        1.0f, pathDuration);
    // YOYO plays every second pass backwards, so the figure turns round at the path's end instead
    // of jumping to its start.
    pathTween->SetEase(pathEase).SetDelay(pathStartDelay).SetLoops(-1, platform::tween::LoopType::YOYO);
}

void PlayerParticle::UpdateColor()
{
    if (!playerImage) return;
    IGameDataView* store = Core::GameDataView();
    const TeamModel* team = store != nullptr ? store->GetTeam().get() : nullptr;
    if (!team) return;
    playerImage->color
        = PitchSprites::JerseyColor(showAwayColors ? team->AwayJerseyPrimaryColor : team->LocalJerseyPrimaryColor);
}
