/*
 * Connects the server time request to whoever listens for synchronisation.
 */
#pragma once

#include "core/api/IDataReceiver.h"

class TimeDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;
};
