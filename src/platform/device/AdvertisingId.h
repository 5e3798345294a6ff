#pragma once

#include <functional>
#include <string>

#include "platform/base/Result.h"

namespace platform::device {

// The device's advertising identifier. This desktop keeps one random id per installation in
// the data folder ("advertising_id"), made at the first request.
class AdvertisingId {
public:
    struct Info {
        std::string advertisingId;
        bool trackingEnabled = false;
    };
    using Callback = std::function<void(const Result<Info>& answer)>;

    // Answers on the calling thread.
    static void Request(const Callback& callback);
};

} // namespace platform::device
