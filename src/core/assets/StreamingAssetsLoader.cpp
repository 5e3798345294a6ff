/*
 * Reads text files and looks up flag sprites for callers that pass a callback. Once the singleton
 * is ready, it loads the flag table, puts itself in Core and starts localization. Text requests
 * end in LoadJson, which sends paths with a scheme to the HTTP client and the others to the task
 * pool. Sprite requests never touch a file: flags come from the table, and other names give no
 * sprite.
 */
#include "core/assets/StreamingAssetsLoader.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/Image.h"
#include "platform/log/PlatformLog.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SharedHttpClient.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"
#include "platform/storage/ReadWholeFile.h"

#include <optional>

using platform::log::PlatformLog;

namespace {

// Runs on a pool thread, so it uses only its argument and no member of the loader.
std::optional<std::string> ReadTextFile(const std::string& path)
{
    auto content = platform::storage::ReadWholeFile(path);
    if (!content) {
        PlatformLog::Write(PlatformLog::Kind::WARNING, "[Streaming Asset Loader] " + content.GetError().message);
        return std::nullopt;
    }
    // A leading UTF-8 byte order mark is dropped so the text starts with its first real character:
    // a five-byte file of mark plus "{}" yields "{}".
    if (content->starts_with("\xEF\xBB\xBF")) {
        content->erase(0, 3);
    }
    return std::move(content).Value();
}

} // namespace

StreamingAssetsLoader::StreamingAssetsLoader() = default;
StreamingAssetsLoader::~StreamingAssetsLoader() = default;

void StreamingAssetsLoader::OnSingletonReady()
{
    flagsDatabase
        = FlagsDatabase::Load(platform::storage::ReadOnlyAssetsFolder() / "ISO Flags" / FlagsDatabase::DESIGNS_FILE);
    // Published before Initialize runs, so the loader and its flag table can already be reached
    // through Core during localization's start-up.
    Core::streamingAssetsLoader = this;
    Core::localizationManager = std::make_shared<LocalizationManager>();
    Core::localizationManager->Initialize();
}

void StreamingAssetsLoader::LoadJsonAsynch(
    const std::string& streamingAssetsRelativePath, const std::string& assetName, JsonCallback onLoadedCallback)
{
    const std::string root = platform::storage::ReadOnlyAssetsFolder().string();
    LoadJson(root + "/" + streamingAssetsRelativePath + "/" + assetName, std::move(onLoadedCallback));
}

void StreamingAssetsLoader::LoadJson(const std::string& filePath, JsonCallback onLoadedCallback)
{
    // The scheme separator alone picks the route; a plain file path goes on to the task pool
    // below.
    if (filePath.find("://") != std::string::npos) {
        if (!http) {
            http = platform::net::SharedHttpClient();
        }
        // The path is captured by copy because the answer comes after the caller's string may be
        // gone. The callback is called only when a response arrived, and gets the body without a
        // look at the HTTP status.
        http->Send(platform::net::HttpRequest::Get(filePath),
            platform::engine::BindToOwner(this,
                [filePath, onLoadedCallback = std::move(onLoadedCallback)](
                    const platform::net::HttpClient::Outcome& response) {
                    if (!response) {
                        PlatformLog::Write(PlatformLog::Kind::ERROR,
                            "[Streaming Asset Loader] Could not read " + filePath + ": " + response.GetError().message);
                        return;
                    }
                    if (onLoadedCallback) {
                        onLoadedCallback(response->body);
                    }
                }));
        return;
    }
    platform::engine::Application::Current().GetTaskPool().Run([filePath] { return ReadTextFile(filePath); }, this,
        [filePath, onLoadedCallback = std::move(onLoadedCallback)](std::optional<std::string> text) {
            // A failed read leaves the callback uncalled, so an empty string passed to it means an
            // empty file, not an error.
            if (!text) {
                PlatformLog::Write(PlatformLog::Kind::ERROR, "[Streaming Asset Loader] Could not read " + filePath);
                return;
            }
            if (onLoadedCallback) {
                onLoadedCallback(*text);
            }
        });
}

void StreamingAssetsLoader::LoadSpriteAsynch(const std::string& streamingAssetsRelativePath,
    const std::string& assetName, SpriteCallback onLoadedCallback,
    platform::engine::Ref<platform::gui::Image> destinationImage)
{
    // Shared ending of both sprite routes. The image is tested after the callback has run, and a
    // missing sprite deactivates its whole object.
    auto deliver
        = [onLoadedCallback = std::move(onLoadedCallback), destinationImage](const std::optional<std::string>& sprite) {
              if (onLoadedCallback) {
                  onLoadedCallback(sprite);
              }
              if (destinationImage) {
                  if (sprite) {
                      destinationImage->sprite = *sprite;
                  } else {
                      destinationImage->GetGameObject().SetActive(false);
                  }
              }
          };
    // Only this exact folder name selects the table; assetName is then the key as it stands, with
    // no path or extension handling.
    if (streamingAssetsRelativePath == "ISO Flags") {
        const auto found = flagsDatabase.Flags.find(assetName);
        if (found == flagsDatabase.Flags.end()) {
            PlatformLog::Write(
                PlatformLog::Kind::WARNING, "[Streaming Asset Loader] Could not load ISO flag " + assetName);
            return;
        }
        deliver(found->second);
        return;
    }
    // Pictures are drawn from shapes under their names; a picture file has no sprite to become.
    const std::string path
        = platform::storage::ReadOnlyAssetsFolder().string() + "/" + streamingAssetsRelativePath + "/" + assetName;
    PlatformLog::Write(PlatformLog::Kind::WARNING, "[Streaming Asset Loader] Could not download texture for " + path);
    deliver(std::nullopt);
}
