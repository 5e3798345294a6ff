#pragma once

#include "core/api/IDataReceiver.h"

#include <string>

// Splits the initial download into its parts, has each parsed on a worker, stores each model on
// the main thread as it arrives and, once all are in, raises GameDataReceived once with the
// outcome of this download alone.
class GameDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    void DeserializeGameData(const std::string& data);
};
