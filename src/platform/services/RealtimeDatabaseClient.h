#pragma once

#include "platform/base/Result.h"
#include "platform/engine/Bind.h"
#include "platform/net/EventStreamParser.h"
#include "platform/net/RequestHandle.h"
#include "platform/services/DataSnapshot.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {
class HttpClient;
}

namespace platform::services {

class DatabaseEventQueue;

// The `code` of the errors the database client reports.
enum class DatabaseError {
    NONE,
    // The server ended the listener ("cancel").
    CANCELLED,
    // The server ended the listener because the ID token no longer holds ("auth_revoked").
    AUTH_REVOKED,
    // The stream sent what it may not: not JSON, too deep, too large, or no put or patch form.
    BAD_EVENT,
    // The server answered 401 or 403.
    PERMISSION_DENIED,
    // The path has "." or ".." segments or too many of them.
    BAD_PATH,
    // Any other answer that is not a success, or no answer.
    UNAVAILABLE,
    // The listened subtree grew past its bound.
    TOO_LARGE,
};

// A client of the streaming REST form of hosted realtime databases. A one-shot read is
// GET <base>/<path>.json; a write is PUT (set) or PATCH (update children) there. A listener holds
// GET <base>/<path>.json with "Accept: text/event-stream" open; listeners of one path share one
// stream and one local copy of its subtree, which the stream's put and patch events change and
// from which the value and child notices are raised. A dropped stream reconnects after a backoff
// and raises only what changed meanwhile; "cancel", "auth_revoked", a bad event and a subtree past
// its bound end every listener of that path with an error, and nothing else. A stream whose event
// takes too long to arrive whole, or whose events outrun the main thread, is dropped and resumed
// as after a failure.
//
// The streams run on the HTTP client's I/O thread, which also parses their events and queues
// them; the main thread is woken once however many arrive, applies each at its path and raises
// only what the events of that frame changed, within a budget a frame. Notices, completions and
// the scheduled reconnections run on the main thread. Every callback is bound to an owner and is
// not called once the owner is gone. A newly attached listener first hears the current state (its
// value, or every existing child as added), never during the call that attached it. The client
// belongs to the main thread.
class RealtimeDatabaseClient : public std::enable_shared_from_this<RealtimeDatabaseClient> {
public:
    // Runs the function on the main thread, from any thread.
    using Deliver = std::function<void(std::function<void()>)>;
    // The ID token for the "Authorization: Bearer" header, asked at every request; empty sends none.
    using TokenSource = std::function<std::string()>;
    // Runs `work` once on the main thread after `delay` of the clock it is built on.
    using Schedule = std::function<void(std::chrono::milliseconds delay, std::function<void()> work)>;
    using SnapshotCallback = std::function<void(const Result<DataSnapshot>&)>;
    using WriteCallback = std::function<void(const Result<>&)>;
    using ListenerId = std::uint64_t;
    enum class ChildEvent { ADDED, CHANGED, REMOVED };

    struct Options {
        // "https://host" or "https://host/prefix", without a trailing ".json".
        std::string baseUrl;
        TokenSource idToken;
        // Without one a dropped stream ends its listeners with UNAVAILABLE.
        Schedule schedule;
        std::chrono::milliseconds requestTimeout{std::chrono::seconds(15)};
        // A stream that sends nothing, not even a keep-alive, for this long is dropped.
        std::chrono::seconds streamIdleTimeout{std::chrono::seconds(90)};
        // Doubled after each failed attempt in a row, up to the most.
        std::chrono::milliseconds firstRetryDelay{std::chrono::seconds(1)};
        std::chrono::milliseconds maxRetryDelay{std::chrono::seconds(60)};
        // Bounds one event of a stream, the events of a stream waiting for the main thread, and one
        // answer of a read.
        std::size_t maxEventBytes = std::size_t{16} << 20;
        // A stream whose event has not arrived whole this long after its first byte is dropped.
        std::chrono::milliseconds maxEventDuration{net::EventStreamParser::DEFAULT_MAX_EVENT_DURATION};
        // A listened subtree larger than this (about its JSON text) ends its listeners.
        std::size_t maxSubtreeBytes = std::size_t{16} << 20;
        // What the main thread applies of the streams' events at most each time it is woken (once
        // a frame): so many events and, beyond the first, so many bytes of them. A new child-added
        // listener likewise hears so many of the existing children a frame.
        std::size_t maxEventsPerFrame = 500;
        std::size_t maxBytesPerFrame = std::size_t{1} << 20;
        // Runs a read's JSON parse off the main thread (the task pool's Post); without one the
        // parse runs on the main thread. The completion is delivered to the main thread either way.
        std::function<void(std::function<void()>)> parseOffMainThread;
    };

