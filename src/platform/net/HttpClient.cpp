/*
 * Runs libcurl transfers on a background thread and hands their outcomes back through deliver_.
 * Send and Cancel queue work under mutex_ and wake the thread; Run takes the queues, starts or
 * drops transfers, lets libcurl move data and passes finished ones to Finish, which delivers an
 * answer or an error. A Transfer is owned by incoming_, then by active_, then by Finish. The
 * cancelled and alive_ flags are shared with queued deliveries, so these can still be stopped on
 * the caller's thread. The destructor must join the I/O thread before it touches the transfers.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/CurlLibrary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform::net {

namespace {

constexpr int POLL_BOUND_MS = 1000;

// Only on paths that run after the first request found the library.
const CurlLibrary& Curl()
{
    return *CurlLibrary::Get();
}

bool HasLineBreak(const std::string& text)
{
    // The count of 3 takes in the literal's closing NUL, so a NUL in the text is found too; Start
    // passes headers on as C strings, which would end there.
    return text.find_first_of("\r\n", 0, 3) != std::string::npos;
}

} // namespace

class HttpClient::Impl {
public:
    explicit Impl(Deliver deliver) : deliver_(std::move(deliver)) {}

    ~Impl()
    {
        // Cleared even when no I/O thread was started: a failure for a missing library may still
        // be queued for delivery.
        alive_->store(false);
        if (multi_ == nullptr) {
            return;
        }
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        Curl().multi_wakeup(multi_);
        if (thread_.joinable()) {
            thread_.join();
        }
        // After the join, active_ is this thread's to touch. Easy handles leave the multi before
        // they are cleaned up, and the share goes last, since libcurl does not free one still in
        // use.
        for (auto& [id, transfer] : active_) {
            Curl().multi_remove_handle(multi_, transfer->easy);
            transfer->Release();
        }
        active_.clear();
        Curl().multi_cleanup(multi_);
        Curl().share_cleanup(share_);
    }

    RequestHandle Send(HttpRequest request, Callback callback)
    {
        auto transfer = std::make_unique<Transfer>();
        transfer->cancelled = std::make_shared<std::atomic<bool>>(false);
        transfer->request = std::move(request);
        transfer->callback = std::move(callback);
        // Without the library there is no I/O thread, so the failure goes out from here. The
        // handle shares the flag as usual, so a Cancel before the delivery runs still silences it.
        if (CurlLibrary::Get() == nullptr) {
            std::uint64_t id = 0;
            {
                std::lock_guard lock(mutex_);
                id = ++lastId_;
            }
            RequestHandle handle(id, transfer->cancelled);
            DeliverResult(
                *transfer, Error{"The network library cannot be loaded", static_cast<int>(TransportError::OTHER)});
            return handle;
        }
        RequestHandle handle;
        {
            std::lock_guard lock(mutex_);
            transfer->id = ++lastId_;
            handle = RequestHandle(transfer->id, transfer->cancelled);
            incoming_.push_back(std::move(transfer));
        }
        // Set up by the first request, not by the client: a process that sends nothing (the
        // title screen, a tool, a test that forks) loads no network library and has no I/O thread.
        if (multi_ == nullptr) {
            // The share needs no lock functions because only transfers on the one I/O thread use
            // it.
            share_ = Curl().share_init();
            Curl().share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
            Curl().share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
            multi_ = Curl().multi_init();
            thread_ = std::thread([this] { Run(); });
        }
        Curl().multi_wakeup(multi_);
        return handle;
    }

    void Cancel(std::uint64_t id)
    {
        if (multi_ == nullptr) {
            return;
        }
        {
            std::lock_guard lock(mutex_);
            cancels_.push_back(id);
        }
        Curl().multi_wakeup(multi_);
    }

private:
    // One request from Send to delivery. libcurl holds raw pointers into it (the error buffer, the
    // request body, the user pointer of the callbacks), so it must keep its address until the easy
    // handle is cleaned up; moving the unique_ptr between containers does not change that address.
    struct Transfer {
        std::uint64_t id = 0;
        HttpRequest request;
        Callback callback;
        std::shared_ptr<std::atomic<bool>> cancelled;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpResponse response;
        // The flags here are set by a callback before it aborts, because libcurl's result code
        // alone does not tell Finish the reason.
        bool bodyTooLarge = false;
        bool closedByConsumer = false;
        int sends = 0;
        bool resendRefused = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        // The easy handle goes first because it refers to the header list until then. Both
        // pointers are reset, so a second call does nothing.
        void Release()
        {
            if (easy != nullptr) {
                Curl().easy_cleanup(easy);
                easy = nullptr;
            }
            Curl().slist_free_all(headers);
            headers = nullptr;
        }
    };

    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (transfer->request.onBodyChunk) {
            // Cancelled on the caller's thread, not yet dropped here: the consumer hears no more.
            if (transfer->cancelled->load()) {
                return 0;
            }
            long status = 0;
            Curl().easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            // Only a 2xx body is streamed. Another answer, say a 503, falls through and is
            // buffered up to maxBodyBytes, so the callback can read it.
            if (status >= 200 && status < 300) {
                if (!transfer->request.onBodyChunk(std::string_view(data, bytes))) {
                    transfer->closedByConsumer = true;
                    return 0;
                }
                return bytes;
            }
        }
        if (transfer->response.body.size() + bytes > transfer->request.maxBodyBytes) {
            // Any count other than the one given aborts the transfer.
            transfer->bodyTooLarge = true;
            return 0;
        }
        transfer->response.body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<Transfer*>(user);
        std::string_view line(data, size * count);
        // A new status line starts a new answer (after a 100 Continue): drop the earlier headers.
        if (line.starts_with("HTTP/")) {
            transfer->response.headers.clear();
            return size * count;
        }
        const auto colon = line.find(':');
        // The blank line that ends the headers has no colon and is skipped. "Content-Type:
        // text/html" with its line end is stored as "Content-Type" and "text/html"; a value of
        // spaces alone becomes empty.
        if (colon != std::string_view::npos) {
            auto trim = [](std::string_view text) {
                const auto first = text.find_first_not_of(" \t\r\n");
                const auto last = text.find_last_not_of(" \t\r\n");
                return first == std::string_view::npos ? std::string_view{} : text.substr(first, last - first + 1);
            };
            transfer->response.headers.push_back(
                {std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
        }
        return size * count;
    }

    // libcurl sends a request again, on a fresh connection, when a reused connection closed before
    // any byte of answer. The server may have acted on the first send (a registration, a bid), so
    // the second is refused and the caller hears a transport failure: only the caller's own,
    // counted retries send a request again.
    static int OnRequestReady(void* user, char*, char*, int, int)
    {
        auto* transfer = static_cast<Transfer*>(user);
        // The first call finds 0 and lets the request go; a second call for the same transfer
        // finds 1 and aborts it, and Finish then words the failure by resendRefused.
        if (transfer->sends++ == 0) {
            return CURL_PREREQFUNC_OK;
        }
        transfer->resendRefused = true;
        return CURL_PREREQFUNC_ABORT;
    }

    // The body of the I/O thread. On a working pass the lock covers just the two swaps, so Send
    // and Cancel do not wait for network work.
    void Run()
    {
        while (true) {
            std::vector<std::unique_ptr<Transfer>> incoming;
            std::vector<std::uint64_t> cancels;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) {
                    // Requests never started are dropped with their callbacks.
                    incoming_.clear();
                    return;
                }
                incoming.swap(incoming_);
                cancels.swap(cancels_);
            }
            // Starts come before drops, so a request sent and cancelled within one pass is not
            // left running: either Start skips it by its flag or Drop finds it in active_.
            for (auto& transfer : incoming) {
                Start(std::move(transfer));
            }
            for (const std::uint64_t id : cancels) {
                Drop(id);
            }
            int running = 0;
            Curl().multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* message = Curl().multi_info_read(multi_, &queued)) {
                if (message->msg == CURLMSG_DONE) {
                    // Both values are copied out of the message for the call, because removing the
                    // handle inside Finish invalidates the message.
                    Finish(message->easy_handle, message->data.result);
                }
            }
            // libcurl remembers a wakeup sent while this thread was not polling and returns from
            // the next poll at once, so work queued after the swaps does not wait out the bound.
            Curl().multi_poll(multi_, nullptr, 0, POLL_BOUND_MS, nullptr);
        }
    }

    void Start(std::unique_ptr<Transfer> transfer)
    {
        if (transfer->cancelled->load()) {
            return;
        }
        for (const HttpHeader& header : transfer->request.headers) {
            // A line break in a header would let a value inject headers of its own.
            if (HasLineBreak(header.name) || HasLineBreak(header.value) || header.name.find(':') != std::string::npos
                || header.name.empty()) {
                DeliverResult(*transfer,
                    Error{"Invalid request header \"" + header.name + "\"", static_cast<int>(TransportError::OTHER)});
                return;
            }
        }
        CURL* easy = Curl().easy_init();
        transfer->easy = easy;
        const HttpRequest& request = transfer->request;
        Curl().easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(easy, CURLOPT_SHARE, share_);
        Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        Curl().easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        Curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        Curl().easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        Curl().easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        // To libcurl zero means no limit; EffectiveTimeout returns it only for a stream that sets
        // no time-out.
        Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.EffectiveTimeout().count()));
        Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
        Curl().easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, request.lowSpeedBytesPerSecond);
        Curl().easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.lowSpeedTime.count()));
        // A declared length over the limit fails before any of the body arrives, and the request goes
        // out once (OnRequestReady). A stream has no length of its own: its consumer bounds what it
        // keeps; it only asks for data, so libcurl may send it again.
        if (!request.onBodyChunk) {
            Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
            Curl().easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Impl::OnRequestReady);
            Curl().easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());
        }
        if (request.method != HttpMethod::GET) {
            // POST makes libcurl send the body set below; for PUT and PATCH the custom request
            // then replaces just the method word.
            Curl().easy_setopt(easy, CURLOPT_POST, 1L);
            if (request.method == HttpMethod::PUT) {
                Curl().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            } else if (request.method == HttpMethod::PATCH) {
                Curl().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PATCH");
            }
            // The explicit size lets a body contain NUL bytes. libcurl does not copy POSTFIELDS,
            // so the body has to stay unchanged in the Transfer until the end.
            Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Curl().easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        for (const HttpHeader& header : request.headers) {
            // "Name;" is libcurl's way of sending a header with an empty value.
            const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
            transfer->headers = Curl().slist_append(transfer->headers, line.c_str());
        }
        Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        const std::uint64_t id = transfer->id;
        Curl().multi_add_handle(multi_, easy);
        active_.emplace(id, std::move(transfer));
    }

    // Ends a cancelled transfer without a delivery. An unknown id is normal: the request may have
    // finished already or been skipped by Start.
    void Drop(std::uint64_t id)
    {
        const auto found = active_.find(id);
        if (found == active_.end()) {
            return;
        }
        Curl().multi_remove_handle(multi_, found->second->easy);
        found->second->Release();
        active_.erase(found);
    }

    // Takes the transfer out of active_ and turns libcurl's result into an answer or an error. The
    // entry is still there, since Drop removes its handle from the multi, which also discards any
    // unread message for it.
    void Finish(CURL* easy, CURLcode result)
    {
        Transfer* raw = nullptr;
        Curl().easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
        const auto found = active_.find(raw->id);
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        active_.erase(found);

        // The result code comes first: a status line followed by a dropped body is no answer.
        std::optional<Error> failure;
        if (result != CURLE_OK) {
            long osError = 0;
            Curl().easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
            TransportError kind = TransportError::OTHER;
            std::string message = transfer->errorBuffer[0] != '\0' ? std::string(transfer->errorBuffer)
                                                                   : std::string(Curl().easy_strerror(result));
            // The flags are tested before the result code, because an abort from a callback
            // arrives as a general write or callback error. The first two cases keep the kind
            // OTHER.
            if (transfer->closedByConsumer) {
                message = "The stream was closed by its consumer";
            } else if (transfer->resendRefused) {
                message = "The connection closed before an answer";
            } else if (transfer->bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                kind = TransportError::BODY_TOO_LARGE;
                message = "The answer exceeds " + std::to_string(transfer->request.maxBodyBytes) + " bytes";
            } else if (result == CURLE_OPERATION_TIMEDOUT) {
                // libcurl reports the connect, whole-transfer and low-speed limits under this one
                // code; its message is kept to tell them apart.
                kind = TransportError::TIMEOUT;
            } else if (result == CURLE_COULDNT_CONNECT && osError == ECONNREFUSED) {
                kind = TransportError::CONNECTION_REFUSED;
            }
            failure = Error{std::move(message), static_cast<int>(kind)};
        } else {
            // Must be read before Release frees the easy handle. A 404 or a 500 is an answer here,
            // not a failure.
            Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer->response.statusCode);
        }
        Curl().multi_remove_handle(multi_, easy);
        transfer->Release();
        DeliverResult(*transfer, std::move(failure));
    }

    // Packs the outcome for the caller's thread. It runs on the I/O thread, or inside Send when
    // the library is missing, so deliver_ must accept calls from both.
    void DeliverResult(Transfer& transfer, std::optional<Error> failure)
    {
        if (transfer.cancelled->load()) {
            return;
        }
        Outcome outcome = failure ? Outcome(std::move(*failure)) : Outcome(std::move(transfer.response));
        transfer.response = {};
        // The delivered function holds nothing of the client, so it may outlive it.
        deliver_([callback = std::move(transfer.callback), cancelled = transfer.cancelled, alive = alive_,
                     outcome = std::move(outcome)]() {
            // Tested again when the function runs: the request may have been cancelled, or the
            // client destroyed, after the result was queued.
            if (alive->load() && !cancelled->load() && callback) {
                callback(outcome);
            }
        });
    }

    Deliver deliver_;
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    // The first Send creates both before it starts the I/O thread, so that thread reads them
    // without the lock. A null multi_ also means that no thread was started.
    CURLSH* share_ = nullptr;
    CURLM* multi_ = nullptr;
    std::thread thread_;

    // Guards stopping_, lastId_, incoming_ and cancels_.
    std::mutex mutex_;
    bool stopping_ = false;
    std::uint64_t lastId_ = 0;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::vector<std::uint64_t> cancels_;

    // Touched only by the I/O thread (and by the destructor once it has joined).
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> active_;
};

HttpClient::HttpClient(Deliver deliver) : impl_(std::make_unique<Impl>(std::move(deliver)))
{}

// Defined here because destroying the unique_ptr needs the complete Impl.
HttpClient::~HttpClient() = default;

RequestHandle HttpClient::Send(HttpRequest request, Callback callback)
{
    return impl_->Send(std::move(request), std::move(callback));
}

void HttpClient::Cancel(const RequestHandle& handle)
{
    if (!handle.cancelled_) {
        return;
    }
    // The flag silences the callback at once; the queued id then lets the I/O thread close the
    // connection's transfer and free it.
    handle.cancelled_->store(true);
    impl_->Cancel(handle.id_);
}

} // namespace platform::net
