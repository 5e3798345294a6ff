#pragma once

#include "core/text/LocalizationKey.h"
#include "platform/engine/Component.h"

// A button that shows one fixed toast.
class ToastOpener : public platform::engine::Component {
public:
    LocalizationKey toastMessageKey;

    void ShowToast();

protected:
    void Awake() override;
};
