/*
 * Reads a match error and decides by its code whether the server's text may be shown.
 */
#include "livematch/records/LiveMatchSocketErrorModel.h"

#include "platform/json/Reader.h"

bool LiveMatchSocketErrorModel::ShowsServerMessage(int errorCode)
{
    switch (static_cast<ErrorCodes>(errorCode)) {
    case ErrorCodes::GENERIC_ERROR:
    case ErrorCodes::MATCH_NOT_FOUND:
    case ErrorCodes::MATCH_NOT_STARTED:
    case ErrorCodes::TEAM_NOT_FOUND:
        return true;
    // Known codes such as 4 and codes outside the table such as 99 both end here.
    default:
        return false;
    }
}

void LiveMatchSocketErrorModel::Read(platform::json::Reader& in, LiveMatchSocketErrorModel& model)
{
    in.Read("code", model.ErrorCode);
    in.Read("message", model.ErrorMessage);
}
