/*
 * Runs a real HTTP server on the loopback address that records each request and answers it with
 * what the test registered. A request goes first to a mounted raw handler; failing that, to a
 * handler for its path, then for API calls to the answer for its "req" parameter, and last to a
 * fixture file of that name. Connection threads and the test thread share the tables and the
 * record under one mutex, and one condition variable announces new requests, released stalls and
 * the stop. The public class only forwards to Impl, which keeps the HTTP library out of the
 * callers' sight.
 */
#include "support/FakeGameServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

// The longest a stalled answer is held back when neither ReleaseStalled nor Stop comes.
constexpr auto STALL_BOUND = std::chrono::seconds(60);
// The guard, the "req" answers and the fixtures apply to this path alone.
constexpr const char* API_PATH = "/src/api.php";

bool IsFixtureName(const std::string& name)
{
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        const bool allowed
            = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// cpp-httplib waits out its keep-alive time-out on idle connections before it stops, and a
// client could still reach the server over such a connection after the listener closed. Shutting
// down the accepted sockets (ours are the ones whose local port is the server's) ends both at
// once.
void CloseAcceptedConnections(int port)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            // Throws for a name that is not a number; such an entry is skipped.
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        sockaddr_in local{};
        socklen_t length = sizeof local;
        // Fails for descriptors that are not sockets, which drops files and pipes here. A client
        // socket of this same process has another local port and is passed over as well.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET
            || ntohs(local.sin_port) != port) {
            continue;
        }
        sockaddr_in peer{};
        length = sizeof peer;
        // The listening socket has the same local port but no peer, so it is left alone. The
        // others are shut down and not closed: the library still owns the descriptors, and a
        // number closed here could be reused under its feet.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
            shutdown(fd, SHUT_RDWR);
        }
    }
}

RecordedRequest Record(const httplib::Request& request)
{
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    recorded.target = request.target;
    // Parsed from the raw target, because the path comes without its query.
    const auto query = request.target.find('?');
    if (query != std::string::npos) {
        recorded.query = RecordedRequest::ParseUrlEncoded(request.target.substr(query + 1));
    }
    for (const auto& [name, value] : request.headers) {
        recorded.headers.emplace_back(name, value);
    }
    recorded.body = request.body;
    // Compares the beginning only, as a charset may follow the type.
    if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        recorded.form = RecordedRequest::ParseUrlEncoded(request.body);
    }
    recorded.remotePort = request.remote_port;
    return recorded;
}

void Apply(const FakeResponse& answer, httplib::Response& response)
{
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) {
        response.set_header(name, value);
    }
    // Announces the full length but breaks off early, as a lost connection would. With a body of
    // 100 bytes and a limit of 40, the first call writes bytes 0 to 39, and the next one, at
    // offset 40, returns false. The body is copied into the provider because the library calls it
    // after the answer is gone.
    if (answer.dropAfterBytes) {
        const std::size_t keep = *answer.dropAfterBytes;
        response.set_content_provider(answer.body.size(), answer.contentType,
            [body = answer.body, keep](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset >= keep) {
                    return false; // aborts the connection mid-body
                }
                sink.write(body.data() + offset, keep - offset);
                return true;
            });
        return;
    }
    response.set_content(answer.body, answer.contentType);
}

} // namespace

// The mutex guards the flags, the record and the tables of handlers. The server, its thread and
// the port belong to Start and Stop and are used without it, so those two must not run at the same
// time.
class FakeGameServer::Impl {
public:
    explicit Impl(std::filesystem::path fixtures) : fixtures_(std::move(fixtures)) {}

    void Start(int requestedPort)
    {
        if (server_) {
            throw std::logic_error("FakeGameServer already started");
        }
        server_ = std::make_unique<httplib::Server>();
        // Zero keeps the library's own pool. The library takes ownership of the pool returned
        // here.
        if (workers > 0) {
            server_->new_task_queue = [n = workers] { return new httplib::ThreadPool(n); };
        }
        server_->set_keep_alive_max_count(1000);
        server_->set_keep_alive_timeout(30);
        const auto handler
            = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
        // One handler takes every path, so that requests nobody registered are recorded too.
        server_->Get(".*", handler);
        server_->Post(".*", handler);
        server_->Put(".*", handler);
        server_->Patch(".*", handler);
        // Port 0 lets the system choose a free one; both ways end with a port of 0 or less on
        // failure.
        if (requestedPort == 0) {
            port_ = server_->bind_to_any_port("127.0.0.1");
        } else {
            port_ = server_->bind_to_port("127.0.0.1", requestedPort) ? requestedPort : -1;
        }
        if (port_ <= 0) {
            server_.reset();
            throw std::runtime_error("FakeGameServer could not bind 127.0.0.1");
        }
        {
            std::lock_guard lock(mutex_);
            // Stop leaves this set; without the reset a restarted server would not hold any
            // stalled answer.
            stopping_ = false;
        }
        thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
        // stop() before the listen loop has begun would be lost.
        while (!server_->is_running()) {
            std::this_thread::yield();
        }
    }

