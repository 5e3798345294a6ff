/*
 * Plays a platform games service locally, with the player and achievements held in memory and
 * written to a state file after changes. An asynchronous call takes the pending test outcome at
 * once, then posts a main-thread step that checks it, changes the state, saves and lastly runs the
 * callback. The steps are posted with the life token, so none runs once the service is gone.
 * Activation and configuration sit behind a mutex because workers may set them; the sign-in state
 * has no lock and relies on the main thread.
 */
#include "platform/services/GamesService.h"

#include "platform/engine/Bind.h"
#include "platform/engine/MainThread.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/IdToken.h"
#include "platform/storage/UserDataFolder.h"

#include <algorithm>

namespace platform::services {

// The path is settled before the state is loaded from it, which relies on stateFile being declared
// ahead of state in the class.
GamesService::GamesService(std::filesystem::path file)
    : stateFile(file.empty() ? platform::storage::UserDataFolder() / ANDROID_STATE_FILE : std::move(file)),
      state(LocalSignInState::Load(stateFile))
{}

GamesService::~GamesService() = default;

void GamesService::SetDebugLog(bool enabled)
{
    const std::lock_guard lock(setupMutex);
    debugLog = enabled;
}

void GamesService::Configure(Configuration value)
{
    const std::lock_guard lock(setupMutex);
    configuration = value;
}

void GamesService::Activate()
{
    const std::lock_guard lock(setupMutex);
    activated = true;
}

bool GamesService::IsActivated() const
{
    const std::lock_guard lock(setupMutex);
    return activated;
}

// Reading the outcome also resets it, so a test switch affects one operation. After
// SetNextOutcome(FAIL), a SignIn followed by a ReportProgress fails the first and leaves the
// second to the normal checks.
NextOutcome GamesService::TakeOutcome()
{
    return std::exchange(next, NextOutcome::SUCCEED);
}

void GamesService::Save()
{
    // A failed write is only logged: the state in memory stays changed and the calling operation
    // still reports success.
    if (const auto saved = state.Save(stateFile); !saved) {
        platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::ERROR,
            "[GamesService] Could not keep the state: " + saved.GetError().message);
    }
}

void GamesService::SetPlayer(LocalPlayer player)
{
    state.player = std::move(player);
    Save();
}

// A forced outcome is tested first, so a test gets its cancel or failure even when the service is
// inactive or no one is signed in.
platform::Result<> GamesService::Ready(NextOutcome outcome) const
{
    if (outcome == NextOutcome::CANCEL) return platform::Result<>::Fail("cancelled");
    if (outcome == NextOutcome::FAIL) return platform::Result<>::Fail("the games service failed");
    if (!IsActivated()) return platform::Result<>::Fail("the games service is not activated");
    if (!state.signedIn || !state.player) return platform::Result<>::Fail("no player is signed in");
    return {};
}

void GamesService::SignInSilently(Done done)
{
    // Taken during the call, not in the posted step, so outcomes go to operations in the order
    // they were called.
    const NextOutcome outcome = TakeOutcome();
    engine::MainThread::Post(life, [this, outcome, done = std::move(done)] {
        const auto result = Ready(outcome);
        if (!result) {
            // Any failure, a forced one included, ends the sign-in, and does so before the
            // callback, which then sees IsAuthenticated() as false.
            state.signedIn = false;
        }
        if (done) done(result);
    });
}

void GamesService::SignIn(Done done)
{
    const NextOutcome outcome = TakeOutcome();
    engine::MainThread::Post(life, [this, outcome, done = std::move(done)] {
        // Unlike the silent sign-in, a failed attempt here leaves an existing sign-in as it was.
        platform::Result<> result;
        if (outcome == NextOutcome::CANCEL) {
            result = platform::Result<>::Fail("cancelled");
        } else if (outcome == NextOutcome::FAIL) {
            result = platform::Result<>::Fail("the sign-in failed");
        } else if (!IsActivated()) {
            result = platform::Result<>::Fail("the games service is not activated");
        } else {
            state.signedIn = true;
            state.EnsurePlayer("Local Player");
            Save();
        }
        if (done) done(result);
    });
}

void GamesService::SignOut()
{
    if (!state.signedIn) return;
    // The player stays in the state; the getters return empty text because they test signedIn as
    // well.
    state.signedIn = false;
    Save();
}

std::string GamesService::PlayerId() const
{
    return state.signedIn && state.player ? state.player->id : "";
}

