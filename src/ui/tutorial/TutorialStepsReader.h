#pragma once

#include "ui/tutorial/TutorialStep.h"

#include <optional>
#include <string_view>
#include <vector>

// Reads the shipped step list ("Tutorial/tutorial_steps.json"): a JSON object whose "steps" array
// holds one object per step under the step's field names; ids and landmarks by name. A file that
// does not fit is refused whole, with a warning, rather than played in part.
class TutorialStepsReader {
public:
    static constexpr const char* FOLDER = "Tutorial";
    static constexpr const char* FILE_NAME = "tutorial_steps.json";
    static constexpr std::size_t MAX_STEPS = 256;

    static std::optional<std::vector<TutorialStep>> Read(std::string_view text);
};
