#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A bare HTTP/1.1 server on 127.0.0.1 for what cpp-httplib cannot do: close a kept-alive
// connection after reading a request, without a byte of answer. Every request is read whole
// (headers and a Content-Length body) and recorded; the n-th one is dropped when its number is in
// the drop list, otherwise answered "200 {}" with the connection kept open.
class RawHttpServer {
public:
    // Numbers of the requests to drop, counted from 0 over all connections.
    explicit RawHttpServer(std::vector<std::size_t> drops);
    ~RawHttpServer();

    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    struct Received {
        // "POST /src/api.php?req=register HTTP/1.1"
        std::string line;
        // Which connection it came on, counted from 0 in the order they were accepted.
        std::size_t connection = 0;
    };
    // In the order they came.
    std::vector<Received> Requests() const;

private:
    void Run();

    std::vector<std::size_t> drops_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    // Touched by the server's thread only.
    std::size_t connections_ = 0;
    mutable std::mutex mutex_;
    std::vector<Received> requests_;
    std::thread thread_;
};

} // namespace testsupport
