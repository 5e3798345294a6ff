#include "core/locator/Core.h"
#include "core/settings/ClientSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/RealClock.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/UiHost.h"
#include "platform/services/LocalNotificationScheduler.h"
#include "server/startup/GameScenes.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

platform::engine::Application* running = nullptr;

extern "C" void RequestQuit(int)
{
    if (running != nullptr) {
        running->Quit();
    }
}

// Pictures of the start-up for a person to look at: the loading screen once the bar is well
// under way, the main screen once the loading screen is gone; then the client ends.
class StartupScreenshots {
public:
    StartupScreenshots(platform::engine::Application& app, platform::gui::UiHost& host, std::filesystem::path folder)
        : app(app), host(host), folder(std::move(folder))
    {}

    bool Prepare()
    {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "club-client: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
            return false;
        }
        hook = app.AddFrameHook(platform::engine::FramePhase::BEFORE_UPDATE, [this](const auto&) { Check(); });
        return true;
    }

    ~StartupScreenshots()
    {
        if (hook != 0) app.RemoveFrameHook(hook);
    }

    bool AllWritten() const { return written == 2; }

private:
    void Check()
    {
        auto& scenes = app.GetSceneManager();
        const auto* loading = scenes.GetSceneByName(GameScenes::LOADING_SCENE);
        const auto* active = scenes.GetActiveScene();
        ++loadingFrames;
        if (!loadingTaken && loading != nullptr && loadingFrames >= LOADING_PICTURE_FRAME) {
            loadingTaken = true;
            Take("loading.png", false);
        }
        if (loadingTaken && !mainTaken && loading == nullptr && active != nullptr
            && active->Name() == GameScenes::MAIN_SCENE) {
            mainTaken = true;
            Take("main.png", true);
        }
    }

    void Take(const char* name, bool last)
    {
        const std::string path = (folder / name).string();
        host.RequestScreenshot(path, [this, path, last](const platform::Result<>& saved) {
            if (saved) {
                ++written;
                std::fprintf(stderr, "[UI] Screenshot written to %s\n", path.c_str());
            } else {
                std::fprintf(stderr, "[UI] Screenshot not written: %s\n", saved.GetError().message.c_str());
            }
            if (last) app.Quit();
        });
    }

    // Most of a second in: the language is on screen and the bar has moved.
    static constexpr int LOADING_PICTURE_FRAME = 45;

    platform::engine::Application& app;
    platform::gui::UiHost& host;
    std::filesystem::path folder;
    platform::engine::Application::HookId hook = 0;
    int loadingFrames = 0;
    int written = 0;
    bool loadingTaken = false;
    bool mainTaken = false;
};

// A phone-shaped window's unsafe band from the settings, in pixels: none unless set to a number
// between zero and half the window.
float SafeInset(const ClientSettings& settings, const char* key, int windowHeight)
{
    const std::string text = settings.GetText(key);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0.0f)
        || value > float(windowHeight) / 2.0f) {
        if (!text.empty()) std::fprintf(stderr, "club-client: ignored the setting \"%s\": %s\n", key, text.c_str());
        return 0.0f;
    }
    return value;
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
    const ClientSettings settings = ClientSettings::Load();
    options.safeInsetTop = SafeInset(settings, "window_safe_inset_top", options.height);
    options.safeInsetBottom = SafeInset(settings, "window_safe_inset_bottom", options.height);

    platform::engine::Application app(std::make_unique<platform::engine::RealClock>());
    auto opened = platform::gui::UiHost::Open(app, options);
    if (!opened) {
        std::fprintf(stderr, "club-client: cannot draw: %s\n", opened.GetError().message.c_str());
        return 1;
    }
    const std::unique_ptr<platform::gui::UiHost> host = std::move(*opened);
    std::unique_ptr<StartupScreenshots> screenshots;
    if (!commandLine->screenshotsFolder.empty()) {
        screenshots = std::make_unique<StartupScreenshots>(app, *host, commandLine->screenshotsFolder);
        if (!screenshots->Prepare()) return 1;
    }
    platform::services::LocalNotificationScheduler::ForDataFolder()->AttachTo(app);
    GameScenes::Register(app.GetSceneManager());
    if (const auto loaded = app.GetSceneManager().LoadScene(GameScenes::LOADING_SCENE); !loaded) {
        std::fprintf(stderr, "club-client: %s\n", loaded.GetError().message.c_str());
        return 1;
    }

    running = &app;
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    app.Run(frames, host->FramesPerSecond());
    running = nullptr;
    if (!options.screenshotPath.empty() && !host->ScreenshotWritten()) {
        return 1;
    }
    if (screenshots && !screenshots->AllWritten()) {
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
