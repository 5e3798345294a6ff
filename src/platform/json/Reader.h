#pragma once

#include "platform/json/BadElement.h"
#include "platform/json/DateTime.h"
#include "platform/json/EnumNames.h"
#include "platform/json/EnumType.h"
#include "platform/json/FieldState.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::json {

namespace detail {
struct ReaderAccess;
class RecordShape;
} // namespace detail

// Reads one JSON value into a model, member by member, under the member's declared key (a member
// without one is read under its own name: the key is just that name). A deserializer is a function
// that takes a Reader and the model:
//
//   void ReadManager(Reader& in, ManagerModel& model) {
//     in.Read("nationality_iso_code", model.nationalityIsoCode);
//     in.Read("role", model.role, ROLE_NAMES);
//     in.Read("created", model.created);
//     in.ReadObject("team", model.team, ReadTeam);
//     in.ReadList("players", model.players, ReadPlayer);
//   }
//
// The value is an nlohmann one (ParseValue) or a simdjson one (Parse and ParseList from text); both
// read alike. A nested reader refers to the one it came from: a read function uses the readers it
// is given and keeps none.
//
// A missing key or a JSON null leaves the member as it is. A value that does not fit rejects the
// model being read: the whole model, or only the list element it belongs to (unless the parse
// rejects the whole model for a bad element, BadElement::FAIL_ANSWER). A date in no accepted form
// ends the whole parse. An enum number that names no member but fits the enum's type is kept as it
// is, with a warning the first time that number of that enum is met (UnknownEnumValues).
class Reader {
public:
    // Shared by every reader of one parse.
    struct Context {
        std::string label;
        std::vector<std::string> warnings;
        // Set once something ends the whole parse.
        std::string fatal;
        BadElement badElements = BadElement::DROP;
    };

    // `failure` receives the first mismatch of the model (or list element) being read.
    Reader(const nlohmann::json& value, Context& context, std::string& failure, std::string path);

    FieldState Read(std::string_view key, bool& member);
    FieldState Read(std::string_view key, int& member);
    FieldState Read(std::string_view key, std::int64_t& member);
    FieldState Read(std::string_view key, double& member);
    FieldState Read(std::string_view key, float& member);
    FieldState Read(std::string_view key, std::string& member);
    // A text, or a whole number as its decimal text ("id": 99 reads as "99").
    FieldState ReadIdText(std::string_view key, std::string& member);
    // A text beginning with "0000" leaves the member unset.
    FieldState Read(std::string_view key, DateTime& member);

    template <typename T>
    FieldState Read(std::string_view key, std::optional<T>& member)
    {
        T value = member.value_or(T{});
        const FieldState state = Read(key, value);
        if (state == FieldState::READ) {
            member = std::move(value);
        }
        return state;
    }

    // By the name of a member, or by any number the enum's type holds.
    template <typename E>
    FieldState Read(std::string_view key, E& member, const EnumNames<E>& names)
    {
        long long number = 0;
        const FieldState state = ReadEnum(key, EnumType::Of(names), number);
        if (state == FieldState::READ) {
            member = static_cast<E>(number);
        }
        return state;
    }

    template <typename E>
    FieldState Read(std::string_view key, std::optional<E>& member, const EnumNames<E>& names)
    {
        E value{};
        const FieldState state = Read(key, value, names);
        if (state == FieldState::READ) {
            member = value;
        }
        return state;
    }

    // `read(Reader&, T&)` reads the nested object into the member as it stands.
    template <typename T, typename F>
    FieldState ReadObject(std::string_view key, T& member, F&& read)
    {
        Node value;
        FieldState state = Find(key, value);
        if (state != FieldState::READ) {
            return state;
        }
        const bool failedBefore = Failed();
        Reader child = Nested(value, key);
        if (!child.ExpectObject()) {
            return FieldState::INVALID;
        }
        read(child, member);
        return Failed() && !failedBefore ? FieldState::INVALID : FieldState::READ;
    }

    template <typename T, typename F>
    FieldState ReadObject(std::string_view key, std::optional<T>& member, F&& read)
    {
        T value = member.value_or(T{});
        const FieldState state = ReadObject(key, value, read);
        if (state == FieldState::READ) {
            member = std::move(value);
        }
        return state;
    }

    // Replaces the member with the elements read; an element that does not fit is left out alone
    // and reported as a warning (or, under BadElement::FAIL_ANSWER, rejects the model).
    template <typename T, typename F>
    FieldState ReadList(std::string_view key, std::vector<T>& member, F&& read)
    {
        Node value;
        FieldState state = Find(key, value);
        if (state != FieldState::READ) {
            return state;
        }
        Reader child = Nested(value, key);
        return child.GetList(member, read) ? FieldState::READ : FieldState::INVALID;
    }

    // A list of plain values (numbers, texts, dates).
    template <typename T>
    FieldState ReadList(std::string_view key, std::vector<T>& member)
    {
        return ReadList(key, member, [](Reader& element, T& item) { element.Get(item); });
    }

