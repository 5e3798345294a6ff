#pragma once

#include <memory>

class PlayerModel;

// What the pitch, the back key and the pause handler below the line-up synchronisation ask of it.
// PlayerServerSynchronization implements it; Core::LineUpSynchronization() is the component of the
// moment.
class ILineUpSynchronization {
public:
    virtual ~ILineUpSynchronization() = default;

    virtual void OnSquadChangesStarted() = 0;
    virtual void AddPlayerToCollectionToBeSynchronized(const std::shared_ptr<PlayerModel>& playerModel) = 0;
    // Sends the pending line-up edits unless a batch is in flight.
    virtual void ExecuteTemptativeToSynchronizePlayers() = 0;
};
