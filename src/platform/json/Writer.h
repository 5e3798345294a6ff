#pragma once

#include "platform/json/DateTime.h"
#include "platform/json/EnumForm.h"
#include "platform/json/EnumNames.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::json {

class Writer;

namespace detail {
std::string SerializeRoot(const std::function<void(Writer&)>& write);
} // namespace detail

// Writes a model into a JSON object under the same keys its Reader uses. An optional member
// without a value is left out. Dates are written as "yyyy-MM-dd HH:mm:ss.fff".
// The text is written directly, in nlohmann-json's compact form: members sorted by key, numbers
// and escapes as its dump() writes them. A key written twice keeps its last value.
class Writer {
public:
    void Write(std::string_view key, bool value);
    void Write(std::string_view key, int value);
    void Write(std::string_view key, std::int64_t value);
    void Write(std::string_view key, double value);
    void Write(std::string_view key, float value);
    void Write(std::string_view key, std::string_view value);
    void Write(std::string_view key, const char* value) { Write(key, std::string_view(value)); }
    void Write(std::string_view key, DateTime value);

    template <typename T>
    void Write(std::string_view key, const std::optional<T>& value)
    {
        if (value) {
            Write(key, *value);
        }
    }

    // A value missing from the table is written as its number.
    template <typename E>
    void Write(std::string_view key, E value, const EnumNames<E>& names, EnumForm form = EnumForm::NAME)
    {
        WriteEnum(key, static_cast<long long>(value), names.Name(value), form);
    }

    template <typename E>
    void Write(
        std::string_view key, const std::optional<E>& value, const EnumNames<E>& names, EnumForm form = EnumForm::NAME)
    {
        if (value) {
            Write(key, *value, names, form);
        }
    }

    // `write(Writer&, const T&)` writes the nested object.
    template <typename T, typename F>
    void WriteObject(std::string_view key, const T& value, F&& write)
    {
        Writer child = Member(key);
        write(child, value);
    }

    template <typename T, typename F>
    void WriteObject(std::string_view key, const std::optional<T>& value, F&& write)
    {
        if (value) {
            WriteObject(key, *value, write);
        }
    }

    template <typename T, typename F>
    void WriteList(std::string_view key, const std::vector<T>& items, F&& write)
    {
        Member(key).SetList(items, write);
    }

    // A list of plain values.
    template <typename T>
    void WriteList(std::string_view key, const std::vector<T>& items)
    {
        WriteList(key, items, [](Writer& element, const T& item) { element.Set(item); });
    }

    // The writer's own value, for list elements that are not objects.
    void Set(bool value);
    void Set(int value);
    void Set(std::int64_t value);
    void Set(double value);
    void Set(float value);
    void Set(std::string_view value);
    void Set(DateTime value);
    void SetNull();

    template <typename T, typename F>
    void SetList(const std::vector<T>& items, F&& write)
    {
        BeginList();
        for (const T& item : items) {
            Writer element = Append();
            write(element, item);
        }
    }

private:
    class Document;
    friend std::string detail::SerializeRoot(const std::function<void(Writer&)>& write);

    Writer(Document& document, std::uint32_t node) : document_(&document), node_(node) {}

    Writer Member(std::string_view key);
    Writer Append();
    void BeginList();
    void WriteEnum(std::string_view key, long long number, std::optional<std::string_view> name, EnumForm form);

    Document* document_;
    std::uint32_t node_;
};

} // namespace platform::json
