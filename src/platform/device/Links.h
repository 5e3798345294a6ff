#pragma once

#include <string_view>

#include "platform/base/Result.h"

namespace platform::device {

// Opens addresses in the desktop's browser or mail program.
class Links {
public:
    // Only http, https and mailto addresses are opened: a configured text is not trusted to
    // name a program or a local file. Fails when the address was not handed on.
    static Result<> OpenUrl(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
};

} // namespace platform::device
