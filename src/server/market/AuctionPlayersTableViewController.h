#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>
#include <vector>

class SinglePlayerAuctionModel;
class TableView;

// The room's auctions as table rows, the user's own framed by the two auction separators.
class AuctionPlayersTableViewController : public platform::engine::Component {
public:
    using Auctions = std::vector<std::shared_ptr<SinglePlayerAuctionModel>>;

    static constexpr const char* FOCUSED_SEPARATOR = "table_separator_auctions_focused";
    static constexpr const char* PLAYERS_SEPARATOR = "table_separator_auctions_players";

    // The table on the same object when empty.
    platform::engine::Ref<TableView> auctionPlayersTableView;

    void FillTableView(const std::optional<Auctions>& auctions);
    void RefreshTable();

protected:
    void Awake() override;
};
