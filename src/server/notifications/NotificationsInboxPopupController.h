#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class GameObject;
}

class PopupBehaviour;
class TableView;

// The inbox popup: lists the unread messages, then the read ones, and marks everything read
// when it closes.
class NotificationsInboxPopupController : public platform::engine::Component {
public:
    platform::engine::Ref<PopupBehaviour> popupBehaviour;
    platform::engine::Ref<TableView> notificationsTableView;
    platform::engine::Ref<platform::engine::GameObject> noMessagesObject;

    void MarkNotificationsAsRead();

protected:
    void Awake() override;
    void Start() override;
};
