/*
 * Forks a child that writes four preferences in turn and reports each finished write through a
 * pipe, then kills it mid-stream and checks what storage holds. The parent keeps the last reported
 * index per key, so after reopening it can tell a torn value from a lost one.
 */
#include "support/CoreFixture.h"
#include "support/ProcessThreads.h"

#include "core/locator/Core.h"
#include "core/settings/Preferences.h"

#include <array>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using PrefKey = Preferences::PrefKey;

namespace {

constexpr std::array<PrefKey, 4> BURST_KEYS = {PrefKey::USER_NAME, PrefKey::CUSTOMIZED_USER_NAME,
    PrefKey::LAST_NOTIFIED_MATCH_ID, PrefKey::TUTORIAL_SUBMITED_TEAM_NAME};

// Long values of varying length, so that a half-written value cannot pass for a whole one.
std::string BurstValue(int index)
{
    // Both length and letter follow from the index, so the whole text can be rebuilt from it: 8
    // gives 3000 + 1 * 1500 = 4500 times 'i'.
    return "write " + std::to_string(index) + " "
        + std::string(3000 + (index % 7) * 1500, static_cast<char>('a' + index % 26)) + " end";
}

class PreferencesKillTest : public CoreFixture {};

TEST_F(PreferencesKillTest, WritesCommittedBeforeAKillAreWholeAfterIt)
{
    constexpr int REPORTS_BEFORE_KILL = 300;
    // The child opens its own connection: none may be shared across the fork.
    Core::preferences.reset();
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    // A fork copies just the calling thread, so a lock held by another would stay locked in the
    // child.
    if (testsupport::ThreadsOfThisProcess() != 1) {
        GTEST_SKIP() << "a fork needs a process of one thread: run this test alone, as ctest does";
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(reports[0]);
        auto preferences = OpenPreferences();
        for (int i = 0; i < 1000000; ++i) {
            preferences->Set(BURST_KEYS[i % BURST_KEYS.size()], BurstValue(i));
            if (::write(reports[1], &i, sizeof i) != sizeof i) {
                ::_exit(2);
            }
        }
        ::_exit(0);
    }
    ::close(reports[1]);

    std::array<int, BURST_KEYS.size()> lastCommitted;
    lastCommitted.fill(-1);
    int received = 0;
    int last = -1;
    // Reading goes on after the kill to drain reports still in the pipe. It ends at end of file,
    // which comes only because the parent has closed its own write end.
    for (int index = 0; ::read(reports[0], &index, sizeof index) == sizeof index;) {
        lastCommitted[index % BURST_KEYS.size()] = index;
        last = index;
        if (++received == REPORTS_BEFORE_KILL) {
            ::kill(child, SIGKILL);
        }
    }
    ::close(reports[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
    ASSERT_GE(received, REPORTS_BEFORE_KILL);

    auto reopened = OpenPreferences();
    for (std::size_t k = 0; k < BURST_KEYS.size(); ++k) {
        SCOPED_TRACE(Preferences::KeyName(BURST_KEYS[k]));
        const std::string stored = reopened->Get(BURST_KEYS[k]);
        const int index = std::atoi(stored.c_str() + (stored.rfind("write ", 0) == 0 ? 6 : 0));
        EXPECT_EQ(stored, BurstValue(index)) << "torn value";
        // The write in flight at the kill may have committed without being reported.
        EXPECT_GE(index, lastCommitted[k]) << "a reported write was lost";
        EXPECT_LE(index, last + static_cast<int>(BURST_KEYS.size()));
        // Key k is given only indices that leave remainder k, so another remainder means a value
        // landed under the wrong key.
        EXPECT_EQ(static_cast<std::size_t>(index) % BURST_KEYS.size(), k);
    }
}

} // namespace
