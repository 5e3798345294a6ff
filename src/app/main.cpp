#include "platform/engine/Application.h"
#include "platform/engine/RealClock.h"

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

platform::engine::Application* running = nullptr;

extern "C" void RequestQuit(int)
{
    if (running != nullptr) {
        running->Quit();
    }
}

} // namespace

int main(int argc, char** argv)
{
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        }
    }

    platform::engine::Application app(std::make_unique<platform::engine::RealClock>());
    running = &app;
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    app.Run(frames, 60.0f);
    running = nullptr;
    return 0;
}
