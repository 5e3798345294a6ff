#include "server/market/AuctionPlayersTableViewController.h"

#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/engine/GameObject.h"
#include "server/market/SinglePlayerAuctionTableRowData.h"
#include "ui/tables/TableView.h"
#include "ui/tables/TextLineSeparatorTableRowData.h"

void AuctionPlayersTableViewController::Awake()
{
    if (!auctionPlayersTableView) auctionPlayersTableView = GetComponent<TableView>();
}

void AuctionPlayersTableViewController::FillTableView(const std::optional<Auctions>& auctions)
{
    if (!auctions || !auctionPlayersTableView) return;
    TableView::Rows rows;
    rows.reserve(auctions->size() + 2);
    bool separated = false;
    for (const auto& auction : *auctions) {
        if (!auction) continue;
        if (!separated && auction->IsCurrentUserOnThisAuction()) {
            rows.push_back(std::make_shared<TextLineSeparatorTableRowData>(PLAYERS_SEPARATOR));
            separated = true;
        }
        rows.push_back(std::make_shared<SinglePlayerAuctionTableRowData>(auction));
    }
    // The table's sort puts both separators in their places.
    if (separated) rows.insert(rows.begin(), std::make_shared<TextLineSeparatorTableRowData>(FOCUSED_SEPARATOR));
    auctionPlayersTableView->GenerateContent(std::move(rows));
}

void AuctionPlayersTableViewController::RefreshTable()
{
    if (auctionPlayersTableView) auctionPlayersTableView->RefreshList();
}
