#pragma once

#include "platform/base/Result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::services {

// What the next operation of a local sign-in layer does: the test switch of those layers.
enum class NextOutcome { SUCCEED, FAIL, CANCEL };

// The player as a local sign-in layer knows them: made once per data folder, as a phone's
// account is for a real provider.
struct LocalPlayer {
    std::string id;
    std::string name;
    std::string email;
    std::string pictureUrl;

    bool operator==(const LocalPlayer&) const = default;
};

struct LocalAchievement {
    bool completed = false;
    std::int64_t steps = 0;

    bool operator==(const LocalAchievement&) const = default;
};

// What a local sign-in layer keeps in its file of the data folder between runs.
struct LocalSignInState {
    static constexpr std::size_t MAX_BYTES = 256 * 1024;
    static constexpr std::size_t MAX_ACHIEVEMENTS = 512;
    static constexpr std::size_t MAX_TEXT = 2048;

    bool signedIn = false;
    std::optional<LocalPlayer> player;
    std::map<std::string, LocalAchievement> achievements;

    bool operator==(const LocalSignInState&) const = default;

    // Nothing when the text is not a state this layer wrote (or is beyond its limits).
    static std::optional<LocalSignInState> Parse(std::string_view text);
    std::string ToText() const;

    // A missing or unreadable file is an empty state; an unreadable one is logged.
    static LocalSignInState Load(const std::filesystem::path& file);
    platform::Result<> Save(const std::filesystem::path& file) const;

    // The player, made with a random id on first use.
    const LocalPlayer& EnsurePlayer(std::string_view defaultName);
};

} // namespace platform::services
