/*
 * Reads and writes JSON at database paths over HTTP and keeps a live copy of each path that has
 * listeners. Listeners of one path share a Subscription, whose stream StreamFeed parses on the I/O
 * thread and hands through the event queue to ApplyQueued, which changes the tree and lets Flush
 * tell the listeners. Callbacks can add or remove listeners or end a subscription, so code that
 * goes on after one looks things up again by key and number. A lost stream is reopened with
 * growing delays over the same tree, while a refusal or a server's cancel ends the listeners with
 * an error.
 */
#include "platform/services/RealtimeDatabaseClient.h"

#include "platform/engine/MainThread.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/json/BoundedParse.h"
#include "platform/net/EventStreamParser.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SharedHttpClient.h"
#include "platform/net/UrlBuilder.h"
#include "platform/services/DatabaseEventQueue.h"
#include "platform/services/DatabaseStreamEvent.h"
#include "platform/services/DatabaseTree.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::services {

namespace {

Error DatabaseFailure(DatabaseError code, std::string message)
{
    return Error{std::move(message), static_cast<int>(code)};
}

// What an answer that is no success means; 408 and 429 are worth another try, like a 5xx.
Error StatusFailure(long status)
{
    if (status == 401 || status == 403) {
        return DatabaseFailure(
            DatabaseError::PERMISSION_DENIED, "Permission denied (HTTP " + std::to_string(status) + ")");
    }
    return DatabaseFailure(DatabaseError::UNAVAILABLE, "The database answered HTTP " + std::to_string(status));
}

// Asked when a stream has ended. A 2xx counts as well, since a stream that was accepted and then
// closed can simply be opened again; 404 does not, so its listeners end.
bool WorthRetrying(long status)
{
    return status >= 500 || status == 408 || status == 429 || (status >= 200 && status < 300);
}

// One stream's reader on the I/O thread: it parses the events and queues them for the main thread.
struct StreamFeed {
    net::EventStreamParser parser;
    std::shared_ptr<DatabaseEventQueue> queue;
    std::string key;
    std::uint64_t generation = 0;
    // Tells the main thread that events wait.
    std::function<void()> wake;
    bool ended = false;

    // Returns false to stop the transfer. Events the parser handed out are dealt with before its
    // own failure is looked at, so listeners get the good data ahead of the error.
    bool Consume(std::string_view chunk)
    {
        if (ended) {
            return false;
        }
        std::vector<net::ServerSentEvent> events;
        const Result<> fed = parser.Feed(chunk, events, net::EventStreamParser::Clock::now());
        for (const net::ServerSentEvent& raw : events) {
            auto event = DatabaseStreamEvent::Read(raw);
            if (!event) {
                return End(DatabaseFailure(DatabaseError::BAD_EVENT, event.GetError().message));
            }
            switch (event->kind) {
            case DatabaseStreamEvent::Kind::PUT:
            case DatabaseStreamEvent::Kind::PATCH:
                // A full queue drops the whole stream instead of one event: a missing PUT or PATCH
                // would leave the tree silently out of step with the server.
                if (!Queue(std::move(*event), raw.data.size())) {
                    return Drop();
                }
                break;
            case DatabaseStreamEvent::Kind::CANCEL:
                return End(DatabaseFailure(DatabaseError::CANCELLED,
                    event->reason.empty() ? "The server cancelled the listener" : event->reason));
            case DatabaseStreamEvent::Kind::AUTH_REVOKED:
                return End(DatabaseFailure(DatabaseError::AUTH_REVOKED, "The server revoked the credential"));
            case DatabaseStreamEvent::Kind::KEEP_ALIVE:
            case DatabaseStreamEvent::Kind::OTHER:
                break;
            }
        }
        if (!fed) {
            if (fed.GetError().code == static_cast<int>(net::EventStreamParser::Failure::TOO_SLOW)) {
                return Drop();
            }
            return End(DatabaseFailure(DatabaseError::BAD_EVENT, fed.GetError().message));
        }
        return true;
    }

