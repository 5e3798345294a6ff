#pragma once

#include "platform/base/Result.h"
#include "platform/engine/Application.h"
#include "platform/engine/LifeToken.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class LoadingController;

// Pictures of the start-up for a person to look at: the loading screen once it shows its language
// and its bar has passed the remote configuration or the main scenes have begun to load behind it
// (at the latest when they are swapped in), then the main screen once the loading screen is gone.
// They are taken on what
// the screen shows, however slow the machine; the run ends once both are written, when one cannot
// be, or when the start-up has not got that far within a bound of real time.
class StartupScreenshots {
public:
    using Written = std::function<void(const platform::Result<>&)>;
    // Writes the next frame drawn to the path, then tells `done`.
    using Shoot = std::function<void(std::string path, Written done)>;

    static constexpr float LOADING_PICTURE_PROGRESS = 0.4f;
    static constexpr double TIME_LIMIT_SECONDS = 120.0;

    StartupScreenshots(platform::engine::Application& app, std::filesystem::path folder, Shoot shoot,
        double timeLimitSeconds = TIME_LIMIT_SECONDS);
    ~StartupScreenshots();
    StartupScreenshots(const StartupScreenshots&) = delete;
    StartupScreenshots& operator=(const StartupScreenshots&) = delete;

    // Makes the folder and starts watching the frames.
    platform::Result<> Prepare();

    // Once decided, the application has been asked to quit.
    bool Finished() const { return outcome.has_value(); }
    // Success once both pictures are written; otherwise why not.
    platform::Result<> Outcome() const;

private:
    void Check();
    static bool ShowsLoadingPicture(const LoadingController& controller);
    void Take(const char* name, bool last);
    void Finish(platform::Result<> result);

    platform::engine::Application& app;
    std::filesystem::path folder;
    Shoot shoot;
    double timeLimitSeconds;
    platform::engine::Application::HookId hook = 0;
    std::optional<double> startedAt;
    bool loadingWritten = false;
    bool writing = false;
    std::optional<platform::Result<>> outcome;
    platform::engine::LifeToken life;
};
