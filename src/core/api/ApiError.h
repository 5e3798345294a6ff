#pragma once

#include <string>

namespace platform::json {
class Reader;
}

// A server error, or a transport failure (code 0), as the callers of a request receive it.
class ApiError {
public:
    int ErrorCode = 0;
    std::string ErrorString;

    // "API ERROR <code> - <message>"
    std::string ToString() const;

    static void Read(platform::json::Reader& in, ApiError& error);
};
