/*
 * Serves canned HTTP answers from one background thread that polls the listener and the open
 * connections together. Bytes gather per connection until a request is whole; it is then recorded
 * under the mutex and either answered or met with a closed socket. The number looked up in the
 * drop list is the request's index in the record. The constructor returns with the port already
 * listening, and the destructor stops and joins the thread.
 */
#include "support/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string_view>

namespace testsupport {

namespace {

constexpr std::string_view ANSWER = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";

// The length of the first whole request in `buffer`, or 0 while it is incomplete.
std::size_t WholeRequest(const std::string& buffer)
{
    // The blank line ends the headers. For "POST /a HTTP/1.1", "Content-Length: 2" and the body
    // "{}", `end` is 35 and the request is whole at 35 + 4 + 2 = 41 bytes.
    const std::size_t end = buffer.find("\r\n\r\n");
    if (end == std::string::npos) {
        return 0;
    }
    std::size_t length = 0;
    std::string head = buffer.substr(0, end);
    // Header names are case-insensitive, so the search runs on a lowered copy.
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    if (const std::size_t at = head.find("\r\ncontent-length:"); at != std::string::npos) {
        // 17 is the length of the searched text with its leading line break; strtoul skips the
        // space after the colon. Without the header the body counts as empty.
        length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
    }
    return buffer.size() >= end + 4 + length ? end + 4 + length : 0;
}

} // namespace

RawHttpServer::RawHttpServer(std::vector<std::size_t> drops) : drops_(std::move(drops))
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port was left 0, so the system picks a free one at bind, and getsockname reads back
    // which.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0
        || ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("RawHttpServer: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, once the listener and port it works with are set.
    thread_ = std::thread([this] { Run(); });
}

RawHttpServer::~RawHttpServer()
{
    stopping_ = true;
    // Wakes the poll: the listener reads as closed.
    ::shutdown(listener_, SHUT_RDWR);
    // The descriptor is closed only after the join, as the thread may still be using it until
    // then.
    thread_.join();
    ::close(listener_);
}

std::string RawHttpServer::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<RawHttpServer::Received> RawHttpServer::Requests() const
{
    // Copied under the lock, since the server's thread may be adding to the list.
    std::lock_guard lock(mutex_);
    return requests_;
}

void RawHttpServer::Run()
{
    struct Connection {
        std::size_t number = 0;
        // What it has sent of its next request.
        std::string pending;
    };
    std::map<int, Connection> open;
    while (!stopping_) {
        // Rebuilt each round because connections come and go; index 0 is the listener, the rest
        // are clients.
        std::vector<pollfd> watched{{listener_, POLLIN, 0}};
        for (const auto& [socket, connection] : open) {
            watched.push_back({socket, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0 || stopping_) {
            break;
        }
        // A connection accepted here is not in `watched` yet and is read from the next round on.
        if (watched[0].revents != 0) {
            const int socket = ::accept(listener_, nullptr, nullptr);
            if (socket >= 0) {
                open.emplace(socket, Connection{connections_++, {}});
            }
        }
        for (std::size_t i = 1; i < watched.size(); ++i) {
            if (watched[i].revents == 0) {
                continue;
            }
            const int socket = watched[i].fd;
            Connection& connection = open[socket];
            char bytes[4096];
            const ssize_t got = ::read(socket, bytes, sizeof bytes);
            // 0 means the client closed its end, a negative value that the read failed.
            bool close = got <= 0;
            if (got > 0) {
                connection.pending.append(bytes, static_cast<std::size_t>(got));
            }
            // One read may complete several requests or none, so the loop runs until only an
            // unfinished rest is left.
            while (!close) {
                const std::size_t length = WholeRequest(connection.pending);
                if (length == 0) {
                    break;
                }
                std::size_t number = 0;
                {
                    std::lock_guard lock(mutex_);
                    // The size before the push is this request's number, so the first one is 0.
                    number = requests_.size();
                    requests_.push_back(
                        {connection.pending.substr(0, connection.pending.find("\r\n")), connection.number});
                }
                connection.pending.erase(0, length);
                if (std::find(drops_.begin(), drops_.end(), number) != drops_.end()) {
                    close = true;
                } else if (::write(socket, ANSWER.data(), ANSWER.size()) != static_cast<ssize_t>(ANSWER.size())) {
                    close = true;
                }
            }
            if (close) {
                ::close(socket);
                open.erase(socket);
            }
        }
    }
    for (const auto& [socket, connection] : open) {
        ::close(socket);
    }
}

} // namespace testsupport
