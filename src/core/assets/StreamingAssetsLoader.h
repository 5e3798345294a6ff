#pragma once

#include "core/assets/FlagsDatabase.h"
#include "core/locator/SceneSingleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::net {
class HttpClient;
}

namespace platform::gui {
class Image;
}

// The one reader of the files shipped with the app. Reads run off the main thread; every result
// is delivered on the main thread, and not at all once the loader is gone.
class StreamingAssetsLoader : public SceneSingleton<StreamingAssetsLoader> {
public:
    using JsonCallback = std::function<void(const std::string&)>;
    // A sprite name, or none.
    using SpriteCallback = std::function<void(const std::optional<std::string>&)>;

    StreamingAssetsLoader();
    ~StreamingAssetsLoader() override;

    void LoadJsonAsynch(
        const std::string& streamingAssetsRelativePath, const std::string& assetName, JsonCallback onLoadedCallback);
    // A path containing "://" is fetched over HTTP; its body is delivered whatever the outcome.
    void LoadJson(const std::string& filePath, JsonCallback onLoadedCallback);
    // Flags ("ISO Flags") answer at once from the flag table. Both the callback and the image
    // may be absent; the callback runs first, then the image shows the sprite, or is hidden
    // when none came.
    void LoadSpriteAsynch(const std::string& streamingAssetsRelativePath, const std::string& assetName,
        SpriteCallback onLoadedCallback, platform::engine::Ref<platform::gui::Image> destinationImage);

    FlagsDatabase flagsDatabase;

protected:
    void OnSingletonReady() override;

private:
    std::shared_ptr<platform::net::HttpClient> http;
};
