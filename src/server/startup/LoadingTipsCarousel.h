/*
 * Shows numbered, localized loading tips on a label, swapping the text in the middle of a looping
 * fade.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace platform::gui {
class Label;
}
namespace platform::tween {
class Sequence;
}

// One tip at a time under the bar, cross-faded to another every few seconds.
class LoadingTipsCarousel : public platform::engine::Component {
public:
    static constexpr int TIP_COUNT = 4;
    // Shown when the language data has no text for a tip's key.
    static constexpr const char* DEFAULT_TIP = "Pitchora";

    platform::engine::Ref<platform::gui::Label> tipsText;
    float animationDuration = 0.5f;
    // With these defaults one round takes 5 + 0.5 + 0.5 = 6 s.
    float secondsForNextTip = 5.0f;
    std::shared_ptr<platform::tween::Sequence> sequence;

    static std::string TipText(int number);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowRandomTip();
    void SetAlpha(float alpha);
};
