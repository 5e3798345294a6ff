#pragma once

#include <memory>

class ManagerModel;
class TeamModel;

namespace platform::json {
class Reader;
}

// The user's club and manager records as they stand after a match.
class AfterMatchUpdateModel {
public:
    std::shared_ptr<TeamModel> Team;
    std::shared_ptr<ManagerModel> Manager;

    static void Read(platform::json::Reader& in, AfterMatchUpdateModel& model);
};