    // False when the stream's waiting events would pass their bound.
    bool Queue(DatabaseStreamEvent event, std::size_t bytes)
    {
        const auto added = queue->Add({key, generation, std::move(event), bytes});
        if (added == DatabaseEventQueue::Added::WAKE) {
            wake();
        }
        return added != DatabaseEventQueue::Added::FULL;
    }

    // Closing the transfer ends it as a lost connection, which is resumed after the backoff.
    bool Drop()
    {
        ended = true;
        return false;
    }

    // The listeners end with the error, after the events before it.
    bool End(Error error)
    {
        ended = true;
        if (queue->Add({key, generation, std::move(error), 0}) == DatabaseEventQueue::Added::WAKE) {
            wake();
        }
        return false;
    }
};

} // namespace

// One per path, shared by its listeners. The id stays the same for its whole life and tells it
// from a later subscription of the same path; the generation changes with each stream it opens.
struct RealtimeDatabaseClient::Subscription {
    std::uint64_t id = 0;
    std::vector<std::string> path;
    // Kept across reconnects, so a new stream's events are weighed against what the listeners
    // already know.
    DatabaseTree tree;
    bool loaded = false;
    std::vector<Listener> listeners;
    // The stream now open or awaited; events of an earlier one are dropped.
    std::uint64_t generation = 0;
    net::RequestHandle request;
    int failures = 0;
    // Events were applied to the tree and not yet raised.
    bool touched = false;
};

struct RealtimeDatabaseClient::Notice {
    Kind kind;
    DataSnapshot snapshot;
};

std::shared_ptr<RealtimeDatabaseClient> RealtimeDatabaseClient::Create(
    Options options, std::shared_ptr<net::HttpClient> http, Deliver deliver)
{
    return std::shared_ptr<RealtimeDatabaseClient>(
        new RealtimeDatabaseClient(std::move(options), std::move(http), std::move(deliver)));
}

std::shared_ptr<RealtimeDatabaseClient> RealtimeDatabaseClient::OnSharedHttpClient(Options options)
{
    return Create(std::move(options), net::SharedHttpClient(),
        [](std::function<void()> work) { engine::MainThread::Post(std::move(work)); });
}

// The queue reads its bound from this->options because the parameter is moved from by then.
// Members are initialised in the order of their declaration, so options has to be declared before
// queue.
RealtimeDatabaseClient::RealtimeDatabaseClient(Options options, std::shared_ptr<net::HttpClient> http, Deliver deliver)
    : options(std::move(options)),
      http(std::move(http)),
      deliver(std::move(deliver)),
      queue(std::make_shared<DatabaseEventQueue>(this->options.maxEventBytes))
{
    while (this->options.baseUrl.ends_with('/')) {
        this->options.baseUrl.pop_back();
    }
}

RealtimeDatabaseClient::~RealtimeDatabaseClient()
{
    for (auto& [key, subscription] : subscriptions) {
        http->Cancel(subscription->request);
    }
}

// The segments rooms and 7 give the base plus /rooms/7.json, and the root gives /.json. Segments
// are encoded one by one, so the slashes between them stay separators.
std::string RealtimeDatabaseClient::UrlOf(const std::vector<std::string>& segments) const
{
    std::string url = options.baseUrl;
    for (const std::string& segment : segments) {
        url += '/';
        url += net::UrlBuilder::Encode(segment);
    }
    if (segments.empty()) {
        url += '/';
    }
    return url + ".json";
}

namespace {

void AddBearer(net::HttpRequest& request, const RealtimeDatabaseClient::TokenSource& idToken)
{
    // Asked anew for each request, so a reconnect carries the token of that moment; without a
    // source, or with an empty token, the request goes out with no Authorization header.
    if (idToken) {
        if (std::string token = idToken(); !token.empty()) {
            request.SetHeader("Authorization", "Bearer " + token);
        }
    }
}

} // namespace

