#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform::gui {
class HorizontalScrollSnap;
class Toggle;
} // namespace platform::gui

// Ties the bottom menu's toggles to the main pager both ways: toggle i on moves the pager to
// page i, and a page reached by a swipe turns its toggle on.
class BottomMenuBinding : public platform::engine::Component {
public:
    // The toggles below its object in order, and the pager through Core::pagination, when empty.
    std::vector<platform::engine::Ref<platform::gui::Toggle>> toggles;
    platform::engine::Ref<platform::gui::HorizontalScrollSnap> pager;

protected:
    void Start() override;

private:
    void ShowPage(int page);
};
