/*
 * Turns a click into an opened web page: the button's type picks an address from
 * Core::configuration, and openLink receives it. Awake takes the button from the same object when
 * none was assigned.
 */
#include "server/settings/SocialLinkButton.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "platform/device/Links.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"

#include <string>

SocialLinkButton::SocialLinkButton() : openLink(&platform::device::Links::OpenUrl)
{}

// Delegates to the default constructor so that openLink is set here as well.
SocialLinkButton::SocialLinkButton(SocialLinkType type) : SocialLinkButton()
{
    buttonType = type;
}

void SocialLinkButton::Awake()
{
    if (!button) button = GetGameObject().GetComponent<platform::gui::Button>();
    if (button) button->onClick.AddListener(this, [this] { OnSocialButtonClick(); });
}

void SocialLinkButton::OnSocialButtonClick()
{
    std::string url;
    switch (buttonType) {
    case SocialLinkType::FACEBOOK:
        if (Core::configuration) url = Core::configuration->GetFacebookUrl();
        break;
    case SocialLinkType::TWITTER:
        if (Core::configuration) url = Core::configuration->GetTwitterUrl();
        break;
    case SocialLinkType::DISCORD:
        if (Core::configuration) url = Core::configuration->GetDiscordUrl();
        break;
    default:
        Log::Error("[SocialLinkButton] social Link Type not configured!");
        break;
    }
    // Without a configuration, or with an UNDEFINED type, url is still empty and the click ends
    // here without calling openLink.
    if (url.empty() || !openLink) return;
    if (const auto opened = openLink(url); !opened) Log::Warning("[SocialLinkButton] " + opened.GetError().message);
}