void RealtimeDatabaseClient::Read(std::string_view path, engine::Owner owner, SnapshotCallback done)
{
    CLUB_ASSERT_MAIN_THREAD("RealtimeDatabaseClient::Read");
    if (!done) {
        done = [](const Result<DataSnapshot>&) {};
    }
    auto bound = engine::BindToOwner(std::move(owner), std::move(done));
    auto segments = DatabaseTree::SplitPath(path);
    if (!segments) {
        deliver([bound, error = DatabaseFailure(DatabaseError::BAD_PATH, segments.GetError().message)]() mutable {
            bound(Result<DataSnapshot>(error));
        });
        return;
    }
    net::HttpRequest request = net::HttpRequest::Get(UrlOf(*segments));
    request.timeout = options.requestTimeout;
    request.maxBodyBytes = options.maxEventBytes;
    AddBearer(request, options.idToken);
    std::string key = segments->empty() ? std::string() : segments->back();
    // The callback captures copies and not the client, so finishing a read does not depend on the
    // client still existing.
    http->Send(std::move(request),
        [bound = std::move(bound), key = std::move(key), limit = options.maxEventBytes,
            offMain = options.parseOffMainThread, deliver = deliver](const net::HttpClient::Outcome& outcome) mutable {
            if (!outcome) {
                bound(Result<DataSnapshot>(DatabaseFailure(DatabaseError::UNAVAILABLE, outcome.GetError().message)));
                return;
            }
            if (outcome->statusCode != 200) {
                bound(Result<DataSnapshot>(StatusFailure(outcome->statusCode)));
                return;
            }
            // The body is copied because this work may run on another thread after outcome, a
            // reference, is no longer valid.
            auto parse = [bound, key, limit, body = outcome->body, deliver]() mutable {
                json::Limits limits;
                limits.maxBytes = limit;
                auto parsed = json::ParseBounded(body, limits);
                auto snapshot = std::make_shared<Result<DataSnapshot>>(
                    DatabaseFailure(DatabaseError::BAD_EVENT, parsed.GetError().message));
                if (parsed) {
                    DatabaseTree tree;
                    tree.Put({}, std::move(*parsed));
                    *snapshot = Result<DataSnapshot>(DataSnapshot(key, tree.SharedRoot()));
                }
                deliver([bound = std::move(bound), snapshot]() mutable { bound(*snapshot); });
            };
            if (offMain) {
                offMain(std::move(parse));
            } else {
                parse();
            }
        });
}

// Builds a timer out of main-thread posts: Check posts itself again until the clock has reached
// the due time. The clock counts in seconds, so at 10.0 a delay of 1500 ms is due at 11.5. Even a
// zero delay passes through one post, so the work does not run inside the scheduling call.
RealtimeDatabaseClient::Schedule RealtimeDatabaseClient::ScheduleOnMainThread(std::function<double()> now)
{
    return [now = std::move(now)](std::chrono::milliseconds delay, std::function<void()> work) {
        struct Waiting {
            static void Check(std::function<double()> now, double due, std::function<void()> work)
            {
                if (now() >= due) {
                    work();
                    return;
                }
                engine::MainThread::Post([now = std::move(now), due, work = std::move(work)]() mutable {
                    Check(std::move(now), due, std::move(work));
                });
            }
        };
        const double due = now() + std::chrono::duration<double>(delay).count();
        engine::MainThread::Post(
            [now, due, work = std::move(work)]() mutable { Waiting::Check(std::move(now), due, std::move(work)); });
    };
}

void RealtimeDatabaseClient::Set(
    std::string_view path, const nlohmann::json& value, engine::Owner owner, WriteCallback done)
{
    Write(path, false, value, std::move(owner), std::move(done));
}

