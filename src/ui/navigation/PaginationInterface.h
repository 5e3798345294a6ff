#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class HorizontalScrollSnap;
}

// The main pager's handle (pages 0 shop, 1 market, 2 home, 3 squad, 4 club), reached through
// Core::pagination.
class PaginationInterface : public platform::engine::Component {
public:
    static constexpr int SHOP_PAGE = 0;
    static constexpr int MARKET_PAGE = 1;
    static constexpr int HOME_PAGE = 2;
    static constexpr int SQUAD_PAGE = 3;
    static constexpr int CLUB_PAGE = 4;

    // The pager on its own object when empty.
    platform::engine::Ref<platform::gui::HorizontalScrollSnap> pagManager;

    // The pager moves there and reports the change as a swipe would.
    void MoveToPage(int index);
    // The pager's page; without a pager, the last page asked for (-1 before any).
    int CurrentPage() const;

protected:
    void Awake() override;

private:
    int requestedPage = -1;
};
