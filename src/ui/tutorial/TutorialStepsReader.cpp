/*
 * Turns the text of the steps file into a list of TutorialStep values, or into nothing at the
 * first misfit. Read parses the text under size and depth limits, finds the "steps" array and
 * passes each entry to ReadStep, which runs one small reader per key. Those readers share one
 * contract: true means the key was absent or its value was stored, false means the value does not
 * fit. A false travels straight up, and Read then drops the steps gathered so far.
 */
#include "ui/tutorial/TutorialStepsReader.h"

#include "core/analytics/AnalyticsConstants.h"
#include "core/log/Log.h"
#include "platform/json/BoundedParse.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// 512 shifted left by 10 is 524288 bytes, or 512 KiB.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{512} << 10;
// A fitting file nests four levels: the root object, the list, a step and an anchor pair.
constexpr std::size_t MAX_DEPTH = 6;
// Counts on TEAM_NAME_INPUT_OK_CLICK being the last landmark; one added after it would never be
// matched by name.
constexpr int LANDMARK_COUNT = static_cast<int>(FtueCollection::FtueLandmark::TEAM_NAME_INPUT_OK_CLICK) + 1;

// The index of a name is the value of its enumerator, so "FOCUS_HOME" at index 5 becomes Id 5. A
// new Id needs its name at the same place here, and the array size raised with it.
constexpr std::array<std::string_view, 21> ID_NAMES{"NONE", "FOCUS_SQUAD", "FOCUS_BEST_PLAYER", "FOCUS_WORST_PLAYER",
    "PLAYER_SUBSTITUTION", "FOCUS_HOME", "START_MATCH", "END_MATCH", "GO_TO_TRAINING", "FOCUS_START_TRAINING_BUTTON",
    "END_TRAINING", "FOCUS_MARKET", "FOCUS_AUCTION_PLAYER", "FOCUS_PLAYER_DETAIL_AUCTION", "AUCTION_FINISH",
    "FOCUS_CLUB", "FOCUS_SPONSOR", "EDIT_TEAM_NAME", "FOCUS_HOME_2", "STANDINGS_FOCUS_PROMOTE", "STANDINGS_FINISHED"};

// Each reader leaves its member alone when the key is absent and fails on a value of the wrong kind.
bool ReadFlag(const nlohmann::json& object, const char* key, bool& member)
{
    const auto found = object.find(key);
    if (found == object.end()) return true;
    if (!found->is_boolean()) return false;
    member = found->get<bool>();
    return true;
}

bool ReadText(const nlohmann::json& object, const char* key, std::string& member)
{
    const auto found = object.find(key);
    if (found == object.end()) return true;
    if (!found->is_string()) return false;
    member = found->get<std::string>();
    return true;
}

bool ReadVector(const nlohmann::json& object, const char* key, platform::math::Vec2& member)
{
    const auto found = object.find(key);
    if (found == object.end()) return true;
    // The size is checked before the elements are touched, because indexing a const JSON array
    // past its end is undefined. Whole numbers pass as well and become floats.
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number()) {
        return false;
    }
    member = {(*found)[0].get<float>(), (*found)[1].get<float>()};
    return true;
}

bool ReadId(const nlohmann::json& object, TutorialStep::Id& member)
{
    std::string name;
    if (!ReadText(object, "id", name)) return false;
    // The name is empty both for an absent key and for an empty string; only the absent key is
    // accepted and leaves the id as it was.
    if (name.empty()) return !object.contains("id");
    for (std::size_t i = 0; i < ID_NAMES.size(); ++i) {
        if (ID_NAMES[i] == name) {
            member = static_cast<TutorialStep::Id>(i);
            return true;
        }
    }
    return false;
}

bool ReadLandmark(const nlohmann::json& object, const char* key, FtueCollection::FtueLandmark& member)
{
    std::string name;
    if (!ReadText(object, key, name)) return false;
    // With the key absent the landmark keeps its default. A key that is present must match a
    // landmark's name, or the whole step fails.
    if (!object.contains(key)) return true;
    for (int i = 0; i < LANDMARK_COUNT; ++i) {
        const auto landmark = static_cast<FtueCollection::FtueLandmark>(i);
        if (AnalyticsConstants::Name(landmark) == name) {
            member = landmark;
            return true;
        }
    }
    return false;
}

bool ReadStep(const nlohmann::json& object, TutorialStep& step)
{
    if (!object.is_object()) return false;
    // The chain stops at the first misfit and leaves the step half filled, so the caller must
    // discard it. Keys not named here are ignored. The "objectToFocus" key fills the path, not the
    // object reference.
    return ReadFlag(object, "enabled", step.enabled) && ReadId(object, step.id)
        && ReadFlag(object, "showContinueButton", step.showContinueButton)
        && ReadFlag(object, "isCheckpoint", step.isCheckpoint)
        && ReadFlag(object, "unrepeteableStep", step.unrepeteableStep)
        && ReadLandmark(object, "ftueOnShow", step.ftueOnShow)
        && ReadLandmark(object, "ftueOnContinueClick", step.ftueOnContinueClick)
        && ReadText(object, "figureSprite", step.figureSprite) && ReadFlag(object, "animateFigure", step.animateFigure)
        && ReadVector(object, "figureAnchorMin", step.figureAnchorMin)
        && ReadVector(object, "figureAnchorMax", step.figureAnchorMax)
        && ReadText(object, "localizationKey", step.localizationKey)
        && ReadFlag(object, "animateBubble", step.animateBubble)
        && ReadVector(object, "bubbleAnchorMin", step.bubbleAnchorMin)
        && ReadVector(object, "bubbleAnchorMax", step.bubbleAnchorMax)
        && ReadFlag(object, "disableFocusLayout", step.disableFocusLayout)
        && ReadFlag(object, "focusObject", step.focusObject)
        && ReadText(object, "objectToFocus", step.objectToFocusPath)
        && ReadFlag(object, "showFocusGlow", step.showFocusGlow)
        && ReadFlag(object, "interactableFocus", step.interactableFocus);
}

} // namespace

std::optional<std::vector<TutorialStep>> TutorialStepsReader::Read(std::string_view text)
{
    auto parsed = platform::json::ParseBounded(text, {.maxDepth = MAX_DEPTH, .maxBytes = MAX_FILE_BYTES});
    if (!parsed) {
        Log::Warning("[Tutorial] Steps file unreadable: " + parsed.GetError().message);
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed;
    const auto list = root.is_object() ? root.find("steps") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array() || list->size() > MAX_STEPS) {
        Log::Warning("[Tutorial] Steps file has no list of steps");
        return std::nullopt;
    }
    std::vector<TutorialStep> steps;
    steps.reserve(list->size());
    for (const auto& entry : *list) {
        TutorialStep step;
        if (!ReadStep(entry, step)) {
            // The count of steps already stored is the zero-based index of the failing entry: a
            // misfit in the third entry is reported as step 2.
            Log::Warning("[Tutorial] Step " + std::to_string(steps.size()) + " of the steps file does not fit");
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}
