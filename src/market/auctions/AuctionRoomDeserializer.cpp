/*
 * Parses one auction room inside a job handed to Run, then checks the room as a whole before
 * marking its players. The job owns the text and reports through its Result, while requests for a
 * list of rooms are refused.
 */
#include "market/auctions/AuctionRoomDeserializer.h"

#include "market/auctions/SinglePlayerAuctionModel.h"
#include "squad/models/PlayerModel.h"

#include <algorithm>

namespace {

constexpr const char* LABEL = "AuctionRoomModel";

} // namespace

AuctionRoomDeserializer::AuctionRoomDeserializer() : BaseDeserializer(LABEL, &AuctionRoomModel::Read)
{}

void AuctionRoomDeserializer::Deserialize(std::string json, std::function<void(Result)> then)
{
    Run(
        LABEL,
        [json = std::move(json)] {
            bool hasAuctions = false;
            Result result = platform::json::Parse<AuctionRoomModel>(
                json, LABEL, [&hasAuctions](platform::json::Reader& in, AuctionRoomModel& model) {
                    // The flag is needed because an empty Auctions alone cannot tell a room with
                    // no auctions from one whose list is missing.
                    hasAuctions = AuctionRoomModel::ReadRoom(in, model) == platform::json::FieldState::READ;
                });
            // A failed parse already carries its own status and error, so it is passed on as it
            // stands.
            if (!result.model) {
                return result;
            }
            const auto& auctions = result.model->Auctions;
            // An empty list passes, as all_of is true for it; a null auction counts as one without
            // a player.
            const bool everyPlayer = std::all_of(
                auctions.begin(), auctions.end(), [](const auto& auction) { return auction && auction->Player; });
            if (!hasAuctions || !everyPlayer) {
                result.model.reset();
                result.status = platform::json::ParseStatus::PARSE_ERROR;
                result.error = hasAuctions ? "An auction has no player." : "The room has no list of auctions.";
                return result;
            }
            // The check above has ruled out null auctions and null players, so this loop can
            // dereference both.
            for (const auto& auction : result.model->Auctions) {
                auction->Player->ServerOrigin = PlayerModel::Origin::AUCTIONS;
            }
            return result;
        },
        std::move(then));
}

void AuctionRoomDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