std::string GamesService::LocalUserName() const
{
    return state.signedIn && state.player ? state.player->name : "";
}

std::string GamesService::PlayerPictureUrl() const
{
    return state.signedIn && state.player ? state.player->pictureUrl : "";
}

std::string GamesService::PlayerEmail() const
{
    return state.signedIn && state.player ? state.player->email : "";
}

std::string GamesService::ServerAuthCode()
{
    bool requested = false;
    {
        // The lock covers only the copy of the flag, as the rest reads main-thread state.
        const std::lock_guard lock(setupMutex);
        requested = configuration.requestServerAuthCode;
    }
    if (!requested || !state.signedIn) return "";
    return IdToken::RandomText(18);
}

void GamesService::GetAnotherServerAuthCode(std::function<void(const std::string&)> done)
{
    const NextOutcome outcome = TakeOutcome();
    engine::MainThread::Post(life, [this, outcome, done = std::move(done)] {
        // The code is made in the posted step, so a sign-out between the call and the step yields
        // an empty one.
        const std::string code = outcome == NextOutcome::SUCCEED ? ServerAuthCode() : "";
        if (done) done(code);
    });
}

void GamesService::LoadAchievements(std::function<void(const platform::Result<std::vector<Achievement>>&)> done)
{
    const NextOutcome outcome = TakeOutcome();
    engine::MainThread::Post(life, [this, outcome, done = std::move(done)] {
        if (const auto ready = Ready(outcome); !ready) {
            if (done) done(ready.GetError());
            return;
        }
        std::vector<Achievement> list;
        for (const auto& [id, achievement] : state.achievements) list.push_back({id, achievement.completed});
        if (done) done(list);
    });
}

void GamesService::ReportProgress(std::string id, double progress, Done done)
{
    const NextOutcome outcome = TakeOutcome();
    engine::MainThread::Post(life, [this, outcome, id = std::move(id), progress, done = std::move(done)] {
        auto result = Ready(outcome);
        if (result && (id.empty() || id.size() > LocalSignInState::MAX_TEXT)) {
            result = platform::Result<>::Fail("no such achievement");
        }
        // The limit holds back new ids only; an achievement already in the map can still be
        // updated when the map is full.
        if (result && !state.achievements.contains(id)
            && state.achievements.size() >= LocalSignInState::MAX_ACHIEVEMENTS) {
            result = platform::Result<>::Fail("too many achievements");
        }
        if (result) {
            reports.push_back(id);
            auto& achievement = state.achievements[id];
            // Completion is never taken back: a report of 100 followed by one of 40 leaves it
            // completed. A first report below 100 still creates the entry, uncompleted.
            achievement.completed = achievement.completed || progress >= 100.0;
            Save();
        }
        if (done) done(result);
    });
}

void GamesService::IncrementAchievement(std::string id, std::int64_t steps, Done done)
{
    const NextOutcome outcome = TakeOutcome();
    engine::MainThread::Post(life, [this, outcome, id = std::move(id), steps, done = std::move(done)] {
        auto result = Ready(outcome);
        // Steps must be positive, which also keeps INT64_MAX - steps below from overflowing.
        if (result && (id.empty() || id.size() > LocalSignInState::MAX_TEXT || steps <= 0)) {
            result = platform::Result<>::Fail("not an increment");
        }
        if (result && !state.achievements.contains(id)
            && state.achievements.size() >= LocalSignInState::MAX_ACHIEVEMENTS) {
            result = platform::Result<>::Fail("too many achievements");
        }
        if (result) {
            auto& achievement = state.achievements[id];
            // Stops at INT64_MAX instead of overflowing: with INT64_MAX - 5 held and 10 added, the
            // held value is first lowered to INT64_MAX - 10, and the sum is exactly INT64_MAX.
            achievement.steps = std::min<std::int64_t>(achievement.steps, INT64_MAX - steps) + steps;
            Save();
        }
        if (done) done(result);
    });
}

void GamesService::LoadAchievementDescriptions(std::function<void(const std::vector<AchievementDescription>&)> done)
{
    const NextOutcome outcome = TakeOutcome();
    engine::MainThread::Post(life, [this, outcome, done = std::move(done)] {
        std::vector<AchievementDescription> list;
        // This callback has no room for an error, so a failure gives the same empty list as a
        // player without achievements.
        if (Ready(outcome)) {
            for (const auto& [id, achievement] : state.achievements) {
                list.push_back({id, achievement.completed, achievement.steps});
            }
        }
        if (done) done(list);
    });
}

} // namespace platform::services
