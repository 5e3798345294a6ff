#include "support/CoreFixture.h"
#include "support/MainScenesFixture.h"

#include "core/events/GenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/SceneSingleton.h"
#include "core/time/DateUtils.h"
#include "platform/device/DeviceCulture.h"
#include "platform/device/LocalClock.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/text/Culture.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

using platform::engine::GameObject;

namespace {

class Keeper : public SceneSingleton<Keeper> {
public:
    Keeper() { persist = true; }
    static inline int ready = 0;

protected:
    void OnSingletonReady() override { ++ready; }
};

class CoreTeardownTest : public CoreFixture {
protected:
    platform::engine::Application app;
};

TEST_F(CoreTeardownTest, LeavesNothingOfTheRunBehind)
{
    const std::string deviceCulture = platform::device::DeviceCulture::Current().Name();
    const int before = Keeper::ready;
    GameObject::Create("Keeper")->AddComponent<Keeper>();
    ASSERT_EQ(Keeper::ready, before + 1);
    DateUtils::serverDiff = std::chrono::hours{3};
    platform::device::Reachability::SetOverride(false);
    const auto pinned = platform::text::DateTime{std::chrono::hours{24}};
    platform::device::LocalClock::SetSource([pinned] { return pinned; });
    platform::device::DeviceCulture::SetCurrent(platform::text::Culture::Create("de-DE").Value());
    platform::render::SpriteRegistry::Shared().Register("flag_probe", [](platform::render::ShapePainter&) {});
    ASSERT_TRUE(Core::preferences && Core::events && Core::analiticsManager && Core::dateUtils);

    Core::Teardown();

    EXPECT_FALSE(Core::preferences || Core::events || Core::analiticsManager || Core::dateUtils || Core::configuration
        || Core::DataReceiverPool || Core::cameraManager);
    EXPECT_EQ(DateUtils::serverDiff, DateUtils::TimeSpan{0});
    EXPECT_NE(platform::device::LocalClock::Now(), pinned);
    EXPECT_EQ(platform::device::DeviceCulture::Current().Name(), deviceCulture);
    EXPECT_FALSE(platform::render::SpriteRegistry::Shared().Contains("flag_probe"));
    // The keeper object still lives, but a new run's first copy is the instance again.
    GameObject::Create("Keeper again")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::ready, before + 2);

    // The next start makes the process-wide services anew.
    Core::ResetCore();
    EXPECT_TRUE(Core::preferences && Core::analiticsManager && Core::events);
}

template <class Field>
constexpr bool IsOwned = requires(Field& field) { field.use_count(); };

class CoreFieldsTest : public MainScenesFixture {};

// Every field of Core's list, as a launch of the client's own scenes leaves it, is empty after
// Teardown. The services no launch makes hold a stand-in that is never used; a field added to the
// list is checked the same way.
TEST_F(CoreFieldsTest, TeardownEmptiesEveryFieldOfTheList)
{
    Launch();
    ASSERT_TRUE(RunUntil([this] { return MainShown(); }));
    const auto standIn = std::make_shared<int>(0);
    std::vector<std::string> held;
    std::vector<std::string> scene;
    Core::ForEachField([&](std::string_view name, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        if constexpr (IsOwned<Field>) {
            using Service = typename Field::element_type;
            if (!field) field = Field(standIn, reinterpret_cast<Service*>(standIn.get()));
        } else {
            scene.emplace_back(name);
        }
        if (field) held.emplace_back(name);
    });
    // So that the check below has something to empty: a launch makes every scene component Core
    // reaches, except those whose types the client does not have yet.
    const std::set<std::string_view> notMadeYet
        = {"playerPlateManager", "playerServerSynchronization", "liveMatchManager", "videoAdManager",
            "economyParticlesPool", "platePositioner", "dragPropagationReference", "homeNextMatchController"};
    for (const auto& name : scene) {
        if (!notMadeYet.contains(name)) {
            EXPECT_THAT(held, testing::Contains(name)) << name << " was not made";
        }
    }

    Core::Teardown();

    Core::ForEachField([](std::string_view name, const auto& field) { EXPECT_FALSE(field) << name; });
    EXPECT_EQ(standIn.use_count(), 1);
}

// A guard that a failed assertion skips past still puts the environment back.
void SetAndFail()
{
    ScopedEnv guard("CLUB_TEARDOWN_PROBE", "set");
    ScopedEnv home("XDG_DATA_HOME", "/nowhere");
    ASSERT_TRUE(false) << "failing on purpose";
}

TEST_F(CoreTeardownTest, EnvironmentGuardsRestoreAfterAFailedAssertion)
{
    const std::string home = std::getenv("XDG_DATA_HOME");
    EXPECT_FATAL_FAILURE(SetAndFail(), "failing on purpose");
    EXPECT_EQ(std::getenv("CLUB_TEARDOWN_PROBE"), nullptr);
    EXPECT_EQ(std::getenv("XDG_DATA_HOME"), home);
}

} // namespace
