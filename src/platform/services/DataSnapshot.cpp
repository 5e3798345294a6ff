/*
 * Reads a JSON value held through a shared pointer to const, so copying a snapshot copies the key
 * and a pointer but no JSON. Only an object has children here; arrays and scalars report none.
 * Children and Child give each result its own copy of the subtree, so it does not depend on the
 * parent's lifetime.
 */
#include "platform/services/DataSnapshot.h"

#include <nlohmann/json.hpp>

namespace platform::services {

DataSnapshot::DataSnapshot() : value(std::make_shared<const nlohmann::json>())
{}

DataSnapshot::DataSnapshot(std::string key, nlohmann::json value)
    : key(std::move(key)), value(std::make_shared<const nlohmann::json>(std::move(value)))
{}

// The pointer must not be null, since the methods read through it unchecked.
DataSnapshot::DataSnapshot(std::string key, std::shared_ptr<const nlohmann::json> value)
    : key(std::move(key)), value(std::move(value))
{}

bool DataSnapshot::Exists() const
{
    return !value->is_null();
}

std::string DataSnapshot::GetRawJsonValue() const
{
    return value->dump();
}

bool DataSnapshot::HasChildren() const
{
    return value->is_object() && !value->empty();
}

std::size_t DataSnapshot::ChildrenCount() const
{
    return value->is_object() ? value->size() : 0;
}

std::vector<DataSnapshot> DataSnapshot::Children() const
{
    std::vector<DataSnapshot> children;
    if (value->is_object()) {
        for (const auto& [childKey, childValue] : value->items()) {
            children.emplace_back(childKey, childValue);
        }
    }
    return children;
}

// The key is looked up whole, so "a/b" is one member name and not a path.
DataSnapshot DataSnapshot::Child(const std::string& childKey) const
{
    if (value->is_object()) {
        if (const auto found = value->find(childKey); found != value->end()) {
            return DataSnapshot(childKey, *found);
        }
    }
    return DataSnapshot(childKey, nlohmann::json());
}

} // namespace platform::services