void RealtimeDatabaseClient::Update(
    std::string_view path, const nlohmann::json& children, engine::Owner owner, WriteCallback done)
{
    Write(path, true, children, std::move(owner), std::move(done));
}

// Set sends PUT and Update sends PATCH through here. The local trees are not touched, so listeners
// learn of a write from their stream. An Update whose value is no object is refused before
// sending, with the same code as a bad path.
void RealtimeDatabaseClient::Write(
    std::string_view path, bool patch, const nlohmann::json& value, engine::Owner owner, WriteCallback done)
{
    CLUB_ASSERT_MAIN_THREAD("RealtimeDatabaseClient::Write");
    if (!done) {
        done = [](const Result<>&) {};
    }
    auto bound = engine::BindToOwner(std::move(owner), std::move(done));
    auto segments = DatabaseTree::SplitPath(path);
    if (!segments || (patch && !value.is_object())) {
        const std::string message = segments ? "An update needs an object of children" : segments.GetError().message;
        deliver(
            [bound, error = DatabaseFailure(DatabaseError::BAD_PATH, message)]() mutable { bound(Result<>(error)); });
        return;
    }
    net::HttpRequest request = net::HttpRequest::PostJson(UrlOf(*segments), value.dump());
    request.method = patch ? net::HttpMethod::PATCH : net::HttpMethod::PUT;
    request.timeout = options.requestTimeout;
    request.maxBodyBytes = options.maxEventBytes;
    AddBearer(request, options.idToken);
    http->Send(std::move(request), [bound = std::move(bound)](const net::HttpClient::Outcome& outcome) mutable {
        if (!outcome) {
            bound(Result<>(DatabaseFailure(DatabaseError::UNAVAILABLE, outcome.GetError().message)));
        } else if (outcome->statusCode < 200 || outcome->statusCode >= 300) {
            bound(Result<>(StatusFailure(outcome->statusCode)));
        } else {
            bound(Result<>());
        }
    });
}

RealtimeDatabaseClient::ListenerId RealtimeDatabaseClient::ListenValue(
    std::string_view path, engine::Owner owner, SnapshotCallback onValue)
{
    return Listen(path, Kind::VALUE, std::move(owner), std::move(onValue));
}

RealtimeDatabaseClient::ListenerId RealtimeDatabaseClient::ListenChild(
    std::string_view path, ChildEvent event, engine::Owner owner, SnapshotCallback onChild)
{
    const Kind kind = event == ChildEvent::ADDED ? Kind::ADDED
        : event == ChildEvent::CHANGED           ? Kind::CHANGED
                                                 : Kind::REMOVED;
    return Listen(path, kind, std::move(owner), std::move(onChild));
}

RealtimeDatabaseClient::ListenerId RealtimeDatabaseClient::Listen(
    std::string_view path, Kind kind, engine::Owner owner, SnapshotCallback callback)
{
    CLUB_ASSERT_MAIN_THREAD("RealtimeDatabaseClient::Listen");
    // One counter numbers listeners, subscriptions and streams, so no two share a value. A bad
    // path uses up an id as well; it is registered nowhere, and removing it does nothing.
    const ListenerId id = ++lastId;
    auto segments = DatabaseTree::SplitPath(path);
    if (!segments) {
        deliver([callback = engine::BindToOwner(std::move(owner), std::move(callback)),
                    error = DatabaseFailure(DatabaseError::BAD_PATH, segments.GetError().message)]() mutable {
            callback(Result<DataSnapshot>(error));
        });
        return id;
    }
    const std::string key = DatabaseTree::JoinPath(*segments);
    // For a new path operator[] adds an empty slot; it is filled at once, since other methods
    // dereference the slot without a test.
    auto& slot = subscriptions[key];
    const bool opened = slot != nullptr;
    if (!opened) {
        slot = std::make_unique<Subscription>();
        slot->id = ++lastId;
        slot->path = std::move(*segments);
    }
    Subscription& subscription = *slot;
    subscription.listeners.push_back(Listener{id, kind, std::move(owner), std::move(callback), false, false, {}});
    listenerPaths[id] = key;
    // A new path opens its stream, and a loaded one primes the newcomer from the tree in later
    // work. While the first data is still awaited nothing is needed here: Flush primes the
    // listeners that are registered when it arrives.
    if (!opened) {
        Open(subscription);
    } else if (subscription.loaded) {
        deliver(engine::BindToOwner(
            weak_from_this(), [this, key, subscriptionId = subscription.id, id] { Prime(key, subscriptionId, id); }));
    }
    return id;
}

