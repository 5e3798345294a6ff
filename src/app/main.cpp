#include "core/locator/Core.h"
#include "core/settings/ClientSettings.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/RealClock.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/UiHost.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalNotificationScheduler.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/FolderMigration.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"
#include "platform/storage/UserCacheFolder.h"
#include "platform/storage/UserDataFolder.h"
#include "platform/storage/UserStateFolder.h"
#include "server/api/ApiExecutor.h"
#include "server/players/PlayerServerSynchronization.h"
#include "server/startup/GameScenes.h"
#include "server/startup/StartupScreenshots.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The quit sent the pending line-up batch; the process waits for its answer, within the request
// time-out, so that the edits are neither lost with the process nor left half-sent.
void FinishLineUpBatch(platform::engine::Application& app, float framesPerSecond)
{
    constexpr int MIN_WAIT_SECONDS = 10;
    const int timeout = Core::apiExecutor ? Core::apiExecutor->maxAllowedTimeout : 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(timeout, MIN_WAIT_SECONDS));
    const auto frame = std::chrono::duration<float>(1.0f / framesPerSecond);
    while (Core::playerServerSynchronization && Core::playerServerSynchronization->IsSynchronizing()
        && std::chrono::steady_clock::now() < deadline) {
        app.RunFrame(frame.count());
        std::this_thread::sleep_for(frame);
    }
}

using platform::log::PlatformLog;

platform::engine::Application* running = nullptr;

extern "C" void RequestQuit(int)
{
    if (running != nullptr) {
        running->Quit();
    }
}

// A phone-shaped window's unsafe band from the settings, in pixels: none unless set to a number
// between zero and half the window.
float SafeInset(const ClientSettings& settings, const char* key, int windowHeight)
{
    const std::string text = settings.GetText(key);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0.0f)
        || value > float(windowHeight) / 2.0f) {
        if (!text.empty()) {
            PlatformLog::Write(
                PlatformLog::Kind::WARNING, "club-client: ignored the setting \"" + std::string(key) + "\": " + text);
        }
        return 0.0f;
    }
    return value;
}

// Two clients on one data folder would sign in and register twice and overwrite each other's
// files: the second one ends. Status 1 then, as for every other failure to start.
bool HoldDataFolder(std::optional<platform::storage::DataFolderLock>& held)
{
    const std::filesystem::path folder = platform::storage::UserDataFolder();
    auto lock = platform::storage::DataFolderLock::Acquire(folder);
    if (lock) {
        held.emplace(std::move(lock).Value());
        return true;
    }
    if (lock.GetError().code == EWOULDBLOCK) {
        PlatformLog::Write(PlatformLog::Kind::ERROR,
            "club-client: another club-client is already running on " + folder.string() + "; this one ends");
        return false;
    }
    // Without a lock file (a read-only folder, say) the client runs as it did before it had one.
    PlatformLog::Write(PlatformLog::Kind::WARNING, "club-client: " + lock.GetError().message);
    return true;
}

// The flag's level, else CLUB_LOG_LEVEL's, else the log's default.
void SetLogLevel(const platform::engine::CommandLine& commandLine)
{
    if (commandLine.logLevel) {
        PlatformLog::SetLevel(*commandLine.logLevel);
        return;
    }
    const char* named = std::getenv("CLUB_LOG_LEVEL");
    if (named == nullptr || *named == '\0') return;
    if (const auto level = PlatformLog::ParseLevel(named)) {
        PlatformLog::SetLevel(*level);
    } else {
        PlatformLog::Write(PlatformLog::Kind::WARNING,
            "club-client: ignored CLUB_LOG_LEVEL=" + std::string(named)
                + "; the levels are error, warning, info and debug");
    }
}

