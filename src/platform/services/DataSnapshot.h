#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

// An immutable copy of the value at one database location: its key (the last path segment, empty
// at the root) and its JSON value, null when nothing is there.
class DataSnapshot {
public:
    DataSnapshot();
    DataSnapshot(std::string key, nlohmann::json value);
    // Shares a value that nobody changes any more.
    DataSnapshot(std::string key, std::shared_ptr<const nlohmann::json> value);

    const std::string& Key() const { return key; }
    bool Exists() const;
    const nlohmann::json& Value() const { return *value; }
    // The value as compact JSON text ("null" when nothing is there).
    std::string GetRawJsonValue() const;
    bool HasChildren() const;
    std::size_t ChildrenCount() const;
    // The children in key order; none for a leaf.
    std::vector<DataSnapshot> Children() const;
    // The child of that key; a snapshot that does not exist when there is none.
    DataSnapshot Child(const std::string& childKey) const;

private:
    std::string key;
    std::shared_ptr<const nlohmann::json> value;
};

} // namespace platform::services