void RealtimeDatabaseClient::RemoveListener(ListenerId id)
{
    CLUB_ASSERT_MAIN_THREAD("RealtimeDatabaseClient::RemoveListener");
    const auto found = listenerPaths.find(id);
    if (found == listenerPaths.end()) {
        return;
    }
    // Looked up before the erase, which destroys the key it is found by.
    const auto subscription = subscriptions.find(found->second);
    listenerPaths.erase(found);
    if (subscription == subscriptions.end()) {
        return;
    }
    auto& listeners = subscription->second->listeners;
    std::erase_if(listeners, [id](const Listener& listener) { return listener.id == id; });
    // The last listener takes the stream with it. The queue is told to forget the generation, and
    // an event that still turns up later finds no subscription in ApplyQueued.
    if (listeners.empty()) {
        http->Cancel(subscription->second->request);
        queue->Forget(subscription->second->generation);
        subscriptions.erase(subscription);
    }
}

// Starts the first stream and each reconnect alike. It leaves tree, loaded and listeners alone, so
// after a reconnect Flush reports differences to the listeners rather than priming them again.
void RealtimeDatabaseClient::Open(Subscription& subscription)
{
    queue->Forget(subscription.generation);
    const std::uint64_t generation = ++lastId;
    subscription.generation = generation;
    auto feed = std::make_shared<StreamFeed>();
    feed->parser = net::EventStreamParser(options.maxEventBytes, options.maxEventDuration);
    feed->queue = queue;
    feed->key = DatabaseTree::JoinPath(subscription.path);
    feed->generation = generation;
    // Runs on the I/O thread and only posts: the queue is taken on the main thread.
    feed->wake = [deliver = deliver, apply = engine::BindToOwner(weak_from_this(), [this] { ApplyQueued(); })] {
        deliver(apply);
    };
    net::HttpRequest request = net::HttpRequest::Get(UrlOf(subscription.path));
    request.SetHeader("Accept", "text/event-stream");
    AddBearer(request, options.idToken);
    // A stream has no natural end, so it is judged by silence: staying under 1 byte per second for
    // streamIdleTimeout gives it up.
    request.lowSpeedBytesPerSecond = 1;
    request.lowSpeedTime = options.streamIdleTimeout;
    request.maxBodyBytes = 64 * 1024; // an answer that is no stream is only an error text
    request.onBodyChunk = [feed](std::string_view chunk) { return feed->Consume(chunk); };
    subscription.request = http->Send(std::move(request),
        engine::BindToOwner(
            weak_from_this(), [this, key = feed->key, generation](const net::HttpClient::Outcome& outcome) {
                OnStreamEnded(key, generation, outcome ? outcome->statusCode : 0, !outcome);
            }));
}

// Guards work that was meant for a particular stream. If the path was reopened as stream 15, an
// event marked 12 gets null and is dropped. The pointer is good only until the subscription is
// removed, which a callback can do.
RealtimeDatabaseClient::Subscription* RealtimeDatabaseClient::Find(const std::string& key, std::uint64_t generation)
{
    const auto found = subscriptions.find(key);
    if (found == subscriptions.end() || found->second->generation != generation) {
        return nullptr;
    }
    return found->second.get();
}

