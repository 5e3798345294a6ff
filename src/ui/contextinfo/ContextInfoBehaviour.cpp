/*
 * Shows a text bubble that points at a control, and hides it on a background click or the back
 * key. The Open methods start CalculateBoxPosition: ComputeBox sizes and places the box, its
 * shadow and its pointer across a frame, then the appear sequence restarts and the object joins
 * the back key stack. Dismiss plays that same sequence backwards, and its rewind hides the canvas
 * group. Awake prepares the parts and the sequence, and measures the screen after a short delay.
 */
#include "ui/contextinfo/ContextInfoBehaviour.h"

#include "core/locator/Core.h"
#include "core/sound/SoundManager.h"
#include "core/text/TextLocalizator.h"
#include "core/util/LayoutRectExtensions.h"
#include "core/util/VisibilityExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineWait.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/contextinfo/ContextInfoTemplates.h"

using platform::engine::Ref;
using platform::engine::Routine;
using platform::gui::RectTransform;
using platform::math::Vec2;
using platform::tween::TweenManager;

namespace {

// The canvas may not have its final size in the very first frames.
constexpr float SCREEN_MEASURE_DELAY = 0.1f;
constexpr float APPEAR_DURATION = 0.3f;

} // namespace

float ContextInfoBehaviour::BoxWidth(InfoSize boxWidth)
{
    switch (boxWidth) {
    case InfoSize::MEDIUM:
        return MEDIUM_WIDTH;
    case InfoSize::LARGE:
        return LARGE_WIDTH;
    default:
        return SMALL_WIDTH;
    }
}

void ContextInfoBehaviour::FindParts()
{
    using platform::gui::ui::Part;
    const auto& self = GetGameObject();
    if (!boxShadow) boxShadow = Part<RectTransform>(self, ContextInfoTemplates::SHADOW);
    if (!boxRect) boxRect = Part<RectTransform>(self, ContextInfoTemplates::BOX);
    if (!diamondTransform) diamondTransform = Part<RectTransform>(self, ContextInfoTemplates::POINTER);
    if (!dummyObject) dummyObject = Part<RectTransform>(self, ContextInfoTemplates::DUMMY);
    if (!txtLoc) txtLoc = Part<TextLocalizator>(self, ContextInfoTemplates::TEXT);
    if (auto background = Part<platform::gui::Button>(self, ContextInfoTemplates::BACKGROUND)) {
        background->onClick.AddListener(this, [this] { OnBackgroundClick(); });
    }
}

void ContextInfoBehaviour::Awake()
{
    FindParts();
    SaveContextInfoComponentInCore();
    TweenManager::Current().DelayedCall(this, SCREEN_MEASURE_DELAY, [this] { SetScreenMeasures(); });
    if (!boxLayoutElement && boxRect) boxLayoutElement = boxRect->GetComponent<platform::gui::LayoutElement>();
    if (!canvasGroup) canvasGroup = GetComponent<platform::gui::CanvasGroup>();
    if (canvasGroup) VisibilityExtension::SetVisible(*canvasGroup, false);
    InitAppearTween();
}

void ContextInfoBehaviour::SaveContextInfoComponentInCore()
{
    Core::contextInfo = this;
}

void ContextInfoBehaviour::SetScreenMeasures()
{
    if (auto own = GetComponent<RectTransform>()) {
        const Vec2 size = own->Size();
        screenWidth = size.x;
        screenCenter = {size.x * 0.5f, size.y * 0.5f};
    }
}

// Builds the one sequence that serves every opening and closing. The tween only changes the scale
// field; UpdateScale copies it to the shadow on each update. Auto-kill is off because Dismiss has
// to run the finished sequence backwards.
void ContextInfoBehaviour::InitAppearTween()
{
    auto& tweens = TweenManager::Current();
    scale = 0.0f;
    appear = tweens.CreateSequence(this);
    appear->SetAutoKill(false);
    appear->Pause();
    appear->AppendCallback([this] {
        if (canvasGroup) VisibilityExtension::SetVisible(*canvasGroup, true);
        // Starts at zero size, so the bubble does not flash at full size when it becomes visible.
        if (boxShadow) boxShadow->SetLocalScale({0.0f, 0.0f});
    });
    appear->Append(tweens.To<float>(
        this, [this] { return scale; }, [this](float value) { scale = value; }, 1.0f, APPEAR_DURATION));
    appear->SetEase(platform::tween::Ease::OUT_BOUNCE);
    appear->OnUpdate([this] { UpdateScale(); });
    appear->OnRewind([this] { OnTweenRewinded(); });
}

