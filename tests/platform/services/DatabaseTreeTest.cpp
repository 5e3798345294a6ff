#include "platform/services/DatabaseTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using platform::services::DatabaseTree;

std::vector<std::string> PathOf(const std::string& text)
{
    auto path = DatabaseTree::SplitPath(text);
    EXPECT_TRUE(path) << text;
    return path ? *path : std::vector<std::string>{};
}

// Each write starts from the same tree.
TEST(DatabaseTreeTest, PutAndPatchAtNestedPathsKeepNoEmptyNodes)
{
    const json start = json::parse(R"({"a":{"b":1,"c":{"d":2}},"e":3})");
    struct Case {
        const char* name;
        bool patch;
        const char* path;
        json data;
        json after;
    };
    const std::vector<Case> cases{
        {"put replaces the root", false, "/", json{{"x", 1}}, json{{"x", 1}}},
        {"put at a new nested path", false, "/f/g/h", 4,
            json::parse(R"({"a":{"b":1,"c":{"d":2}},"e":3,"f":{"g":{"h":4}}})")},
        {"put below a leaf replaces the leaf", false, "/e/x", 5,
            json::parse(R"({"a":{"b":1,"c":{"d":2}},"e":{"x":5}})")},
        {"null removes and takes empty parents", false, "/a/c/d", nullptr, json::parse(R"({"a":{"b":1},"e":3})")},
        {"null below a leaf changes nothing", false, "/e/x", nullptr, start},
        {"null where nothing is changes nothing", false, "/q/r", nullptr, start},
        {"nulls and empty objects inside data go", false, "/a", json::parse(R"({"b":null,"c":{},"z":{"y":null}})"),
            json{{"e", 3}}},
        {"patch keys may hold paths", true, "/a", json::parse(R"({"c/d":5,"b":null,"n/m":1})"),
            json::parse(R"({"a":{"c":{"d":5},"n":{"m":1}},"e":3})")},
        {"patch at the root", true, "/", json::parse(R"({"e":null})"), json::parse(R"({"a":{"b":1,"c":{"d":2}}})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseTree tree;
        tree.Put({}, start);
        if (c.patch) {
            ASSERT_TRUE(tree.Patch(PathOf(c.path), c.data));
        } else {
            tree.Put(PathOf(c.path), c.data);
        }
        EXPECT_EQ(tree.Root(), c.after);
    }
}

TEST(DatabaseTreeTest, ABadPatchChangesNothing)
{
    DatabaseTree tree;
    tree.Put({}, json{{"a", 1}});
    EXPECT_FALSE(tree.Patch({}, json{{"b", 2}, {"../x", 3}}));
    EXPECT_FALSE(tree.Patch({}, json{{"b", 2}, {"", 3}}));
    EXPECT_FALSE(tree.Patch({}, 4));
    EXPECT_EQ(tree.Root(), json({{"a", 1}}));
}

TEST(DatabaseTreeTest, PathsAreSplitAndRefused)
{
    EXPECT_EQ(PathOf("/a//b/"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(PathOf("").empty());
    EXPECT_EQ(DatabaseTree::JoinPath({"a", "b"}), "/a/b");
    EXPECT_EQ(DatabaseTree::JoinPath({}), "/");
    EXPECT_FALSE(DatabaseTree::SplitPath("a/./b"));
    EXPECT_FALSE(DatabaseTree::SplitPath("/.."));
    std::string deep;
    for (std::size_t i = 0; i <= DatabaseTree::MAX_PATH_SEGMENTS; ++i) deep += "/s";
    EXPECT_FALSE(DatabaseTree::SplitPath(deep));
}

TEST(DatabaseTreeTest, DiffListsRemovalsThenAdditionsThenChanges)
{
    using Kind = DatabaseTree::ChildChange;
    const auto changes
        = DatabaseTree::Diff(json::parse(R"({"a":1,"b":2,"c":3})"), json::parse(R"({"b":2,"c":4,"d":5,"0":1})"));
    std::vector<std::pair<Kind, std::string>> seen;
    for (const auto& change : changes) seen.emplace_back(change.kind, change.key);
    EXPECT_EQ(seen,
        (std::vector<std::pair<Kind, std::string>>{
            {Kind::REMOVED, "a"}, {Kind::ADDED, "0"}, {Kind::ADDED, "d"}, {Kind::CHANGED, "c"}}));
    // A leaf has no children: becoming one removes them all.
    EXPECT_EQ(DatabaseTree::Diff(json{{"a", 1}}, 7).size(), 1u);
    EXPECT_TRUE(DatabaseTree::Diff(nullptr, 7).empty());
}

} // namespace
