/*
 * Ties one club to the finder that lists it and to the popup that hears its clicks.
 */
#include "server/manager/UserSearchTableRowData.h"

#include "server/manager/UserDisplayingPopupController.h"
#include "squad/models/TeamModel.h"

#include <utility>

UserSearchTableRowData::UserSearchTableRowData(std::shared_ptr<TeamModel> userTeam, UserSearchType searchType,
    platform::engine::Ref<UserDisplayingPopupController> popupController)
    : UserTeam(std::move(userTeam)), SearchType(searchType), popupController(std::move(popupController))
{
    // The finder's table registers its row template under this type.
    rowType = TableRowType::UserSearchTableRowData;
}
