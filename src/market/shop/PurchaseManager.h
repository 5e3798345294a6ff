#pragma once

#include "market/shop/IPurchaser.h"

// Until the store's products and purchases exist, starting the client is all it does.
class PurchaseManager : public IPurchaser {
public:
    void Initialize() override;
    bool IsInitialized() const override { return initialized; }

private:
    bool initialized = false;
};
