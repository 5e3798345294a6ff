#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The addresses of the game server's API.
class ApiConsts {
public:
    enum class Path { SRC = 0, BIDS = 1 };

    static constexpr std::string_view SRC_API_PATH = "/src/api.php";
    static constexpr std::string_view BIDS_API_PATH = "/bids/api.php";

    // The installation's API key, from the deployment settings.
    static std::string API_KEY();
    // Read from the device on first use, then kept for the process.
    static const std::string& DeviceUniqueIdentifier();

    // Host, script and the key and device query, then "&" and the request's own parameters.
    // Placeholders such as {0} stay in the text for FillUrl.
    static std::string BuildApiUrl(Path path, std::string_view specificUrlParameters);
    // Puts each value, percent-encoded, in place of its placeholder {0}, {1}, ... so a value can
    // never add or change a parameter. Placeholders without a value stay as they are.
    static std::string FillUrl(std::string_view urlTemplate, std::initializer_list<std::string_view> values);
    static std::string GetLiveMatchHost();
};
