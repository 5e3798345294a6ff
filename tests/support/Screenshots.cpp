#include "Screenshots.h"

#include <cstdlib>
#include <system_error>

namespace testsupport {

std::filesystem::path ScreenshotFolder()
{
    const char* chosen = std::getenv("CLUB_SCREENSHOT_DIR");
    std::filesystem::path folder = chosen != nullptr && *chosen != '\0' ? chosen : CLUB_SCREENSHOTS_DIR;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

} // namespace testsupport
