#pragma once

#include <functional>
#include <string>

namespace platform::device {

// The device's advertising identifier. This desktop keeps one random id per installation in
// the data folder ("advertising_id"), made at the first request.
class AdvertisingId {
public:
    using Callback
        = std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

    // Answers on the calling thread.
    static void Request(const Callback& callback);
};

} // namespace platform::device