    void Stop()
    {
        // Makes a second call harmless, such as the destructor's after an explicit Stop.
        if (!server_) {
            return;
        }
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so a stalled handler cannot miss it between testing its
            // condition and going to sleep.
            stopping_ = true;
        }
        changed_.notify_all();
        // The order matters: the stalled handlers were woken above, now the listener ends, then
        // the open connections, and only then can the join return quickly. The server object goes
        // last because its thread uses it through a plain pointer. The port number is kept, so a
        // test can start again on the same one.
        server_->stop();
        CloseAcceptedConnections(port_);
        thread_.join();
        server_.reset();
    }

    int Port() const { return port_; }

    void Answer(const std::string& req, Handler handler)
    {
        // Registering again under the same name replaces the former handler, also while the server
        // runs.
        std::lock_guard lock(mutex_);
        answers_[req] = std::move(handler);
    }

    void Serve(const std::string& path, Handler handler)
    {
        std::lock_guard lock(mutex_);
        paths_[path] = std::move(handler);
    }

    void SetApiGuard(Guard guard)
    {
        std::lock_guard lock(mutex_);
        guard_ = std::move(guard);
    }

    void Mount(const std::string& prefix, RawHandler handler)
    {
        std::lock_guard lock(mutex_);
        // An empty handler takes the mount away.
        if (handler) {
            mounts_[prefix] = std::move(handler);
        } else {
            mounts_.erase(prefix);
        }
    }

    void ReleaseStalled()
    {
        {
            std::lock_guard lock(mutex_);
            // Stays set for good, so answers marked as stalled later are sent at once.
            released_ = true;
        }
        changed_.notify_all();
    }

    std::vector<RecordedRequest> Requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    bool WaitForRequests(std::size_t count, std::chrono::milliseconds bound) const
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return requests_.size() >= count; });
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response)
    {
        RecordedRequest recorded = Record(request);
        {
            std::lock_guard lock(mutex_);
            // Recorded before anything is decided, so requests that are refused, stalled or
            // unknown count as well. Waiters may therefore wake before the answer has been sent.
            requests_.push_back(recorded);
        }
        changed_.notify_all();

        RawHandler mounted;
        {
            std::lock_guard lock(mutex_);
            // The last match wins. The map is sorted and a longer prefix comes after a shorter one
            // it begins with, so "/a/b" beats "/a" for "/a/b/c".
            for (const auto& [prefix, handler] : mounts_) {
                if (request.path.starts_with(prefix)) {
                    mounted = handler;
                }
            }
        }
        if (mounted) {
            // A mounted handler writes the response itself; guard, stalling and fixtures do not
            // apply to it.
            mounted(request, response);
            return;
        }

        FakeResponse answer = Route(recorded);
        if (answer.stalled) {
            std::unique_lock lock(mutex_);
            // Waiting frees the mutex, so other requests go on. The answer is sent afterwards in
            // any case, also when the bound has passed.
            changed_.wait_for(lock, STALL_BOUND, [&] { return released_ || stopping_; });
        }
        Apply(answer, response);
    }

    FakeResponse Route(const RecordedRequest& request)
    {
        Handler handler;
        Guard guard;
        std::string req;
        {
            std::lock_guard lock(mutex_);
            if (request.path == API_PATH) {
                guard = guard_;
            }
            // A handler for the exact path comes first, even for the API path, where it hides the
            // answers by "req". The guard still applies there.
            if (const auto path = paths_.find(request.path); path != paths_.end()) {
                handler = path->second;
            } else if (request.path == API_PATH) {
                req = request.Param("req").value_or("");
                if (const auto answer = answers_.find(req); answer != answers_.end()) {
                    handler = answer->second;
                }
            } else {
                return FakeResponse::Status(404, "Nothing served at " + request.path);
            }
        }
        // Handlers run unlocked: they may call back into the server.
        if (guard) {
            if (auto refusal = guard(request)) {
                return std::move(*refusal);
            }
        }
        if (handler) {
            return handler(request);
        }
        // Reached only by API calls without a registered answer; the other paths have a handler or
        // have returned 404.
        return FromFixture(req);
    }

    FakeResponse FromFixture(const std::string& req) const
    {
        // The name becomes a file name: keep it to one plain component.
        if (IsFixtureName(req)) {
            // Read anew for each request. A name such as "../x" has failed the check above, and so
            // has an empty one, and both end in the 404 below.
            std::ifstream file(fixtures_ / (req + ".json"), std::ios::binary);
            if (file) {
                std::ostringstream text;
                text << file.rdbuf();
                return FakeResponse::Json(text.str());
            }
        }
        return FakeResponse::Status(404, "No answer for req=" + req);
    }

    const std::filesystem::path fixtures_;
    std::unique_ptr<httplib::Server> server_;

