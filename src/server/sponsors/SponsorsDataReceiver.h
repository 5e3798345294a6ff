#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class SponsorModel;

// Applies the sponsor answers: the list replaces the club's, a signed or released sponsor is
// updated in place and moves the balances by its reward or release price.
class SponsorsDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    static void ApplySign(const std::shared_ptr<SponsorModel>& sponsor);
    static void ApplyRelease(const std::shared_ptr<SponsorModel>& sponsor);
};
