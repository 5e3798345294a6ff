#pragma once

#include <string>

// The toast as the layers below the screens reach it: the toast controller of the scene
// implements it; Core::ToastMessages() is that controller, or null while there is none.
class IToastMessages {
public:
    virtual ~IToastMessages() = default;
    virtual void ShowToast(const std::string& localizationKey) = 0;
};
