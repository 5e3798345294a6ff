#pragma once

#include "server/api/ApiInteractor.h"

#include <string>

// The stadium requests: a facility's next level, the end of a running build at once, and the
// whole stadium again; StadiumDataReceiver applies the answers.
class StadiumInteractor : public ApiInteractor {
public:
    enum class RequestId : int { SPEED_UP_UPGRADE = 0, UPGRADE_FACILITY = 1, GET_STADIUM = 2 };

    StadiumInteractor();

    void UpgradeFacility(const std::string& facilityId, Caller caller);
    void SpeedUp(const std::string& facilityId, Caller caller);
    void RequestStadiumData(Caller caller);

    const std::string SPEED_UP_UPGRADE;
    const std::string UPGRADE_FACILITY;
    const std::string GET_STADIUM;
};