    // The reader's own value, for list elements that are not objects.
    FieldState Get(bool& out);
    FieldState Get(int& out);
    FieldState Get(std::int64_t& out);
    FieldState Get(double& out);
    FieldState Get(float& out);
    FieldState Get(std::string& out);
    FieldState Get(DateTime& out);

    // By the name of a member, or by any number the enum's type holds.
    template <typename E>
    FieldState Get(E& out, const EnumNames<E>& names)
    {
        long long number = 0;
        const FieldState state = GetEnum(EnumType::Of(names), number);
        if (state == FieldState::READ) {
            out = static_cast<E>(number);
        }
        return state;
    }

    // The reader's own value as a list; false when it is not a JSON array. A bad element is
    // handled as ReadList does.
    template <typename T, typename F>
    bool GetList(std::vector<T>& out, F&& read)
    {
        if (!ExpectArray()) {
            return false;
        }
        std::vector<T> items;
        items.reserve(Size());
        auto each = [&](Reader& element, const std::string& failure) {
            T item{};
            read(element, item);
            if (failure.empty()) {
                items.push_back(std::move(item));
            } else {
                Drop(failure);
            }
        };
        ForEachElement(&each, [](void* visit, Reader& element, const std::string& failure) {
            (*static_cast<decltype(each)*>(visit))(element, failure);
        });
        out = std::move(items);
        return true;
    }

    // Rejects the model being read, for rules the typed reads cannot express (a required key).
    void Fail(std::string_view message);
    bool Failed() const { return !failure_->empty(); }
    bool Has(std::string_view key) const;
    // Where the value sits ("players[2].id"), built when asked for: only messages need it.
    std::string Path() const;

private:
    friend struct detail::ReaderAccess;

    // One value of either backend: an nlohmann value, or, without one, a simdjson DOM element kept
    // as its bytes so that simdjson stays out of this header.
    struct Node {
        const nlohmann::json* tree = nullptr;
        alignas(8) std::array<std::byte, 16> element{};
    };
    // Calls `call(visit, element, failure)` for each element, `failure` being the element's own.
    using ElementCall = void (*)(void* visit, Reader& element, const std::string& failure);

    Reader(const Node& value, Context& context, std::string& failure, std::string path);
    // A value under `parent`: its member `key`, or with `element` its element `index`.
    Reader(const Node& value, const Reader& parent, std::string& failure, std::string_view key, std::size_t index,
        bool element);

    template <typename T>
    FieldState ReadValue(std::string_view key, T& member);
    template <typename T>
    FieldState GetValue(T& out);

    FieldState Find(std::string_view key, Node& found);
    FieldState Lookup(std::string_view key, Node& found) const;
    FieldState ReadEnum(std::string_view key, const EnumType& type, long long& number);
    FieldState GetEnum(const EnumType& type, long long& number);
    Reader Child(const Node& value, std::string_view key) const;
    // A nested object or list, read with the shape its siblings in the records before had.
    Reader Nested(const Node& value, std::string_view key) const;
    void ForEachElement(void* visit, ElementCall call);
    bool ExpectObject();
    bool ExpectArray();
    std::size_t Size() const;
    // A bad element: a warning, or under BadElement::FAIL_ANSWER the model's failure.
    void Drop(const std::string& failure);

    Node value_;
    // In a simdjson object, the field last found: models mostly read keys in the order the server
    // writes them, so the next lookup starts there. Unset until the first lookup.
    mutable std::array<std::byte, 16> cursor_{};
    // Whether the simdjson object holds no key twice (then the first match is the last); set on
    // the first lookup.
    // INDEXED: unique keys, looked up through a hash index.
    // SHAPED: looked up through `shape_`.
    enum class Keys : unsigned char { UNKNOWN, UNIQUE, INDEXED, REPEATED, SHAPED };
    mutable Keys keys_ = Keys::UNKNOWN;
    // One bit per key hash of the simdjson object, set with `keys_`: most keys a model asks for
    // and the server left out are known missing without a scan.
    mutable std::array<std::uint64_t, 4> keyFilter_{};
    // A large object read out of its written order gets a hash index of its keys, kept in a small
    // per-thread cache: its stamp there, and the cache slot.
    mutable std::uint64_t indexStamp_ = 0;
    mutable std::uint8_t indexSlot_ = 0;
    // A record of a list, or an object nested in one: the shape shared with its siblings, this
    // reader's stamp there, and how many lookups it has made.
    detail::RecordShape* shape_ = nullptr;
    mutable std::uint64_t shapeStamp_ = 0;
    mutable std::uint32_t lookups_ = 0;
    Context* context_;
    std::string* failure_;
    // The path of a root; a nested reader's path is its parent's and its own key or index.
    std::string path_;
    const Reader* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool element_ = false;
};

} // namespace platform::json
