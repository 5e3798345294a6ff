/*
 * Event types for the bus that belong to no single feature of their own. The bus finds handlers by
 * the exact type, so an empty struct is a complete message and two structs with equal fields still
 * reach different handlers. The others carry a small value, a shared model or a reference to a
 * scene object.
 */
#pragma once

#include "platform/engine/Ref.h"

#include <memory>
#include <string>

// Declared with its underlying type, so the events below can hold it by value without its
// enumerators.
enum class SubMenuType : int;
class DailyRewardModel;
class PlayerModel;
class NotificationMessageModel;
class DropArea;
class PlayerPlateStateBehavior;

namespace EventSystems {

struct SubMenuOpenAnimationFinished {};

struct SubMenuEnter {
    SubMenuType SubMenu;
};

struct SubMenuExit {
    SubMenuType SubMenu;
};

struct LanguageUpdated {};

struct SoundManagerAvailable {};

struct TeamEconomyBalanceUpdated {};

struct DailyRewardTopBarPreProcessing {
    // Null when the event is triggered without an argument, as the bus then sends a
    // value-initialized event.
    std::shared_ptr<DailyRewardModel> rewardToSubstract;
};

struct PlayerPlateStartDraggin {
    std::shared_ptr<PlayerModel> playerModel;
};

struct PlayerPlateStopDraggin {
    std::shared_ptr<PlayerModel> playerModel;
};

struct PlayerPlateEnterInArea {
    // A reference that does not own the scene object, so sending the event does not keep it alive.
    platform::engine::Ref<DropArea> areaEnter;
};

struct PlayerPlateExitArea {};

struct PlayerPlateSelected {
    platform::engine::Ref<PlayerPlateStateBehavior> plate;
};

struct PlayerPlateUnselected {
    platform::engine::Ref<PlayerPlateStateBehavior> plate;
};

struct PlatesStartSwapping {};

struct OpponentPlatesSwapping {};

struct PlatePositionerUpdatingStateChanged {
    bool shouldUpdate;
};

struct SwipeNavigationPageChanged {
    int pageNum;
};

struct SwipeNavigationStarts {};

struct SwipeNavigationEnds {};

struct SponsorUnfolded {
    std::string Id;
};

struct SponsorsStartUpdating {};

struct SponsorsUpdateError {};

struct PurchasablePopupItemUnfloded {
    std::string Id;
};

struct PlayerPlatesPoolUpdated {};

struct SecondCoachLevelUpPopupDismissed {};

struct SecondCoachLevelUpdated {};

struct SecondCoachTrainingChanged {};

struct InboxNotificationReceived {
    std::shared_ptr<NotificationMessageModel> NotificationMessage;
};

struct InboxNotificationOpened {};

struct NextMatchPreparationUpdated {};

struct PlayerSelected {
    std::shared_ptr<PlayerModel> player;
};

struct OnApplicationResumed {};

struct SeasonStatusChanged {};

} // namespace EventSystems
