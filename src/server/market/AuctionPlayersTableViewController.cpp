/*
 * Turns a list of auctions into table rows and remembers what they were made from, so that an
 * unchanged list costs a comparison and no rebuild. FillTableView compares through Shows, takes a
 * new record with ShownFrom and builds the rows from that record.
 */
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

std::vector<AuctionPlayersTableViewController::Shown> AuctionPlayersTableViewController::ShownFrom(
    const Auctions& auctions)
{
    std::vector<Shown> keys;
    keys.reserve(auctions.size());
    for (const auto& auction : auctions) {
        // The user's part in the auction is recorded now, because the shared model can change
        // later and Shows must notice it.
        if (auction) keys.push_back({auction, auction->IsCurrentUserOnThisAuction()});
    }
    return keys;
}

bool AuctionPlayersTableViewController::Shows(const Auctions& auctions) const
{
    // Asked once a frame while bids arrive: compared in place, with nothing copied.
    if (!shown) return false;
    auto at = shown->begin();
    for (const auto& auction : auctions) {
        // Skipped as in ShownFrom, so A, null, B still matches rows made from A, B.
        if (!auction) continue;
        if (at == shown->end() || at->auction != auction || at->own != auction->IsCurrentUserOnThisAuction())
            return false;
        ++at;
    }
    // Recorded auctions left over mean that the new list is shorter.
    return at == shown->end();
}

// No list leaves the table as it is, while an empty list clears it.
void AuctionPlayersTableViewController::FillTableView(const std::optional<Auctions>& auctions)
{
    if (!auctions || !auctionPlayersTableView) return;
    // A list emptied elsewhere is made again.
    if (auctionPlayersTableView->TableData && Shows(*auctions)) return;
    shown = ShownFrom(*auctions);
    TableView::Rows rows;
    // Two more for the separators, which are added only when the user takes part in an auction.
    rows.reserve(shown->size() + 2);
    bool separated = false;
    for (const auto& [auction, own] : *shown) {
        if (!separated && own) {
            rows.push_back(std::make_shared<TextLineSeparatorTableRowData>(PLAYERS_SEPARATOR));
            separated = true;
        }
        rows.push_back(std::make_shared<SinglePlayerAuctionTableRowData>(auction));
    }
    // The table's sort puts both separators in their places.
    if (separated) rows.insert(rows.begin(), std::make_shared<TextLineSeparatorTableRowData>(FOCUSED_SEPARATOR));
    auctionPlayersTableView->GenerateContent(std::move(rows));
}

// Refreshes the existing rows without changing the record of what they show.
void AuctionPlayersTableViewController::RefreshTable()
{
    if (auctionPlayersTableView) auctionPlayersTableView->RefreshList();
}
