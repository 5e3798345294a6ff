#pragma once

#include "platform/base/Result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The local copy of one listened subtree, changed by the stream's put and patch events. Like the
// hosted databases it keeps no nulls and no empty objects: writing null removes a member, and a
// parent left empty goes with it.
//
// A write costs what it writes and what it replaces, not the size of the tree or of the child it
// lands in: the tree keeps its size up to date along the write's path, and notes for each child a
// write touches whether it was there, and its old value where that comes free. TakeChanges then
// looks at those children only. The root is shared with the snapshots made of it and copied only
// when one of them is still held at the next write.
class DatabaseTree {
public:
    static constexpr std::size_t MAX_PATH_SEGMENTS = 32;

    enum class ChildChange { ADDED, CHANGED, REMOVED };
    struct Change {
        ChildChange kind;
        std::string key;
        // The child as it was last: only a removal carries it.
        nlohmann::json before;
    };
    struct Changes {
        // Removals first, then additions, then changes, each in key order.
        std::vector<Change> children;
        // The value at the root differs from what it was, children or not.
        bool value = false;
    };
    // One put, ready to apply: a patch is one for each of its members. Made by MakeWrite, which
    // can run off the main thread.
    struct Write {
        std::vector<std::string> path;
        nlohmann::json data;
        std::size_t size = 0;
    };

    DatabaseTree();

    // "/a/b", "a/b/" and "a//b" all name ["a", "b"]; "" and "/" name the root. Fails on "." and
    // ".." segments and on more than MAX_PATH_SEGMENTS of them.
    static Result<std::vector<std::string>> SplitPath(std::string_view path);
    static std::string JoinPath(const std::vector<std::string>& segments);
    // Drops the nulls and empty objects of `data` and measures it.
    static Write MakeWrite(std::vector<std::string> path, nlohmann::json data);
    // The puts of a patch at `path`: each member of `data` at `path` + its key, which may itself
    // hold several segments. Fails when `data` is no object or a key is no path.
    static Result<std::vector<Write>> PatchWrites(const std::vector<std::string>& path, nlohmann::json data);
    // About the length of the value's JSON text, without writing it.
    static std::size_t TextSize(const nlohmann::json& value);

    const nlohmann::json& Root() const { return *root; }
    // The root, for a snapshot that shares it.
    std::shared_ptr<const nlohmann::json> SharedRoot() const { return root; }
    void Apply(Write write);
    void Put(const std::vector<std::string>& path, nlohmann::json data);
    // Fails, changing nothing, when PatchWrites does.
    Result<> Patch(const std::vector<std::string>& path, const nlohmann::json& data);

    // What the writes since the last call changed, and starts afresh. A child that was there
    // before and was written below its top is reported changed when some write changed it, even
    // when a later one put it back.
    Changes TakeChanges();
    // TextSize of the root.
    std::size_t Size() const { return childrenSize + leafSize; }

private:
    // A child touched since the last TakeChanges.
    struct Touch {
        // `before` holds the child as it was (null: absent); otherwise it was there, and a write
        // below its top came first.
        bool known = false;
        nlohmann::json before;
        // Not known: some write changed the child, and the child as it was last when one removed it.
        bool changed = false;
        nlohmann::json last;
    };

    nlohmann::json& Mutable();
    void ReplaceRoot(Write write);
    // Notes the write of `old` for `placed` (null: removed) at `path` for its child.
    void Note(const std::vector<std::string>& path, bool wasThere, nlohmann::json old, const nlohmann::json* placed);

    std::shared_ptr<nlohmann::json> root;
    // The text sizes of the root's children with their keys, and of the rest of the root (all of
    // it when the root is no object).
    std::size_t childrenSize = 0;
    std::size_t leafSize;
    std::map<std::string, Touch> touched;
    // The root was replaced: a child it holds that is not touched was not there before.
    bool replaced = false;
    bool writing = false;
    // The root when it was no object, as of the first write since the last TakeChanges.
    nlohmann::json leafBefore;
};

} // namespace platform::services
