/*
 * Holds the top bids of an auction in rank order and redraws all slots after each change.
 * ConfigureInitialBidders trusts the order it is given, while SpawnNewBidder finds the place
 * itself by hard coins. Null bids are kept out of `shown` by both, which is why Redraw can
 * dereference its entries unchecked.
 */
#include "server/playerdetails/PlayerDetailsBiddersList.h"

#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "core/theme/Palette.h"
#include "market/auctions/AuctionBidModel.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "platform/text/CompositeFormat.h"
#include "server/gamedata/GameData.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "squad/models/TeamModel.h"

#include <algorithm>
#include <string>

namespace ui = platform::gui::ui;

namespace {

constexpr const char* PRICE_FORMAT = "<sprite name=\"hardcoin\">  {0}     <sprite name=\"softcoin\">  {1} M";

std::string OfferText(const AuctionBidModel& bid)
{
    const auto& culture = platform::device::DeviceCulture::Current();
    // The soft coin part is the player's base price plus what the bid adds, with two decimals: 1.5
    // and 0.25 show as 1.75 where the culture uses a point. If formatting fails, that part is left
    // blank.
    const std::string soft
        = platform::text::CompositeFormat::FormatValue(culture, bid.BaseSoftCoinsForPlayer + bid.SoftCoins, "F2")
              .ValueOr("");
    const std::string price
        = platform::text::CompositeFormat::Format(culture, PRICE_FORMAT, std::to_string(bid.HardCoins), soft);
    return platform::text::CompositeFormat::Format(culture, LocalizedText::Get("bid_offer", "{0}"), price);
}

bool IsOwnClub(const AuctionBidModel& bid)
{
    // While no team is loaded, no bid counts as the user's own.
    return Core::GameData && Core::GameData->Team && Core::GameData->Team->Id == bid.TeamId;
}

} // namespace

void PlayerDetailsBiddersList::ConfigureInitialBidders(const std::vector<std::shared_ptr<AuctionBidModel>>& bids)
{
    shown.clear();
    for (const auto& bid : bids) {
        if (shown.size() == SLOTS) break;
        // Nulls take up no slot: from A, null, B, C the list becomes A, B, C.
        if (bid) shown.push_back(bid);
    }
    Redraw();
}

void PlayerDetailsBiddersList::SpawnNewBidder(const std::shared_ptr<AuctionBidModel>& bid)
{
    if (!bid) return;
    // The club's old bid goes first, so a raise moves its row instead of giving the club two.
    std::erase_if(shown, [&](const std::shared_ptr<AuctionBidModel>& b) { return b->TeamId == bid->TeamId; });
    // Below the bids of more hard coins; of equal ones the newer ranks higher.
    const auto at = std::find_if(shown.begin(), shown.end(),
        [&](const std::shared_ptr<AuctionBidModel>& b) { return bid->HardCoins >= b->HardCoins; });
    // With 9, 7 and 5 shown, another club's 7 lands before the old 7 and the 5 is cut off below. A
    // bid lower than all goes to the end, and is cut at once if the list was full.
    shown.insert(at, bid);
    if (shown.size() > SLOTS) shown.resize(SLOTS);
    Redraw();
}

void PlayerDetailsBiddersList::Redraw()
{
    for (std::size_t i = 0; i < SLOTS; ++i) {
        auto slot = GetGameObject().Find(PlayerDetailsTemplates::BIDDER_SLOTS[i]);
        if (!slot) continue;
        const bool used = i < shown.size();
        // Slots beyond the number of bids are hidden, so no row of a longer, earlier list stays
        // visible.
        slot->SetActive(used);
        if (!used) continue;
        const AuctionBidModel& bid = *shown[i];
        if (auto name = ui::Part<platform::gui::Label>(*slot, "Name")) name->SetText(bid.Username);
        if (auto offer = ui::Part<platform::gui::Label>(*slot, "Offer")) offer->SetText(OfferText(bid));
        if (auto background = slot->GetComponent<platform::gui::Image>()) {
            background->color = IsOwnClub(bid) ? Palette::ROW_UNREAD : Palette::ROW;
        }
        if (auto flag = slot->Find("Leader")) flag->SetActive(i == 0);
    }
}
