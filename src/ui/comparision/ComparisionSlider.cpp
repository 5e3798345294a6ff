/*
 * Shows two values as a bar split between two images, with both numbers and a name as text.
 * ConfigureComparisionSlider keeps the shared model and places the bar at once; a caller that
 * later changes the model calls Refresh, which animates to the new split. Both go through
 * UpdateValues, which writes the texts, gets the split from LeftShare and has MoveBars tween the
 * anchors. A language change rewrites the name alone.
 */
#include "ui/comparision/ComparisionSlider.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/text/LocalizedText.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/text/CompositeFormat.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <utility>

using platform::engine::Ref;
using platform::gui::RectTransform;
using platform::math::Vec2;
namespace ui = platform::gui::ui;

namespace {

constexpr const char* DEFAULT_FORMAT = "{0:0.#}";
// A move "at once" still goes through a tween, so a running one is replaced rather than raced.
constexpr float IMMEDIATE_DURATION = 0.0001f;

// With a format given, the value is first turned into text with at most one decimal, and the
// format receives that text rather than a number. With a decimal point culture, 12.34 and "{0}%"
// give "12.3%". Without a format the default one rounds the same way.
std::string ValueText(const std::optional<std::string>& format, float value)
{
    const auto& culture = platform::device::DeviceCulture::Current();
    if (!format) return platform::text::CompositeFormat::Format(culture, DEFAULT_FORMAT, value);
    const std::string shown = platform::text::CompositeFormat::FormatValue(culture, value, "0.#").ValueOr("");
    return platform::text::CompositeFormat::Format(culture, *format, shown);
}

} // namespace

ComparisionSlider::ComparisionSliderModel::ComparisionSliderModel(std::string nameLocalizationKey, float leftValue,
    platform::render::Color leftColor, float rightValue, platform::render::Color rightColor,
    std::optional<std::string> leftValueTextFormat, std::optional<std::string> rightValueTextFormat)
    : NameLocalizationKey(std::move(nameLocalizationKey)),
      LeftValue(leftValue),
      RightValue(rightValue),
      LeftColor(leftColor),
      RightColor(rightColor),
      LeftStringFormat(std::move(leftValueTextFormat)),
      RightStringFormat(std::move(rightValueTextFormat))
{}

void ComparisionSlider::ComparisionSliderModel::UpdateValues(float leftValue, float rightValue)
{
    LeftValue = leftValue;
    RightValue = rightValue;
}

void ComparisionSlider::Awake()
{
    const auto& self = GetGameObject();
    if (!leftValueText) leftValueText = ui::Part<platform::gui::Label>(self, "LeftValue");
    if (!rightValueText) rightValueText = ui::Part<platform::gui::Label>(self, "RightValue");
    if (!valueLabelText) valueLabelText = ui::Part<platform::gui::Label>(self, "Name");
    if (!sliderLeftImage) sliderLeftImage = ui::Part<platform::gui::Image>(self, "Bar/Left");
    if (!sliderRightImage) sliderRightImage = ui::Part<platform::gui::Image>(self, "Bar/Right");
    // Has to follow the image lookup above. A side whose image is absent keeps an empty transform,
    // and MoveBars skips it.
    if (sliderLeftImage) leftImageT = sliderLeftImage->GetComponent<RectTransform>();
    if (sliderRightImage) rightImageT = sliderRightImage->GetComponent<RectTransform>();
    if (Core::events) {
        languageUpdated = Core::events->Subscribe(EventSystems::Callback<&ComparisionSlider::OnLanguageUpdated>(this));
    }
}

void ComparisionSlider::OnLanguageUpdated(const EventSystems::LanguageUpdated&)
{
    ShowName();
}

void ComparisionSlider::ShowName()
{
    if (valueLabelText && model) {
        // The key doubles as the fallback text, so a name without a translation shows its key.
        valueLabelText->SetText(LocalizedText::Get(model->NameLocalizationKey, model->NameLocalizationKey));
    }
}

