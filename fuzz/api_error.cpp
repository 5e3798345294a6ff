// The body of an API answer (a 400 or 401 included), read for the server's "error" object.
#include "server/api/ApiExecutor.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    if (const auto error = ApiExecutor::GetPossibleApiError(body)) {
        (void)error->ToString();
    }
    return 0;
}
