#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>
#include <string>

class AfterMatchUpdateModel;
class MatchModel;

// Applies the answers of MatchDetailInteractor on the main thread, then announces them.
class MatchDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    static void ApplyMatchDetail(std::shared_ptr<MatchModel> match);
    // An answer without the club or the manager leaves both records as they were.
    static void ApplyAfterMatchUpdate(AfterMatchUpdateModel update);
};
