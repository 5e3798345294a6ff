/*
 * Runs a Socket.IO connection on a thread of its own and hands what happens to the caller's thread
 * as named events. Calls on the main thread update `state` and post work to `io_`. There Run makes
 * a WebSocketSession per attempt, awaits its end, reports it, and then either waits on the backoff
 * timer or stops. The session reads frames and passes them through Handle and HandleMessage, which
 * call back into Impl. A Connect that starts anew takes a new generation number, by which
 * leftovers of an earlier one are recognised. The thread must be joined before Impl goes, because
 * posted work holds a bare `this`.
 */
#include "platform/net/SocketIoClient.h"

#include "platform/engine/Bind.h"
#include "platform/engine/MainThread.h"
#include "platform/log/PlatformLog.h"
#include "platform/net/EngineIoPacket.h"
#include "platform/net/SocketIoPacket.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <map>
#include <openssl/ssl.h>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace platform::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::awaitable;
using asio::use_awaitable;
using log::PlatformLog;

namespace {

// A split address. `host` has no IPv6 brackets, as the resolver and the certificate check need it;
// HostHeader puts them back.
struct Endpoint {
    bool tls = false;
    std::string host;
    std::string port;
    std::string target;
};

// Splits the address by hand and gives nullopt for another scheme, an empty host, user information
// or a malformed port. After the wss prefix, `host?x=1` gives host `host`, port 443 and target
// `/?x=1`.
std::optional<Endpoint> ParseEndpoint(std::string_view url)
{
    Endpoint endpoint;
    if (url.starts_with("wss://")) {
        endpoint.tls = true;
        url.remove_prefix(6);
    } else if (url.starts_with("ws://")) {
        url.remove_prefix(5);
    } else {
        return std::nullopt;
    }
    const std::size_t slash = url.find_first_of("/?");
    std::string_view authority = url.substr(0, slash);
    endpoint.target = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    // A query may follow the host directly, but an HTTP request target has to start with a slash.
    // The target is never empty here, so its first character exists.
    if (endpoint.target[0] == '?') {
        endpoint.target.insert(0, "/");
    }
    std::string_view port;
    // An IPv6 literal holds colons of its own, so the port is looked for only after the closing
    // bracket.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        endpoint.host = std::string(authority.substr(1, close - 1));
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                return std::nullopt;
            }
            port = authority.substr(close + 2);
        }
    } else {
        const std::size_t colon = authority.rfind(':');
        endpoint.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
        }
    }
    if (endpoint.host.empty() || authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    // Also reached by `host:` with nothing after the colon, which takes the scheme's default port.
    if (port.empty()) {
        endpoint.port = endpoint.tls ? "443" : "80";
    } else if (port.size() <= 5 && port.find_first_not_of("0123456789") == std::string_view::npos) {
        endpoint.port = std::string(port);
    } else {
        return std::nullopt;
    }
    return endpoint;
}

// The Host header: the port only when it is not the scheme's own. Kept out of
// the coroutines, where GCC 12 mishandles the temporaries of a conditional
// expression.
std::string HostHeader(const Endpoint& endpoint)
{
    // Only an IPv6 literal can still hold a colon here, and it needs its brackets so that the port
    // stays distinguishable.
    std::string host = endpoint.host.find(':') != std::string::npos ? "[" + endpoint.host + "]" : endpoint.host;
    if (endpoint.port != (endpoint.tls ? "443" : "80")) {
        host += ":" + endpoint.port;
    }
    return host;
}

// These names are posted by the client itself. HandleMessage drops server events that bear them,
// so a server cannot make a handler believe that the connection opened or closed.
bool IsReservedEvent(std::string_view name)
{
    for (std::string_view reserved :
        {"open", "disconnect", "error", "close", "reconnect_attempt", "reconnect_failed"}) {
        if (name == reserved) {
            return true;
        }
    }
    return false;
}

void Warn(std::string message)
{
    PlatformLog::Write(PlatformLog::Kind::WARNING, "[Socket.IO] " + message);
}

// How one connection ended.
struct SessionEnd {
    // True once the namespace was joined, not merely when the socket or WebSocket connected. Run
    // reports "disconnect" if it is set and otherwise "error", unless the client ended the
    // attempt.
    bool opened = false;
    bool byClient = false;
    std::string reason;
};

