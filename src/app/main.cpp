#include "core/locator/Core.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RealClock.h"
#include "platform/engine/Template.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Ui.h"
#include "platform/gui/UiHost.h"
#include "platform/services/LocalNotificationScheduler.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

int Run(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto commandLine = platform::engine::CommandLine::Parse(arguments);
    if (!commandLine) {
        std::fprintf(stderr, "club-client: %s\n%s\n", commandLine.GetError().message.c_str(),
            std::string(platform::engine::CommandLine::USAGE).c_str());
        return 2;
    }
    const long frames = commandLine->frames;
    platform::gui::UiHost::Options options;
    options.screenshotPath = commandLine->screenshotPath;
    options.offscreen = commandLine->offscreen;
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
    platform::services::LocalNotificationScheduler::ForDataFolder()->AttachTo(app);

    running = &app;
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    app.Run(frames, host->FramesPerSecond());
    running = nullptr;
    if (!options.screenshotPath.empty() && !host->ScreenshotWritten()) {
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The application and its host are gone by now, and every global with them.
    const int status = Run(argc, argv);
    Core::Teardown();
    return status;
}