void ComparisionSlider::ConfigureComparisionSlider(std::shared_ptr<ComparisionSliderModel> newModel)
{
    if (!newModel) {
        Log::Warning("Configuring a ComparisionSlider with a null Model");
        return;
    }
    model = std::move(newModel);
    ShowName();
    UpdateValues(model->LeftValue, model->RightValue, true);
    UpdateSliderColors();
}

float ComparisionSlider::LeftShare(float leftValue, float rightValue) const
{
    // Discrete mode picks a fixed share by the difference, right minus left. With values 10 and 14
    // the difference is 4, so a BETWEEN range from 1 to 5 with DiscreteValue 40 gives 0.4. If no
    // range holds, the share stays at one half.
    if (discreteDistribution) {
        const float difference = rightValue - leftValue;
        float share = 50;
        // A later matching range wins.
        for (const auto& range : discreteValueRanges) {
            bool holds = false;
            switch (range.Condition) {
            case DiscreteCondition::BETWEEN:
                holds = range.MinValue <= difference && difference <= range.MaxValue;
                break;
            case DiscreteCondition::LOWER_THAN:
                // The limit itself counts here and in HIGHER_THAN, and both read MinValue only;
                // MaxValue matters to BETWEEN alone.
                holds = difference <= range.MinValue;
                break;
            case DiscreteCondition::HIGHER_THAN:
                holds = difference >= range.MinValue;
                break;
            }
            if (holds) share = range.DiscreteValue;
        }
        return share / 100.0f;
    }
    const float total = leftValue + rightValue;
    // Values 3 and 1 give 0.75. A zero total, such as 0 against 0, is split evenly instead of
    // dividing by zero.
    return total == 0 ? 0.5f : leftValue / total;
}

// Shows the given values without storing them in the model, so a later Refresh goes back to the
// model's numbers. It also works with no model: the texts use the default format and the colors
// stay as they are.
void ComparisionSlider::UpdateValues(float leftValue, float rightValue, bool immediately)
{
    UpdateSliderColors();
    const std::optional<std::string> none;
    if (leftValueText) leftValueText->SetText(ValueText(model ? model->LeftStringFormat : none, leftValue));
    if (rightValueText) rightValueText->SetText(ValueText(model ? model->RightStringFormat : none, rightValue));
    MoveBars(LeftShare(leftValue, rightValue), immediately);
}

void ComparisionSlider::MoveBars(float share, bool immediately)
{
    // Keeps a strip of both sides visible: 10 against 0 has a share of 1 but is drawn at 0.97,
    // while the texts still show the true values.
    const float to = std::clamp(share, MINIMUM_LEFT_AMMOUNT, MAXIMUM_LEFT_AMMOUNT);
    const float duration = immediately ? IMMEDIATE_DURATION : TWEENS_DURATION;
    auto& tweens = platform::tween::TweenManager::Current();
    // The old tweens must stop first, or they would go on writing the same anchors as the new
    // ones.
    if (leftTween) leftTween->Kill();
    if (rightTween) rightTween->Kill();
    leftTween.reset();
    rightTween.reset();
    // The left image's right anchor and the right image's left anchor move to the same x, which
    // keeps the halves meeting. The callbacks hold a Ref and check it, as the image may be
    // destroyed during the move.
    if (const Ref<RectTransform> left = leftImageT) {
        leftTween = tweens.To<float>(
            this, [left] { return left ? left->AnchorMax().x : 0.0f; },
            [left](float x) {
                if (left) left->SetAnchorMax({x, left->AnchorMax().y});
            },
            to, duration);
    }
    if (const Ref<RectTransform> right = rightImageT) {
        rightTween = tweens.To<float>(
            this, [right] { return right ? right->AnchorMin().x : 0.0f; },
            [right](float x) {
                if (right) right->SetAnchorMin({x, right->AnchorMin().y});
            },
            to, duration);
    }
}

void ComparisionSlider::UpdateSliderColors()
{
    if (!model) return;
    if (sliderLeftImage && sliderLeftImage->color != model->LeftColor) sliderLeftImage->color = model->LeftColor;
    if (sliderRightImage && sliderRightImage->color != model->RightColor) sliderRightImage->color = model->RightColor;
}

void ComparisionSlider::Refresh()
{
    if (model) UpdateValues(model->LeftValue, model->RightValue, false);
}
