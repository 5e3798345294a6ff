#pragma once

#include "platform/base/Result.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform::gui {
class Button;
}

// A button that opens one of the game's social pages, its address from remote configuration.
class SocialLinkButton : public platform::engine::Component {
public:
    enum class SocialLinkType : std::int32_t { UNDEFINED = 0, FACEBOOK = 1, TWITTER = 2, DISCORD = 3 };
    using LinkOpener = std::function<platform::Result<>(std::string_view)>;

    platform::engine::Ref<platform::gui::Button> button;
    SocialLinkType buttonType = SocialLinkType::UNDEFINED;
    // The device's link opener; tests put a recorder here.
    LinkOpener openLink;

    SocialLinkButton();
    explicit SocialLinkButton(SocialLinkType type);

    void OnSocialButtonClick();

protected:
    void Awake() override;
};
