#pragma once

#include <memory>

class InboxNotificationsModel;
class ManagerModel;
class StadiumModel;
class TeamModel;

// The one in-memory store of the downloaded game state. It holds so far what the club's balance
// operations reach; the rest of the store comes with the initial download.
class GameData {
public:
    std::shared_ptr<ManagerModel> Manager;
    std::shared_ptr<TeamModel> Team;
    std::shared_ptr<StadiumModel> Stadium;
    // Absent until a download brings one.
    std::shared_ptr<InboxNotificationsModel> InboxNotifications;
};
