#pragma once

// The simdjson side of the reader, for the files of platform/json only: simdjson stays out of every
// other header.

#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <memory>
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

    // The value of `key`, asked as the reader's `ordinal`-th lookup; null when the record has no
    // such key. Of a key written twice, the last counts. Valid until the next call.
    [[gnu::always_inline]] const simdjson::dom::element* Find(std::size_t ordinal, std::string_view key)
    {
        if (ordinal < entries_.size()) {
            Entry& entry = entries_[ordinal];
            if (entry.field != UNSET && entry.key.Is(key, entry.text)) {
                last_ = &entry;
                return entry.field == MISSING ? nullptr : &values_[static_cast<std::size_t>(entry.field)];
            }
        }
        return Learn(ordinal, key);
    }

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

    // A key's length and its first and last eight bytes: most keys compare in full by these alone.
    class Key {
    public:
        Key() = default;
        explicit Key(std::string_view text) : size_(text.size()) { Words(text, head_, tail_); }
        // Whether `text` is the key whose whole text is `whole`.
        [[gnu::always_inline]] bool Is(std::string_view text, std::string_view whole) const
        {
            if (text.size() != size_) {
                return false;
            }
            std::uint64_t head = 0;
            std::uint64_t tail = 0;
            Words(text, head, tail);
            return head == head_ && tail == tail_
                && (size_ <= 16 || text.substr(8, size_ - 16) == whole.substr(8, size_ - 16));
        }

    private:
        // Two loads that overlap cover every byte of a text up to twice their width.
        static void Words(std::string_view text, std::uint64_t& head, std::uint64_t& tail)
        {
            const char* data = text.data();
            const std::size_t size = text.size();
            if (size >= 8) {
                std::memcpy(&head, data, 8);
                std::memcpy(&tail, data + size - 8, 8);
            } else if (size >= 4) {
                Ends<std::uint32_t>(data, size, head, tail);
            } else if (size >= 2) {
                Ends<std::uint16_t>(data, size, head, tail);
            } else if (size == 1) {
                head = static_cast<unsigned char>(data[0]);
            }
        }

        // The first and the last `Word` of a text at least that long.
        template <class Word>
        static void Ends(const char* data, std::size_t size, std::uint64_t& head, std::uint64_t& tail)
        {
            Word first = 0;
            Word last = 0;
            std::memcpy(&first, data, sizeof(Word));
            std::memcpy(&last, data + size - sizeof(Word), sizeof(Word));
            head = first;
            tail = last;
        }

        std::size_t size_ = 0;
        std::uint64_t head_ = 0;
        std::uint64_t tail_ = 0;
    };

    struct Entry {
        // A copy of the key asked: the caller's text may not outlive the call.
        std::string text;
        Key key;
        std::int32_t field = UNSET;
        std::unique_ptr<RecordShape> nested;
    };

    const simdjson::dom::element* Learn(std::size_t ordinal, std::string_view key);
    std::int32_t Search(std::string_view key);

    // The record's keys, as views into the document being read (valid for its parse).
    std::vector<std::string_view> keyTexts_;
    std::vector<Key> keys_;
    std::vector<simdjson::dom::element> values_;
    // The last field of each key, built when a large record is searched.
    std::unordered_map<std::string_view, std::int32_t> fieldOfKey_;
    std::vector<Entry> entries_;
    std::uint64_t reader_ = 0;
    Entry* last_ = nullptr;
};

} // namespace platform::json::detail
