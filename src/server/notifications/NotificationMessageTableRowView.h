#pragma once

#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "server/notifications/NotificationsSprites.h"
#include "ui/tables/TableRowView.h"

#include <functional>
#include <memory>

namespace platform::gui {
class Button;
class Image;
class Label;
} // namespace platform::gui

class NotificationMessageModel;

// Draws one inbox message; a tap runs the message's action after closing every open popup and
// sub-menu.
class NotificationMessageTableRowView : public TableRowView {
public:
    NotificationsSprites notificationActionIcons;
    platform::render::Color unreadNotificationIconTint = platform::render::WHITE;
    platform::render::Color readNotificationIconTint = platform::render::WHITE;
    platform::engine::Ref<platform::gui::Label> notificationTitle;
    platform::engine::Ref<platform::gui::Label> notificationMessage;
    platform::engine::Ref<platform::gui::Image> notificationIcon;
    platform::engine::Ref<platform::gui::Image> readBackgroundImage;

    std::shared_ptr<NotificationMessageModel> notificationModel;
    // Empty when the message leads nowhere.
    std::function<void()> notificationAction;
    platform::engine::Ref<platform::gui::Button> buttonComponent;

    void UpdateUI(int cellIndex) override;
    void OnMessageActionClick();

protected:
    void Awake() override;

private:
    void FindParts();
};
