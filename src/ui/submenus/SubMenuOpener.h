#pragma once

#include "core/text/LocalizationKey.h"
#include "platform/engine/Component.h"
#include "ui/submenus/SubMenuType.h"

// A button that opens one sub-menu; one that needs the network says so in a toast instead
// when the device is offline (not during the tutorial, which runs on local data).
class SubMenuOpener : public platform::engine::Component {
public:
    bool autoAddButtonOnCLickAction = true;
    SubMenuType subMenuToOpen = SubMenuType::UNDEFINED;
    bool doNotOpenWithoutConnectivity = false;
    LocalizationKey errorMessageKey;

    void OpenSubMenu();

protected:
    void Awake() override;
};
