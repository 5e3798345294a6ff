#pragma once

#include <string>

// What a bundle yields: every asset kept from a bundle is a picture, shown by its sprite name.
struct BundleAsset {
    std::string name;
    std::string sprite;
};

template <typename T>
class AssetBundleManagerCallback {
public:
    virtual ~AssetBundleManagerCallback() = default;
    virtual void OnAssetLoaded(T asset) = 0;
    virtual void OnAssetLoadFailure() = 0;
};
