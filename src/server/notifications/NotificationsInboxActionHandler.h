#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class TabManager;

// Where inbox messages lead: a sub-menu, or a page of the main pager with one of its tabs.
// Reached through Core::notificationsInboxActionHandler.
class NotificationsInboxActionHandler : public platform::engine::Component {
public:
    static constexpr int FORMATION_TAB = 0;
    static constexpr int AUCTIONS_TAB = 0;
    static constexpr int DAILY_PLAYER_OFFER_TAB = 2;

    platform::engine::Ref<TabManager> teamScreenTabs;
    platform::engine::Ref<TabManager> marketScreenTabs;

    void GotoBuilding();
    void GotoSponsors();
    void GotoFormation();
    void GotoDailyPlayerOffer();
    void GotoAuctions();

protected:
    void Awake() override;

private:
    static void MoveToPage(int page);
};