// What the client thread needs of one connection, whatever its stream.
class Session {
public:
    virtual ~Session() = default;
    virtual awaitable<SessionEnd> Run() = 0;
    virtual void Send(std::string frame) = 0;
    // Leaves the namespace and closes the WebSocket politely.
    virtual void RequestClose() = 0;
    // Drops the connection at once.
    virtual void Abort(std::string reason) = 0;
};

} // namespace

// State is split by thread: `handlers`, `state` and `mainGeneration_` belong to the main thread,
// the session, the waiting frames and `ioGeneration_` to the client thread. The two sides meet
// only through asio::post in one direction and `deliver_` in the other, so there are no locks.
class SocketIoClient::Impl : public std::enable_shared_from_this<SocketIoClient::Impl> {
public:
    // The main thread's view of the connection. CLOSING covers a requested close and also a lost
    // connection that will not be retried, until "close" makes it IDLE.
    enum class State { IDLE, CONNECTING, OPEN, CLOSING };

    Impl(Deliver deliver, Options options)
        : deliver_(std::move(deliver)),
          options_(std::move(options)),
          work_(asio::make_work_guard(io_)),
          backoffTimer_(io_),
          random_(std::random_device{}())
    {
        ssl_.set_verify_mode(asio::ssl::verify_peer);
        boost::system::error_code error;
        ssl_.set_default_verify_paths(error);
        // An unreadable file gives only a warning. Peer verification stays on, so a server that
        // depends on this authority then fails its TLS handshake.
        if (!options_.caFile.empty()) {
            ssl_.load_verify_file(options_.caFile, error);
            if (error) {
                Warn("cannot read the certificate authority file: " + error.message());
            }
        }
        // Started last, when the members it uses are ready. The work guard keeps run() from
        // returning while nothing is pending.
        thread_ = std::thread([this] { io_.run(); });
    }

    ~Impl() { Shutdown(); }

    // Stops the thread and waits for it. A second call does nothing, which matters because both
    // the SocketIoClient destructor and ~Impl call it.
    void Shutdown()
    {
        if (!thread_.joinable()) {
            return;
        }
        asio::post(io_, [this] {
            // A generation that Run does not know makes it return without posting events or
            // starting another attempt.
            ++ioGeneration_;
            closing_ = true;
            if (session_) {
                session_->Abort("io client disconnect");
            }
            backoffTimer_.cancel();
        });
        // Without the guard, run() returns once the aborted session and the cancelled timer have
        // finished, and the join can complete.
        work_.reset();
        thread_.join();
    }

    // Main thread.
    std::map<std::string, Handler> handlers;
    State state = State::IDLE;

    void Connect()
    {
        // CLOSING is let through: a new connection may be asked for before the old one has
        // finished, and the new generation then outdates the old one's state changes.
        if (state == State::CONNECTING || state == State::OPEN) {
            return;
        }
        state = State::CONNECTING;
        // Posted work runs in order on the one client thread, so an Emit made after this call
        // finds `ioGeneration_` already raised to the same number.
        const std::uint64_t generation = ++mainGeneration_;
        asio::post(io_, [this, generation] { StartOnIo(generation); });
    }

    void Close()
    {
        if (state == State::IDLE || state == State::CLOSING) {
            return;
        }
        state = State::CLOSING;
        const std::uint64_t generation = mainGeneration_;
        asio::post(io_, [this, generation] { CloseOnIo(generation); });
    }

    void Emit(std::string frame)
    {
        asio::post(io_, [this, generation = mainGeneration_, frame = std::move(frame)]() mutable {
            // A frame emitted for an earlier connection, or after a Close, is dropped instead of
            // reaching the next connection.
            if (generation != ioGeneration_ || closing_) {
                return;
            }
            if (open_ && session_) {
                session_->Send(std::move(frame));
            } else {
                // Frames also wait here between reconnection attempts, since Run does not clear
                // the list when a session ends.
                waiting_.push_back(std::move(frame));
            }
        });
    }

    // Client thread, called by the sessions.
    void Post(std::string event, std::string payload, std::optional<State> next = std::nullopt)
    {
        const std::uint64_t generation = ioGeneration_;
        deliver_(engine::BindToOwner(
            weak_from_this(), [this, generation, event = std::move(event), payload = std::move(payload), next] {
                // While closing, only IDLE is accepted, so an "open" already under way cannot undo
                // a Close. A stale generation blocks the state change alone; the handler is still
                // looked up and called. The state is set first, so a "close" handler sees IDLE and
                // may call Connect.
                if (next && generation == mainGeneration_ && (state != State::CLOSING || *next == State::IDLE)) {
                    state = *next;
                }
                const auto found = handlers.find(event);
                if (found != handlers.end() && found->second) {
                    // A copy: the handler may replace itself or close the client.
                    const Handler handler = found->second;
                    handler(payload);
                }
            }));
    }

