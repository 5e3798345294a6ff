#pragma once

#include "support/FakeResponse.h"
#include "support/RecordedRequest.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace testsupport {

// An in-process stand-in for the game server on 127.0.0.1. "/src/api.php" is answered by its
// "req" query parameter: an answer or handler installed by the test, else the fixture file
// "<req>.json" of the fixture folder, else 404. Other paths answer what the test installed with
// Serve. Every request is recorded.
class FakeGameServer {
public:
    using Handler = std::function<FakeResponse(const RecordedRequest&)>;

    explicit FakeGameServer(std::filesystem::path fixtures = DefaultFixtures());
    ~FakeGameServer();

    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // Port 0 picks a free one.
    void Start(int port = 0);
    // Before Start: how many connections are served at once (each open stream holds one); 0
    // keeps the library's default.
    void SetConnectionThreads(std::size_t count);
    // Releases stalled answers, closes open connections and stops listening.
    void Stop();
    // Stops listening and closes every open connection, so new connections are refused; Port and
    // the URLs keep naming the closed port.
    void RefuseConnections() { Stop(); }

    int Port() const;
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    // BaseUrl() + "/src/api.php"
    std::string ApiUrl() const;

    void Answer(const std::string& req, FakeResponse response);
    void Answer(const std::string& req, Handler handler);
    void Serve(const std::string& path, FakeResponse response);
    void Serve(const std::string& path, Handler handler);

    // Asked first about every "/src/api.php" request: an answer it gives is sent in place of the
    // routed one. None by default.
    using Guard = std::function<std::optional<FakeResponse>(const RecordedRequest&)>;
    void SetApiGuard(Guard guard);

    // Every request whose path starts with `prefix`, of any method, is recorded and then handed to
    // `handler`, which writes the answer itself (so it may stream). An empty handler unmounts.
    using RawHandler = std::function<void(const httplib::Request&, httplib::Response&)>;
    void Mount(const std::string& prefix, RawHandler handler);

    // Lets stalled answers go.
    void ReleaseStalled();

    std::vector<RecordedRequest> Requests() const;
    // How many of them asked for this path.
    std::size_t RequestsFor(const std::string& path) const;
    // Waits until at least `count` requests have arrived; false when the bound passed first.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds bound = std::chrono::seconds(30)) const;

    static std::filesystem::path DefaultFixtures();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace testsupport
