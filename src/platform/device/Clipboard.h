#pragma once

#include "platform/base/Result.h"

#include <string>
#include <string_view>

namespace platform::device {

// The desktop's clipboard while a window system runs (SDL's video is up); without one the text
// is kept for this process only, which is all a run without a display can offer.
class Clipboard {
public:
    static Result<> SetText(std::string_view text);
    static std::string GetText();
};

} // namespace platform::device
