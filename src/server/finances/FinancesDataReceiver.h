#pragma once

#include "core/api/IDataReceiver.h"

// Announces the finances read from an answer; nothing is stored.
class FinancesDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;
};