    // A Schedule on the main-thread queue: the work waits, looking once a frame, until `now`
    // (seconds, the engine clock's) has passed the delay.
    static Schedule ScheduleOnMainThread(std::function<double()> now);

    // `deliver` must be the main-thread queue the HTTP client delivers through.
    static std::shared_ptr<RealtimeDatabaseClient> Create(
        Options options, std::shared_ptr<net::HttpClient> http, Deliver deliver);
    // On the process's one HTTP client, delivering through the main-thread queue. Main thread only.
    static std::shared_ptr<RealtimeDatabaseClient> OnSharedHttpClient(Options options);
    ~RealtimeDatabaseClient();

    RealtimeDatabaseClient(const RealtimeDatabaseClient&) = delete;
    RealtimeDatabaseClient& operator=(const RealtimeDatabaseClient&) = delete;

    // The snapshot's key is the last segment of the path. An empty callback is allowed for reads
    // and writes.
    void Read(std::string_view path, engine::Owner owner, SnapshotCallback done);
    void Set(std::string_view path, const nlohmann::json& value, engine::Owner owner, WriteCallback done);
    // Writes each member of `children` below the path, leaving the others as they are.
    void Update(std::string_view path, const nlohmann::json& children, engine::Owner owner, WriteCallback done);

    // The handler hears the subtree at every change; after an error it hears nothing more.
    ListenerId ListenValue(std::string_view path, engine::Owner owner, SnapshotCallback onValue);
    // The handler hears each child of the path that is added, changed or removed (as it was last).
    ListenerId ListenChild(std::string_view path, ChildEvent event, engine::Owner owner, SnapshotCallback onChild);
    // Removing the last listener of a path closes its stream. Unknown ids are ignored.
    void RemoveListener(ListenerId id);

private:
    enum class Kind { VALUE, ADDED, CHANGED, REMOVED };
    struct Listener {
        ListenerId id = 0;
        Kind kind = Kind::VALUE;
        engine::Owner owner;
        SnapshotCallback callback;
        // Has heard the current state; only primed listeners hear changes.
        bool primed = false;
        // A child-added listener hears the existing children a frame's budget at a time; until it
        // has heard them all it hears of no added child past the last one it heard.
        bool announcing = false;
        std::string announcedThrough;
    };
    struct Subscription;
    struct Notice;

    RealtimeDatabaseClient(Options options, std::shared_ptr<net::HttpClient> http, Deliver deliver);

    ListenerId Listen(std::string_view path, Kind kind, engine::Owner owner, SnapshotCallback callback);
    std::string UrlOf(const std::vector<std::string>& segments) const;
    void Write(std::string_view path, bool patch, const nlohmann::json& value, engine::Owner owner, WriteCallback done);
    void Open(Subscription& subscription);
    // Applies what the streams queued, within the frame's budget, and raises what it changed.
    void ApplyQueued();
    // Raises what the events applied to the stream's subtree since the last call changed.
    void Flush(const std::string& key, std::uint64_t generation);
    void OnStreamEnded(const std::string& key, std::uint64_t generation, long status, bool transportFailed);
    void Reconnect(const std::string& key, std::uint64_t generation);
    // Tells the listener the current state; `resume` goes on with the children of a child-added
    // listener where the last frame stopped.
    void Prime(const std::string& key, std::uint64_t subscription, ListenerId id, bool resume = false);
    Listener* FindListener(const std::string& key, std::uint64_t subscription, ListenerId id);
    void Fail(const std::string& key, std::uint64_t generation, Error error);
    Subscription* Find(const std::string& key, std::uint64_t generation);
    void Notify(const std::string& key, std::uint64_t subscription, const std::vector<Notice>& notices);

    Options options;
    std::shared_ptr<net::HttpClient> http;
    Deliver deliver;
    std::shared_ptr<DatabaseEventQueue> queue;
    std::uint64_t lastId = 0;
    std::map<std::string, std::unique_ptr<Subscription>> subscriptions;
    std::map<ListenerId, std::string> listenerPaths;
};

} // namespace platform::services
