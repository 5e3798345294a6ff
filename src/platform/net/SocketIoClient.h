#pragma once

#include "platform/net/ReconnectBackoff.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform::net {

// A Socket.IO 5 client over Engine.IO 4 on the WebSocket transport (ws:// or
// wss://, whose peer and host name are always verified). Its I/O runs on a
// thread of its own; every event is handed to `deliver`, which must run it on
// the caller's thread (the main-thread queue), and handlers run there only
// while this client lives. Every call belongs to that same thread.
//
// Events besides the server's own:
//   "open"              the namespace is joined (also after a reconnection)
//   "disconnect"        an open connection ended; payload the reason: "io
//   client disconnect",
//                       "io server disconnect", "ping timeout", "transport
//                       close", "transport error"
//   "error"             a connection attempt failed; payload what went wrong
//   "reconnect_attempt" payload the attempt's number
//   "close"             the client has stopped and will not connect again by
//   itself
class SocketIoClient {
public:
    using Deliver = std::function<void(std::function<void()>)>;
    // The event's first argument as JSON text; empty when it had none.
    using Handler = std::function<void(const std::string& payload)>;

    struct Options {
        // "ws://host:port/socket.io/?EIO=4&transport=websocket"; from the
        // deployment settings.
        std::string url;
        std::string nameSpace = "/";
        // Connecting, the TLS and WebSocket handshakes, the open packet and joining
        // the namespace.
        std::chrono::milliseconds handshakeTimeout{20000};
        bool reconnect = true;
        // 0: no bound.
        int reconnectAttempts = 0;
        ReconnectBackoff backoff;
        // A message over this is dropped with a warning and the connection stays.
        std::size_t maxMessageBytes = std::size_t{1} << 20;
        std::size_t maxMessageDepth = 32;
        // A frame over this ends the connection: the WebSocket reader will not
        // buffer more.
        std::size_t maxFrameBytes = std::size_t{16} << 20;
        // An extra certificate authority file (PEM) besides the system's, for a
        // private peer.
        std::string caFile;
    };

    SocketIoClient(Deliver deliver, Options options);
    // Delivers through the main-thread queue.
    explicit SocketIoClient(Options options);
    // Closes the connection and stops the I/O thread; events already handed to
    // `deliver` do nothing when they run.
    ~SocketIoClient();

    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    // One handler per event; a later one replaces it.
    void On(const std::string& event, Handler handler);
    void Off(const std::string& event);

    // Starts connecting unless a connection is open or under way.
    void Connect();
    // Sends an event with one JSON argument (empty for none); until the namespace
    // is joined it waits, and a Close drops it. False when `argument` is not
    // JSON.
    bool Emit(const std::string& event, const std::string& argument);
    // Leaves the namespace and closes; "disconnect" (when it was open) and
    // "close" follow.
    void Close();

    bool IsConnected() const;
    bool IsConnecting() const;
    bool IsClosing() const;

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace platform::net
