/*
 * Keeps one JSON tree in memory and answers reads, writes and event streams on it over HTTP. A
 * write, from the test or from a PUT or PATCH, changes the tree and queues events on the affected
 * streams under one hold of the state's mutex, so streams hear writes in the order the tree took
 * them. Each stream's content provider sleeps on the shared condition variable and drains its own
 * queue. Calls that drop, end, drip or send raw bytes change the streams under that mutex and then
 * notify.
 */
#include "support/FakeRealtimeDatabase.h"

#include "support/FakeGameServer.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace testsupport {

namespace {

using Path = std::vector<std::string>;

constexpr auto IDLE_COMMENT_INTERVAL = std::chrono::milliseconds(100);

// Empty segments are skipped, so "/a//b/" gives {a, b}, and both "" and "/" give the empty path,
// which names the root.
Path Split(const std::string& path)
{
    Path segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

// Starts at segment `from`: {a, b, c} from 1 gives "/b/c". With no segments left it gives "/",
// which in an event means the stream's own path.
std::string Join(const Path& path, std::size_t from = 0)
{
    std::string joined;
    for (std::size_t i = from; i < path.size(); ++i) joined += "/" + path[i];
    return joined.empty() ? "/" : joined;
}

bool StartsWith(const Path& path, const Path& prefix)
{
    return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// Drops nulls and empty objects, as the hosted databases keep none.
void Prune(nlohmann::json& value)
{
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end();) {
        // Children go first, so an object emptied by the pruning turns null and is then erased
        // here: {"a": {"b": null}} ends as null. Arrays are left as they are.
        Prune(*it);
        if (it->is_null()) {
            it = value.erase(it);
        } else {
            ++it;
        }
    }
    if (value.empty()) value = nullptr;
}

// Expects a pruned value and tidies up on the way back: removing "a/b" from {"a": {"b": 1}}
// empties "a", which becomes null and is erased, and the root becomes null in turn.
void Write(nlohmann::json& node, const Path& path, std::size_t at, nlohmann::json value)
{
    if (at == path.size()) {
        node = std::move(value);
        return;
    }
    if (!node.is_object()) {
        if (value.is_null()) return;
        node = nlohmann::json::object();
    }
    // operator[] inserts a null for a missing key; the next line takes it out again if the write
    // left nothing there.
    Write(node[path[at]], path, at + 1, std::move(value));
    if (node[path[at]].is_null()) node.erase(path[at]);
    if (node.empty()) node = nullptr;
}

// Gives a copy, so the result stays valid after the lock is released. A missing segment, or one
// below a value that is not an object, reads as null.
nlohmann::json Read(const nlohmann::json& root, const Path& path)
{
    const nlohmann::json* node = &root;
    for (const std::string& segment : path) {
        if (!node->is_object() || !node->contains(segment)) return nullptr;
        node = &(*node)[segment];
    }
    return *node;
}

std::string Event(const std::string& type, const std::string& path, const nlohmann::json& data)
{
    return "event: " + type + "\ndata: " + nlohmann::json{{"path", path}, {"data", data}}.dump() + "\n\n";
}

} // namespace

// The mutex guards the other fields and the contents of each Stream; `changed` is notified after
// changes a waiter looks for.
struct FakeRealtimeDatabase::State : std::enable_shared_from_this<State> {
    struct Stream {
        Path path;
        std::deque<std::string> outgoing;
        std::string drip;
        std::chrono::milliseconds dripInterval{0};
        bool dropped = false;
        bool ending = false;
    };

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    nlohmann::json tree;
    std::vector<std::shared_ptr<Stream>> streams;
    std::map<std::string, std::size_t> opened;
    std::string requiredToken;
    bool closing = false;

    // Called with the lock held: every stream at, above or below `path` hears the write.
    void Broadcast(const std::string& type, const Path& path, const nlohmann::json& data)
    {
        for (const auto& stream : streams) {
            if (stream->dropped) continue;
            // Event paths are relative to the stream: a write at /a/b/c reaches a stream on /a as
            // "/b/c".
            if (StartsWith(path, stream->path)) {
                stream->outgoing.push_back(Event(type, Join(path, stream->path.size()), data));
            } else if (StartsWith(stream->path, path)) {
                // A write above the stream is sent as a put of what the stream's path now holds,
                // so the tree must be written before this is called.
                stream->outgoing.push_back(Event("put", "/", Read(tree, stream->path)));
            }
        }
        changed.notify_all();
    }

    void Set(const Path& path, nlohmann::json value)
    {
        std::lock_guard lock(mutex);
        Prune(value);
        Write(tree, path, 0, value);
        Broadcast("put", path, value);
    }

