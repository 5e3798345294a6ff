#include "platform/json/Reader.h"

#include "platform/json/BoundedParse.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace platform::json {

namespace {

using nlohmann::json;

bool Convert(const json& value, bool& out)
{
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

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

bool Convert(const json& value, int& out)
{
    std::int64_t wide = 0;
    if (!Convert(value, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(wide);
    return true;
}

bool Convert(const json& value, double& out)
{
    if (!value.is_number()) {
        return false;
    }
    out = value.get<double>();
    return true;
}

bool Convert(const json& value, float& out)
{
    double wide = 0;
    if (!Convert(value, wide)) {
        return false;
    }
    out = static_cast<float>(wide);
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

std::string Shown(const json& value)
{
    return Describe(value);
}

} // namespace

Reader::Reader(const nlohmann::json& value, Context& context, std::string& failure, std::string path)
    : value_(&value), context_(&context), failure_(&failure), path_(std::move(path))
{}

template <typename T>
FieldState Reader::GetValue(T& out)
{
    if (value_->is_null()) {
        return FieldState::NULL_VALUE;
    }
    if (!Convert(*value_, out)) {
        Fail("Error converting value " + Shown(*value_) + " to type '" + TypeName(out) + "'.");
        return FieldState::INVALID;
    }
    return FieldState::READ;
}

template <typename T>
FieldState Reader::ReadValue(std::string_view key, T& member)
{
    const nlohmann::json* value = nullptr;
    const FieldState state = Find(key, value);
    if (state != FieldState::READ) {
        return state;
    }
    return Child(*value, key).GetValue(member);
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

FieldState Reader::Read(std::string_view key, DateTime& member)
{
    const nlohmann::json* value = nullptr;
    const FieldState state = Find(key, value);
    if (state != FieldState::READ) {
        return state;
    }
    return Child(*value, key).Get(member);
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

FieldState Reader::Get(DateTime& out)
{
    if (value_->is_null()) {
        return FieldState::NULL_VALUE;
    }
    const std::string text = value_->is_string() ? value_->get<std::string>() : Describe(*value_);
    // The server writes an empty date as zeros.
    if (text.starts_with("0000")) {
        return FieldState::NULL_VALUE;
    }
    const std::optional<DateTime> date = ParseDateTime(text);
    if (!date) {
        if (context_->fatal.empty()) {
            context_->fatal = "Unable to parse \"" + text + "\" as a date. Path '" + path_ + "'.";
        }
        return FieldState::INVALID;
    }
    out = *date;
    return FieldState::READ;
}

FieldState Reader::ReadEnum(std::string_view key, std::span<const EnumEntry> entries, long long& number)
{
    const nlohmann::json* value = nullptr;
    const FieldState state = Find(key, value);
    if (state != FieldState::READ) {
        return state;
    }
    return Child(*value, key).GetEnum(entries, number);
}

FieldState Reader::GetEnum(std::span<const EnumEntry> entries, long long& number)
{
    if (value_->is_null()) {
        return FieldState::NULL_VALUE;
    }
    for (const EnumEntry& entry : entries) {
        if ((value_->is_string() && value_->get_ref<const std::string&>() == entry.name)
            || (value_->is_number_integer() && value_->get<long long>() == entry.number)) {
            number = entry.number;
            return FieldState::READ;
        }
    }
    Fail("Error converting value " + Shown(*value_) + " to an enum member.");
    return FieldState::INVALID;
}

void Reader::Fail(std::string_view message)
{
    if (failure_->empty()) {
        *failure_ = std::string(message) + " Path '" + path_ + "'.";
    }
}

bool Reader::Has(std::string_view key) const
{
    return value_->is_object() && value_->contains(key);
}

FieldState Reader::Find(std::string_view key, const nlohmann::json*& found)
{
    if (!ExpectObject()) {
        return FieldState::INVALID;
    }
    const auto member = value_->find(key);
    if (member == value_->end()) {
        return FieldState::MISSING;
    }
    if (member->is_null()) {
        return FieldState::NULL_VALUE;
    }
    found = &*member;
    return FieldState::READ;
}

Reader Reader::Child(const nlohmann::json& value, std::string_view key) const
{
    std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    return Reader(value, *context_, *failure_, std::move(path));
}

Reader Reader::Element(std::size_t index, std::string& failure) const
{
    return Reader((*value_)[index], *context_, failure, path_ + "[" + std::to_string(index) + "]");
}

bool Reader::ExpectObject()
{
    if (value_->is_object()) {
        return true;
    }
    Fail("Expected a JSON object, found " + Shown(*value_) + ".");
    return false;
}

bool Reader::ExpectArray()
{
    if (value_->is_array()) {
        return true;
    }
    Fail("Expected a JSON array, found " + Shown(*value_) + ".");
    return false;
}

std::size_t Reader::Size() const
{
    return value_->size();
}

void Reader::Drop(const std::string& failure)
{
    context_->warnings.push_back("Error deserializing " + context_->label + ": " + failure);
}

} // namespace platform::json
