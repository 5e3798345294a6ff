/*
 * Loads text files shipped with the app, or text from a web address, and hands the content to a
 * callback. LoadJsonAsynch builds a path inside the assets folder and passes it to LoadJson, which
 * chooses between HTTP and a read on the task pool. Becoming ready also creates the localization
 * manager and publishes both through Core.
 */
#include "server/assets/StreamingAssetsLoader.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"
#include "platform/net/HttpClient.h"
#include "platform/services/PlatformLog.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"

#include <fstream>
#include <optional>
#include <sstream>

using platform::services::PlatformLog;

namespace {

// Reads in binary mode, so line ends arrive unchanged, and drops a leading UTF-8 byte order mark.
// An empty file gives an empty string; nullopt means that opening or reading failed.
std::optional<std::string> ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    std::string content = text.str();
    if (content.starts_with("\xEF\xBB\xBF")) {
        content.erase(0, 3);
    }
    return content;
}

} // namespace

StreamingAssetsLoader::StreamingAssetsLoader() = default;
// Defined here because destroying the unique_ptr needs the full HttpClient type, which the header
// only declares.
StreamingAssetsLoader::~StreamingAssetsLoader() = default;

void StreamingAssetsLoader::OnSingletonReady()
{
    Core::streamingAssetsLoader = this;
    Core::localizationManager = std::make_shared<LocalizationManager>();
    // Runs after both Core pointers are set, so code reached from here can find them.
    Core::localizationManager->Initialize();
}

void StreamingAssetsLoader::LoadJsonAsynch(const std::string& streamingAssetsRelativePath,
    const std::string& assetName, JsonCallback onLoadedCallback)
{
    const std::string root = platform::storage::ReadOnlyAssetsFolder().string();
    LoadJson(root + "/" + streamingAssetsRelativePath + "/" + assetName, std::move(onLoadedCallback));
}

void StreamingAssetsLoader::LoadJson(const std::string& filePath, JsonCallback onLoadedCallback)
{
    platform::engine::Ref<StreamingAssetsLoader> self(this);
    if (filePath.find("://") != std::string::npos) {
        if (!http) {
            // Created on the first web request and then kept. Its answers are posted to the main
            // thread.
            http = std::make_unique<platform::net::HttpClient>(
                [](std::function<void()> work) { platform::engine::MainThread::Post(std::move(work)); });
        }
        http->Send(platform::net::HttpRequest::Get(filePath),
            [self, onLoadedCallback = std::move(onLoadedCallback)](const platform::net::HttpResponse& response) {
                // The loader may be gone when the answer arrives, hence the check through a Ref
                // instead of a plain this.
                if (self && onLoadedCallback) {
                    onLoadedCallback(response.body);
                }
            });
        return;
    }
    platform::engine::Application::Current().GetTaskPool().Run([filePath] { return ReadTextFile(filePath); }, self,
        [filePath, onLoadedCallback = std::move(onLoadedCallback)](std::optional<std::string> text) {
            // A failed read is only logged; the callback is not called, so a caller must not count
            // on hearing back.
            if (!text) {
                PlatformLog::Write(PlatformLog::Kind::ERROR, "[Streaming Asset Loader] Could not read " + filePath);
                return;
            }
            if (onLoadedCallback) {
                onLoadedCallback(*text);
            }
        });
}
