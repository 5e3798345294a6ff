#pragma once

namespace platform::engine {
class Template;
}

// The object tree of the manager profile popup.
class ManagerPopupTemplates {
public:
    // The picture shown until a remote picture arrives; registered when missing.
    static constexpr const char* PICTURE_PLACEHOLDER_SPRITE = "manager_picture_placeholder";

    static platform::engine::Template Popup();
};
