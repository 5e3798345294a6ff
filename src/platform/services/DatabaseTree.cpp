#include "platform/services/DatabaseTree.h"

namespace platform::services {

namespace {

// Removes nulls and empty objects below `value`; depth is bounded by the parse that made it.
void Normalize(nlohmann::json& value)
{
    if (!value.is_object()) {
        return;
    }
    for (auto it = value.begin(); it != value.end();) {
        Normalize(*it);
        if (it->is_null() || (it->is_object() && it->empty())) {
            it = value.erase(it);
        } else {
            ++it;
        }
    }
    if (value.empty()) {
        value = nullptr;
    }
}

} // namespace

Result<std::vector<std::string>> DatabaseTree::SplitPath(std::string_view path)
{
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") {
            return Result<std::vector<std::string>>::Fail("A database path may not hold \".\" or \"..\"");
        }
        if (!segment.empty()) {
            if (segments.size() == MAX_PATH_SEGMENTS) {
                return Result<std::vector<std::string>>::Fail("A database path is too deep");
            }
            segments.emplace_back(segment);
        }
        start = end + 1;
    }
    return segments;
}

std::string DatabaseTree::JoinPath(const std::vector<std::string>& segments)
{
    std::string joined;
    for (const std::string& segment : segments) {
        joined += '/';
        joined += segment;
    }
    return joined.empty() ? "/" : joined;
}

void DatabaseTree::Put(const std::vector<std::string>& path, nlohmann::json data)
{
    Normalize(data);
    if (path.empty()) {
        root = std::move(data);
        return;
    }
    // Walk down, making objects of what lies in the way, and remember the way for the clean-up.
    std::vector<nlohmann::json*> trail{&root};
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        nlohmann::json& node = *trail.back();
        if (data.is_null() && (!node.is_object() || !node.contains(path[i]))) {
            return; // removing what is not there changes nothing
        }
        if (!node.is_object()) {
            node = nlohmann::json::object();
        }
        trail.push_back(&node[path[i]]);
    }
    nlohmann::json& parent = *trail.back();
    if (data.is_null()) {
        if (parent.is_object()) {
            parent.erase(path.back());
        }
    } else {
        if (!parent.is_object()) {
            parent = nlohmann::json::object();
        }
        parent[path.back()] = std::move(data);
    }
    for (std::size_t i = trail.size(); i-- > 0;) {
        nlohmann::json& node = *trail[i];
        if (node.is_object() && node.empty()) {
            node = nullptr;
        }
        if (i > 0 && node.is_null()) {
            trail[i - 1]->erase(path[i - 1]);
        }
    }
}

Result<> DatabaseTree::Patch(const std::vector<std::string>& path, const nlohmann::json& data)
{
    if (!data.is_object()) {
        return Result<>::Fail("A patch holds no object");
    }
    std::vector<std::pair<std::vector<std::string>, const nlohmann::json*>> writes;
    for (const auto& [key, value] : data.items()) {
        auto relative = SplitPath(key);
        if (!relative || relative->empty() || path.size() + relative->size() > MAX_PATH_SEGMENTS) {
            return Result<>::Fail("A patch key is no path");
        }
        std::vector<std::string> full = path;
        full.insert(full.end(), relative->begin(), relative->end());
        writes.emplace_back(std::move(full), &value);
    }
    for (auto& [full, value] : writes) {
        Put(full, *value);
    }
    return {};
}

std::vector<DatabaseTree::Change> DatabaseTree::Diff(const nlohmann::json& before, const nlohmann::json& after)
{
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& old = before.is_object() ? before : empty;
    const nlohmann::json& now = after.is_object() ? after : empty;
    std::vector<Change> changes;
    for (const auto& [key, value] : old.items()) {
        if (!now.contains(key)) {
            changes.push_back({ChildChange::REMOVED, key});
        }
    }
    for (const auto& [key, value] : now.items()) {
        if (!old.contains(key)) {
            changes.push_back({ChildChange::ADDED, key});
        }
    }
    for (const auto& [key, value] : now.items()) {
        const auto found = old.find(key);
        if (found != old.end() && *found != value) {
            changes.push_back({ChildChange::CHANGED, key});
        }
    }
    return changes;
}

} // namespace platform::services
