/*
 * Turns the answers to the two list requests of UserFollowInteractor into events. The request id
 * picks the event type, ReadClubs reads the clubs and triggers it, and UserFinder is among the
 * listeners. Other request ids are ignored.
 */
#include "server/manager/UserFollowDataReceiver.h"

#include "core/api/DeserializerPool.h"
#include "core/api/IDeserializer.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "server/manager/UserFollowInteractor.h"
#include "squad/models/TeamModel.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// Event must be constructible in braces from a vector of shared clubs.
template <class Event>
void ReadClubs(const std::string& data)
{
    Core::DeserializerPool->TeamDeserializer->DeserializeList(data, [](IDeserializer<TeamModel>::ListResult result) {
        // Without a model no event goes out; an empty list still raises one, so a listener can
        // show that nothing was found.
        if (!result.model || !Core::events) {
            return;
        }
        std::vector<std::shared_ptr<TeamModel>> userTeams;
        userTeams.reserve(result.model->size());
        for (TeamModel& team : *result.model) {
            // Moves each club into a shared object of its own, which listeners can keep after the
            // result is gone.
            userTeams.push_back(std::make_shared<TeamModel>(std::move(team)));
        }
        Core::events->Trigger(Event{std::move(userTeams)});
    });
}

} // namespace

void UserFollowDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    using Id = UserFollowInteractor::RequestId;
    if (!Core::DeserializerPool || !Core::DeserializerPool->TeamDeserializer) {
        return;
    }
    if (requestId == static_cast<int>(Id::GET_FOLLOWING_USERS)) {
        ReadClubs<EventSystems::DataReceived::FollowingUsersReceived>(data);
    } else if (requestId == static_cast<int>(Id::SEARCH_USER)) {
        ReadClubs<EventSystems::DataReceived::UserSearchResultReceived>(data);
    }
}
