#pragma once

// What a shop row tells its popup once a purchase went through.
class IPurchaseCallback {
public:
    virtual ~IPurchaseCallback() = default;
    virtual void ClosePopupAfterPurchaseSuccess() = 0;
};
