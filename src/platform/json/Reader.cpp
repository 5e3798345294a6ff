/*
 * Reads model members out of a JSON value held in one of two forms, an nlohmann tree or a simdjson
 * DOM element. A Read call looks up the key, wraps the value in a child reader and converts it
 * with a Convert overload. The first failure goes to a string shared with child readers, while
 * warnings and a fatal date error go to the Context of the whole mapping. For simdjson objects,
 * which have no key index of their own, Lookup relies on the written order of the keys, a
 * per-thread index, a key filter or a shape shared by a list's records.
 */
#include "platform/json/Reader.h"

#include "platform/json/BoundedParse.h"
#include "platform/json/RecordShape.h"
#include "platform/json/SimdParser.h"
#include "platform/json/UnknownEnumValues.h"

#include <nlohmann/json.hpp>

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>
#include <unordered_set>

namespace platform::json {

namespace {

using nlohmann::json;
namespace dom = simdjson::dom;

// Elements and iterators are kept as raw bytes in 16-byte arrays, so they must fit and allow
// memcpy; a simdjson release that changes this stops the build here.
static_assert(std::is_trivially_copyable_v<dom::element> && sizeof(dom::element) <= 16);
static_assert(std::is_trivially_copyable_v<dom::object::iterator> && sizeof(dom::object::iterator) <= 16);

// T must be the type that Store put there, because the bytes do not record it. Copying avoids the
// aliasing and alignment rules a pointer cast would break.
template <typename T>
T Load(const std::array<std::byte, 16>& bytes)
{
    T value;
    std::memcpy(static_cast<void*>(&value), bytes.data(), sizeof(T));
    return value;
}

template <typename T>
void Store(std::array<std::byte, 16>& bytes, const T& value)
{
    std::memcpy(bytes.data(), static_cast<const void*>(&value), sizeof(T));
}

// The nlohmann backend.

bool Convert(const json& value, bool& out)
{
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

// is_number_integer is also true for unsigned values, so those are tested first:
// 9223372036854775808 is refused instead of turning negative. A float such as 3.0 is refused as
// well.
bool Convert(const json& value, std::int64_t& out)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return false;
        }
        out = static_cast<std::int64_t>(number);
        return true;
    }
    if (!value.is_number_integer()) {
        return false;
    }
    out = value.get<std::int64_t>();
    return true;
}

// Integers are accepted too, and beyond 2^53 they may be rounded.
bool Convert(const json& value, double& out)
{
    if (!value.is_number()) {
        return false;
    }
    out = value.get<double>();
    return true;
}

bool Convert(const json& value, std::string& out)
{
    if (!value.is_string()) {
        return false;
    }
    out = value.get<std::string>();
    return true;
}

// The simdjson backend, accepting what the nlohmann one accepts. simdjson keeps an integer above
// the int64 range as uint64 (nlohmann: every non-negative one), and fails on integers beyond
// uint64, which nlohmann reads as floats: such a text is mapped through nlohmann instead.

bool Convert(dom::element value, bool& out)
{
    return value.get_bool().get(out) == simdjson::SUCCESS;
}

// The type test refuses UINT64, which lies above the int64 range, and DOUBLE, as the nlohmann
// version does.
bool Convert(dom::element value, std::int64_t& out)
{
    return value.type() == dom::element_type::INT64 && value.get_int64().get(out) == simdjson::SUCCESS;
}

bool Convert(dom::element value, double& out)
{
    switch (value.type()) {
    case dom::element_type::INT64:
        out = static_cast<double>(std::int64_t(value));
        return true;
    case dom::element_type::UINT64:
        out = static_cast<double>(std::uint64_t(value));
        return true;
    case dom::element_type::DOUBLE:
        out = double(value);
        return true;
    default:
        return false;
    }
}

bool Convert(dom::element value, std::string& out)
{
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS) {
        return false;
    }
    out.assign(text);
    return true;
}

// An identifier the server sends as a text or as a whole number.
struct IdText {
    std::string& text;
};

// Signed and unsigned integers both pass, so 42 gives "42". A float falls through to the string
// conversion, which refuses it.
bool Convert(const json& value, IdText& out)
{
    if (value.is_number_integer()) {
        out.text = value.dump();
        return true;
    }
    return Convert(value, out.text);
}

