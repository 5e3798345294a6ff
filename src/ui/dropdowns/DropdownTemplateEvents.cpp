#include "ui/dropdowns/DropdownTemplateEvents.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/RoutineWait.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Dropdown.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"

using platform::engine::Ref;
using platform::gui::RectTransform;
using platform::tween::TweenManager;

namespace {

// The dropdown shows clones of its template, which keeps this name.
constexpr const char* TEMPLATE_NAME = "Template";

// One tween of the list's vertical scale at a time.
void ScaleListTo(DropdownTemplateEvents& owner, const Ref<RectTransform>& rect, float y)
{
    if (!rect) return;
    auto& tweens = TweenManager::Current();
    tweens.KillByTarget(rect.Get());
    tweens
        .To<float>(
            owner, [rect] { return rect ? rect->LocalScale().y : 0.0f; },
            [rect](float value) {
                if (rect) rect->SetLocalScale({1.0f, value});
            },
            y, DropdownTemplateEvents::TWEEN_DURATIONS)
        ->SetTarget(rect.Get());
}

} // namespace

void DropdownTemplateEvents::AddTo(platform::engine::Node& list)
{
    list.Add<DropdownTemplateEvents>();
}

void DropdownTemplateEvents::Awake()
{
    objName = GetGameObject().Name();
    if (dropArrow) return;
    if (auto dropdown = GetGameObject().GetComponentInParent<platform::gui::Dropdown>()) {
        if (auto arrow = dropdown->GetGameObject().Find("Arrow")) dropArrow = arrow->GetComponent<RectTransform>();
    }
}

void DropdownTemplateEvents::OnEnable()
{
    if (objName != TEMPLATE_NAME) AppearAnimation();
}

void DropdownTemplateEvents::AppearAnimation()
{
    Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (rect) rect->SetLocalScale({1.0f, 0.0f});
    ScaleListTo(*this, rect, 1.0f);
    if (dropArrow) {
        // A turn back still under way ends first, so the arrow turns over from where it rests.
        TweenManager::Current().KillByTarget(dropArrow.Get(), true);
        TurnArrowTo(dropArrow->LocalRotation() + 180.0f);
    }
    shown = true;
    if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->AddItem(*this);
    canvasGroup = GetComponent<platform::gui::CanvasGroup>();
    StartRoutine(CanvasGroupChangesListener());
}

platform::engine::Routine DropdownTemplateEvents::CanvasGroupChangesListener()
{
    co_await platform::engine::NextFrame();
    while (canvasGroup) {
        beforeCanvasAlpha = canvasGroup->alpha;
        co_await platform::engine::NextFrame();
        // The dropdown has begun to fade the list out.
        if (canvasGroup && canvasGroup->alpha < beforeCanvasAlpha) {
            DissapearAnimation();
            co_return;
        }
    }
}

void DropdownTemplateEvents::DissapearAnimation()
{
    ScaleListTo(*this, GetComponent<RectTransform>(), 0.0f);
    if (dropArrow) {
        TweenManager::Current().KillByTarget(dropArrow.Get());
        TurnArrowTo(0.0f);
    }
    shown = false;
    if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->DismissGivenTopItem(*this);
}

// The turn belongs to the arrow, so it runs to its end after the list is gone.
void DropdownTemplateEvents::TurnArrowTo(float degrees)
{
    Ref<RectTransform> arrow = dropArrow;
    TweenManager::Current()
        .To<float>(
            *arrow, [arrow] { return arrow ? arrow->LocalRotation() : 0.0f; },
            [arrow](float value) {
                if (arrow) arrow->SetLocalRotation(value);
            },
            degrees, TWEEN_DURATIONS)
        ->SetTarget(arrow.Get());
}

void DropdownTemplateEvents::Dismiss()
{}

bool DropdownTemplateEvents::CanDismissNow()
{
    return true;
}

void DropdownTemplateEvents::OnDestroy()
{
    // A list destroyed without its fade (its dropdown went away) leaves neither a stack entry
    // that would stop the back key nor an arrow turned over.
    if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->RemoveItem(*this);
    if (shown && dropArrow) {
        TweenManager::Current().KillByTarget(dropArrow.Get());
        dropArrow->SetLocalRotation(0.0f);
    }
    shown = false;
}
