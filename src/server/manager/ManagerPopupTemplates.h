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

    // Part names: the popup's root and its parts below it.
    static constexpr const char* MANAGER_POPUP = "ManagerPopup";
    static constexpr const char* TITLE = "Window/Title";
    static constexpr const char* PICTURE = "Window/Picture";
    static constexpr const char* USERNAME = "Window/Username";
    static constexpr const char* ID_LABEL = "Window/IdLabel";
    static constexpr const char* ID_BAND = "Window/IdBand";
    static constexpr const char* ID = "Window/Id";
    static constexpr const char* COPY_ID = "Window/CopyId";
    static constexpr const char* COPY_ID_LABEL = "Window/CopyId/Label";
    // The user finder of UserSearchTemplates.
    static constexpr const char* FINDER = "Window/UserFinder";

    static platform::engine::Template Popup();
    // A manager's picture: the placeholder until the remote picture set on its loader arrives.
    static platform::engine::Node ManagerPicture(std::string name, const platform::gui::RectSpec& rect);
};
