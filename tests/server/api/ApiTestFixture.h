/*
 * Stands up a client against a fake game server, for tests of requests and of the interactors
 * built on them. SetUp starts the server, writes a settings file naming its address, resets the
 * core and pumps frames until the configuration reports that address; only then does it add the
 * executor. Answers arrive while frames are pumped, so tests wait through PumpUntil. The two
 * recording classes at the end keep what a callback or a receiver was told, in the order it came.
 */
#pragma once

#include "core/api/DeserializerPool.h"
#include "core/api/IApiExecutorCallback.h"
#include "core/api/IDataReceiver.h"
#include "core/api/IInteractorCallback.h"
#include "core/locator/Core.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/IConfiguration.h"
#include "core/time/DateUtils.h"
#include "platform/device/LocalClock.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "server/api/ApiExecutor.h"
#include "server/api/DataReceiverPool.h"
#include "support/CoreFixture.h"
#include "support/FakeGameServer.h"
#include "support/FramePump.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A client wired to the fake game server: deployment settings naming it, the configuration
// initialised, a pinned device clock, reachability on, and one request executor in the scene.
class ApiTestFixture : public CoreFixture {
protected:
    static constexpr const char* API_KEY = "0123456789abcdef0123456789abcdef";

    void SetUp() override
    {
        CoreFixture::SetUp();
        server.Start();
        const auto settingsFile = SettingsFile();
        std::filesystem::create_directories(settingsFile.parent_path());
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the configuration is initialised.
        std::ofstream(settingsFile) << nlohmann::json{{"api_key", API_KEY}, {"prod_api_host", server.BaseUrl()}}.dump();
        Core::ResetCore();
        Core::configuration->Initialize();
        ASSERT_TRUE(PumpUntil([] { return Core::configuration->IsFetched(); }));
        // Being fetched does not show which host was taken. This second wait keeps a test from
        // sending its first request before the fake server's address is in force.
        ASSERT_TRUE(PumpUntil([this] { return Core::configuration->GetApiHostProd() == server.BaseUrl(); }));
        platform::device::Reachability::SetOverride(true);
        // Reads the atomic at each call, so a test moves the device clock just by assigning
        // localNow.
        platform::device::LocalClock::SetSource([this] { return localNow.load(); });
        executor = &platform::engine::GameObject::Create("Api")->AddComponent<ApiExecutor>();
    }

    void TearDown() override
    {
        server.Stop();
        CoreFixture::TearDown();
    }

    // Remote values come from the settings file, as a deployment gives them.
    void Configure(const nlohmann::json& values)
    {
        nlohmann::json settings{{"api_key", API_KEY}, {"prod_api_host", server.BaseUrl()}};
        // A key in `values` replaces the default of the same name, so a test may even override the
        // key or the host. Settings from an earlier call are dropped, because the file is written
        // anew.
        settings.update(values);
        std::ofstream(SettingsFile()) << settings.dump();
        Core::configuration = std::make_shared<ConfigurationImpl>();
        Core::configuration->Initialize();
        ASSERT_TRUE(PumpUntil([] { return Core::configuration->IsFetched(); }));
    }

    // A test that needs time to pass, not an event, gives a condition that stays false and a frame
    // count, and ignores the result.
    bool PumpUntil(const std::function<bool()>& done, int frames = std::numeric_limits<int>::max())
    {
        return testsupport::PumpFramesUntil(app, done, frames);
    }

    // The parameters go in as they stand, so they must already be escaped and carry no leading
    // "&": "a=1" ends the address in "&device_id=test&a=1".
    std::string Url(const std::string& parameters) const
    {
        return server.ApiUrl() + "?key=" + API_KEY + "&device_id=test&" + parameters;
    }

    platform::engine::Application app;
    testsupport::FakeGameServer server;
    // Not owned here: the component belongs to the game object made in SetUp, and is null before
    // that.
    ApiExecutor* executor = nullptr;
    // The pinned device clock; the server time's reader reads it on a worker while tests move it.
    std::atomic<DateTime> localNow{std::chrono::local_days{std::chrono::year{2024} / 1 / 2} + std::chrono::hours{9}};
};

// Records what a caller heard.
class RecordingCallback : public IInteractorCallback, public IApiExecutorCallback {
public:
    void OnSuccess() override { outcomes.push_back("success"); }
    void OnError(std::optional<ApiError> error) override
    {
        // A code of 7 with the text "bad" is kept as "error 7 bad"; a call without an error is
        // kept as "error none", so the two cannot be confused.
        outcomes.push_back(
            error ? "error " + std::to_string(error->ErrorCode) + " " + error->ErrorString : "error none");
    }

    std::vector<std::string> outcomes;
};

class RecordingReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override { bodies.emplace_back(requestId, data); }

    std::vector<std::pair<int, std::string>> bodies;
};
