#pragma once

#include "platform/base/Result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The local copy of one listened subtree, changed by the stream's put and patch events. Like the
// hosted databases it keeps no nulls and no empty objects: writing null removes a member, and a
// parent left empty goes with it.
class DatabaseTree {
public:
    static constexpr std::size_t MAX_PATH_SEGMENTS = 32;

    enum class ChildChange { ADDED, CHANGED, REMOVED };
    struct Change {
        ChildChange kind;
        std::string key;
    };

    // "/a/b", "a/b/" and "a//b" all name ["a", "b"]; "" and "/" name the root. Fails on "." and
    // ".." segments and on more than MAX_PATH_SEGMENTS of them.
    static Result<std::vector<std::string>> SplitPath(std::string_view path);
    static std::string JoinPath(const std::vector<std::string>& segments);

    const nlohmann::json& Root() const { return root; }
    void Put(const std::vector<std::string>& path, nlohmann::json data);
    // Each member of `data` is put at `path` + its key, which may itself hold several segments.
    // Fails, changing nothing, when `data` is no object or a key is no path.
    Result<> Patch(const std::vector<std::string>& path, const nlohmann::json& data);

    // The child notices that turn `before` into `after`: removals first, then additions, then
    // changes, each in key order.
    static std::vector<Change> Diff(const nlohmann::json& before, const nlohmann::json& after);

private:
    nlohmann::json root;
};

} // namespace platform::services
