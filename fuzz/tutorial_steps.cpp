// The tutorial's step list, a file of the app's read-only folder.
#include "ui/tutorial/TutorialStepsReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto steps = TutorialStepsReader::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (steps) {
        for (const TutorialStep& step : *steps) (void)step.ShouldShowFtueContinueWarning();
    }
    return 0;
}
