#pragma once

#include <array>
#include <cstddef>
#include <memory>

namespace platform::json {

namespace detail {
class SharedDocument;
} // namespace detail

// A value inside a parse that readers on any thread share: read, never changed, and kept as long
// as one of its values is. Empty when the text was read another way.
struct DocumentValue {
    std::shared_ptr<const detail::SharedDocument> document;
    // The value as its simdjson DOM element's bytes, so that simdjson stays out of this header.
    alignas(8) std::array<std::byte, 16> element{};

    explicit operator bool() const { return document != nullptr; }
};

} // namespace platform::json
