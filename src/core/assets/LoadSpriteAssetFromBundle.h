#pragma once

#include "core/assets/BaseLoadAssetFromBundle.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class Image;
}

// Shows a bundle picture in the image on its own object.
class LoadSpriteAssetFromBundle : public BaseLoadAssetFromBundle {
public:
    platform::engine::Ref<platform::gui::Image> image;

protected:
    void Awake() override;
    void AssetLoaded(const BundleAsset& asset) override;
};
