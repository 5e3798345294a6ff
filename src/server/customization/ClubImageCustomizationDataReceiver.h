#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class ClubImageCustomizationPurchaseResultModel;

// Applies a save or buy: a bought pattern is charged and marked acquired, and the club takes the
// answered customization.
class ClubImageCustomizationDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    static void UpdatePurchasedJerseyCustomization(const ClubImageCustomizationPurchaseResultModel& model);
    static void UpdatePurchasedCrestCustomization(const ClubImageCustomizationPurchaseResultModel& model);
    static void UpdateTeamValues(const ClubImageCustomizationPurchaseResultModel& model);
};
