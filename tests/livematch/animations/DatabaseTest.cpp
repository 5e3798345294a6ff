/*
 * Tests loading the animation database and drawing a random entry for a playing type. One test
 * reads the shipped file, the others build a database from text to control what it holds. Entries
 * that cannot be used are dropped and dot numbers that cannot be used become -1, so a caller of
 * GetRandomAnimation must be ready for a null pointer and for missing dots.
 */
#include "livematch/animations/Database.h"
#include "platform/engine/Random.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using LiveAnimations::AnimationEntry;
using LiveAnimations::Database;
using LiveAnimations::PlayingType;

namespace {

TEST(AnimationDatabaseTest, TheShippedFileHasAnimationsForEveryPlayingType)
{
    Database database
        = Database::Load(platform::storage::ReadOnlyAssetsFolder() / Database::FOLDER / Database::FILE_NAME);
    // The numbers 1 to 6 are cast to the enum, so a playing type added after them needs a higher
    // bound here. NONE is checked separately and must have nothing to draw.
    for (int type = 1; type <= 6; ++type) {
        SCOPED_TRACE(type);
        EXPECT_NE(database.GetRandomAnimation(static_cast<PlayingType>(type)), nullptr);
    }
    EXPECT_EQ(database.GetRandomAnimation(PlayingType::NONE), nullptr);
}

TEST(AnimationDatabaseTest, ADrawnEntryKnowsItsTypeAndPosition)
{
    Database database = Database::FromText(
        R"({"GOAL_PLAYING": [{"name": "a"}, {"name": "b", "main_dot": 9}], "FOULT_COMMIT": []})", "test");
    std::set<std::string> drawn;
    // Fixed seeds make the draws repeatable. Twenty of them are there so that both entries turn
    // up, which the size of the set confirms at the end.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        platform::engine::Random::Seed(seed);
        const AnimationEntry* entry = database.GetRandomAnimation(PlayingType::GOAL_PLAYING);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->playingType, PlayingType::GOAL_PLAYING);
        EXPECT_EQ(entry->name, entry->index == 0 ? "a" : "b");
        // Entry a has no main_dot and reads as -1; entry b keeps its 9.
        EXPECT_EQ(entry->mainDotIndex, entry->index == 0 ? -1 : 9);
        // The result points into the database itself, so it is valid only while the database lives
        // and its entries stay in place.
        EXPECT_EQ(entry, &database.animations[PlayingType::GOAL_PLAYING].entries[entry->index]);
        drawn.insert(entry->name);
    }
    EXPECT_EQ(drawn.size(), 2u);
    // A type with an empty list and a type that is absent from the text both give null.
    EXPECT_EQ(database.GetRandomAnimation(PlayingType::FOULT_COMMIT), nullptr);
    EXPECT_EQ(database.GetRandomAnimation(PlayingType::COMMON_PLAYING), nullptr);
}

TEST(AnimationDatabaseTest, BadInputIsLeftOutWithinLimits)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t goalEntries;
    };
    std::string many = R"({"GOAL_PLAYING": [)";
    // Goes five entries past the cap; the expected count is the cap itself, so the surplus is cut
    // and the rest kept.
    for (std::size_t i = 0; i < Database::MAX_ENTRIES_PER_TYPE + 5; ++i) {
        many += std::string(i ? "," : "") + R"({"name": "x"})";
    }
    many += "]}";
    // The oversized text is well-formed, and its name alone fills the byte limit, so the braces
    // around it push it over. In the mixed list the number and the string are skipped and the
    // object after them still counts.
    const Case cases[] = {
        {"not json", "{", 0},
        {"not an object", "[1, 2]", 0},
        {"too deep", R"({"GOAL_PLAYING": [{"name": [[["deep"]]]}]})", 0},
        {"too large", R"({"GOAL_PLAYING": [{"name": ")" + std::string(Database::MAX_FILE_BYTES, 'x') + R"("}]})", 0},
        {"entries not objects", R"({"GOAL_PLAYING": [1, "two", {"name": "ok"}]})", 1},
        {"past the cap", many, Database::MAX_ENTRIES_PER_TYPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database database = Database::FromText(c.text, "test");
        const auto found = database.animations.find(PlayingType::GOAL_PLAYING);
        // A refused text may leave the type out or leave its list empty; both count as 0.
        EXPECT_EQ(found == database.animations.end() ? 0 : found->second.entries.size(), c.goalEntries);
    }
    // Too high, negative and fractional dots each become -1, while 0 is a real dot and stays. The
    // entries themselves are kept, even without a name.
    Database dots = Database::FromText(
        R"({"FOULT_COMMIT": [{"main_dot": 10, "secondary_dot": -3, "rival_dot": 1.5}, {"main_dot": 0}]})", "test");
    const auto& entries = dots.animations[PlayingType::FOULT_COMMIT].entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].mainDotIndex, -1);
    EXPECT_EQ(entries[0].secondaryDotIndex, -1);
    EXPECT_EQ(entries[0].rivalDotIndex, -1);
    EXPECT_EQ(entries[1].mainDotIndex, 0);
}

} // namespace
