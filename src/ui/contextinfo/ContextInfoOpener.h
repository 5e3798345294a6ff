#pragma once

#include "core/text/LocalizationKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/contextinfo/ContextInfoBehaviour.h"

#include <string>

namespace platform::gui {
class Button;
class RectTransform;
} // namespace platform::gui

// A small information control: opens the shared bubble next to itself with its own text.
class ContextInfoOpener : public platform::engine::Component {
public:
    LocalizationKey localizationKeyToUse;
    ContextInfoBehaviour::InfoSize boxWidth = ContextInfoBehaviour::InfoSize::UNDEFINED;
    platform::engine::Ref<platform::gui::RectTransform> rect;
    platform::engine::Ref<platform::gui::Button> button;

    void OpenContextInfo();
    void OpenContextInfoWithoutLocalizationMessage(const std::string& notLocalizedMessage);

protected:
    void Awake() override;
};
