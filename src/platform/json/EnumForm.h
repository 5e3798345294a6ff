#pragma once

namespace platform::json {

// How an enum member is written; reading accepts either form.
enum class EnumForm { NAME, NUMBER };

} // namespace platform::json