    void Update(const Path& path, const nlohmann::json& children)
    {
        std::lock_guard lock(mutex);
        // A key may itself be a path, such as "b/c". The lock spans the loop, so no reader sees
        // only some of the children written.
        for (const auto& [key, value] : children.items()) {
            Path full = path;
            for (std::string& segment : Split(key)) full.push_back(std::move(segment));
            nlohmann::json pruned = value;
            Prune(pruned);
            Write(tree, full, 0, std::move(pruned));
        }
        // The children go out unpruned, because a null tells the listener that the child was
        // removed.
        Broadcast("patch", path, children);
    }

    void Serve(const httplib::Request& request, httplib::Response& response, const std::string& prefix)
    {
        std::string target = request.path.substr(prefix.size());
        if (!target.ends_with(".json")) {
            response.status = 404;
            return;
        }
        // Takes off ".json": with prefix "/rtdb", "/rtdb/a/b.json" becomes "/a/b", and
        // "/rtdb/.json" becomes "/", the root.
        target.resize(target.size() - 5);
        const Path path = Split(target);
        {
            // This lock ends with its block because Set and Update take the same mutex, which is
            // not recursive.
            std::lock_guard lock(mutex);
            if (!requiredToken.empty() && request.get_header_value("Authorization") != "Bearer " + requiredToken) {
                response.status = 401;
                response.set_content(R"({"error":"Permission denied"})", "application/json");
                return;
            }
        }
        if (request.method == "PUT" || request.method == "PATCH") {
            nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
            if (body.is_discarded() || (request.method == "PATCH" && !body.is_object())) {
                response.status = 400;
                response.set_content(R"({"error":"Invalid data"})", "application/json");
                return;
            }
            if (request.method == "PUT") {
                Set(path, body);
            } else {
                Update(path, body);
            }
            response.set_content(body.dump(), "application/json");
            return;
        }
        if (request.get_header_value("Accept") != "text/event-stream") {
            std::lock_guard lock(mutex);
            response.set_content(Read(tree, path).dump(), "application/json");
            return;
        }
        auto stream = std::make_shared<Stream>();
        stream->path = path;
        {
            std::lock_guard lock(mutex);
            // The first snapshot and the registration share one lock; a write between them would
            // otherwise be missed by the stream.
            stream->outgoing.push_back(Event("put", "/", Read(tree, path)));
            streams.push_back(stream);
            ++opened[Join(path)];
        }
        changed.notify_all();
        // The library calls this provider repeatedly after Serve has returned, until it returns
        // false or marks the sink done; the captures keep state and stream alive meanwhile.
        response.set_chunked_content_provider(
            "text/event-stream",
            [self = shared_from_this(), stream](std::size_t, httplib::DataSink& sink) {
                std::deque<std::string> sending;
                bool end = false;
                {
                    std::unique_lock lock(self->mutex);
                    const auto gone = [&] { return stream->dropped || self->closing; };
                    if (!stream->drip.empty()) {
                        // Only a drop or closing cuts this wait short, so "ab" at 50 ms sends "a"
                        // after about 50 ms and "b" after about 100.
                        self->changed.wait_for(lock, stream->dripInterval, gone);
                        if (gone()) return false;
                        sending.push_back(stream->drip.substr(0, 1));
                        stream->drip.erase(0, 1);
                    } else {
                        self->changed.wait_for(lock, IDLE_COMMENT_INTERVAL, [&] {
                            return !stream->outgoing.empty() || !stream->drip.empty() || stream->ending || gone();
                        });
                        if (gone()) return false;
                        // Bytes to drip arrived during the wait; returning true without writing
                        // lets the next call take the branch above.
                        if (!stream->drip.empty()) return true;
                        sending.swap(stream->outgoing);
                        // Read together with the swap, so events already queued go out before the
                        // stream ends.
                        end = stream->ending;
                        if (sending.empty() && !end) sending.push_back(":\n");
                    }
                }
                // Written without the lock, since a slow client may block here and would hold up
                // other streams and writers.
                for (const std::string& bytes : sending) {
                    if (!sink.write(bytes.data(), bytes.size())) return false;
                }
                if (end) sink.done();
                return true;
            },
            [self = shared_from_this(), stream](bool) {
                {
                    // Runs once the response is over, however it ended; the notification below
                    // lets WaitForOpenStreams see the lower count.
                    std::lock_guard lock(self->mutex);
                    std::erase(self->streams, stream);
                }
                self->changed.notify_all();
            });
    }
};

FakeRealtimeDatabase::FakeRealtimeDatabase(FakeGameServer& server, std::string prefix)
    : server(server), prefix(std::move(prefix)), state(std::make_shared<State>())
{
    // The handler and its streams hold the state, so they may outlive this object.
    server.Mount(this->prefix,
        [state = state, prefix = this->prefix](
            const httplib::Request& request, httplib::Response& response) { state->Serve(request, response, prefix); });
}

FakeRealtimeDatabase::~FakeRealtimeDatabase()
{
    // Unmounting first keeps new requests away; the closing flag then makes running streams end
    // when they next wake.
    server.Mount(prefix, nullptr);
    {
        std::lock_guard lock(state->mutex);
        state->closing = true;
    }
    state->changed.notify_all();
}

std::string FakeRealtimeDatabase::BaseUrl() const
{
    return server.BaseUrl() + prefix;
}

void FakeRealtimeDatabase::Set(const std::string& path, nlohmann::json value)
{
    state->Set(Split(path), std::move(value));
}

void FakeRealtimeDatabase::Update(const std::string& path, const nlohmann::json& children)
{
    state->Update(Split(path), children);
}

nlohmann::json FakeRealtimeDatabase::Get(const std::string& path) const
{
    std::lock_guard lock(state->mutex);
    return Read(state->tree, Split(path));
}

std::size_t FakeRealtimeDatabase::OpenStreams(const std::string& path) const
{
    std::lock_guard lock(state->mutex);
    const Path wanted = Split(path);
    return static_cast<std::size_t>(std::count_if(state->streams.begin(), state->streams.end(),
        [&](const auto& stream) { return stream->path == wanted && !stream->dropped; }));
}

bool FakeRealtimeDatabase::WaitForStreamsOpened(
    const std::string& path, std::size_t count, std::chrono::milliseconds bound) const
{
    const std::string key = Join(Split(path));
    std::unique_lock lock(state->mutex);
    // Counts past streams too, so a client's reconnect can be awaited with a count of 2 after its
    // first stream.
    return state->changed.wait_for(lock, bound, [&] { return state->opened[key] >= count; });
}

bool FakeRealtimeDatabase::WaitForOpenStreams(
    const std::string& path, std::size_t count, std::chrono::milliseconds bound) const
{
    const Path wanted = Split(path);
    std::unique_lock lock(state->mutex);
    return state->changed.wait_for(lock, bound, [&] {
        // The count must match exactly, so 0 waits until no stream is left on the path.
        return static_cast<std::size_t>(std::count_if(state->streams.begin(), state->streams.end(),
                   [&](const auto& stream) { return stream->path == wanted && !stream->dropped; }))
            == count;
    });
}

void FakeRealtimeDatabase::DropStreams()
{
    {
        std::lock_guard lock(state->mutex);
        // Events still queued are not sent, because the provider checks this flag first; streams
        // opened later are not affected.
        for (const auto& stream : state->streams) stream->dropped = true;
    }
    state->changed.notify_all();
}

void FakeRealtimeDatabase::EndStreams()
{
    {
        std::lock_guard lock(state->mutex);
        for (const auto& stream : state->streams) stream->ending = true;
    }
    state->changed.notify_all();
}

void FakeRealtimeDatabase::Drip(const std::string& path, std::string bytes, std::chrono::milliseconds interval)
{
    const Path wanted = Split(path);
    {
        std::lock_guard lock(state->mutex);
        for (const auto& stream : state->streams) {
            if (stream->path != wanted || stream->dropped) continue;
            // Bytes join what is still dripping, and the new interval applies to the remainder as
            // well.
            stream->drip += bytes;
            stream->dripInterval = interval;
        }
    }
    state->changed.notify_all();
}

void FakeRealtimeDatabase::SendRaw(const std::string& path, std::string bytes)
{
    const Path wanted = Split(path);
    {
        std::lock_guard lock(state->mutex);
        for (const auto& stream : state->streams) {
            if (stream->path == wanted && !stream->dropped) stream->outgoing.push_back(bytes);
        }
    }
    state->changed.notify_all();
}

void FakeRealtimeDatabase::SendEvent(const std::string& path, const std::string& type, const std::string& data)
{
    SendRaw(path, "event: " + type + "\ndata: " + data + "\n\n");
}

void FakeRealtimeDatabase::RequireToken(std::string token)
{
    std::lock_guard lock(state->mutex);
    // Checked as a request arrives, so streams already open go on. An empty token turns the check
    // off.
    state->requiredToken = std::move(token);
}

} // namespace testsupport
