#pragma once

#include <string>

namespace platform::json {
class Reader;
class Writer;
} // namespace platform::json

// The user's account on the game server; it holds the hard-coin balance that the club reads.
class ManagerModel {
public:
    std::string Id;
    std::string Uid;
    std::string Username;
    std::string Email;
    std::string Image;
    std::string Locale;
    int HardCoinBalance = 0;

    std::string ToString() const { return "User: " + Username; }

    static void Read(platform::json::Reader& in, ManagerModel& model);
    static void Write(platform::json::Writer& out, const ManagerModel& model);
};
