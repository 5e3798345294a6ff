#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace EventSystems {
struct LanguageUpdated;
}
namespace platform::gui {
class Image;
class Label;
class RectTransform;
} // namespace platform::gui
namespace platform::tween {
class Tween;
}

// A two-sided bar: the left image grows from the left and the right image from the right, and
// they meet at the left value's share. The screens that compare two sides (players, the match
// statistics) keep the model and may change its values, then refresh the bar.
class ComparisionSlider : public platform::engine::Component {
public:
    static constexpr float TWEENS_DURATION = 0.2f;
    static constexpr float MINIMUM_LEFT_AMMOUNT = 0.03f;
    static constexpr float MAXIMUM_LEFT_AMMOUNT = 0.97f;

    enum class DiscreteCondition : std::int32_t { BETWEEN = 0, LOWER_THAN = 1, HIGHER_THAN = 2 };

    struct ComparisionSliderDiscreteRange {
        float MinValue = 0;
        float MaxValue = 0;
        // The left share in per cent.
        float DiscreteValue = 50;
        DiscreteCondition Condition = DiscreteCondition::BETWEEN;
    };

    class ComparisionSliderModel {
    public:
        ComparisionSliderModel(std::string nameLocalizationKey, float leftValue, platform::render::Color leftColor,
            float rightValue, platform::render::Color rightColor,
            std::optional<std::string> leftValueTextFormat = std::nullopt,
            std::optional<std::string> rightValueTextFormat = std::nullopt);

        void UpdateValues(float leftValue, float rightValue);

        std::string NameLocalizationKey;
        float LeftValue = 0;
        float RightValue = 0;
        platform::render::Color LeftColor = platform::render::Color::Rgb(0x2F6FB0);
        platform::render::Color RightColor = platform::render::Color::Rgb(0x9AA3AB);
        std::optional<std::string> LeftStringFormat;
        std::optional<std::string> RightStringFormat;
    };

    bool discreteDistribution = false;
    std::vector<ComparisionSliderDiscreteRange> discreteValueRanges;
    // Found by the child names "LeftValue", "RightValue", "Name", and "Bar/Left" and "Bar/Right" (the
    // halves in the bar's frame) when empty.
    platform::engine::Ref<platform::gui::Label> leftValueText;
    platform::engine::Ref<platform::gui::Label> rightValueText;
    platform::engine::Ref<platform::gui::Label> valueLabelText;
    platform::engine::Ref<platform::gui::Image> sliderLeftImage;
    platform::engine::Ref<platform::gui::Image> sliderRightImage;
    std::shared_ptr<ComparisionSliderModel> model;

    // Shows the model at once; an absent one changes nothing.
    void ConfigureComparisionSlider(std::shared_ptr<ComparisionSliderModel> newModel);
    void UpdateValues(float leftValue, float rightValue, bool immediately);
    void UpdateSliderColors();
    void Refresh();

    // The left image's share of the bar as the values give it, before the clamp.
    float LeftShare(float leftValue, float rightValue) const;

protected:
    void Awake() override;

private:
    void OnLanguageUpdated(const EventSystems::LanguageUpdated&);
    void ShowName();
    void MoveBars(float share, bool immediately);

    platform::engine::Ref<platform::gui::RectTransform> leftImageT;
    platform::engine::Ref<platform::gui::RectTransform> rightImageT;
    std::shared_ptr<platform::tween::Tween> leftTween;
    std::shared_ptr<platform::tween::Tween> rightTween;
    EventSystems::Subscription languageUpdated;
};
