#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace testsupport {

class FakeGameServer;

// The streaming REST form of a hosted realtime database, served under a path of a fake game
// server from a tree in memory. GET <base>/<path>.json answers the value there, or, with
// "Accept: text/event-stream", opens a stream that starts with a put of the whole subtree and then
// carries every write at, below or above its path as a put or patch event. PUT and PATCH write
// as a client would. Idle streams send a comment line now and then, which also ends them once the
// server closed their connection.
class FakeRealtimeDatabase {
public:
    explicit FakeRealtimeDatabase(FakeGameServer& server, std::string prefix = "/rtdb");
    ~FakeRealtimeDatabase();

    FakeRealtimeDatabase(const FakeRealtimeDatabase&) = delete;
    FakeRealtimeDatabase& operator=(const FakeRealtimeDatabase&) = delete;

    // The client's base address: the server's address and the prefix.
    std::string BaseUrl() const;

    // Writes as another client would; null removes.
    void Set(const std::string& path, nlohmann::json value);
    void Update(const std::string& path, const nlohmann::json& children);
    nlohmann::json Get(const std::string& path) const;

    // Streams open now at exactly this path, and streams ever opened there.
    std::size_t OpenStreams(const std::string& path) const;
    bool WaitForStreamsOpened(
        const std::string& path, std::size_t count, std::chrono::milliseconds bound = std::chrono::seconds(30)) const;
    bool WaitForOpenStreams(
        const std::string& path, std::size_t count, std::chrono::milliseconds bound = std::chrono::seconds(30)) const;

    // Aborts the connection of every open stream; writes from then on reach none of them.
    void DropStreams();
    // Ends every open stream as a server that closes it does, once what it was sent has gone out.
    void EndStreams();
    // Bytes sent as they are on every open stream at exactly this path.
    void SendRaw(const std::string& path, std::string bytes);
    void SendEvent(const std::string& path, const std::string& type, const std::string& data);
    // Sends the bytes on every open stream at exactly this path one at a time, `interval` apart,
    // and nothing else meanwhile (not even the idle comments).
    void Drip(const std::string& path, std::string bytes, std::chrono::milliseconds interval);

    // Once set, a request without "Authorization: Bearer <token>" is answered 401.
    void RequireToken(std::string token);

private:
    struct State;
    FakeGameServer& server;
    std::string prefix;
    std::shared_ptr<State> state;
};

} // namespace testsupport
