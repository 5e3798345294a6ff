#pragma once

#include "core/api/IDataReceiver.h"

// Hides the loading blocker once the session check has its answer; reads nothing of any body.
class ManagerDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;
};
