#pragma once

#include "core/assets/AssetBundleManagerCallback.h"
#include "platform/engine/Component.h"

#include <string>

// A component that, when started with `loadFromBundle` set, asks the bundle manager for one asset.
class BaseLoadAssetFromBundle : public platform::engine::Component, public AssetBundleManagerCallback<BundleAsset> {
public:
    bool loadFromBundle = false;
    std::string assetBundleName;
    std::string assetName;

    void OnAssetLoaded(BundleAsset asset) override;
    void OnAssetLoadFailure() override;

protected:
    void Start() override;
    virtual void AssetLoaded(const BundleAsset& asset) = 0;
};