    // Called by the session when the server confirms the namespace. "open" is posted before the
    // waiting frames are sent, so answers to them are posted after it. Later Emits run as separate
    // work on this thread and cannot overtake the waiting ones.
    void OnNamespaceJoined()
    {
        open_ = true;
        Post("open", {}, State::OPEN);
        for (std::string& frame : waiting_) {
            session_->Send(std::move(frame));
        }
        waiting_.clear();
    }

    const Options& options() const { return options_; }

private:
    // Replaces whatever ran before. The generation is raised first, so that the old Run, woken by
    // the abort or the timer's cancellation, finds itself outdated and leaves without an event.
    void StartOnIo(std::uint64_t generation)
    {
        ioGeneration_ = generation;
        closing_ = false;
        waiting_.clear();
        if (session_) {
            session_->Abort("io client disconnect");
        }
        backoffTimer_.cancel();
        asio::co_spawn(io_, Run(generation), asio::detached);
    }

    // Only starts the close; Run posts "close" when the session has ended. During a backoff wait
    // there is no session, and cancelling the timer wakes Run, which then sees `closing_`.
    void CloseOnIo(std::uint64_t generation)
    {
        if (generation != ioGeneration_) {
            return;
        }
        closing_ = true;
        waiting_.clear();
        if (session_) {
            session_->RequestClose();
        } else {
            backoffTimer_.cancel();
        }
    }

    std::shared_ptr<Session> MakeSession(const Endpoint& endpoint);

    // The life of one Connect: session after session until the client closes, the server dismisses
    // it, retries are off or used up, or a newer generation takes over. With `reconnectAttempts` 2
    // and a server that never answers, it connects three times, then posts "reconnect_failed" with
    // 2, and "close".
    awaitable<void> Run(std::uint64_t generation)
    {
        const std::optional<Endpoint> endpoint = ParseEndpoint(options_.url);
        if (!endpoint) {
            Post("error", "not a ws:// or wss:// address");
            Post("close", {}, State::IDLE);
            co_return;
        }
        int attempt = 0;
        for (;;) {
            std::shared_ptr<Session> session = MakeSession(*endpoint);
            session_ = session;
            open_ = false;
            const SessionEnd end = co_await session->Run();
            // A newer StartOnIo or Shutdown is in charge now. `session_` may already be the
            // successor's, so it must not be reset here.
            if (generation != ioGeneration_) {
                co_return;
            }
            session_.reset();
            open_ = false;
            // A server that ends the namespace on purpose is not called again; other losses may be
            // retried. `closing_` also covers a session that ended for another reason while a
            // Close was under way.
            const bool again = !end.byClient && !closing_ && options_.reconnect && end.reason != "io server disconnect"
                && (options_.reconnectAttempts <= 0 || attempt < options_.reconnectAttempts);
            if (end.opened) {
                attempt = 0;
                Post("disconnect", end.reason, again ? State::CONNECTING : State::CLOSING);
            } else if (!end.byClient) {
                Post("error", end.reason);
            }
            if (!again) {
                if (!end.byClient && !closing_ && options_.reconnect && end.reason != "io server disconnect") {
                    Post("reconnect_failed", std::to_string(attempt));
                }
                Post("close", {}, State::IDLE);
                co_return;
            }
            ++attempt;
            std::uniform_real_distribution<double> uniform(0.0, 1.0);
            // The first retry passes 1 as its attempt number, together with a random value from 0
            // up to but not including 1.
            backoffTimer_.expires_after(options_.backoff.Delay(attempt, uniform(random_)));
            boost::system::error_code waited;
            // The wait's result is not examined: expiry and cancellation both resume here, and the
            // generation and `closing_` tell them apart.
            co_await backoffTimer_.async_wait(asio::redirect_error(use_awaitable, waited));
            if (generation != ioGeneration_) {
                co_return;
            }
            if (closing_) {
                Post("close", {}, State::IDLE);
                co_return;
            }
            Post("reconnect_attempt", std::to_string(attempt), State::CONNECTING);
        }
    }

