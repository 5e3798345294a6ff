/*
 * Reads the winner's id from the message that ends a match.
 */
#include "livematch/records/LiveMatchSocketFinishedModel.h"

#include "platform/json/Reader.h"

void LiveMatchSocketFinishedModel::Read(platform::json::Reader& in, LiveMatchSocketFinishedModel& model)
{
    in.Read("winner", model.WinnerId);
}
