/*
 * Reads the club and manager records from an after-match answer. Each is filled in a new object
 * and stored only if its field was read, so either pointer may stay null independently.
 */
#include "competitions/matches/AfterMatchUpdateModel.h"

#include "platform/json/Reader.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"

void AfterMatchUpdateModel::Read(platform::json::Reader& in, AfterMatchUpdateModel& model)
{
    auto team = std::make_shared<TeamModel>();
    if (in.ReadObject("team", *team, &TeamModel::Read) == platform::json::FieldState::READ) {
        model.Team = std::move(team);
    }
    auto manager = std::make_shared<ManagerModel>();
    if (in.ReadObject("manager", *manager, &ManagerModel::Read) == platform::json::FieldState::READ) {
        model.Manager = std::move(manager);
    }
}
