#pragma once

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/RequestHandle.h"
#include "platform/net/TransportError.h"

#include <functional>
#include <memory>

namespace platform::net {

// Sends HTTP requests on one I/O thread of its own, over one libcurl multi handle whose
// connection and DNS caches are shared by every transfer, so sequential requests to a host reuse
// the open connection. HTTPS peers and host names are always verified. A request other than a
// stream goes out at most once: when a reused connection closes before any answer, the request
// fails as a transport failure instead of being sent again on a fresh connection.
//
// Every result is handed to `deliver`, which must run the given function on the caller's thread
// (the main-thread queue); callbacks never run on the I/O thread. Send, Cancel and destruction
// belong to that same thread.
class HttpClient {
public:
    using Deliver = std::function<void(std::function<void()>)>;
    // An HTTP answer of any status, or the transport failure (its code a TransportError) that
    // stopped the transfer before a complete answer arrived.
    using Outcome = platform::Result<HttpResponse>;
    using Callback = std::function<void(const Outcome&)>;

    explicit HttpClient(Deliver deliver);
    // Stops the I/O thread and drops every request still open; results already handed to `deliver`
    // but not yet run do nothing when they run.
    ~HttpClient();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The callback runs once, through `deliver`, unless the request is cancelled first. It is
    // destroyed on the I/O thread when the request is dropped, so it should hold no more than weak
    // references to main-thread objects (see BindToOwner).
    RequestHandle Send(HttpRequest request, Callback callback);
    // The callback will not run, also when the result is already queued for delivery. A streaming
    // request (HttpRequest::onBodyChunk) is closed at once: its consumer sees no further chunk.
    void Cancel(const RequestHandle& handle);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::net
