#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform::net {

// Names one request sent through an HttpClient, for HttpClient::Cancel. A default handle names
// nothing.
class RequestHandle {
public:
    RequestHandle() = default;
    RequestHandle(std::uint64_t id, std::shared_ptr<std::atomic<bool>> cancelled)
        : id_(id), cancelled_(std::move(cancelled))
    {}

    std::uint64_t Id() const { return id_; }
    bool IsValid() const { return cancelled_ != nullptr; }

private:
    friend class HttpClient;

    std::uint64_t id_ = 0;
    // Shared with the transfer and with its queued delivery, so a cancel also stops a result that
    // has already left the I/O thread.
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

} // namespace platform::net