// Takes a bounded share of the queue in each run. Events go into the trees first and touched
// subscriptions are flushed afterwards, so ten patches to one path taken together become one round
// of notices.
void RealtimeDatabaseClient::ApplyQueued()
{
    bool more = false;
    std::vector<DatabaseEventQueue::Entry> entries
        = queue->Take(options.maxEventsPerFrame, options.maxBytesPerFrame, more);
    std::vector<std::pair<std::string, std::uint64_t>> touched;
    for (DatabaseEventQueue::Entry& entry : entries) {
        if (Error* failure = std::get_if<Error>(&entry.content)) {
            // Raises the changes applied so far, because Fail removes the subscription and they
            // would be lost.
            Flush(entry.key, entry.generation);
            Fail(entry.key, entry.generation, std::move(*failure));
            continue;
        }
        Subscription* subscription = Find(entry.key, entry.generation);
        if (subscription == nullptr) {
            continue;
        }
        for (DatabaseTree::Write& write : std::get<DatabaseStreamEvent>(entry.content).writes) {
            subscription->tree.Apply(std::move(write));
        }
        // Only applied data resets the backoff; a stream that opens and closes without any keeps
        // waiting longer.
        subscription->failures = 0;
        if (!subscription->touched) {
            subscription->touched = true;
            touched.emplace_back(entry.key, entry.generation);
        }
    }
    // The list holds keys and not pointers, as the callbacks of one flush can remove another
    // subscription.
    for (const auto& [key, generation] : touched) {
        Flush(key, generation);
    }
    // The rest waits for the next frame.
    if (more) {
        deliver(engine::BindToOwner(weak_from_this(), [this] { ApplyQueued(); }));
    }
}

// Turns what the tree gathered since the last flush into callbacks. The changes are taken even
// when the first load primes everyone instead, so that the next flush does not report them a
// second time.
void RealtimeDatabaseClient::Flush(const std::string& key, std::uint64_t generation)
{
    Subscription* subscription = Find(key, generation);
    if (subscription == nullptr || !subscription->touched) {
        return;
    }
    subscription->touched = false;
    DatabaseTree::Changes changes = subscription->tree.TakeChanges();
    if (subscription->tree.Size() > options.maxSubtreeBytes) {
        Fail(key, generation,
            DatabaseFailure(DatabaseError::TOO_LARGE,
                "The data at " + key + " exceeds " + std::to_string(options.maxSubtreeBytes) + " bytes"));
        return;
    }
    if (!subscription->loaded) {
        // The first events of the first stream: every listener hears the whole state.
        subscription->loaded = true;
        // Ids are copied, since a callback may add or remove listeners and so change the vector.
        std::vector<ListenerId> ids;
        for (const Listener& listener : subscription->listeners) {
            ids.push_back(listener.id);
        }
        // A callback may end the subscription: Prime finds it again by its id.
        const std::uint64_t subscriptionId = subscription->id;
        for (const ListenerId id : ids) {
            Prime(key, subscriptionId, id);
        }
        return;
    }
    if (!changes.value) {
        return;
    }
    // Snapshots only of what some listener hears.
    bool hears[4] = {};
    // A listener not yet primed does not count: its Prime is still to come and will give it the
    // state with these changes in it.
    for (const Listener& listener : subscription->listeners) {
        hears[static_cast<int>(listener.kind)] |= listener.primed;
    }
    const nlohmann::json& now = subscription->tree.Root();
    std::vector<Notice> notices;
    for (DatabaseTree::Change& change : changes.children) {
        // A removed child is gone from the root, so its snapshot takes the earlier value; the
        // other two read the present one.
        switch (change.kind) {
        case DatabaseTree::ChildChange::REMOVED:
            if (hears[static_cast<int>(Kind::REMOVED)]) {
                notices.push_back({Kind::REMOVED, DataSnapshot(change.key, std::move(change.before))});
            }
            break;
        case DatabaseTree::ChildChange::ADDED:
            if (hears[static_cast<int>(Kind::ADDED)]) {
                notices.push_back({Kind::ADDED, DataSnapshot(change.key, now.at(change.key))});
            }
            break;
        case DatabaseTree::ChildChange::CHANGED:
            if (hears[static_cast<int>(Kind::CHANGED)]) {
                notices.push_back({Kind::CHANGED, DataSnapshot(change.key, now.at(change.key))});
            }
            break;
        }
    }
    // Added last, and Notify works through the notices in order, so child listeners hear about an
    // update before value listeners do.
    if (hears[static_cast<int>(Kind::VALUE)]) {
        notices.push_back({Kind::VALUE,
            DataSnapshot(subscription->path.empty() ? std::string() : subscription->path.back(),
                subscription->tree.SharedRoot())});
    }
    Notify(key, subscription->id, notices);
}

