/*
 * On start, asks the bundle manager for the configured asset and passes the loaded one to the
 * subclass through AssetLoaded.
 */
#include "core/assets/BaseLoadAssetFromBundle.h"

#include "core/assets/AssetBundleManager.h"
#include "core/locator/Core.h"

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

// A failed load changes nothing; a subclass that needs a fallback overrides this.
void BaseLoadAssetFromBundle::OnAssetLoadFailure()
{}
