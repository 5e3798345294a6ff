#pragma once

#include <string>

namespace platform::engine {
class Node;
class Template;
} // namespace platform::engine
namespace platform::gui {
struct RectSpec;
}

// The object tree of the manager profile popup.
class ManagerPopupTemplates {
public:
    // The picture shown until a remote picture arrives; registered when missing.
    static constexpr const char* PICTURE_PLACEHOLDER_SPRITE = "manager_picture_placeholder";

    static platform::engine::Template Popup();
    // A manager's picture: the placeholder until the remote picture set on its loader arrives.
    static platform::engine::Node ManagerPicture(std::string name, const platform::gui::RectSpec& rect);
};
