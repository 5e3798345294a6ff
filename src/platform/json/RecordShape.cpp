/*
 * Lets records with the same keys in the same order skip key searches. Describe compares a
 * record's keys, position by position, with those of the record before and takes over its values;
 * if any key differs, the learnt answers are unset. Find then falls through to Learn, which
 * searches once and keeps the field number under the lookup's ordinal. Nested belongs to the
 * lookup answered last, so it must be called before the next Find or Describe.
 */
#include "platform/json/RecordShape.h"

namespace platform::json::detail {

namespace dom = simdjson::dom;

void RecordShape::Describe(dom::object object, std::uint64_t reader)
{
    reader_ = reader;
    last_ = nullptr;
    bool same = object.size() == keys_.size();
    std::size_t field = 0;
    for (const dom::key_value_pair member : object) {
        if (field < keys_.size()) {
            if (!same || !keys_[field].Is(member.key, keyTexts_[field])) {
                same = false;
                keys_[field] = Key(member.key);
            }
            keyTexts_[field] = member.key;
            values_[field] = member.value;
        } else {
            same = false;
            keys_.emplace_back(member.key);
            keyTexts_.push_back(member.key);
            values_.push_back(member.value);
        }
        ++field;
    }
    if (field != keys_.size()) {
        same = false;
        keys_.resize(field);
        keyTexts_.resize(field);
        values_.resize(field);
    }
    if (!same) {
        fieldOfKey_.clear();
        // Only the field numbers lapse: the key text and nested shape stay, ready for the same
        // lookup in the next record.
        for (Entry& entry : entries_) {
            entry.field = UNSET;
        }
    }
}

std::int32_t RecordShape::Search(std::string_view key)
{
    if (keys_.size() <= SCANNED_KEYS_MAX) {
        // Backwards, so that a key written twice gives its last field, as insert_or_assign does
        // below.
        for (std::size_t field = keys_.size(); field-- > 0;) {
            if (keys_[field].Is(key, keyTexts_[field])) {
                return static_cast<std::int32_t>(field);
            }
        }
        return MISSING;
    }
    if (fieldOfKey_.empty()) {
        fieldOfKey_.reserve(keys_.size());
        for (std::size_t field = 0; field < keys_.size(); ++field) {
            fieldOfKey_.insert_or_assign(keyTexts_[field], static_cast<std::int32_t>(field));
        }
    }
    const auto found = fieldOfKey_.find(key);
    return found == fieldOfKey_.end() ? MISSING : found->second;
}

const dom::element* RecordShape::Learn(std::size_t ordinal, std::string_view key)
{
    const std::int32_t field = Search(key);
    // Cleared before the resize, which may move the entries it points into; from MAX_ENTRIES on it
    // stays null.
    last_ = nullptr;
    if (ordinal < MAX_ENTRIES) {
        if (ordinal >= entries_.size()) {
            entries_.resize(ordinal + 1);
        }
        Entry& entry = entries_[ordinal];
        if (entry.text != key) {
            entry.text.assign(key);
            entry.key = Key(key);
            entry.nested.reset();
        }
        // MISSING is kept too, so an absent key is not searched again.
        entry.field = field;
        last_ = &entry;
    }
    return field == MISSING ? nullptr : &values_[static_cast<std::size_t>(field)];
}

RecordShape* RecordShape::Nested()
{
    if (!last_) {
        return nullptr;
    }
    if (!last_->nested) {
        last_->nested = std::make_unique<RecordShape>();
    }
    return last_->nested.get();
}

} // namespace platform::json::detail
