/*
 * Starts a Node.js Socket.IO server as a child process for tests to connect to. Start passes
 * settings through arguments and environment variables, then waits on a pipe until the server
 * writes its port, so a returned peer is already listening. Url builds the client's address from
 * that port and the TLS choice.
 */
#include "support/SocketIoPeer.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Reads the port line the server writes once it listens, waiting at most `boundMs`.
platform::Result<int> ReadPort(int fd, int boundMs)
{
    std::string line;
    // A pipe may deliver the line in pieces, so bytes are gathered until the newline.
    while (line.find('\n') == std::string::npos) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, boundMs);
        if (polled <= 0) {
            return platform::Result<int>::Fail("the Socket.IO peer did not start listening in time");
        }
        char bytes[64];
        const ssize_t got = read(fd, bytes, sizeof bytes);
        // Zero means that every writing end is closed, which happens when the child exits early.
        if (got <= 0) {
            return platform::Result<int>::Fail("the Socket.IO peer ended before listening");
        }
        line.append(bytes, static_cast<std::size_t>(got));
    }
    // atoi stops at the newline and gives 0 for text without a leading number: "41234" passes,
    // while an error message fails the range check and is quoted.
    const int port = std::atoi(line.c_str());
    if (port <= 0 || port > 65535) {
        return platform::Result<int>::Fail("the Socket.IO peer named no port: " + line);
    }
    return port;
}

} // namespace

std::string SocketIoPeer::NodeFolder()
{
    return CLUB_NODE_PEERS_DIR;
}

platform::Result<std::unique_ptr<SocketIoPeer>> SocketIoPeer::Start(Options options)
{
    using Started = platform::Result<std::unique_ptr<SocketIoPeer>>;
    const std::filesystem::path folder = NodeFolder();
    // Checked first so that a missing package is reported by name and not as a server that ended
    // early.
    if (!std::filesystem::is_directory(folder / "node_modules" / "socket.io")) {
        return Started::Fail("the npm package socket.io is missing from " + folder.string() + ": run scripts/setup");
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return Started::Fail("no pipe for the Socket.IO peer");
    }
    // Only the reading end is closed on exec; the child has to inherit the writing end, whose
    // number it gets in PEER_READY_FD.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    ChildProcess::Options child;
    child.environment["PEER_READY_FD"] = std::to_string(fds[1]);
    child.environment["NODE_PATH"] = (folder / "node_modules").string();
    if (options.tls) {
        child.environment["PEER_TLS_CERT"] = CLUB_FIXTURES_DIR "/tls/peer.pem";
        child.environment["PEER_TLS_KEY"] = CLUB_FIXTURES_DIR "/tls/peer.key";
    }
    auto started
        = ChildProcess::Start({"node", (folder / "live-match-server.js").string(), CLUB_CHUNKS_DIR,
                                  std::to_string(options.pingIntervalMs), std::to_string(options.pingTimeoutMs)},
            child);
    // The parent's copy of the writing end must go before the read. While it stayed open, a child
    // that died would not cause an end of file, and ReadPort would sit out its whole wait.
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        return Started::Fail("cannot start node (scripts/setup installs it): " + started.GetError().message);
    }
    auto port = ReadPort(fds[0], 15000);
    close(fds[0]);
    if (!port) {
        return port.GetError();
    }
    return std::unique_ptr<SocketIoPeer>(new SocketIoPeer(std::move(*started), *port, options.tls));
}

std::string SocketIoPeer::Url() const
{
    // EIO=4 selects version 4 of the Engine.IO protocol, and transport=websocket connects directly
    // without HTTP long-polling first.
    return (tls ? "wss://127.0.0.1:" : "ws://127.0.0.1:") + std::to_string(port)
        + "/socket.io/?EIO=4&transport=websocket";
}

std::string SocketIoPeer::TestAuthorityFile()
{
    return CLUB_FIXTURES_DIR "/tls/test-ca.pem";
}

} // namespace testsupport