RealtimeDatabaseClient::Listener* RealtimeDatabaseClient::FindListener(
    const std::string& key, std::uint64_t subscriptionId, ListenerId id)
{
    const auto found = subscriptions.find(key);
    if (found == subscriptions.end() || found->second->id != subscriptionId) {
        return nullptr;
    }
    auto& listeners = found->second->listeners;
    const auto listener = std::find_if(
        listeners.begin(), listeners.end(), [id](const Listener& candidate) { return candidate.id == id; });
    return listener == listeners.end() ? nullptr : &*listener;
}

// Tells a new listener the state that already exists: a value listener gets it whole, an added
// listener gets one call per child, and the others get nothing, as they report later differences.
// At most maxEventsPerFrame children are announced per run; the rest follow in a posted call with
// resume set.
void RealtimeDatabaseClient::Prime(const std::string& key, std::uint64_t subscriptionId, ListenerId id, bool resume)
{
    Listener* listener = FindListener(key, subscriptionId, id);
    if (listener == nullptr || (resume ? !listener->announcing : listener->primed)) {
        return;
    }
    listener->primed = true;
    // Copied out, because the callback may remove its listener and leave the pointer dangling.
    const engine::Owner owner = listener->owner;
    const SnapshotCallback callback = listener->callback;
    const Kind kind = listener->kind;
    const Subscription& subscription = *subscriptions.at(key);
    const DataSnapshot state(
        subscription.path.empty() ? std::string() : subscription.path.back(), subscription.tree.SharedRoot());
    const auto call = [&](const DataSnapshot& snapshot) {
        if (const auto pinned = owner.Pin()) {
            callback(Result<DataSnapshot>(snapshot));
        } else {
            RemoveListener(id);
        }
    };
    if (kind == Kind::VALUE) {
        call(state);
        return;
    }
    if (kind != Kind::ADDED || !state.Value().is_object()) {
        listener->announcing = false;
        return;
    }
    // The state holds the children while callbacks run; a callback may remove its own listener
    // (later children then go unheard) or add others, so the listener is looked up each time.
    const auto& children = state.Value().get_ref<const nlohmann::json::object_t&>();
    // Children are ordered by key, so the last announced key is enough to go on from. With a, b, c
    // and d and a limit of 2, the first run announces a and b and the next starts at c, even if b
    // has been removed meanwhile.
    auto child = resume ? children.upper_bound(listener->announcedThrough) : children.begin();
    listener->announcing = true;
    for (std::size_t heard = 0; child != children.end(); ++child, ++heard) {
        if (heard == options.maxEventsPerFrame) {
            deliver(engine::BindToOwner(
                weak_from_this(), [this, key, subscriptionId, id] { Prime(key, subscriptionId, id, true); }));
            return;
        }
        listener = FindListener(key, subscriptionId, id);
        if (listener == nullptr) {
            return;
        }
        // Notify compares keys with this mark to split the work: with b as the mark, a new child
        // aa is reported by Notify, while a new cc is left to the resumed Prime, which finds it in
        // the tree.
        listener->announcedThrough = child->first;
        call(DataSnapshot(child->first, child->second));
    }
    if ((listener = FindListener(key, subscriptionId, id)) != nullptr) {
        listener->announcing = false;
    }
}

