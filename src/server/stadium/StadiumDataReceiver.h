#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class StadiumUpdateResultModel;

// Applies the answers of StadiumInteractor: an upgrade or speed-up charges the club and puts the
// facility into the stored stadium, and arms the build-end trigger for a build that runs.
class StadiumDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    // Exposed for the answer's two kinds; `upgrade` is false for a speed-up.
    static void ApplyUpdateResult(const std::shared_ptr<StadiumUpdateResultModel>& result, bool upgrade);
};
