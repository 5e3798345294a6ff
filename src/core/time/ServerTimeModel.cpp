#include "core/time/ServerTimeModel.h"

#include "platform/json/Reader.h"

namespace {

// The reader keeps server dates on the system epoch; ours are plain calendar values.
void ReadDate(platform::json::Reader& in, std::string_view key, DateTime& member)
{
    platform::json::DateTime value{member.time_since_epoch()};
    if (in.Read(key, value) == platform::json::FieldState::READ) {
        member = DateTime{value.time_since_epoch()};
    }
}

} // namespace

void ServerTimeModel::Read(platform::json::Reader& in, ServerTimeModel& model)
{
    ReadDate(in, "client_local_time", model.SendTime);
    ReadDate(in, "server_local_time", model.ServerTime);
}