    Deliver deliver_;
    Options options_;
    std::uint64_t mainGeneration_ = 0;

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    asio::ssl::context ssl_{asio::ssl::context::tls_client};
    asio::steady_timer backoffTimer_;
    std::minstd_rand random_;
    // Client thread only from here on.
    std::uint64_t ioGeneration_ = 0;
    bool closing_ = false;
    bool open_ = false;
    std::shared_ptr<Session> session_;
    std::vector<std::string> waiting_;
    std::thread thread_;
};

namespace {

// Lets `if constexpr` leave the TLS steps out of the plain TCP session, whose stream has no TLS
// handshake to call.
template <typename Stream>
constexpr bool IS_TLS = !std::is_same_v<Stream, beast::tcp_stream>;

// One connection over a WebSocket of `Stream` (plain TCP or TLS over TCP) for
// `Client`.
template <typename Client, typename Stream>
class WebSocketSession : public Session, public std::enable_shared_from_this<WebSocketSession<Client, Stream>> {
public:
    // `args` build the stream: the io_context alone for plain TCP, and the TLS context as well for
    // TLS. The deadline timer shares the stream's executor, so its handlers run on the client
    // thread too.
    template <typename... Args>
    WebSocketSession(Client& client, Endpoint endpoint, Args&&... args)
        : client(client), endpoint(std::move(endpoint)), ws(std::forward<Args>(args)...), deadline(ws.get_executor())
    {}

    // Connects, shakes hands and reads until the session ends. Failures of the awaited steps
    // arrive as exceptions and become the returned reason, so Run in Impl has one place to decide
    // on a retry.
    awaitable<SessionEnd> Run() override
    {
        auto self = this->shared_from_this();
        const SocketIoClient::Options& options = client.options();
        // One deadline spans everything up to joining the namespace. It must be armed before Watch
        // starts, because a timer without an expiry completes at once and would abort the session.
        Arm(options.handshakeTimeout, "handshake timeout");
        asio::co_spawn(ws.get_executor(), Watch(self), asio::detached);
        try {
            asio::ip::tcp::resolver resolver(ws.get_executor());
            auto addresses = co_await resolver.async_resolve(endpoint.host, endpoint.port, use_awaitable);
            co_await beast::get_lowest_layer(ws).async_connect(addresses, use_awaitable);
            if constexpr (IS_TLS<Stream>) {
                // The host name goes into the TLS greeting so that a server with several
                // certificates can choose one. The callback below checks the certificate against
                // the same name. Both must be set before the handshake.
                if (!SSL_set_tlsext_host_name(ws.next_layer().native_handle(), endpoint.host.c_str())) {
                    throw boost::system::system_error(asio::error::invalid_argument, "TLS host name");
                }
                ws.next_layer().set_verify_callback(asio::ssl::host_name_verification(endpoint.host));
                co_await ws.next_layer().async_handshake(asio::ssl::stream_base::client, use_awaitable);
            }
            ws.read_message_max(options.maxFrameBytes);
            const std::string host = HostHeader(endpoint);
            co_await ws.async_handshake(host, endpoint.target, use_awaitable);
            ws.text(true);
            beast::flat_buffer buffer;
            while (!ended) {
                buffer.clear();
                co_await ws.async_read(buffer, use_awaitable);
                if (!ws.got_text()) {
                    Warn("binary frame dropped");
                    continue;
                }
                const auto data = buffer.cdata();
                // The view points into `buffer`, which the next round clears, so whatever outlives
                // Handle has to be copied.
                Handle(std::string_view(static_cast<const char*>(data.data()), data.size()));
            }
        } catch (const boost::system::system_error& error) {
            // Abort closes the socket, which makes the pending operation fail and land here.
            // `ended` is then already set and the reason that Abort gave is kept.
            if (!ended) {
                ended = true;
                if (opened) {
                    reason = "transport close";
                } else {
                    reason = error.code().message();
                }
            }
        }
        // Set before the cancel: Watch wakes, sees it and returns. Otherwise it would wait again
        // and keep the session alive.
        ended = true;
        deadline.cancel();
        boost::system::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        co_return SessionEnd{opened, byClient, reason};
    }

    void Send(std::string frame) override
    {
        if (ended) {
            return;
        }
        outbox.push_back(std::move(frame));
        Pump();
    }

