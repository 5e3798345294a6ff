#pragma once

#include "core/theme/Palette.h"
#include "platform/gui/RectSpec.h"
#include "platform/render/Color.h"

#include <string>

namespace platform::engine {
class Node;
} // namespace platform::engine

// A declared loading button: a button whose "Content" (its label "Text") gives way to a
// turning "Loading" spinner while it loads. With `localized`, the label is a TextLocalizator
// showing the key or a price.
platform::engine::Node LoadingButtonNode(std::string name, const platform::gui::RectSpec& rect, std::string label,
    platform::render::Color color = Palette::ACCEPT, bool localized = false);

// The turning spinner of a loading view: a picture named `name` with the CanvasGroup and
// RadialLoadingView that FetchLoadingAndDismiss finds as its "Loading".
platform::engine::Node LoadingSpinnerNode(std::string name, const platform::gui::RectSpec& rect);
