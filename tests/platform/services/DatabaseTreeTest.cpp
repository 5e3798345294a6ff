/*
 * Checks a JSON tree that is written by path, through Put for one location and Patch for several
 * keys at once. The tests cover the value left after each write, the refusal of bad paths and
 * patches, the change list that TakeChanges builds for a batch, and when a write copies the root.
 * TakeChanges also ends the batch: what it returns is counted from the previous take, so a test
 * has to take once after setting up its starting tree.
 */
#include "platform/services/DatabaseTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using platform::services::DatabaseTree;

// SplitPath gives nothing for a path it refuses. That fails the test here, but the function still
// returns an empty path, which stands for the root, so the caller goes on and writes there.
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
    // Empty nodes go at every level. Putting null at /a/c/d empties c, so c goes too, while a
    // stays because it still holds b. The data {"b":null,"c":{},"z":{"y":null}} shrinks to
    // nothing, so a itself goes and only e is left.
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
    // The good key b comes with a refused one, and must not be applied on its own: a patch goes in
    // whole or not at all. The last patch is refused because it is not an object.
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
    // The loop runs once more than the limit, so the path is exactly one segment too long.
    for (std::size_t i = 0; i <= DatabaseTree::MAX_PATH_SEGMENTS; ++i) deep += "/s";
    EXPECT_FALSE(DatabaseTree::SplitPath(deep));
}

// Each batch of writes starts from its tree, already taken; the changes name only what differs
// from the start of the batch, removals first, then additions, then changes.
TEST(DatabaseTreeTest, TakeChangesNamesWhatTheBatchChanged)
{
    struct Write {
        bool patch;
        const char* path;
        json data;
    };
    struct Case {
        const char* name;
        json start;
        std::vector<Write> writes;
        std::vector<std::string> changes;
        // Whether the root's value changed at all, kept apart from the children because a leaf
        // root has none: going from 5 to 6 gives an empty list and true.
        bool value;
    };
    const json tree = json::parse(R"({"a":{"x":1},"b":2})");
    // A child written at its own key is compared with its value at the start, so b going 2, 3, 2
    // reports nothing. A child written below its key is only marked, so a/x going 1, 3, 1 still
    // reports a as changed. The patch case shows the grouping: b is removed, c is added and a/x
    // becomes 3, listed as removed, added, changed whatever the order of the keys.
    const std::vector<Case> cases{
        {"a put below a child changes it", tree, {{false, "/a/x", 2}}, {"changed a"}, true},
        {"a new child", tree, {{false, "/c", 1}}, {"added c"}, true},
        {"emptying a child removes it", tree, {{false, "/a/x", nullptr}}, {"removed a {\"x\":1}"}, true},
        {"a write undone in the batch", tree, {{false, "/b", 3}, {false, "/b", 2}}, {}, false},
        // Below a child's top only whether some write changed it is known.
        {"a write below a child undone in the batch", tree, {{false, "/a/x", 3}, {false, "/a/x", 1}}, {"changed a"},
            true},
        {"a write below a child that changes nothing", tree, {{false, "/a/x", 1}}, {}, false},
        {"a child added and removed in the batch", tree, {{false, "/c", 1}, {false, "/c", nullptr}}, {}, false},
        {"a root put compares every child", tree, {{false, "/", json::parse(R"({"a":{"x":1},"b":5,"d":1})")}},
            {"added d", "changed b"}, true},
        {"a root put after child writes compares with the start", tree,
            {{false, "/b", 9}, {false, "/c", 1}, {false, "/", tree}}, {}, false},
        {"a patch in order", tree, {{true, "/", json::parse(R"({"b":null,"c":1,"a/x":3})")}},
            {"removed b 2", "added c", "changed a"}, true},
        {"removing what is not there", tree, {{false, "/z/y", nullptr}}, {}, false},
        {"a write to a child a root put brought", tree,
            {{false, "/", json::parse(R"({"a":{"x":1},"b":2,"n":{"m":1}})")}, {false, "/n/m", 2}}, {"added n"}, true},
        {"a child removed below its top and put back", tree, {{false, "/a/x", nullptr}, {false, "/a/x", 1}},
            {"changed a"}, true},
        {"a leaf root", 5, {{false, "/", 6}}, {}, true},
        {"a leaf root becomes an object", 5, {{false, "/k", 1}}, {"added k"}, true},
        {"an object becomes a leaf", tree, {{false, "/", "s"}}, {"removed a {\"x\":1}", "removed b 2"}, true},
        {"everything removed", tree, {{false, "/", nullptr}}, {"removed a {\"x\":1}", "removed b 2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseTree tree;
        // Filling the tree counts as a change too, so it is taken and dropped before the batch;
        // otherwise the starting children would be reported as added.
        tree.Put({}, c.start);
        (void)tree.TakeChanges();
        for (const Write& write : c.writes) {
            if (write.patch) {
                ASSERT_TRUE(tree.Patch(PathOf(write.path), write.data));
            } else {
                tree.Put(PathOf(write.path), write.data);
            }
        }
        const DatabaseTree::Changes changes = tree.TakeChanges();
        std::vector<std::string> seen;
        for (const auto& change : changes.children) {
            switch (change.kind) {
            case DatabaseTree::ChildChange::REMOVED:
                // Only a removal is checked with its old value, which the tree itself no longer
                // holds.
                seen.push_back("removed " + change.key + " " + change.before.dump());
                break;
            case DatabaseTree::ChildChange::ADDED:
                seen.push_back("added " + change.key);
                break;
            case DatabaseTree::ChildChange::CHANGED:
                seen.push_back("changed " + change.key);
                break;
            }
        }
        EXPECT_EQ(seen, c.changes);
        EXPECT_EQ(changes.value, c.value);
        // The size the tree reports must match a fresh measurement of its root after any mix of
        // puts, patches and removals.
        EXPECT_EQ(tree.Size(), DatabaseTree::TextSize(tree.Root()));
        // The first take emptied the record, so a second one with no write between finds no
        // children.
        EXPECT_TRUE(tree.TakeChanges().children.empty());
    }
}

// A snapshot keeps the value it was made of; without one a write copies nothing.
TEST(DatabaseTreeTest, ASharedRootIsCopiedOnlyWhileItIsHeld)
{
    DatabaseTree tree;
    tree.Put({}, json{{"a", 1}});
    auto held = tree.SharedRoot();
    // The snapshot is still held here, so this write has to leave the shared value alone and give
    // the tree a root of its own.
    tree.Put({"a"}, 2);
    EXPECT_EQ(*held, json({{"a", 1}}));
    EXPECT_EQ(tree.Root(), json({{"a", 2}}));
    held.reset();
    // The address is read after the snapshot is let go and compared after the next write: the same
    // address means the root was changed in place, which comparing values could not show.
    const json* root = &tree.Root();
    tree.Put({"b"}, 3);
    EXPECT_EQ(&tree.Root(), root);
}

} // namespace
