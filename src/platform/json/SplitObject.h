#pragma once

#include "platform/base/Result.h"
#include "platform/json/BoundedParse.h"
#include "platform/json/DocumentValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::json {

// One member of a JSON object's top level.
struct ObjectMember {
    std::string key;
    // The value's JSON text as it stands in the input, without the white space around it: a view
    // into the text given to SplitObject, valid as long as that text is.
    std::string_view text;
    bool null = false;
    // The value in the split's own parse, for reading it without parsing it again; empty for the
    // few texts the split reads another way.
    DocumentValue value;
};

// The members of a JSON object's top level in the order of the text, from one bounded parse that
// builds no tree of the values, so that each member can be read apart (on a worker of its own).
// A key written twice counts once, with its last value, in the last one's place. Fails with the
// reader's words on an empty text ("json object is missing", as on null), on text that is not
// JSON or beyond the limits (as ParseBounded words it, with a full stop), and on a top-level value
// that is not an object ("Expected a JSON object, found array.").
Result<std::vector<ObjectMember>> SplitObject(std::string_view text, Limits limits = {});

} // namespace platform::json
