#pragma once

#include "platform/engine/Component.h"

// The main pager's handle (pages 0 shop, 1 market, 2 home, 3 squad, 4 club), reached through
// Core::pagination. For now it keeps the page asked for; the pager that moves lives elsewhere.
class PaginationInterface : public platform::engine::Component {
public:
    static constexpr int SHOP_PAGE = 0;
    static constexpr int MARKET_PAGE = 1;
    static constexpr int HOME_PAGE = 2;
    static constexpr int SQUAD_PAGE = 3;
    static constexpr int CLUB_PAGE = 4;

    void MoveToPage(int index);
    // -1 until a page has been asked for.
    int CurrentPage() const { return currentPage; }

protected:
    void Awake() override;

private:
    int currentPage = -1;
};
