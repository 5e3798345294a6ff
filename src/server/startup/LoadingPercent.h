/*
 * Writes the bar's value into a label as text, for example 0.75 as "75%", each time
 * OnLoadingChange is called.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace platform::gui {
class Label;
}

// The bar's value as a whole percentage.
class LoadingPercent : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Label> loadingPercentText;

    void OnLoadingChange(float value);
    static std::string Format(float value);

protected:
    void Awake() override;
};
