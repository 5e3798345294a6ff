/*
 * Draws an inbox message as a list row and turns its action into a click. UpdateUI copies the
 * message into the labels and icon and stores a callable for the action; the click listener, added
 * once in Awake, runs whatever callable is stored at that moment. Since a view can be given one
 * message after another, UpdateUI has to set every visible part again.
 */
#include "server/notifications/NotificationMessageTableRowView.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/notifications/NotificationMessageModel.h"
#include "server/notifications/NotificationMessageTableRowData.h"
#include "server/notifications/NotificationsInboxActionHandler.h"
#include "server/notifications/NotificationsInboxTemplates.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"

using Action = NotificationMessageModel::NotificationAction;
using platform::gui::Button;
using platform::gui::Image;
using platform::gui::Label;
using platform::gui::ui::Part;

namespace {

using Operation = void (NotificationsInboxActionHandler::*)();

// Null means the action leads nowhere from the inbox. That covers NONE and also GOTO_SECOND_COACH
// and the league and cup standings, whose rows therefore cannot be clicked.
Operation OperationOf(Action action)
{
    switch (action) {
    case Action::GOTO_BUILDING:
        return &NotificationsInboxActionHandler::GotoBuilding;
    // The three player actions share one destination.
    case Action::GOTO_FORMATION_PLAYER_RETIRED:
    case Action::GOTO_FORMATION_PLAYER_CONTRACT_EXPIRED:
    case Action::GOTO_FORMATION_PLAYER_ADDED:
        return &NotificationsInboxActionHandler::GotoFormation;
    case Action::GOTO_SPONSORS:
        return &NotificationsInboxActionHandler::GotoSponsors;
    case Action::GOTO_DAILY_PLAYER_OFFER:
        return &NotificationsInboxActionHandler::GotoDailyPlayerOffer;
    case Action::GOTO_AUCTIONS:
        return &NotificationsInboxActionHandler::GotoAuctions;
    default:
        return nullptr;
    }
}

} // namespace

void NotificationMessageTableRowView::Awake()
{
    FindParts();
    if (buttonComponent) {
        buttonComponent->onClick.AddListener(this, [this] { OnMessageActionClick(); });
    }
}

// Fills in just the parts still missing, so it can run from both Awake and UpdateUI, and parts
// already set are kept. A part that is not found stays null, which is why the users check each
// one.
void NotificationMessageTableRowView::FindParts()
{
    auto& self = GetGameObject();
    if (!notificationTitle) notificationTitle = Part<Label>(self, NotificationsInboxTemplates::ROW_TITLE);
    if (!notificationMessage) notificationMessage = Part<Label>(self, NotificationsInboxTemplates::ROW_MESSAGE);
    if (!notificationIcon) notificationIcon = Part<Image>(self, NotificationsInboxTemplates::ROW_ICON);
    if (!readBackgroundImage)
        readBackgroundImage = Part<Image>(self, NotificationsInboxTemplates::ROW_UNREAD_BACKGROUND);
    if (!buttonComponent) buttonComponent = GetComponent<Button>();
}

void NotificationMessageTableRowView::UpdateUI(int)
{
    // A row of another type, or one without a message, leaves the view as it was.
    auto row = std::dynamic_pointer_cast<NotificationMessageTableRowData>(rowData);
    if (!row || !row->NotificationMessage) {
        return;
    }
    // A row drawn while its list is hidden comes before this view's Awake.
    FindParts();
    notificationModel = row->NotificationMessage;
    const NotificationMessageModel& message = *notificationModel;

    if (notificationTitle) notificationTitle->SetText(message.MessageTitle);
    if (notificationMessage) notificationMessage->SetText(message.MessageContent);
    if (notificationIcon) {
        const std::string* sprite = notificationActionIcons.Find(message.MessageAction);
        // NONE hides the icon even if the icon table has an entry for it. When hidden, the old
        // sprite stays in place unseen.
        const bool shown = sprite && message.MessageAction != Action::NONE;
        if (shown) notificationIcon->sprite = *sprite;
        notificationIcon->GetGameObject().SetActive(shown);
        notificationIcon->color = message.Read ? readNotificationIconTint : unreadNotificationIconTint;
    }
    // Contrary to the field's name, this background is shown for unread messages.
    if (readBackgroundImage) readBackgroundImage->GetGameObject().SetActive(!message.Read);

    // The view may have drawn another message before: the action is always set anew.
    notificationAction = nullptr;
    const Operation operation = OperationOf(message.MessageAction);
    platform::engine::Ref<NotificationsInboxActionHandler> handler = Core::notificationsInboxActionHandler;
    if (operation && handler) {
        notificationAction = [handler, operation] {
            // The handler is checked again here because it may have gone between the drawing and
            // the click.
            if (handler) ((*handler).*operation)();
        };
    }
    // The button is enabled only if there is an operation and a handler to run it.
    if (buttonComponent) buttonComponent->SetInteractable(static_cast<bool>(notificationAction));
}

void NotificationMessageTableRowView::OnMessageActionClick()
{
    if (!notificationAction) {
        return;
    }
    // Closing the popup destroys this view at the end of the frame; the action is kept apart.
    auto action = notificationAction;
    // The open items are dismissed before the action runs; in the other order, the dismissal could
    // also close what the action has just opened.
    if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->DismissAllItems();
    action();
}
