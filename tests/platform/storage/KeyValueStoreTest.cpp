#include "support/CoreFixture.h"

#include "platform/storage/KeyValueStore.h"

#include <string>
#include <utility>
#include <vector>

using platform::storage::KeyValueStore;

namespace {

class KeyValueStoreTest : public CoreFixture {};

TEST_F(KeyValueStoreTest, TextsComeBackVerbatimAfterReopening)
{
    using namespace std::string_literals;
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"plain", "value"},
        {"empty", ""},
        {"quote'); DROP TABLE preferences; --", "it's \"quoted\""},
        {"unicode", "Müller ⚽ 東京"},
        {"embedded", "before\0after"s},
        {"long", std::string(100000, 'x')},
    };
    const auto file = DataFolder() / "store.sqlite";
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.IsOpen());
        for (const auto& [key, value] : entries) {
            EXPECT_TRUE(store.Set(key, "first"));
            EXPECT_TRUE(store.Set(key, value));
        }
    }
    KeyValueStore reopened(file);
    for (const auto& [key, value] : entries) {
        EXPECT_EQ(reopened.Get(key), value) << key;
    }
    EXPECT_EQ(reopened.Get("never written"), std::nullopt);
}

TEST_F(KeyValueStoreTest, StoreThatCannotOpenRefusesWrites)
{
    const auto file = DataFolder() / "a folder";
    std::filesystem::create_directories(file);
    testing::internal::CaptureStderr();
    KeyValueStore store(file);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.Set("key", "value"));
    EXPECT_EQ(store.Get("key"), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[KeyValueStore]"), std::string::npos);
}

} // namespace