// UINT64 is taken here, unlike in the int64 conversion, so a large identifier such as
// 18446744073709551615 keeps its digits.
bool Convert(dom::element value, IdText& out)
{
    if (value.type() == dom::element_type::INT64) {
        out.text = std::to_string(std::int64_t(value));
        return true;
    }
    if (value.type() == dom::element_type::UINT64) {
        out.text = std::to_string(std::uint64_t(value));
        return true;
    }
    return Convert(value, out.text);
}

// Goes through the int64 conversion of either backend and then checks the range: with a 32-bit
// int, 3000000000 is refused rather than wrapped. `out` is written only on success.
template <typename V>
bool Convert(const V& value, int& out)
{
    std::int64_t wide = 0;
    if (!Convert(value, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(wide);
    return true;
}

// A number beyond the float range is refused, as an integer beyond its range is: it would read
// as infinity.
template <typename V>
bool Convert(const V& value, float& out)
{
    double wide = 0;
    // 1e39 is refused, the float limit being about 3.4e38. A magnitude too small for a float is
    // not refused and may round to zero.
    if (!Convert(value, wide) || std::fabs(wide) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

// The TypeName overloads are picked by the member's type and ignore its value; the names appear in
// conversion messages.
const char* TypeName(bool)
{
    return "bool";
}
const char* TypeName(int)
{
    return "int";
}
const char* TypeName(std::int64_t)
{
    return "long";
}
const char* TypeName(double)
{
    return "double";
}
const char* TypeName(float)
{
    return "float";
}
const char* TypeName(const std::string&)
{
    return "string";
}

const char* TypeName(const IdText&)
{
    return "string";
}

// nlohmann counts an object's keys once each.
std::size_t UniqueKeys(dom::object object)
{
    // {"a":1,"a":2} counts 1. The views point into the parsed document, so no key is copied.
    std::unordered_set<std::string_view> keys;
    keys.reserve(object.size());
    for (const dom::key_value_pair field : object) {
        keys.insert(field.key);
    }
    return keys.size();
}

// What Describe shows for the same value read by nlohmann.
std::string Shown(dom::element value)
{
    // The same as Describe's default, which the nlohmann version of Shown uses, so both backends
    // cut a value at the same place.
    constexpr std::size_t SHOWN = 60;
    switch (value.type()) {
    case dom::element_type::ARRAY:
        return "an array of " + std::to_string(dom::array(value).size());
    case dom::element_type::OBJECT:
        return "an object of " + std::to_string(UniqueKeys(dom::object(value)));
    case dom::element_type::STRING: {
        const std::string_view text(value);
        // One character more than shown, so that Describe marks the cut.
        return Describe(json(std::string(text.substr(0, SHOWN + 1))), SHOWN);
    }
    case dom::element_type::INT64:
        return Describe(json(std::int64_t(value)), SHOWN);
    case dom::element_type::UINT64:
        return Describe(json(std::uint64_t(value)), SHOWN);
    case dom::element_type::DOUBLE:
        return Describe(json(double(value)), SHOWN);
    case dom::element_type::BOOL:
        return bool(value) ? "true" : "false";
    case dom::element_type::NULL_VALUE:
        break;
    }
    return "null";
}

std::string Shown(const json& value)
{
    return Describe(value);
}

// The words must stay those of nlohmann's type_name, because the mapping compares them with
// "array", "object" and "null" whichever backend is in use.
const char* KindName(dom::element value)
{
    switch (value.type()) {
    case dom::element_type::ARRAY:
        return "array";
    case dom::element_type::OBJECT:
        return "object";
    case dom::element_type::STRING:
        return "string";
    case dom::element_type::INT64:
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE:
        return "number";
    case dom::element_type::BOOL:
        return "boolean";
    case dom::element_type::NULL_VALUE:
        break;
    }
    return "null";
}

// A cheap hash of a key: its length and its first and last eight bytes. Keys that differ only
// in between share it, which only costs them the slower lookup.
inline std::uint64_t KeyHash(std::string_view key)
{
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    const std::size_t size = key.size();
    // From 8 to 15 bytes the head and the tail overlap, which is harmless. A shorter key is packed
    // byte by byte, so nothing beyond its end is read.
    if (size >= 8) {
        std::memcpy(&head, key.data(), 8);
        std::memcpy(&tail, key.data() + size - 8, 8);
    } else {
        for (std::size_t i = 0; i < size; ++i) {
            head |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
        }
        tail = head;
    }
    // The multiplications spread differences into the upper bits, where the users look: bits 56 to
    // 63 choose the filter bit and bits from 7 upward the table slot. The low bit, fixed to one
    // below, is in neither.
    const std::uint64_t hash = (head * 0x9E3779B97F4A7C15ULL) ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ key.size();
    // Zero marks a free slot below.
    return hash | 1;
}

// The top byte of the hash picks one of 256 bits: 200 sets bit 8 of word 3, since 3 * 64 + 8 =
// 200.
void AddToFilter(std::array<std::uint64_t, 4>& filter, std::uint64_t hash)
{
    const std::uint64_t bit = (hash >> 56) & 255;
    filter[bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

// A clear bit proves that the key was not added. A set bit may come from another key, so the
// caller still has to compare.
bool InFilter(const std::array<std::uint64_t, 4>& filter, std::uint64_t hash)
{
    const std::uint64_t bit = (hash >> 56) & 255;
    return (filter[bit >> 6] >> (bit & 63)) & 1;
}

// Whether no key of the object is written twice, by their hashes: equal hashes count as a repeat.
// Every key's hash goes into `filter` either way.
bool UniqueKeyHashes(dom::object object, std::array<std::uint64_t, 4>& filter)
{
    bool unique = true;
    constexpr std::size_t SLOTS = 256;
    const std::size_t count = object.size();
    if (count <= SLOTS / 2) {
        // An open-addressed table on the stack, at most half full.
        std::array<std::uint64_t, SLOTS> slots{};
        // A power of two, so that the mask can wrap the probing: 11 fields give 22, rounded up to
        // 32 slots and a mask of 31.
        const std::size_t mask = std::bit_ceil(std::max<std::size_t>(count * 2, 16)) - 1;
        for (const dom::key_value_pair field : object) {
            const std::uint64_t hash = KeyHash(field.key);
            AddToFilter(filter, hash);
            std::size_t slot = (hash >> 7) & mask;
            // Probing ends at a free slot or at an equal hash. After a repeat it is skipped and
            // slots may be overwritten, which no longer matters because the answer is settled and
            // just the filter is still being filled.
            while (unique && slots[slot] != 0) {
                if (slots[slot] == hash) {
                    unique = false;
                }
                slot = (slot + 1) & mask;
            }
            slots[slot] = hash;
        }
        return unique;
    }
    // Too many keys for the stack table: sorting brings equal hashes side by side instead.
    std::vector<std::uint64_t> hashes;
    hashes.reserve(count);
    for (const dom::key_value_pair field : object) {
        hashes.push_back(KeyHash(field.key));
        AddToFilter(filter, hashes.back());
    }
    std::sort(hashes.begin(), hashes.end());
    return std::adjacent_find(hashes.begin(), hashes.end()) == hashes.end();
}

// Objects with fewer fields are scanned; with more than the upper bound they are scanned too, so
// that a hostile object cannot make a worker keep a huge index.
constexpr std::size_t INDEXED_FIELDS_MIN = 12;
constexpr std::size_t INDEXED_FIELDS_MAX = 1024;
// Slot numbers are stored in a std::uint8_t, so this must not exceed 256.
constexpr std::size_t INDEX_CACHE_SIZE = 8;

// An open-addressed hash table over the fields of one object. `hashes` and `fields` run in
// parallel, the mask is their size minus one, and the stamp tells which reader's object the table
// describes, with 0 for none.
struct FieldIndex {
    std::uint64_t stamp = 0;
    std::size_t mask = 0;
    // Zero marks a free slot (KeyHash is never zero).
    std::vector<std::uint64_t> hashes;
    // Iterators as bytes. Entries beside a zero hash may be left from an earlier object and must
    // not be loaded.
    std::vector<std::array<std::byte, 16>> fields;
};

// Readers nest only a few deep, so a handful of indexes covers every object being read; one
// evicted is built again.
thread_local std::array<FieldIndex, INDEX_CACHE_SIZE> indexCache;
// Slots are reused in turn, whether or not their index is still wanted.
thread_local std::size_t nextIndexSlot = 0;
// One counter serves every thread, so a stamp from one thread cannot match an index in another
// thread's cache. Counting starts at 1, which leaves 0 to mean no index.
std::atomic<std::uint64_t> indexStamps{0};
// A parse runs on one thread, and so do the shapes of its records.
thread_local std::uint64_t shapeStamps = 0;

// The object's index, built when it has none in the cache; false when two keys share a hash (a
// key written twice, or a rare collision), which leaves the object to the scan.
bool IndexOf(dom::object object, std::uint64_t& stamp, std::uint8_t& slot, const FieldIndex*& found)
{
    // The stamp shows whether the slot still holds this reader's index. After an eviction it
    // differs, and the index is built again in another turn of the slots under a new stamp.
    if (stamp != 0 && indexCache[slot].stamp == stamp) {
        found = &indexCache[slot];
        return true;
    }
    const std::size_t count = object.size();
    slot = static_cast<std::uint8_t>(nextIndexSlot++ % INDEX_CACHE_SIZE);
    FieldIndex& index = indexCache[slot];
    index.stamp = stamp = ++indexStamps;
    // At most half full, so probing always meets a free slot: 12 fields give 32 slots, 1024 give
    // 2048.
    const std::size_t size = std::bit_ceil(count * 2);
    index.mask = size - 1;
    index.hashes.assign(size, 0);
    index.fields.resize(size);
    for (dom::object::iterator field = object.begin(); field != object.end(); ++field) {
        const std::uint64_t hash = KeyHash(field.key());
        std::size_t at = (hash >> 7) & index.mask;
        while (index.hashes[at] != 0) {
            if (index.hashes[at] == hash) {
                // Clearing both stamps keeps the half-built table from being taken for a finished
                // index later.
                index.stamp = stamp = 0;
                return false;
            }
            at = (at + 1) & index.mask;
        }
        index.hashes[at] = hash;
        Store(index.fields[at], field);
    }
    found = &index;
    return true;
}

} // namespace

// The reader stores the addresses of the value, the context and the failure string, so they must
// outlive it.
Reader::Reader(const nlohmann::json& value, Context& context, std::string& failure, std::string path)
    : context_(&context), failure_(&failure), path_(std::move(path))
{
    value_.tree = &value;
}

Reader::Reader(const Node& value, Context& context, std::string& failure, std::string path)
    : value_(value), context_(&context), failure_(&failure), path_(std::move(path))
{}

// A child keeps its parent and its key or index instead of a finished path, so no path text is
// built unless a message needs one. The parent must outlive the child and stay where it is.
Reader::Reader(const Node& value, const Reader& parent, std::string& failure, std::string_view key, std::size_t index,
    bool element)
    : value_(value),
      context_(parent.context_),
      failure_(&failure),
      parent_(&parent),
      key_(key),
      index_(index),
      element_(element)
{}

// Built from the root down through the parents: the key "squad", element 3 and the key "id" give
// "squad[3].id". Indexes count from 0, and an empty root path adds no leading dot.
std::string Reader::Path() const
{
    if (!parent_) {
        return path_;
    }
    std::string path = parent_->Path();
    if (element_) {
        return path + "[" + std::to_string(index_) + "]";
    }
    return path.empty() ? std::string(key_) : path + "." + std::string(key_);
}

// Null is tested before the conversion, so it leaves the member alone and is no failure. A value
// that does not convert records a failure with the value, the type and the path; the member then
// keeps its value too.
template <typename T>
FieldState Reader::GetValue(T& out)
{
    if (value_.tree) {
        const json& value = *value_.tree;
        if (value.is_null()) {
            return FieldState::NULL_VALUE;
        }
        if (!Convert(value, out)) {
            Fail("Error converting value " + Shown(value) + " to type '" + TypeName(out) + "'.");
            return FieldState::INVALID;
        }
        return FieldState::READ;
    }
    const auto value = Load<dom::element>(value_.element);
    if (value.is_null()) {
        return FieldState::NULL_VALUE;
    }
    if (!Convert(value, out)) {
        Fail("Error converting value " + Shown(value) + " to type '" + TypeName(out) + "'.");
        return FieldState::INVALID;
    }
    return FieldState::READ;
}

// A missing key, a null and a value that is no object end here, before a child reader is made. The
// child exists for this one call and supplies the key to the path of a failure.
template <typename T>
FieldState Reader::ReadValue(std::string_view key, T& member)
{
    Node value;
    const FieldState state = Find(key, value);
    if (state != FieldState::READ) {
        return state;
    }
    return Child(value, key).GetValue(member);
}

FieldState Reader::Read(std::string_view key, bool& member)
{
    return ReadValue(key, member);
}
FieldState Reader::Read(std::string_view key, int& member)
{
    return ReadValue(key, member);
}
FieldState Reader::Read(std::string_view key, std::int64_t& member)
{
    return ReadValue(key, member);
}
FieldState Reader::Read(std::string_view key, double& member)
{
    return ReadValue(key, member);
}
FieldState Reader::Read(std::string_view key, float& member)
{
    return ReadValue(key, member);
}
FieldState Reader::Read(std::string_view key, std::string& member)
{
    return ReadValue(key, member);
}

// The text is gathered in a local and moved over on READ, so the member keeps its old value in the
// other cases. Messages call the type "string".
FieldState Reader::ReadIdText(std::string_view key, std::string& member)
{
    std::string text;
    IdText id{text};
    const FieldState state = ReadValue(key, id);
    if (state == FieldState::READ) {
        member = std::move(text);
    }
    return state;
}

// Goes through Get rather than the Convert overloads, because dates have a null form of their own
// and a bad one is fatal.
FieldState Reader::Read(std::string_view key, DateTime& member)
{
    Node value;
    const FieldState state = Find(key, value);
    if (state != FieldState::READ) {
        return state;
    }
    return Child(value, key).Get(member);
}

FieldState Reader::Get(bool& out)
{
    return GetValue(out);
}
FieldState Reader::Get(int& out)
{
    return GetValue(out);
}
FieldState Reader::Get(std::int64_t& out)
{
    return GetValue(out);
}
FieldState Reader::Get(double& out)
{
    return GetValue(out);
}
FieldState Reader::Get(float& out)
{
    return GetValue(out);
}
FieldState Reader::Get(std::string& out)
{
    return GetValue(out);
}

// A bad date is stricter than other misfits: it is stored in the context, not in the failure
// string, so the whole parse ends as PARSE_ERROR even if the date sits in a list element that
// would otherwise be dropped.
FieldState Reader::Get(DateTime& out)
{
    std::string text;
    if (value_.tree) {
        const json& value = *value_.tree;
        if (value.is_null()) {
            return FieldState::NULL_VALUE;
        }
        // A value that is not a string becomes its short description, which does not parse as a
        // date and so shows up in the message: the number 5 is reported as "5".
        text = value.is_string() ? value.get<std::string>() : Describe(value);
    } else {
        const auto value = Load<dom::element>(value_.element);
        if (value.is_null()) {
            return FieldState::NULL_VALUE;
        }
        text = value.is_string() ? std::string(std::string_view(value)) : Shown(value);
    }
    // The server writes an empty date as zeros.
    if (text.starts_with("0000")) {
        return FieldState::NULL_VALUE;
    }
    const std::optional<DateTime> date = ParseDateTime(text);
    if (!date) {
        // The first bad date is the one reported. Reading goes on after it, but the mapping can no
        // longer succeed.
        if (context_->fatal.empty()) {
            context_->fatal = "Unable to parse \"" + text + "\" as a date. Path '" + Path() + "'.";
        }
        return FieldState::INVALID;
    }
    out = *date;
    return FieldState::READ;
}

FieldState Reader::ReadEnum(std::string_view key, const EnumType& type, long long& number)
{
    Node value;
    const FieldState state = Find(key, value);
    if (state != FieldState::READ) {
        return state;
    }
    return Child(value, key).GetEnum(type, number);
}

// Works on erased numbers so that one function serves every enum type. The value is reduced to a
// name or an integer, looked up among the named members, and an integer is then given a second
// chance against the range of the underlying type.
FieldState Reader::GetEnum(const EnumType& type, long long& number)
{
    std::optional<std::string_view> name;
    // Left unset for an integer beyond the int64 range, which fits no enum.
    std::optional<long long> integer;
    if (value_.tree) {
        const json& value = *value_.tree;
        if (value.is_null()) {
            return FieldState::NULL_VALUE;
        }
        if (value.is_string()) {
            name = value.get_ref<const std::string&>();
        } else if (value.is_number_unsigned()) {
            const auto wide = value.get<std::uint64_t>();
            if (wide <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
                integer = static_cast<long long>(wide);
            }
        } else if (value.is_number_integer()) {
            integer = value.get<long long>();
        }
    } else {
        const auto value = Load<dom::element>(value_.element);
        switch (value.type()) {
        case dom::element_type::NULL_VALUE:
            return FieldState::NULL_VALUE;
        case dom::element_type::STRING:
            name = std::string_view(value);
            break;
        case dom::element_type::INT64:
            integer = std::int64_t(value);
            break;
        // Floats, booleans, arrays, objects and UINT64 leave both the name and the integer unset,
        // so they reach the failure at the end.
        default:
            break;
        }
    }
    // Either form is accepted whatever form is written. When two entries match, the first gives
    // the number.
    for (const EnumEntry& entry : type.entries) {
        if ((name && *name == entry.name) || (integer && *integer == entry.number)) {
            number = entry.number;
            return FieldState::READ;
        }
    }
    // A member the server added since: the number stands, and the code that branches on it takes
    // its default way.
    if (integer && *integer >= type.min && *integer <= type.max) {
        // For an enum over std::uint8_t the range is 0 to 255, so an unnamed 200 is kept and 300
        // is refused. An unknown name has no number to keep and fails.
        number = *integer;
        // The tag keeps equal numbers of different enum types apart. The warning goes out when
        // FirstSighting returns true; the value is accepted either way.
        if (UnknownEnumValues::FirstSighting(type.tag, number)) {
            context_->warnings.push_back("[JSON] " + context_->label + ": unknown enum value " + std::to_string(number)
                + " at '" + Path() + "', kept as its number.");
        }
        return FieldState::READ;
    }
    Fail("Error converting value " + (value_.tree ? Shown(*value_.tree) : Shown(Load<dom::element>(value_.element)))
        + " to an enum member.");
    return FieldState::INVALID;
}

void Reader::Fail(std::string_view message)
{
    // The first failure stands and later calls change nothing, so a record is reported by what
    // went wrong first.
    if (failure_->empty()) {
        *failure_ = std::string(message) + " Path '" + Path() + "'.";
    }
}

// Asks without recording a failure: a value that is no object simply has no keys. A key whose
// value is null counts as present, although reading it gives NULL_VALUE.
bool Reader::Has(std::string_view key) const
{
    if (value_.tree) {
        return value_.tree->is_object() && value_.tree->contains(key);
    }
    if (!Load<dom::element>(value_.element).is_object()) {
        return false;
    }
    Node found;
    return Lookup(key, found) != FieldState::MISSING;
}

// The entry for reads, which unlike Has records a failure when the value is no object. Lookup
// leaves the key state UNKNOWN for an nlohmann value, so that one is tested on each call.
FieldState Reader::Find(std::string_view key, Node& found)
{
    // A simdjson object's keys are known once it was found to be an object.
    if (keys_ == Keys::UNKNOWN && !ExpectObject()) {
        return FieldState::INVALID;
    }
    return Lookup(key, found);
}

// Needs an object. It is const but keeps lookup state: the first search of a simdjson object
// decides how its keys will be searched, and each hit moves the cursor. `found` is written on READ
// alone; a null value gives NULL_VALUE and leaves it untouched.
FieldState Reader::Lookup(std::string_view key, Node& found) const
{
    if (value_.tree) {
        const auto member = value_.tree->find(key);
        if (member == value_.tree->end()) {
            return FieldState::MISSING;
        }
        if (member->is_null()) {
            return FieldState::NULL_VALUE;
        }
        found.tree = &*member;
        return FieldState::READ;
    }

    std::optional<dom::element> match;
    if (shape_) {
        // The first lookup gives this record a number of its own, by which the shared shape can
        // tell it from the other records.
        if (shapeStamp_ == 0) {
            shapeStamp_ = ++shapeStamps;
            keys_ = Keys::SHAPED;
        }
        // The shape serves many records in turn, so it may have moved on to another one since the
        // last lookup here; it is then pointed back at this object.
        if (!shape_->Describes(shapeStamp_)) {
            shape_->Describe(dom::object(Load<dom::element>(value_.element)), shapeStamp_);
        }
        // The running number of the lookup goes along with the key, since records of one list tend
        // to be read with the same calls in the same order.
        if (const dom::element* value = shape_->Find(lookups_++, key)) {
            match = *value;
        }
    } else {
        const dom::object object(Load<dom::element>(value_.element));
        const dom::object::iterator end = object.end();
        if (keys_ == Keys::UNKNOWN) {
            // The cursor starts at the first field, so a reader that follows the written order
            // hits from its first key on.
            Store(cursor_, object.begin());
            const std::size_t count = object.size();
            const FieldIndex* index = nullptr;
            if (count >= INDEXED_FIELDS_MIN && count <= INDEXED_FIELDS_MAX) {
                // From 12 to 1024 fields an index is built. Outside that range the keys are only
                // checked for repeats while the filter is filled. Either way, a suspected repeat
                // selects the full scan at the end.
                keys_ = IndexOf(object, indexStamp_, indexSlot_, index) ? Keys::INDEXED : Keys::REPEATED;
            } else {
                keys_ = UniqueKeyHashes(object, keyFilter_) ? Keys::UNIQUE : Keys::REPEATED;
            }
        }
        if (keys_ == Keys::UNIQUE || keys_ == Keys::INDEXED) {
            // The field last found and the one after it: a key read again (Has, then the read) and
            // the next key in the written order.
            const auto from = Load<dom::object::iterator>(cursor_);
            dom::object::iterator near = from;
            // With the cursor on field 4, step 0 compares field 4 and step 1 field 5. Reading in
            // written order thus costs at most two comparisons a key, with no hashing.
            for (int step = 0; step < 2 && near != end && !match; ++step, ++near) {
                if (near.key() == key) {
                    match = near.value();
                    Store(cursor_, near);
                }
            }
            const FieldIndex* index = nullptr;
            // The index may have been evicted by other readers since it was built; IndexOf then
            // rebuilds it.
            if (!match && keys_ == Keys::INDEXED && IndexOf(object, indexStamp_, indexSlot_, index)) {
                const std::uint64_t hash = KeyHash(key);
                for (std::size_t at = (hash >> 7) & index->mask; index->hashes[at] != 0; at = (at + 1) & index->mask) {
                    if (index->hashes[at] == hash) {
                        const auto field = Load<dom::object::iterator>(index->fields[at]);
                        if (field.key() == key) {
                            match = field.value();
                            Store(cursor_, field);
                        }
                        // No two keys of an indexed object share a hash, so when the hash matches
                        // and the key differs, the key is absent and probing further is pointless.
                        break;
                    }
                }
                if (!match) {
                    // The index covers every field, so a miss is final and the scan below is not
                    // needed.
                    return FieldState::MISSING;
                }
            }
            // Spares a full scan for most absent keys. A set bit proves nothing, so the scan still
            // decides.
            if (!match && keys_ == Keys::UNIQUE && !InFilter(keyFilter_, KeyHash(key))) {
                return FieldState::MISSING;
            }
            // From the field last found to the end, then from the start to there.
            for (int pass = 0; pass < 2 && !match; ++pass) {
                // With the cursor at field 6 of 10, counted from 0, the first pass covers 6 to 9
                // and the second 0 to 5.
                const dom::object::iterator stop = pass == 0 ? end : from;
                for (dom::object::iterator field = pass == 0 ? from : object.begin(); field != stop; ++field) {
                    if (field.key() == key) {
                        match = field.value();
                        Store(cursor_, field);
                        break;
                    }
                }
            }
        } else {
            // The last of the repeated keys counts, as nlohmann keeps it.
            for (const dom::key_value_pair field : object) {
                if (field.key == key) {
                    match = field.value;
                }
            }
        }
    }
    if (!match) {
        return FieldState::MISSING;
    }
    if (match->is_null()) {
        return FieldState::NULL_VALUE;
    }
    Store(found.element, *match);
    return FieldState::READ;
}

// The child shares this reader's failure string, so what fails inside it fails the record being
// read here.
Reader Reader::Child(const Node& value, std::string_view key) const
{
    return Reader(value, *this, *failure_, key, 0, false);
}

// Like Child, but it also hands on the nested shape, so that objects and lists inside a list's
// records can reuse it too. An nlohmann value has no use for shapes.
Reader Reader::Nested(const Node& value, std::string_view key) const
{
    Reader child = Child(value, key);
    if (shape_ && !value.tree) {
        child.shape_ = shape_->Nested();
    }
    return child;
}

// The value must be an array. `visit` is passed untouched to `call`, which lets one function that
// is not a template serve every element type.
void Reader::ForEachElement(void* visit, ElementCall call)
{
    std::size_t index = 0;
    auto element = [&](const Node& node, detail::RecordShape* shape) {
        // A failure string for each element keeps a bad one from failing the list: the callback
        // sees the failure and can decide what becomes of the element.
        std::string failure;
        // This list reader becomes the parent, so paths show the index. The reader and its failure
        // string are gone after the callback, which must not keep them.
        Reader reader(node, *this, failure, {}, index++, true);
        reader.shape_ = shape;
        call(visit, reader, failure);
    };
    if (value_.tree) {
        for (const json& item : *value_.tree) {
            Node node;
            node.tree = &item;
            element(node, nullptr);
        }
        return;
    }
    // The records of the list share one shape; a list nested in a record shares it with the same
    // list of the records before.
    detail::RecordShape own;
    // `own` lives until the loop ends, longer than the element readers that point to it.
    detail::RecordShape* shape = shape_ ? shape_ : &own;
    for (const dom::element item : dom::array(Load<dom::element>(value_.element))) {
        Node node;
        Store(node.element, item);
        element(node, shape);
    }
}

// Records a failure when it returns false, so callers only need to stop.
bool Reader::ExpectObject()
{
    if (value_.tree ? value_.tree->is_object() : Load<dom::element>(value_.element).is_object()) {
        return true;
    }
    Fail("Expected a JSON object, found "
        + (value_.tree ? Shown(*value_.tree) : Shown(Load<dom::element>(value_.element))) + ".");
    return false;
}

bool Reader::ExpectArray()
{
    if (value_.tree ? value_.tree->is_array() : Load<dom::element>(value_.element).is_array()) {
        return true;
    }
    Fail("Expected a JSON array, found "
        + (value_.tree ? Shown(*value_.tree) : Shown(Load<dom::element>(value_.element))) + ".");
    return false;
}

// Valid for an array only; check with ExpectArray first.
std::size_t Reader::Size() const
{
    return value_.tree ? value_.tree->size() : dom::array(Load<dom::element>(value_.element)).size();
}

// Takes the failure of a list element and either leaves the element out with a warning or passes
// the failure up. A reader without a parent is the root, so for a root list the warning is used
// under both settings.
void Reader::Drop(const std::string& failure)
{
    // The elements of a root list are answers of their own: one that fails is left out alone.
    if (context_->badElements == BadElement::FAIL_ANSWER && parent_ != nullptr) {
        // The failure string belongs to the record around the list, so that record fails in turn,
        // and so on outwards. An earlier failure is kept.
        if (failure_->empty()) {
            *failure_ = failure;
        }
        return;
    }
    context_->warnings.push_back("Error deserializing " + context_->label + ": " + failure);
}

namespace detail {

// Makes the root reader for a simdjson element with an empty path. The element is copied, but the
// document behind it must stay alive while the reader is used.
Reader ReaderAccess::Make(const simdjson::dom::element& value, Reader::Context& context, std::string& failure)
{
    Reader::Node node;
    Store(node.element, value);
    return Reader(node, context, failure, "");
}

// Gives the same words for both backends, so the mapping can test the root's kind without knowing
// which one it has.
const char* ReaderAccess::TypeName(const Reader& reader)
{
    return reader.value_.tree ? reader.value_.tree->type_name() : KindName(Load<dom::element>(reader.value_.element));
}

} // namespace detail

} // namespace platform::json