public:
    // Read by Start only, so a change takes effect at the next start.
    std::size_t workers = 0;

private:
    std::thread thread_;
    int port_ = -1;

    // Mutable, as const queries also lock and wait.
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool released_ = false;
    bool stopping_ = false;
    std::vector<RecordedRequest> requests_;
    std::map<std::string, Handler> answers_;
    std::map<std::string, Handler> paths_;
    Guard guard_;
    std::map<std::string, RawHandler> mounts_;
};

FakeGameServer::FakeGameServer(std::filesystem::path fixtures) : impl_(std::make_unique<Impl>(std::move(fixtures)))
{}

FakeGameServer::~FakeGameServer()
{
    // The server thread must be joined before it is destroyed, or the program would be terminated.
    impl_->Stop();
}

void FakeGameServer::Start(int port)
{
    impl_->Start(port);
}

void FakeGameServer::SetConnectionThreads(std::size_t count)
{
    impl_->workers = count;
}
void FakeGameServer::Stop()
{
    impl_->Stop();
}
int FakeGameServer::Port() const
{
    return impl_->Port();
}

std::string FakeGameServer::BaseUrl() const
{
    // Before the first successful start the port is -1 and the address is of no use.
    return "http://127.0.0.1:" + std::to_string(impl_->Port());
}

std::string FakeGameServer::ApiUrl() const
{
    return BaseUrl() + API_PATH;
}

void FakeGameServer::Answer(const std::string& req, FakeResponse response)
{
    // A fixed answer is stored as a handler that returns a copy each time, so both kinds share one
    // table.
    impl_->Answer(req, [response = std::move(response)](const RecordedRequest&) { return response; });
}

void FakeGameServer::Answer(const std::string& req, Handler handler)
{
    impl_->Answer(req, std::move(handler));
}

void FakeGameServer::Serve(const std::string& path, FakeResponse response)
{
    impl_->Serve(path, [response = std::move(response)](const RecordedRequest&) { return response; });
}

void FakeGameServer::Serve(const std::string& path, Handler handler)
{
    impl_->Serve(path, std::move(handler));
}

void FakeGameServer::SetApiGuard(Guard guard)
{
    impl_->SetApiGuard(std::move(guard));
}

void FakeGameServer::Mount(const std::string& prefix, RawHandler handler)
{
    impl_->Mount(prefix, std::move(handler));
}

void FakeGameServer::ReleaseStalled()
{
    impl_->ReleaseStalled();
}

std::vector<RecordedRequest> FakeGameServer::Requests() const
{
    return impl_->Requests();
}

std::size_t FakeGameServer::RequestsFor(const std::string& path) const
{
    std::size_t count = 0;
    // The path has no query, so API calls count together whatever their "req" is.
    for (const auto& request : Requests()) count += request.path == path ? 1 : 0;
    return count;
}

bool FakeGameServer::WaitForRequests(std::size_t count, std::chrono::milliseconds bound) const
{
    // Counts from the construction of the server, not from this call, as the record is never
    // emptied.
    return impl_->WaitForRequests(count, bound);
}

std::filesystem::path FakeGameServer::DefaultFixtures()
{
    // A macro the build has to define as the path of the fixtures.
    return CLUB_FIXTURES_DIR;
}

} // namespace testsupport
