/*
 * Checks the text form of LocalStoreState: what Parse accepts, and how Save and Load treat the
 * file. Any field of the wrong type or over the limit makes Parse give nothing. Load turns such a
 * file into an empty state and keeps its bytes beside it under another name.
 */
#include "platform/services/LocalStoreState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using platform::services::LocalStoreState;

namespace {

TEST(LocalStoreStateTest, OnlyAStateThisLayerWroteIsRead)
{
    // One character over the limit, in otherwise valid JSON, so the length is what gets it
    // refused.
    const std::string longText(LocalStoreState::MAX_TEXT + 1, 'x');
    const struct {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        {"empty object", "{}", true},
        {"listed product", R"({"products":{"a":{"price":"1 €","available":false}}})", true},
        {"pending purchase", R"({"pending":[{"productId":"a","transactionId":"t","purchaseTime":5}]})", true},
        {"not an object", "[]", false},
        {"not json", "{", false},
        {"purchase without transaction", R"({"pending":[{"productId":"a"}]})", false},
        {"purchase time as text", R"({"pending":[{"productId":"a","transactionId":"t","purchaseTime":"5"}]})", false},
        {"availability as number", R"({"products":{"a":{"available":1}}})", false},
        {"empty product id", R"({"products":{"":{}}})", false},
        {"text beyond the limit", R"({"products":{"a":{"price":")" + longText + R"("}}})", false},
        {"too deep", R"({"products":{"a":{"price":{"x":[1]}}}})", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalStoreState::Parse(c.text).has_value(), c.read) << c.name;
    }
}

TEST(LocalStoreStateTest, AKeptStateComesBackWholeAndAnUnreadableOneIsSetAsideNotOverwritten)
{
    testsupport::TempFolder folder("store-state");
    const auto file = folder.Path() / "store.json";
    LocalStoreState state;
    state.products["coins_1"] = {"0,99 €", true};
    // The purchase time needs more than 32 bits, so a narrower number on the way would break the
    // comparison.
    state.pending.push_back({"coins_1", "GPA.1", "token", 1767000000000, "e30="});
    ASSERT_TRUE(state.Save(file));
    EXPECT_EQ(LocalStoreState::Load(file), state);

    // The stream is a temporary, so the text, cut off as if writing had stopped midway, is flushed
    // and closed before Load opens the file.
    std::ofstream(file) << "{\"pending\":[{\"productId\":";
    EXPECT_EQ(LocalStoreState::Load(file), LocalStoreState{});
    std::ifstream aside(folder.Path() / "store.json.unreadable");
    const std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "{\"pending\":[{\"productId\":");
}

} // namespace
