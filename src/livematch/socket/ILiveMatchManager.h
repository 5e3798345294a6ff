#pragma once

#include <string>

namespace LiveMatchCore {

// What the live socket needs of the live match manager that owns it. The manager implements it;
// the socket calls it on the main thread only.
class ILiveMatchManager {
public:
    virtual ~ILiveMatchManager() = default;

    // Minute 90 is stored and carries MATCH_ENDED.
    virtual bool IsFinishedEventReceived() const = 0;
    // An empty text means the generic error toast.
    virtual void StopMatchOnError(const std::string& errorMessage) = 0;
    virtual void EndMatch(const std::string& winnerId) = 0;
};

} // namespace LiveMatchCore
