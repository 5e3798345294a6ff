#pragma once

#include "platform/base/Result.h"
#include "support/ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The real npm Socket.IO server of tests/support/node/live-match-server.js on a free port of
// 127.0.0.1, playing a match from the tutorial chunk files; it ends with this object. Starting
// fails, with the reason, when Node.js or the npm packages that scripts/setup installs are missing.
class SocketIoPeer {
public:
    struct Options {
        int pingIntervalMs = 25000;
        int pingTimeoutMs = 20000;
        // wss:// with a certificate for 127.0.0.1 from the tests' own authority (TestAuthorityFile).
        bool tls = false;
    };

    static platform::Result<std::unique_ptr<SocketIoPeer>> Start(Options options);
    static platform::Result<std::unique_ptr<SocketIoPeer>> Start() { return Start(Options{}); }

    int Port() const { return port; }
    // "ws://127.0.0.1:PORT/socket.io/?EIO=4&transport=websocket", wss:// with TLS.
    std::string Url() const;
    // The PEM file of the authority that signed the TLS peer's certificate.
    static std::string TestAuthorityFile();
    // The folder of the npm test peers.
    static std::string NodeFolder();

private:
    SocketIoPeer(ChildProcess process, int port, bool tls) : process(std::move(process)), port(port), tls(tls) {}

    ChildProcess process;
    int port = 0;
    bool tls = false;
};

} // namespace testsupport
