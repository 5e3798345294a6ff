/*
 * Formats an error for log lines and fills its code and message from the server's JSON object.
 */
#include "core/api/ApiError.h"

#include "platform/json/Reader.h"

std::string ApiError::ToString() const
{
    return "API ERROR " + std::to_string(ErrorCode) + " - " + ErrorString;
}

void ApiError::Read(platform::json::Reader& in, ApiError& error)
{
    in.Read("error_code", error.ErrorCode);
    in.Read("error_string", error.ErrorString);
}
