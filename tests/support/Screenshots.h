#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// Where the screenshot tests leave their pictures for a person to look at: $CLUB_SCREENSHOT_DIR, else
// the build's "screenshots" folder. Made when missing.
std::filesystem::path ScreenshotFolder();

} // namespace testsupport
