// A fake game server to point the client at by hand:
//   fake-game-server [--fixtures DIR] [--port N]
// It answers "/src/api.php?...&req=NAME" with DIR/NAME.json, serves the cloud sign-in under "/auth"
// and the realtime database under "/rtdb", and prints the settings file that points the client at
// all three, until interrupted.
#include "support/FakeAuthService.h"
#include "support/FakeGameServer.h"
#include "support/FakeRealtimeDatabase.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    std::filesystem::path fixtures = testsupport::FakeGameServer::DefaultFixtures();
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--fixtures" && i + 1 < argc) {
            fixtures = argv[++i];
        } else if (argument == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: fake-game-server [--fixtures DIR] [--port N]\n";
            return 2;
        }
    }

    // Block the stop signals before any thread starts so that only sigwait sees them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    testsupport::FakeGameServer server(fixtures);
    testsupport::FakeAuthService auth;
    auth.Attach(server);
    auth.RequireTokenOnApi(server);
    testsupport::FakeRealtimeDatabase database(server);
    try {
        server.Start(port);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    std::cout << "Serving " << fixtures.string() << " at " << server.ApiUrl() << "\n"
              << "Settings for the client ($XDG_CONFIG_HOME/club-client/settings.json):\n"
              << nlohmann::json{{"api_key", "local-test-key"}, {"prod_api_host", server.BaseUrl()},
                     {"auth_url", auth.BaseUrl(server)}, {"realtime_database_url", database.BaseUrl()}}
                     .dump(2)
              << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
