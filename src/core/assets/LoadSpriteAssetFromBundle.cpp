/*
 * Looks up the image beside it once on waking, then shows loaded sprites there; an empty name
 * changes nothing.
 */
#include "core/assets/LoadSpriteAssetFromBundle.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"

void LoadSpriteAssetFromBundle::Awake()
{
    image = GetComponent<platform::gui::Image>();
}

void LoadSpriteAssetFromBundle::AssetLoaded(const BundleAsset& asset)
{
    if (image && !asset.sprite.empty()) image->sprite = asset.sprite;
}
