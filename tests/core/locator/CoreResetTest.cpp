/*
 * Checks what Core::ResetCore replaces and what it keeps. The first test copies Core's fields,
 * resets, and compares: the bus, trigger pool and date helper must be new objects, the preferences
 * and the two data pools the same ones. The second test runs the first reset of a process in a
 * child, where Core is still empty.
 */
#include "support/CoreFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/settings/Preferences.h"

#include <cstdlib>

namespace {

struct Listener {
    int heard = 0;
    void OnLanguageUpdated(EventSystems::LanguageUpdated) { ++heard; }
};

class CoreResetTest : public CoreFixture {};

TEST_F(CoreResetTest, ResetDropsEverySubscriptionAndKeepsProcessServices)
{
    Listener before;
    const auto beforeReset = Core::events->Subscribe(EventSystems::Callback<&Listener::OnLanguageUpdated>(&before));
    const auto preferences = Core::preferences;
    const auto oldBus = Core::events;
    const auto oldPool = Core::scheduleTriggerPool;
    const auto oldDates = Core::dateUtils;
    const auto receivers = Core::DataReceiverPool;
    const auto deserializers = Core::DeserializerPool;

    Core::ResetCore();

    EXPECT_NE(Core::events, oldBus);
    EXPECT_NE(Core::scheduleTriggerPool, oldPool);
    // Every slot the download and the receivers schedule through, but the promises' (its trigger
    // comes with the promise offers).
    EXPECT_TRUE(Core::scheduleTriggerPool->NextMatch);
    EXPECT_TRUE(Core::scheduleTriggerPool->SeasonStatusChange);
    EXPECT_TRUE(Core::scheduleTriggerPool->StadiumBuilding);
    EXPECT_NE(Core::dateUtils, oldDates);
    EXPECT_EQ(Core::preferences, preferences);
    // Two empty pointers would also compare equal, so both pools must be non-null for the next two
    // checks to mean something.
    ASSERT_TRUE(receivers && deserializers);
    EXPECT_EQ(Core::DataReceiverPool, receivers);
    EXPECT_EQ(Core::DeserializerPool, deserializers);
    Listener after;
    const auto afterReset = Core::events->Subscribe(EventSystems::Callback<&Listener::OnLanguageUpdated>(&after));
    // Both callbacks wrap the same method and differ only in their object; removing the one that
    // the new bus never held must leave the other in place.
    Core::events->Unsubscribe(EventSystems::Callback<&Listener::OnLanguageUpdated>(&before));
    Core::events->Trigger(EventSystems::LanguageUpdated{});
    EXPECT_EQ(before.heard, 0);
    EXPECT_EQ(after.heard, 1);
}

TEST(CoreStartTest, FirstResetOfAProcessFindsTheStaticInitialisationDone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test binary anew for the child, so no earlier test has
    // filled Core there. The exit code carries the result: 0 for success, 1 for a failed check, 3
    // when the temporary data folder could not be made.
    EXPECT_EXIT(
        {
            std::string folder = (std::filesystem::temp_directory_path() / "club-start-XXXXXX").string();
            if (mkdtemp(folder.data()) == nullptr) {
                std::exit(3);
            }
            setenv("XDG_DATA_HOME", folder.c_str(), 1);
            const bool untouched = !Core::preferences && !Core::events;
            Core::ResetCore();
            const bool ready = Core::preferences && Core::events && Core::scheduleTriggerPool;
            std::filesystem::remove_all(folder);
            std::exit(untouched && ready ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
