#pragma once

namespace platform::engine {
class Template;
}

// The object tree of the shared context bubble and its part names below the root.
class ContextInfoTemplates {
public:
    // Above the popups, whose controls may open it, below the loading blocker.
    static constexpr int SORT_ORDER = 150;
    static constexpr const char* CONTEXT_INFO = "ContextInfo";
    static constexpr const char* BACKGROUND = "Background";
    static constexpr const char* DUMMY = "Dummy";
    static constexpr const char* SHADOW = "Shadow";
    static constexpr const char* BOX = "Shadow/Box";
    static constexpr const char* TEXT = "Shadow/Box/Text";
    static constexpr const char* POINTER = "Shadow/Box/Pointer";
    static constexpr const char* POINTER_SPRITE = "context_info_pointer";
    static constexpr float POINTER_SIZE = 40.0f;
    static constexpr float SCREEN_BORDER_OFFSET = 20.0f;

    static platform::engine::Template ContextInfo();
};
