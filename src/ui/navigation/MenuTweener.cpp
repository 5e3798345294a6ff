/*
 * Animates one bottom-menu toggle between selected and unselected. Awake fills in defaults and
 * parts, builds two reusable sequences and then listens to the toggle, whose changes restart one
 * sequence and pause the other. Both drive the same three fields, which TweenUpdate copies to the
 * widgets.
 */
#include "ui/navigation/MenuTweener.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/Ui.h"
#include "platform/tween/TweenManager.h"
#include "ui/navigation/MainFrameTemplates.h"

using platform::tween::Ease;
using platform::tween::TweenManager;

void MenuTweener::Awake()
{
    // Zero means unset for these three, so a real zero cannot be configured.
    if (animationDuration == 0.0f) animationDuration = DEFAULT_ANIMATION_DURATION;
    if (selectedWidth == 0.0f) selectedWidth = DEFAULT_SLECTED_WIDTH;
    if (maxIconScale == 0.0f) maxIconScale = DEFAULT_ICON_SCALE;
    if (!layoutElement) layoutElement = GetComponent<platform::gui::LayoutElement>();
    if (!toggle) toggle = GetComponent<platform::gui::Toggle>();
    if (!highlightGroup) {
        for (const auto& group : GetGameObject().GetComponentsInChildren<platform::gui::CanvasGroup>(true)) {
            // The search can return this object's own group, which would fade the whole toggle
            // instead of the highlight.
            if (&group->GetGameObject() != &GetGameObject()) {
                highlightGroup = group;
                break;
            }
        }
    }
    if (!icon) icon = platform::gui::ui::Part<platform::gui::Image>(GetGameObject(), MainFrameTemplates::MENU_ICON);
    if (!titleObject) titleObject = GetGameObject().Find(MainFrameTemplates::MENU_TITLE);
    // Before the listener is added, because PlayAnimation uses both sequences without a null
    // check. The durations and end values are fixed here, so later changes to the settings need
    // another call.
    InitializeTweens();
    if (toggle) toggle->onValueChanged.AddListener(this, [this](bool) { PlayAnimation(); });
}

void MenuTweener::SetIcon(std::size_t state)
{
    // A state without a sprite leaves the current icon alone.
    if (icon && state < iconSpriteStates.size()) icon->sprite = iconSpriteStates[state];
}

void MenuTweener::InitializeTweens()
{
    alpha = 0.0f;
    minWidth = 0.0f;
    iconScale = NO_ICON_SCALE;
    auto& tweens = TweenManager::Current();
    auto build = [&](bool on) {
        auto sequence = tweens.CreateSequence(this);
        // Kept after finishing so that it can be restarted on each selection, and paused so that
        // building it plays nothing.
        sequence->SetAutoKill(false);
        sequence->Pause();
        // Runs first, so the title and sprite change before the half second of motion. A selected
        // toggle is not interactable and cannot be tapped off.
        sequence->AppendCallback([this, on] {
            if (toggle) toggle->SetInteractable(!on);
            SetIcon(on ? 2 : 1);
            if (titleObject) titleObject->SetActive(on);
        });
        auto value = [&](float* field, float end) {
            auto tween = tweens.To<float>(
                this, [field] { return *field; }, [field](float v) { *field = v; }, end, animationDuration);
            tween->SetEase(Ease::LINEAR);
            return tween;
        };
        sequence->Append(value(&alpha, on ? 1.0f : 0.0f));
        // Joined to the alpha tween, so all three values move together: by default alpha 0 to 1,
        // width 0 to 150 and scale 1 to 1.5.
        sequence->Join(value(&minWidth, on ? selectedWidth : 0.0f));
        sequence->Join(value(&iconScale, on ? maxIconScale : NO_ICON_SCALE));
        sequence->OnUpdate([this] { TweenUpdate(); });
        return sequence;
    };
    checkOnSequence = build(true);
    checkOffSequence = build(false);
}

void MenuTweener::TweenUpdate()
{
    if (highlightGroup) highlightGroup->alpha = alpha;
    if (layoutElement) layoutElement->minWidth = minWidth;
    if (icon) {
        if (auto rect = icon->GetComponent<platform::gui::RectTransform>()) rect->SetLocalScale({iconScale, iconScale});
    }
}

void MenuTweener::PlayAnimation()
{
    // Swallows one change only, then clears itself.
    if (ignoreInitialSelection) {
        ignoreInitialSelection = false;
        return;
    }
    if (toggle && toggle->IsOn()) {
        // Paused first, or both sequences would write the same fields.
        checkOffSequence->Pause();
        checkOnSequence->Restart();
    } else {
        checkOnSequence->Pause();
        checkOffSequence->Restart();
    }
}
