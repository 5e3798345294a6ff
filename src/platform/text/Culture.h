#pragma once

#include "platform/base/Result.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

struct CultureData;

// The number and date conventions of a locale ("en-US", "de-DE", "pt-BR", ...), or the
// invariant culture for texts that machines read. Cheap to copy; immutable.
class Culture {
public:
    // A BCP 47 code whose language ICU has data for; anything else (empty, malformed,
    // an unknown language such as "xx") fails, so the caller can pick its fallback.
    static Result<Culture> Create(std::string_view code);
    static const Culture& Invariant();

    // The canonical code ("en-US"); empty for the invariant culture.
    const std::string& Name() const;
    const CultureData& Data() const { return *data; }

private:
    explicit Culture(std::shared_ptr<const CultureData> data);

    std::shared_ptr<const CultureData> data;
};

} // namespace platform::text
