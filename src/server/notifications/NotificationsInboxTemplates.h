#pragma once

namespace platform::engine {
class Template;
}

// The object trees of the inbox popup and of one message row.
class NotificationsInboxTemplates {
public:
    // Part names: the popup's root and its parts below it; the rows are below MESSAGES_ROWS.
    static constexpr const char* INBOX_POPUP = "NotificationsInboxPopup";
    static constexpr const char* TITLE = "Window/Title";
    static constexpr const char* MESSAGES = "Window/Messages";
    static constexpr const char* MESSAGES_ROWS = "Window/Messages/Viewport/Content";
    static constexpr const char* NO_MESSAGES = "Window/NoMessages";
    // Below a message row.
    static constexpr const char* ROW = "NotificationMessageRow";
    static constexpr const char* ROW_UNREAD_BACKGROUND = "UnreadBackground";
    static constexpr const char* ROW_ICON = "Icon";
    static constexpr const char* ROW_TITLE = "Title";
    static constexpr const char* ROW_MESSAGE = "Message";

    static platform::engine::Template Popup();
    static platform::engine::Template MessageRow();
};
