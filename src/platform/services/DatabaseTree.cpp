/*
 * Keeps a JSON tree, a running estimate of its text size and a record of which top-level children
 * changed. MakeWrite normalizes and measures a write; Apply then makes the root writable through
 * Mutable, changes the tree and reports to Note, or hands over to ReplaceRoot when the path is
 * empty. Both fill touched, from which TakeChanges works out the children removed, added and
 * changed since its last call before starting afresh. Outside arrays, objects in the tree have no
 * null or empty-object members, which lets null stand for absence.
 */
#include "platform/services/DatabaseTree.h"

#include <algorithm>
#include <iterator>

namespace platform::services {

namespace {

// Removes nulls and empty objects below `value`; depth is bounded by the parse that made it.
void Normalize(nlohmann::json& value)
{
    if (!value.is_object()) {
        return;
    }
    for (auto it = value.begin(); it != value.end();) {
        // Children go first, so an object emptied by its own clean-up is dropped as well:
        // {"a":{"b":null}} ends as null. Arrays are left as they are.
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

// What one child adds to its parent's text: the key, its quotes, a colon and a comma.
std::size_t EntrySize(const std::string& key, const nlohmann::json& value)
{
    return key.size() + 3 + DatabaseTree::TextSize(value);
}

const nlohmann::json* ChildOf(const nlohmann::json& node, const std::string& key)
{
    if (!node.is_object()) {
        return nullptr;
    }
    const auto found = node.find(key);
    return found == node.end() ? nullptr : &*found;
}

} // namespace

DatabaseTree::DatabaseTree() : root(std::make_shared<nlohmann::json>()), leafSize(TextSize(nullptr))
{}

// Empty segments are skipped, so "/a//b/" gives a and b, and "" or "/" gives the empty list that
// means the root.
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

DatabaseTree::Write DatabaseTree::MakeWrite(std::vector<std::string> path, nlohmann::json data)
{
    // Must come before the measuring: Apply adds this size to its totals, so it has to describe
    // the data as stored. An object of nulls becomes null, which Apply takes as a removal.
    Normalize(data);
    const std::size_t size = TextSize(data);
    return {std::move(path), std::move(data), size};
}

Result<std::vector<DatabaseTree::Write>> DatabaseTree::PatchWrites(
    const std::vector<std::string>& path, nlohmann::json data)
{
    using Fail = Result<std::vector<Write>>;
    if (!data.is_object()) {
        return Fail::Fail("A patch holds no object");
    }
    std::vector<Write> writes;
    for (auto& member : data.items()) {
        auto relative = SplitPath(member.key());
        // The limit counts the base path too. One bad key rejects the whole patch before Patch
        // applies any of its writes.
        if (!relative || relative->empty() || path.size() + relative->size() > MAX_PATH_SEGMENTS) {
            return Fail::Fail("A patch key is no path");
        }
        std::vector<std::string> full = path;
        full.insert(full.end(), relative->begin(), relative->end());
        writes.push_back(MakeWrite(std::move(full), std::move(member.value())));
    }
    return writes;
}

// An estimate, not the length of dump: escapes in strings are not counted, and numbers, booleans
// and null count as 8. {"a":1} gives 2 + (1 + 3 + 8) = 14. Apply repeats the 2 and the 3 in its
// own sums, so they must change together.
std::size_t DatabaseTree::TextSize(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::object: {
        std::size_t total = 2;
        for (const auto& member : value.items()) {
            total += EntrySize(member.key(), member.value());
        }
        return total;
    }
    case nlohmann::json::value_t::array: {
        std::size_t total = 2;
        for (const nlohmann::json& element : value) {
            total += TextSize(element) + 1;
        }
        return total;
    }
    case nlohmann::json::value_t::string:
        return value.get_ref<const std::string&>().size() + 2;
    case nlohmann::json::value_t::binary:
        return value.get_binary().size();
    default:
        return 8;
    }
}

nlohmann::json& DatabaseTree::Mutable()
{
    // Copy on write: another holder of root keeps the tree it has, and this one goes on with its
    // own copy.
    if (root.use_count() > 1) {
        root = std::make_shared<nlohmann::json>(*root);
    }
    if (!writing) {
        writing = true;
        // Taken at the first write after TakeChanges, which later compares it with the new root.
        // An object root is stored as null, since its children are tracked through touched.
        leafBefore = root->is_object() ? nlohmann::json() : *root;
    }
    return *root;
}

void DatabaseTree::Put(const std::vector<std::string>& path, nlohmann::json data)
{
    Apply(MakeWrite(path, std::move(data)));
}

Result<> DatabaseTree::Patch(const std::vector<std::string>& path, const nlohmann::json& data)
{
    auto writes = PatchWrites(path, data);
    if (!writes) {
        return writes.GetError();
    }
    for (Write& write : *writes) {
        Apply(std::move(write));
    }
    return {};
}

void DatabaseTree::Apply(Write write)
{
    nlohmann::json& top = Mutable();
    if (write.path.empty()) {
        ReplaceRoot(std::move(write));
        return;
    }
    const std::vector<std::string>& path = write.path;
    const bool removing = write.data.is_null();
    // Read before the walk, which may itself create this child.
    const bool wasThere = ChildOf(top, path.front()) != nullptr;
    if (!top.is_object()) {
        if (removing) {
            return;
        }
        top = nlohmann::json::object();
        // childrenSize covers the entries of a root object; leafSize covers its two braces or, for
        // any other root, the whole value.
        childrenSize = 0;
        leafSize = 2;
    }
    // Walk down, making objects of what lies in the way, and keep the way for the clean-up; the
    // sizes change by what is made, replaced and removed on it.
    std::size_t grown = 0;
    std::size_t shrunk = 0;
    // These pointers stay valid while members are inserted, because nlohmann::json keeps objects
    // in a std::map by default.
    std::vector<nlohmann::json*> trail{&top};
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        nlohmann::json& node = *trail.back();
        const auto found = node.find(path[i]);
        if (found == node.end()) {
            if (removing) {
                return; // removing what is not there changes nothing
            }
            grown += path[i].size() + 3 + 2;
            trail.push_back(&(node[path[i]] = nlohmann::json::object()));
            continue;
        }
        if (!found->is_object()) {
            if (removing) {
                return;
            }
            shrunk += TextSize(*found);
            grown += 2;
            *found = nlohmann::json::object();
        }
        trail.push_back(&*found);
    }
    nlohmann::json& parent = *trail.back();
    const auto found = parent.find(path.back());
    if (found == parent.end() && removing) {
        return;
    }
    nlohmann::json old;
    if (found != parent.end()) {
        // Measured before the move below, which leaves null behind.
        shrunk += EntrySize(path.back(), *found);
        old = std::move(*found);
    }
    const nlohmann::json* placed = nullptr;
    if (removing) {
        parent.erase(found);
        // Climbs from the parent to the level below the root, removing each object the erase left
        // empty. With only /a/b = 1 stored, removing it takes off 1 + 3 + 8 for b and 1 + 3 + 2
        // for a, which brings childrenSize from 18 to 0.
        for (std::size_t i = trail.size(); i-- > 1 && trail[i]->empty();) {
            shrunk += path[i - 1].size() + 3 + 2;
            trail[i - 1]->erase(path[i - 1]);
        }
    } else {
        grown += path.back().size() + 3 + write.size;
        nlohmann::json& slot = found != parent.end() ? *found : parent[path.back()];
        slot = std::move(write.data);
        placed = &slot;
    }
    childrenSize = childrenSize + grown - shrunk;
    if (top.empty()) {
        top = nullptr;
        leafSize = TextSize(top);
    }
    Note(path, wasThere, std::move(old), placed);
}

// Relies on Apply having called Mutable, since it moves the value out of root. The old children
// are entered in touched here because their earlier values are gone afterwards.
void DatabaseTree::ReplaceRoot(Write write)
{
    nlohmann::json old = std::move(*root);
    *root = std::move(write.data);
    const nlohmann::json& now = *root;
    childrenSize = now.is_object() ? write.size - 2 : 0;
    leafSize = now.is_object() ? 2 : write.size;
    if (old.is_object()) {
        for (auto& member : old.items()) {
            const auto found = touched.find(member.key());
            if (found == touched.end()) {
                // Untouched, it is as it was, unless an earlier replacement brought it.
                Touch touch;
                touch.known = true;
                if (!replaced) {
                    touch.before = std::move(member.value());
                }
                touched.emplace(member.key(), std::move(touch));
            } else if (!found->second.known) {
                // Written below its top earlier, so no starting value was saved: a difference is
                // flagged now, and the value is kept in case the child is gone.
                const nlohmann::json* child = ChildOf(now, member.key());
                if (child == nullptr || *child != member.value()) {
                    found->second.changed = true;
                }
                if (child == nullptr) {
                    found->second.last = std::move(member.value());
                }
            }
        }
    }
    replaced = true;
}

// Enters one write in touched under its first path segment. With known set, before holds the
// child's value at the start, null if it was absent, and TakeChanges compares that with the final
// value, so later writes need no record. Without known, changed and last are gathered write by
// write instead.
void DatabaseTree::Note(
    const std::vector<std::string>& path, bool wasThere, nlohmann::json old, const nlohmann::json* placed)
{
    const std::string& key = path.front();
    auto found = touched.find(key);
    if (found == touched.end()) {
        Touch touch;
        // A child the write replaced whole gives its old value for nothing; one written below its
        // top is not copied.
        touch.known = replaced || !wasThere || path.size() == 1;
        if (touch.known) {
            // Once the root has been replaced, a child not yet in touched was absent at the start,
            // so before stays null.
            if (!replaced && wasThere) {
                touch.before = std::move(old);
            }
            touched.emplace(key, std::move(touch));
            return;
        }
        found = touched.emplace(key, std::move(touch)).first;
    }
    Touch& touch = found->second;
    if (touch.known) {
        return;
    }
    if (placed == nullptr || *placed != old) {
        touch.changed = true;
    }
    if (ChildOf(*root, key) == nullptr) {
        // A write below the top removed the child, so the child was that value on its path.
        for (std::size_t i = path.size(); i-- > 1;) {
            // Removing 5 at a/b/c gives {"c":5}, then {"b":{"c":5}}; the first segment is left out
            // because it is the child's own key.
            nlohmann::json wrapped = nlohmann::json::object();
            wrapped[path[i]] = std::move(old);
            old = std::move(wrapped);
        }
        touch.last = std::move(old);
    }
}

// The list holds the removed children, then the added, then the changed, each group in key order.
// A removed child carries an old value; the others carry none.
DatabaseTree::Changes DatabaseTree::TakeChanges()
{
    Changes changes;
    if (!writing) {
        return changes;
    }
    const nlohmann::json& now = *root;
    std::vector<Change> added;
    std::vector<Change> changed;
    for (auto& [key, touch] : touched) {
        const nlohmann::json* current = ChildOf(now, key);
        if (!touch.known) {
            if (current == nullptr) {
                changes.children.push_back({ChildChange::REMOVED, key, std::move(touch.last)});
            } else if (touch.changed) {
                changed.push_back({ChildChange::CHANGED, key, {}});
            }
        } else if (current == nullptr) {
            // A null before with no child now means that it came and went between two calls, which
            // is not reported.
            if (!touch.before.is_null()) {
                changes.children.push_back({ChildChange::REMOVED, key, std::move(touch.before)});
            }
        } else if (touch.before.is_null()) {
            added.push_back({ChildChange::ADDED, key, {}});
        } else if (touch.before != *current) {
            changed.push_back({ChildChange::CHANGED, key, {}});
        }
    }
    if (replaced && now.is_object()) {
        // The children a replacement brought that no write touched, merged in key order.
        std::vector<Change> brought;
        auto next = touched.begin();
        for (const auto& [key, value] : now.get_ref<const nlohmann::json::object_t&>()) {
            while (next != touched.end() && next->first < key) {
                ++next;
            }
            // ReplaceRoot put the earlier children in touched, so one missing there is new.
            if (next == touched.end() || next->first != key) {
                brought.push_back({ChildChange::ADDED, key, {}});
            }
        }
        std::vector<Change> all;
        all.reserve(added.size() + brought.size());
        std::merge(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
            std::make_move_iterator(brought.begin()), std::make_move_iterator(brought.end()), std::back_inserter(all),
            [](const Change& a, const Change& b) { return a.key < b.key; });
        added = std::move(all);
    }
    // Going from 5 to 6 or to an object shows here. Going from an object to null does not, as
    // leafBefore is null then, but the removed children set the value flag.
    const bool leafChanged = now.is_object() ? !leafBefore.is_null() : leafBefore != now;
    changes.value = !changes.children.empty() || !added.empty() || !changed.empty() || leafChanged;
    changes.children.insert(
        changes.children.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    changes.children.insert(
        changes.children.end(), std::make_move_iterator(changed.begin()), std::make_move_iterator(changed.end()));
    touched.clear();
    replaced = false;
    writing = false;
    leafBefore = nullptr;
    return changes;
}

} // namespace platform::services
