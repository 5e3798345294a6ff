/*
 * Starts the client once: a repeated Initialize returns before it logs.
 */
#include "market/shop/PurchaseManager.h"

#include "core/log/Log.h"

void PurchaseManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Log::DebugInfo("[Purchaser] Store client started");
}
