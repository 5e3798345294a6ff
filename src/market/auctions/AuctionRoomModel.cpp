/*
 * Reads a room's fields and judges its end by the server's clock; Read is ReadRoom without the
 * answer about the list.
 */
#include "market/auctions/AuctionRoomModel.h"

#include "core/locator/Core.h"
#include "core/time/DateUtils.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/json/Reader.h"

bool AuctionRoomModel::IsFinished() const
{
    // At the exact end instant the difference is zero, so the room is not finished yet.
    return EndDate - Core::dateUtils->GetServerNowTime() < DateTime::duration::zero();
}

void AuctionRoomModel::Read(platform::json::Reader& in, AuctionRoomModel& model)
{
    ReadRoom(in, model);
}

platform::json::FieldState AuctionRoomModel::ReadRoom(platform::json::Reader& in, AuctionRoomModel& model)
{
    in.Read("id_room", model.RoomId);
    in.Read("end_date", model.EndDate);
    return in.ReadList("auctions", model.Auctions, &SinglePlayerAuctionModel::ReadShared);
}