// The one line that says where the game is drawn and, off-screen, how a person sees it.
void SayWhereItDraws(const platform::gui::UiHost& host, const platform::engine::CommandLine& commandLine)
{
    std::string line = "[UI] Drawing " + host.Surface();
    if (host.HasWindow()) {
        PlatformLog::Write(PlatformLog::Kind::LOG, line);
        return;
    }
    const bool pictures = !commandLine.screenshotPath.empty() || !commandLine.screenshotsFolder.empty();
    if (pictures) {
        PlatformLog::Write(PlatformLog::Kind::LOG, line + "; nothing is shown, the pictures asked for are written");
        return;
    }
    line += "; nothing is shown: --screenshot PATH or --screenshots DIR writes pictures of it";
    line += commandLine.frames > 0 ? "" : ", and it runs until Ctrl-C or --frames N";
    // Unasked, a person may be waiting for a window that never comes.
    PlatformLog::Write(commandLine.offscreen ? PlatformLog::Kind::LOG : PlatformLog::Kind::WARNING, line);
}

int Run(int argc, char** argv, std::optional<platform::storage::DataFolderLock>& dataFolder)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto commandLine = platform::engine::CommandLine::Parse(arguments);
    if (!commandLine) {
        std::fprintf(stderr, "club-client: %s\nTry \"club-client --help\" for the flags.\n",
            commandLine.GetError().message.c_str());
        return 2;
    }
    if (commandLine->help) {
        std::fputs(platform::engine::CommandLine::Usage("club-client").c_str(), stdout);
        return 0;
    }
    if (commandLine->version) {
        std::printf("club-client %s\n", platform::device::AppInfo::Version().c_str());
        return 0;
    }
    SetLogLevel(*commandLine);
    const auto assets = platform::storage::ReadOnlyAssetsFolder();
    if (const auto readable = platform::storage::CheckReadOnlyAssetsFolder(assets); !readable) {
        const char* named = std::getenv("CLUB_ASSETS_DIR");
        PlatformLog::Write(PlatformLog::Kind::ERROR,
            "club-client: " + readable.GetError().message
                + (named && *named ? " (the folder CLUB_ASSETS_DIR names)"
                                   : "; CLUB_ASSETS_DIR can name where they are"));
        return 1;
    }
    if (!HoldDataFolder(dataFolder)) {
        return 1;
    }
    // Before anything opens a cache or a log.
    (void)platform::storage::FolderMigration::MoveFromDataFolder(platform::storage::UserDataFolder(),
        platform::storage::UserCacheFolder(), platform::storage::UserStateFolder());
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
        PlatformLog::Write(PlatformLog::Kind::ERROR, "club-client: cannot draw: " + opened.GetError().message);
        return 1;
    }
    const std::unique_ptr<platform::gui::UiHost> host = std::move(*opened);
    SayWhereItDraws(*host, *commandLine);
    std::unique_ptr<StartupScreenshots> screenshots;
    if (!commandLine->screenshotsFolder.empty()) {
        screenshots = std::make_unique<StartupScreenshots>(
            app, commandLine->screenshotsFolder, [&host = *host](std::string path, StartupScreenshots::Written done) {
                host.RequestScreenshot(std::move(path), std::move(done));
            });
        if (const auto prepared = screenshots->Prepare(); !prepared) {
            PlatformLog::Write(PlatformLog::Kind::ERROR, "club-client: " + prepared.GetError().message);
            return 1;
        }
    }
    platform::services::LocalNotificationScheduler::ForDataFolder()->AttachTo(app);
    GameScenes::Register(app.GetSceneManager());
    if (const auto loaded = app.GetSceneManager().LoadScene(GameScenes::LOADING_SCENE); !loaded) {
        PlatformLog::Write(PlatformLog::Kind::ERROR, "club-client: " + loaded.GetError().message);
        return 1;
    }

    running = &app;
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    app.Run(frames, host->FramesPerSecond());
    FinishLineUpBatch(app, host->FramesPerSecond());
    running = nullptr;
    if (!options.screenshotPath.empty() && !host->ScreenshotWritten()) {
        return 1;
    }
    if (screenshots) {
        if (const auto taken = screenshots->Outcome(); !taken) {
            PlatformLog::Write(PlatformLog::Kind::ERROR, "club-client: " + taken.GetError().message);
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The application and its host are gone by now, and every global with them; the data folder
    // is let go after the last write of the teardown.
    std::optional<platform::storage::DataFolderLock> dataFolder;
    const int status = Run(argc, argv, dataFolder);
    Core::Teardown();
    return status;
}
