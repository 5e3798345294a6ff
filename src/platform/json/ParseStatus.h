#pragma once

namespace platform::json {

enum class ParseStatus {
    OK,
    // JSON that does not fit the model (or an empty text): a warning says why, no model.
    MAPPING_ERROR,
    // Not JSON, or a date in no accepted form: no model and no warning.
    PARSE_ERROR,
};

} // namespace platform::json
