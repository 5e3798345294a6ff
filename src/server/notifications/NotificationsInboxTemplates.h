#pragma once

namespace platform::engine {
class Template;
}

// The object trees of the inbox popup and of one message row.
class NotificationsInboxTemplates {
public:
    static platform::engine::Template Popup();
    static platform::engine::Template MessageRow();
};
