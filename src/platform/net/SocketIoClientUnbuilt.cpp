// The client of builds whose compiler cannot build the real one (Clang 14 with libstdc++ cannot
// compile Asio's coroutines): it never connects and says so, so the rest of the program links and
// runs without a live channel.
#include "platform/engine/MainThread.h"
#include "platform/log/PlatformLog.h"
#include "platform/net/SocketIoClient.h"

#include <map>

namespace platform::net {

class SocketIoClient::Impl {
public:
    Deliver deliver;
    std::map<std::string, Handler> handlers;
};

SocketIoClient::SocketIoClient(Deliver deliver, Options) : impl_(std::make_shared<Impl>())
{
    impl_->deliver = std::move(deliver);
}

SocketIoClient::SocketIoClient(Options options)
    : SocketIoClient(
        [](std::function<void()> event) { engine::MainThread::Post(std::move(event)); }, std::move(options))
{}

SocketIoClient::~SocketIoClient() = default;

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
    log::PlatformLog::Write(log::PlatformLog::Kind::ERROR, "[Socket.IO] this build has no Socket.IO client");
    std::weak_ptr<Impl> weak = impl_;
    impl_->deliver([weak] {
        const auto impl = weak.lock();
        if (!impl) return;
        if (const auto found = impl->handlers.find("close"); found != impl->handlers.end() && found->second) {
            found->second("");
        }
    });
}

bool SocketIoClient::Emit(const std::string&, const std::string&)
{
    return false;
}

void SocketIoClient::Close()
{}

bool SocketIoClient::IsConnected() const
{
    return false;
}

bool SocketIoClient::IsConnecting() const
{
    return false;
}

bool SocketIoClient::IsClosing() const
{
    return false;
}

} // namespace platform::net