void ContextInfoBehaviour::UpdateScale()
{
    if (boxShadow) boxShadow->SetLocalScale({scale, scale});
}

// Scales the pointer, not the shadow, and ignores z. A y of -1 turns the pointer upside down.
void ContextInfoBehaviour::ScaleBoxShadow(float x, float y, float /*z*/)
{
    if (diamondTransform) diamondTransform->SetLocalScale({x, y});
}

void ContextInfoBehaviour::OnTweenRewinded()
{
    if (canvasGroup) VisibilityExtension::SetVisible(*canvasGroup, false);
    if (boxShadow) boxShadow->SetLocalScale({1.0f, 1.0f});
}

void ContextInfoBehaviour::OpenContextInfo(RectTransform& opener, const std::string& localizationKey, InfoSize boxWidth)
{
    if (txtLoc) txtLoc->SetLocalizationKey(LocalizationKey{localizationKey});
    StartRoutine(CalculateBoxPosition(opener, boxWidth));
}

void ContextInfoBehaviour::OpenNotLocalizedContextInfo(
    RectTransform& opener, const std::string& text, InfoSize boxWidth)
{
    if (txtLoc) {
        // Drops the key of an earlier bubble, which does not belong to the plain text set next.
        txtLoc->localizationKeyToUse = LocalizationKey{};
        if (auto label = txtLoc->GetComponent<platform::gui::Label>()) label->SetText(text);
    }
    StartRoutine(CalculateBoxPosition(opener, boxWidth));
}

// Leaves the text as it is and uses the medium width.
void ContextInfoBehaviour::OpenContextInfo(RectTransform& opener)
{
    StartRoutine(CalculateBoxPosition(opener, InfoSize::MEDIUM));
}

Routine ContextInfoBehaviour::CalculateBoxPosition(Ref<RectTransform> opener, InfoSize boxWidth)
{
    // Placement has to finish before the sequence restarts, since ComputeBox sets the pivot that
    // the bubble grows from.
    co_await ComputeBox(opener, boxWidth);
    if (appear) appear->Restart();
    PlaySound(appearSound);
    if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->AddItem(*this);
}

