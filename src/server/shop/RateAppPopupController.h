#pragma once

#include "platform/base/Result.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::engine {
class GameObject;
}

// Asks the player to rate the game in the store, or to tell us by mail what to do better.
class RateAppPopupController : public platform::engine::Component {
public:
    static constexpr float CHANGE_CONTENT_ANIMATION_DURATION = 0.2f;
    static constexpr const char* FEEDBACK_SUBJECT = "[Pitchora] User Feedback";

    platform::engine::Ref<platform::engine::GameObject> rateContainerObject;
    platform::engine::Ref<platform::engine::GameObject> feedbackContainerObject;
    // The system's link opener; tests put their own in its place.
    std::function<platform::Result<>(std::string_view)> openUrl;

    void OnRateAppConfirmed();
    void OnEmailSuggestion();
    void ShowFeedback();

    // One item per line: the invitation, room to write, then what helps us answer.
    static std::string BuildEmailBody();
    // The recipient is the configured address, or none when it is missing or not an address.
    static std::string BuildFeedbackMailUrl(std::string_view address, std::string_view body);

protected:
    void Awake() override;

private:
    void Open(const std::string& url);
};
