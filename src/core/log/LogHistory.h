#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The latest log lines of a development build, kept for the on-screen log window. Bounded in
// lines and in bytes a line; callable from any thread.
class LogHistory {
public:
    enum class Kind { INFO, WARNING, PROFILING };

    struct Line {
        std::uint64_t number = 0;
        Kind kind = Kind::INFO;
        std::string text;
    };

    static constexpr std::size_t CAPACITY = 200;
    static constexpr std::size_t MAX_LINE_BYTES = 2000;

    static void Add(Kind kind, std::string_view text);
    // The kept lines numbered above `number`, oldest first.
    static std::vector<Line> Since(std::uint64_t number);
    static void Clear();
};