Routine ContextInfoBehaviour::ComputeBox(Ref<RectTransform> opener, InfoSize boxWidth)
{
    if (!boxShadow || !boxRect || !diamondTransform || !dummyObject) co_return;
    const float width = BoxWidth(boxWidth);
    if (boxLayoutElement) {
        boxLayoutElement->preferredWidth = width;
    } else {
        boxRect->SetSizeWithCurrentAnchors(0, width);
    }
    // An earlier opening left the pivot at its pointer. The offset correction at the end assumes
    // that it starts from the centre.
    boxShadow->SetPivot({0.5f, 0.5f});
    co_await platform::engine::NextFrame();
    // The control may have gone while the layout ran.
    if (!opener || !boxShadow || !boxRect || !diamondTransform || !dummyObject) co_return;
    // The box's height follows its new text; lay it out now rather than trust that a drawn frame
    // did, or a first bubble below its control is placed as if it had no height.
    platform::gui::LayoutRebuilder::ForceRebuildLayoutImmediate(*boxRect);

    const auto o = LayoutRectExtensions::ToCanvasSpace(*opener, *dummyObject);
    const Vec2 boxSize = boxRect->Size();
    const float hw = boxSize.x * 0.5f;
    const float hh = boxSize.y * 0.5f;
    // Distance between the centres of control and box when their edges touch. For a control 40
    // high and a box 100 high, d is 70; a pointerOffset of 10 makes it 80 and leaves a gap of 10
    // between the edges.
    const float d = o.height * 0.5f + hh;
    const Vec2 centre = o.Center();

    float y = 0.0f;
    float pointerY = 0.0f;
    // A control in the upper half gets its bubble below it, with the flipped pointer on the box's
    // top edge. Otherwise, or when forceAppearAbove is set, the bubble goes above and the pointer
    // sits on the bottom edge.
    if (o.y > screenCenter.y && !forceAppearAbove) {
        y = centre.y - d - pointerOffset;
        pointerY = hh;
        ScaleBoxShadow(1.0f, -1.0f, 1.0f);
    } else {
        y = centre.y + d + pointerOffset;
        pointerY = -hh;
        ScaleBoxShadow(1.0f, 1.0f, 1.0f);
    }

    const float m = screenBorderOffset;
    float x = centre.x;
    // Keeps the box m away from the screen's sides. With a screen 800 wide, m 10 and hw 100, a
    // control centred at 50 moves the box centre to 110, and one at 760 moves it to 690. A box too
    // wide for both margins keeps the left one.
    if (centre.x - hw < m) {
        x = hw + m;
    } else if (centre.x + hw > screenWidth - m) {
        x = screenWidth - m - hw;
    }

    const float s = shadowOffset;
    boxShadow->SetOffsetMax({x + hw + s, y + hh + 2.0f * s});
    boxShadow->SetOffsetMin({x - hw - s, y - hh});

    // The box sits in the shadow at its lower edge, `s` in from its left, so that the shadow
    // reaches `s` beyond it at the sides and `2s` above.
    boxRect->SetAnchorMin({0.0f, 0.0f});
    boxRect->SetAnchorMax({0.0f, 0.0f});
    boxRect->SetPivot({0.0f, 0.0f});
    boxRect->SetAnchoredPosition({s, 0.0f});
    // Measured from the box's centre, so the pointer stays on the control when the box was pushed
    // inwards: 50 - 110 gives -60.
    const float pointerX = centre.x - x;
    diamondTransform->SetAnchoredPosition({pointerX, pointerY});

    // The bounce scales the shadow about its pivot, so the bubble grows out of its pointer; the
    // offsets are moved back by what the pivot moved, so the shadow stays where it was placed.
    const Vec2 shadowSize{2.0f * (hw + s), 2.0f * (hh + s)};
    // The pointer's place as a fraction of the shadow, counted from its lower left corner. With hw
    // 100, s 10 and pointerX -60, x is 50 / 220, about 0.23. With hh 50, y is 0 for a pointer on
    // the bottom edge and 100 / 120 for one on the top edge, as the shadow extends above the box.
    const Vec2 pivot{(s + hw + pointerX) / shadowSize.x, (hh + pointerY) / shadowSize.y};
    boxShadow->SetPivot(pivot);
    // In the same example the shift in x is 110 - 50 = 60, which both offsets then give back.
    // Changing both by the same amount keeps the shadow's size.
    const Vec2 shift{shadowSize.x * (0.5f - pivot.x), shadowSize.y * (0.5f - pivot.y)};
    const Vec2 min = boxShadow->OffsetMin();
    const Vec2 max = boxShadow->OffsetMax();
    boxShadow->SetOffsetMin({min.x - shift.x, min.y - shift.y});
    boxShadow->SetOffsetMax({max.x - shift.x, max.y - shift.y});
}

void ContextInfoBehaviour::OnBackgroundClick()
{
    if (Core::hardwareBackButtonBehavior) {
        // Going through the stack removes this object's entry as well, so the back key does not
        // later meet a bubble that is already closed.
        Core::hardwareBackButtonBehavior->DismissGivenItem(*this);
    } else {
        Dismiss();
    }
}

void ContextInfoBehaviour::Dismiss()
{
    // The bubble stays visible while it shrinks; OnTweenRewinded hides it once the sequence is
    // back at its start.
    if (appear) appear->PlayBackwards();
    PlaySound(dismissSound);
}

bool ContextInfoBehaviour::CanDismissNow()
{
    return true;
}

void ContextInfoBehaviour::PlaySound(const Sound& sound)
{
    if (!sound.key.empty() && Core::soundManager) Core::soundManager->PlaySound(sound);
}
