/*
 * Turns the destination of an inbox message into navigation, in one of two ways. A sub-menu is
 * opened by raising a SubMenuEnter event, while a page is reached by moving the main pager and
 * then activating one of its tabs. Awake publishes the component through Core, and a step whose
 * Core service or tab reference is empty is skipped.
 */
#include "server/notifications/NotificationsInboxActionHandler.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/navigation/TabManager.h"
#include "ui/submenus/SubMenuType.h"

void NotificationsInboxActionHandler::Awake()
{
    Core::notificationsInboxActionHandler = this;
}

void NotificationsInboxActionHandler::GotoBuilding()
{
    if (Core::events) Core::events->Trigger(EventSystems::SubMenuEnter{SubMenuType::STADIUM});
}

void NotificationsInboxActionHandler::GotoSponsors()
{
    if (Core::events) Core::events->Trigger(EventSystems::SubMenuEnter{SubMenuType::SPONSORS});
}

void NotificationsInboxActionHandler::GotoFormation()
{
    MoveToPage(PaginationInterface::SQUAD_PAGE);
    // Checked apart from the pager: without teamScreenTabs the page still changes, only no tab is
    // chosen.
    if (teamScreenTabs) teamScreenTabs->ActivateTabContent(FORMATION_TAB, false);
}

void NotificationsInboxActionHandler::GotoDailyPlayerOffer()
{
    MoveToPage(PaginationInterface::MARKET_PAGE);
    if (marketScreenTabs) marketScreenTabs->ActivateTabContent(DAILY_PLAYER_OFFER_TAB, false);
}

void NotificationsInboxActionHandler::GotoAuctions()
{
    MoveToPage(PaginationInterface::MARKET_PAGE);
    if (marketScreenTabs) marketScreenTabs->ActivateTabContent(AUCTIONS_TAB, false);
}

void NotificationsInboxActionHandler::MoveToPage(int page)
{
    if (Core::pagination) Core::pagination->MoveToPage(page);
}
