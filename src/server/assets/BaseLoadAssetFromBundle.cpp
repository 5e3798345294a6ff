/*
 * Asks the bundle manager for its named picture once, at Start, and passes a successful answer to
 * AssetLoaded; a failure does nothing here.
 */
#include "server/assets/BaseLoadAssetFromBundle.h"

#include "core/locator/Core.h"
#include "server/assets/AssetBundleManager.h"

void BaseLoadAssetFromBundle::Start()
{
    if (loadFromBundle && Core::assetBundleManager) {
        Core::assetBundleManager->LoadAsset(assetBundleName, assetName, this, this);
    }
}

void BaseLoadAssetFromBundle::OnAssetLoaded(BundleAsset asset)
{
    AssetLoaded(asset);
}

void BaseLoadAssetFromBundle::OnAssetLoadFailure()
{}
