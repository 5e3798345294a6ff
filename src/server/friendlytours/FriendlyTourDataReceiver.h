#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

class FriendlyTourClaimResponseModel;
class FriendlyTourModel;
class GameData;

// Applies the answers of FriendlyTourInteractor. A round's reward is credited once per store:
// a claim answer that repeats one already applied changes nothing.
class FriendlyTourDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    // The tour and round of each claim credited, for the store they were credited to.
    struct CreditedClaims {
        std::set<std::pair<std::string, std::string>> rounds;
        std::weak_ptr<GameData> store;
    };

    static void StoreTour(const std::shared_ptr<FriendlyTourModel>& tour);
    static void ApplyClaim(const std::shared_ptr<FriendlyTourClaimResponseModel>& claim, CreditedClaims& credited);

private:
    // Shared with the reads in flight, which may end after the receiver.
    std::shared_ptr<CreditedClaims> credited = std::make_shared<CreditedClaims>();
};