void RealtimeDatabaseClient::Notify(
    const std::string& key, std::uint64_t subscriptionId, const std::vector<Notice>& notices)
{
    const auto current = [&]() -> Subscription* {
        const auto found = subscriptions.find(key);
        return found == subscriptions.end() || found->second->id != subscriptionId ? nullptr : found->second.get();
    };
    // Works on a copy so that callbacks can change the real list. A listener added meanwhile hears
    // nothing of this round, and listenerPaths shows which of the copied ones have been removed.
    std::vector<Listener> listeners = current()->listeners;
    for (const Notice& notice : notices) {
        for (const Listener& listener : listeners) {
            if (listener.kind != notice.kind || !listener.primed || !listenerPaths.contains(listener.id)
                || (listener.announcing && notice.snapshot.Key() > listener.announcedThrough)) {
                continue;
            }
            // A callback may have ended the subscription.
            if (current() == nullptr) {
                return;
            }
            if (const auto pinned = listener.owner.Pin()) {
                listener.callback(Result<DataSnapshot>(notice.snapshot));
            } else {
                // An owner that went away cannot remove its listener: it goes now.
                RemoveListener(listener.id);
            }
        }
    }
}

// Decides between ending and retrying. Without options.schedule there is no way to wait, so the
// listeners end. Otherwise the subscription stays registered under its old generation, and an
// error already queued by StreamFeed::End can still end it during the wait.
void RealtimeDatabaseClient::OnStreamEnded(
    const std::string& key, std::uint64_t generation, long status, bool transportFailed)
{
    Subscription* subscription = Find(key, generation);
    if (subscription == nullptr) {
        return;
    }
    if (!transportFailed && !WorthRetrying(status)) {
        Fail(key, generation, StatusFailure(status));
        return;
    }
    if (!options.schedule) {
        Fail(key, generation, DatabaseFailure(DatabaseError::UNAVAILABLE, "The stream ended"));
        return;
    }
    // Doubles the wait with each failure: a first delay of 1000 ms gives 1000, 2000, 4000 and so
    // on up to maxRetryDelay. The cap of 20 keeps the shift within 64 bits however long the server
    // stays away.
    const int shift = std::min(subscription->failures, 20);
    ++subscription->failures;
    const auto delay = std::min(options.maxRetryDelay, options.firstRetryDelay * (std::int64_t{1} << shift));
    subscription->request = {};
    options.schedule(
        delay, engine::BindToOwner(weak_from_this(), [this, key, generation] { Reconnect(key, generation); }));
}

void RealtimeDatabaseClient::Reconnect(const std::string& key, std::uint64_t generation)
{
    // If the subscription was removed or failed during the wait, it is not found and no stream
    // opens.
    if (Subscription* subscription = Find(key, generation)) {
        Open(*subscription);
    }
}

// Ends a subscription and tells its listeners why. It is taken out of the maps before the first
// callback, so a callback can listen to the same path again and get a new subscription, and
// removing a failed id does nothing.
void RealtimeDatabaseClient::Fail(const std::string& key, std::uint64_t generation, Error error)
{
    const auto found = subscriptions.find(key);
    if (found == subscriptions.end() || found->second->generation != generation) {
        return;
    }
    std::unique_ptr<Subscription> ended = std::move(found->second);
    subscriptions.erase(found);
    http->Cancel(ended->request);
    queue->Forget(generation);
    for (const Listener& listener : ended->listeners) {
        listenerPaths.erase(listener.id);
    }
    const Result<DataSnapshot> failure(error);
    for (const Listener& listener : ended->listeners) {
        if (const auto pinned = listener.owner.Pin()) {
            listener.callback(failure);
        }
    }
}

} // namespace platform::services