    // Before the namespace is joined there is nothing to leave, so the socket is simply dropped.
    // Afterwards a DISCONNECT packet is queued behind the frames already waiting, and the
    // WebSocket close follows when the outbox is empty.
    void RequestClose() override
    {
        if (ended) {
            return;
        }
        byClient = true;
        if (!opened) {
            Abort("io client disconnect");
            return;
        }
        reason = "io client disconnect";
        Send(EngineIoPacket::Encode(
            EngineIoPacket::Type::MESSAGE, SocketIoPacket::EncodeDisconnect(client.options().nameSpace)));
        closeQueued = true;
        Pump();
    }

    // The first cause wins; later calls change nothing. Closing the socket makes a pending read or
    // write fail, which brings Run to its end.
    void Abort(std::string why) override
    {
        if (ended) {
            return;
        }
        ended = true;
        reason = std::move(why);
        byClient = reason == "io client disconnect";
        boost::system::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    }

private:
    // Moving the expiry cancels the pending wait, so Watch wakes and waits again for the new time.
    void Arm(std::chrono::milliseconds after, std::string why)
    {
        deadlineReason = std::move(why);
        deadline.expires_after(after);
    }

    // Takes the pointer by value so that the coroutine's frame keeps the session alive while it
    // waits.
    static awaitable<void> Watch(std::shared_ptr<WebSocketSession> self)
    {
        while (!self->ended) {
            boost::system::error_code waited;
            co_await self->deadline.async_wait(asio::redirect_error(use_awaitable, waited));
            // Waking does not mean that time is up. If the namespace is joined after 2 seconds and
            // a 45 second heartbeat is armed, Watch wakes at 2, finds the expiry at 47 and waits
            // again.
            if (!self->ended && std::chrono::steady_clock::now() >= self->deadline.expiry()) {
                self->Abort(self->deadlineReason);
            }
        }
    }

    // Starts the next write if none is running, as a WebSocket stream allows one at a time. Each
    // completion calls it again, so the outbox drains in order, and a queued close goes out last.
    void Pump()
    {
        if (writing || ended) {
            return;
        }
        auto self = this->shared_from_this();
        if (outbox.empty()) {
            if (closeQueued) {
                writing = true;
                ws.async_close(websocket::close_code::normal, [self](boost::system::error_code) {
                    self->writing = false;
                    self->ended = true;
                    boost::system::error_code ignored;
                    beast::get_lowest_layer(self->ws).socket().close(ignored);
                });
            }
            return;
        }
        writing = true;
        // The stream reads the frame's bytes in place until the write completes, so the front
        // element is removed only in the handler.
        ws.async_write(asio::buffer(outbox.front()), [self](boost::system::error_code error, std::size_t) {
            self->writing = false;
            if (error) {
                return;
            }
            self->outbox.pop_front();
            self->Pump();
        });
    }

    void SendNow(EngineIoPacket::Type type, std::string_view data = {}) { Send(EngineIoPacket::Encode(type, data)); }

    void Handle(std::string_view frame)
    {
        auto packet = EngineIoPacket::Parse(frame);
        if (!packet) {
            Warn("frame dropped: " + packet.GetError().message);
            return;
        }
        switch (packet->type) {
        case EngineIoPacket::Type::OPEN: {
            auto open = EngineIoPacket::ParseOpen(packet->data);
            if (!open) {
                Abort(open.GetError().message);
                return;
            }
            // The server pings and the client answers, so silence longer than interval plus
            // timeout means a dead link: 25000 and 20000 ms give 45000. It is armed only on
            // joining; until then the handshake deadline holds.
            heartbeat = open->pingInterval + open->pingTimeout;
            SendNow(EngineIoPacket::Type::MESSAGE, SocketIoPacket::EncodeConnect(client.options().nameSpace));
            return;
        }
        case EngineIoPacket::Type::PING:
            SendNow(EngineIoPacket::Type::PONG, packet->data);
            // A ping before the namespace is joined is answered but does not extend the handshake
            // deadline.
            if (opened) {
                Arm(heartbeat, "ping timeout");
            }
            return;
        case EngineIoPacket::Type::CLOSE:
            Abort("transport close");
            return;
        case EngineIoPacket::Type::MESSAGE:
            HandleMessage(packet->data);
            return;
        default:
            return;
        }
    }

