#include "platform/json/Writer.h"

#include <nlohmann/json.hpp>

namespace platform::json {

Writer::Writer(nlohmann::json& target) : target_(&target)
{
    if (!target_->is_object()) {
        *target_ = nlohmann::json::object();
    }
}

void Writer::Write(std::string_view key, bool value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, int value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, std::int64_t value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, double value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, float value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, std::string_view value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, DateTime value)
{
    Member(key).Set(value);
}

void Writer::Set(bool value)
{
    *target_ = value;
}
void Writer::Set(int value)
{
    *target_ = value;
}
void Writer::Set(std::int64_t value)
{
    *target_ = value;
}
void Writer::Set(double value)
{
    *target_ = value;
}
void Writer::Set(float value)
{
    *target_ = value;
}
void Writer::Set(std::string_view value)
{
    *target_ = std::string(value);
}
void Writer::Set(DateTime value)
{
    *target_ = FormatDateTime(value);
}

Writer Writer::Member(std::string_view key)
{
    return Writer((*target_)[std::string(key)]);
}

Writer Writer::Append()
{
    target_->push_back(nlohmann::json::object());
    return Writer(target_->back());
}

void Writer::BeginList()
{
    *target_ = nlohmann::json::array();
}

void Writer::WriteEnum(std::string_view key, long long number, std::optional<std::string_view> name, EnumForm form)
{
    if (form == EnumForm::NAME && name) {
        Member(key).Set(*name);
    } else {
        Member(key).Set(static_cast<std::int64_t>(number));
    }
}

} // namespace platform::json
