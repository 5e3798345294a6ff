#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// Why an operation failed. `code` is the layer's own number (an errno, an HTTP status, a curl or
// SQLite code); zero when the message says it all.
struct Error {
    std::string message;
    int code = 0;
};

// The one outcome type of the platform layer: a value, or the error that stopped it.
template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state(std::in_place_index<1>, std::move(error)) {}

    static Result Fail(std::string message, int code = 0) { return Result(Error{std::move(message), code}); }

    bool Ok() const { return state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() &
    {
        assert(Ok());
        return std::get<0>(state);
    }
    const T& Value() const&
    {
        assert(Ok());
        return std::get<0>(state);
    }
    T&& Value() &&
    {
        assert(Ok());
        return std::get<0>(std::move(state));
    }
    T ValueOr(T fallback) const& { return Ok() ? std::get<0>(state) : std::move(fallback); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    // Empty message on success, so callers can log without testing first.
    const Error& GetError() const
    {
        static const Error none;
        return Ok() ? none : std::get<1>(state);
    }

private:
    std::variant<T, Error> state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error(std::move(error)) {}

    static Result Success() { return {}; }
    static Result Fail(std::string message, int code = 0) { return Result(Error{std::move(message), code}); }

    bool Ok() const { return !error.has_value(); }
    explicit operator bool() const { return Ok(); }

    const Error& GetError() const
    {
        static const Error none;
        return error ? *error : none;
    }

private:
    std::optional<Error> error;
};

} // namespace platform
