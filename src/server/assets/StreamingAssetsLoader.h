#pragma once

#include "core/locator/SceneSingleton.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::net {
class HttpClient;
}

// The one reader of the files shipped with the app. Reads run off the main thread; every result
// is delivered on the main thread, and not at all once the loader is gone.
class StreamingAssetsLoader : public SceneSingleton<StreamingAssetsLoader> {
public:
    using JsonCallback = std::function<void(const std::string&)>;

    StreamingAssetsLoader();
    ~StreamingAssetsLoader() override;

    void LoadJsonAsynch(const std::string& streamingAssetsRelativePath, const std::string& assetName,
        JsonCallback onLoadedCallback);
    // A path containing "://" is fetched over HTTP; its body is delivered whatever the outcome.
    void LoadJson(const std::string& filePath, JsonCallback onLoadedCallback);

protected:
    void OnSingletonReady() override;

private:
    std::unique_ptr<platform::net::HttpClient> http;
};