    // Handles the Socket.IO packet inside an Engine.IO message. One that cannot be parsed or is
    // over the limits costs only itself; the connection goes on.
    void HandleMessage(std::string_view data)
    {
        const SocketIoClient::Options& options = client.options();
        auto packet
            = SocketIoPacket::Parse(data, {.maxBytes = options.maxMessageBytes, .maxDepth = options.maxMessageDepth});
        if (!packet) {
            Warn("message dropped: " + packet.GetError().message);
            return;
        }
        // An empty option means the root namespace, which a parsed packet reports as "/".
        if (packet->nameSpace != (options.nameSpace.empty() ? "/" : options.nameSpace)) {
            return;
        }
        switch (packet->type) {
        case SocketIoPacket::Type::CONNECT:
            // A repeated CONNECT is ignored, so "open" is posted once per session.
            if (!opened) {
                opened = true;
                Arm(heartbeat, "ping timeout");
                client.OnNamespaceJoined();
            }
            return;
        case SocketIoPacket::Type::CONNECT_ERROR:
            // With `opened` still false, Run in Impl reports this as "error" and may try again.
            Abort("namespace refused: " + packet->payload);
            return;
        case SocketIoPacket::Type::DISCONNECT:
            // Run in Impl compares this exact text to decide against reconnecting, so the two must
            // stay the same.
            Abort("io server disconnect");
            return;
        case SocketIoPacket::Type::EVENT:
            if (!opened || IsReservedEvent(packet->event)) {
                // The name comes from the server and may be long, so at most 64 bytes of it are
                // logged.
                Warn("event \"" + packet->event.substr(0, 64) + "\" dropped");
                return;
            }
            client.Post(std::move(packet->event), std::move(packet->payload));
            return;
        default:
            return;
        }
    }

    // A plain reference suffices because Impl joins the client thread before its members are
    // destroyed. The type is a parameter since Impl is private to SocketIoClient and cannot be
    // named here; MakeSession, a member, supplies it.
    Client& client;
    Endpoint endpoint;
    websocket::stream<Stream> ws;
    asio::steady_timer deadline;
    std::string deadlineReason;
    std::chrono::milliseconds heartbeat{0};
    // A deque, because appending to it does not move the front string while a write is still
    // reading it.
    std::deque<std::string> outbox;
    bool writing = false;
    bool closeQueued = false;
    bool opened = false;
    bool ended = false;
    bool byClient = false;
    std::string reason;
};

} // namespace

// The TLS and plain sessions are distinct types behind Session, so Run in Impl does not need to
// know which it has.
std::shared_ptr<Session> SocketIoClient::Impl::MakeSession(const Endpoint& endpoint)
{
    if (endpoint.tls) {
        return std::make_shared<WebSocketSession<Impl, beast::ssl_stream<beast::tcp_stream>>>(
            *this, endpoint, io_, ssl_);
    }
    return std::make_shared<WebSocketSession<Impl, beast::tcp_stream>>(*this, endpoint, io_);
}

SocketIoClient::SocketIoClient(Deliver deliver, Options options)
    : impl_(std::make_shared<Impl>(std::move(deliver), std::move(options)))
{}

SocketIoClient::SocketIoClient(Options options)
    : SocketIoClient(
        [](std::function<void()> event) { engine::MainThread::Post(std::move(event)); }, std::move(options))
{}

// Blocks until the I/O thread has ended, even if something else still shares `impl_` at this
// moment.
SocketIoClient::~SocketIoClient()
{
    impl_->Shutdown();
}

void SocketIoClient::On(const std::string& event, Handler handler)
{
    impl_->handlers[event] = std::move(handler);
}

void SocketIoClient::Off(const std::string& event)
{
    impl_->handlers.erase(event);
}

void SocketIoClient::Connect()
{
    impl_->Connect();
}

// Encodes on the calling thread, so a bad argument is reported at once. True means that the frame
// was handed to the client thread, not that it was sent.
bool SocketIoClient::Emit(const std::string& event, const std::string& argument)
{
    auto frame = SocketIoPacket::EncodeEvent(impl_->options().nameSpace, event, argument);
    if (!frame) {
        Warn("event \"" + event + "\" not sent: " + frame.GetError().message);
        return false;
    }
    impl_->Emit(EngineIoPacket::Encode(EngineIoPacket::Type::MESSAGE, *frame));
    return true;
}

void SocketIoClient::Close()
{
    impl_->Close();
}

// Follows the events already run on the main thread, so it can lag behind the socket but agrees
// with what the handlers have been told.
bool SocketIoClient::IsConnected() const
{
    return impl_->state == Impl::State::OPEN;
}

bool SocketIoClient::IsConnecting() const
{
    return impl_->state == Impl::State::CONNECTING;
}

bool SocketIoClient::IsClosing() const
{
    return impl_->state == Impl::State::CLOSING;
}

} // namespace platform::net
