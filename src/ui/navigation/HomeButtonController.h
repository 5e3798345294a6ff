#pragma once

#include "core/text/LocalizationKey.h"
#include "platform/engine/Component.h"
#include "ui/submenus/SubMenuType.h"

// A home-screen button that opens a sub-menu once it is unlocked, and says why in a toast
// while it is not.
class HomeButtonController : public platform::engine::Component {
public:
    SubMenuType subMenuToOpen = SubMenuType::UNDEFINED;
    LocalizationKey blockedToastLocalizationKey;

    void OnButtonClick();
    virtual bool IsButtonUnlocked() = 0;

protected:
    void Awake() override;
};
