#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class PromisesOfferModel;

// Applies a new set of promise players: stored, announced, and its next date scheduled a minute
// after the server's.
class PromisesDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    static void ApplyOffer(std::shared_ptr<PromisesOfferModel> offer);
};
