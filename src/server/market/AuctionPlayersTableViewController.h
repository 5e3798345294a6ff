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

    // The same auctions in the same order, each still on the same side of the separators, keep
    // the rows and their order: each row redraws itself when its auction changes.
    void FillTableView(const std::optional<Auctions>& auctions);
    void RefreshTable();

protected:
    void Awake() override;

private:
    // What the rows were made from: each auction and whether the user took part in it.
    struct Shown {
        std::shared_ptr<SinglePlayerAuctionModel> auction;
        bool own = false;
    };
    static std::vector<Shown> ShownFrom(const Auctions& auctions);
    // Whether the rows were made from these auctions, each on the same side.
    bool Shows(const Auctions& auctions) const;

    std::optional<std::vector<Shown>> shown;
};
