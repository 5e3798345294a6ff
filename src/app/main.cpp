#include "platform/device/AppInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RealClock.h"
#include "platform/engine/Template.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Ui.h"
#include "platform/gui/UiHost.h"

#include <csignal>
#include <cstdio>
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

// Until the game's scenes exist: a background and the version.
void BuildRootScreen()
{
    namespace ui = platform::gui::ui;
    using platform::gui::Alignment;
    using platform::render::Color;
    platform::engine::Instantiate(platform::engine::Template(ui::Screen("Root",
        {
            ui::Panel("Background", ui::Stretch(), Color::Rgb(0x0B3D2E)),
            ui::Panel("Pitch Line", ui::Centered(1080, 8), Color::Rgb(0x1E6B4F)),
            ui::Text("Title", ui::Centered(900, 140, 0, 120), "club-client", 96, Color::Rgb(0xFFFFFF)),
            ui::Text("Version", ui::At(Alignment::LOWER_CENTER, 600, 80, 0, 60),
                "v" + platform::device::AppInfo::Version(), 40, Color::Rgb(0xB0BEC5)),
        })));
    platform::engine::GameObject::Create("EventSystem")->AddComponent<platform::gui::EventSystem>();
}

} // namespace

int main(int argc, char** argv)
{
    long frames = -1;
    platform::gui::UiHost::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--screenshot" && i + 1 < argc) {
            options.screenshotPath = argv[++i];
        } else if (arg == "--offscreen") {
            options.offscreen = true;
        }
    }
    // The screenshot shows the state after the last frame asked for, else the first frame.
    options.screenshotFrame = frames > 0 ? frames : 1;

    platform::engine::Application app(std::make_unique<platform::engine::RealClock>());
    auto opened = platform::gui::UiHost::Open(app, options);
    if (!opened) {
        std::fprintf(stderr, "club-client: cannot draw: %s\n", opened.GetError().message.c_str());
        return 1;
    }
    const std::unique_ptr<platform::gui::UiHost> host = std::move(*opened);
    BuildRootScreen();

    running = &app;
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    app.Run(frames, host->FramesPerSecond());
    running = nullptr;
    if (!options.screenshotPath.empty() && !host->ScreenshotWritten()) return 1;
    return 0;
}
