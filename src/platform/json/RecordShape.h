#pragma once

// The simdjson side of the reader, for the files of platform/json only: simdjson stays out of every
// other header.

#include <simdjson.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::json::detail {

// What the records of one list have in common, learnt from the first and used for the rest: the
// keys they hold in their written order and, for each lookup a read function makes (the first,
// the second, ...), which field answered it. A record whose keys are those of the one before gets
// every answer without a search, whatever order the keys are written or asked in; any other record
// has its keys searched and its answers learnt again. A nested object or list has a shape of its
// own, kept under the lookup that found it, so that the records' stats share one too.
//
// One shape serves the readers of one record at a time (they come one after another); the record
// it last described is that of the reader stamped `reader`.
class RecordShape {
public:
    // Makes `object` the record described, for the reader stamped `reader`.
    void Describe(simdjson::dom::object object, std::uint64_t reader);
    bool Describes(std::uint64_t reader) const { return reader_ == reader; }

    // The value of `key`, asked as the reader's `ordinal`-th lookup; nothing when the record has no
    // such key. Of a key written twice, the last counts.
    std::optional<simdjson::dom::element> Find(std::size_t ordinal, std::string_view key);
    // The shape of the nested object or list the last Find answered; null past the last lookup
    // learnt.
    RecordShape* Nested();

private:
    static constexpr std::int32_t UNSET = -2;
    static constexpr std::int32_t MISSING = -1;
    // Lookups beyond this many per record are searched every time, and nest nothing.
    static constexpr std::size_t MAX_ENTRIES = 256;
    // Records with more keys are searched through a hash of them.
    static constexpr std::size_t SCANNED_KEYS_MAX = 32;

    struct Entry {
        std::string key;
        std::int32_t field = UNSET;
        std::unique_ptr<RecordShape> nested;
    };

    std::int32_t Search(std::string_view key);

    // Views into the document being read, valid for its parse.
    std::vector<std::string_view> keys_;
    std::vector<simdjson::dom::element> values_;
    // The last field of each key, built when a large record is searched.
    std::unordered_map<std::string_view, std::int32_t> fieldOfKey_;
    std::vector<Entry> entries_;
    std::uint64_t reader_ = 0;
    Entry* last_ = nullptr;
};

} // namespace platform::json::detail
