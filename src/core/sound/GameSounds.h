#pragma once

#include <memory>

class SoundCollection;
class SoundManager;

// The game's own sounds, synthesized on first play, and the mixer they play through.
namespace GameSounds {

inline constexpr const char* NEW_INBOX_NOTIFICATION = "NewInboxNotification";
inline constexpr const char* LOADING_BGM = "LoadingBGM";
inline constexpr const char* MAIN_BGM = "MainBGM";
inline constexpr const char* BUTTON_CLICK = "ButtonClick";
inline constexpr const char* POPUP_OPEN = "PopupOpen";
inline constexpr const char* POPUP_CLOSE = "PopupClose";
inline constexpr const char* TOGGLE = "Toggle";
inline constexpr const char* TAB_CHANGE = "TabChange";
inline constexpr const char* COINS = "Coins";
inline constexpr const char* WHISTLE = "Whistle";
inline constexpr const char* STADIUM_AMBIENCE = "StadiumAmbience";
// The line-up's plates.
inline constexpr const char* PLATE_LIFT = "PlateLift";
inline constexpr const char* PLATE_PUT_DOWN = "PlatePutDown";
inline constexpr const char* PLATE_SWAP = "PlateSwap";
inline constexpr const char* PLATE_CANCEL_MOVEMENT = "PlateCancelMovement";
inline constexpr const char* PLATE_SELECT = "PlateSelect";
inline constexpr const char* PLATE_UNSELECT = "PlateUnselect";
inline constexpr const char* COIN_LANDED = "CoinLanded";
inline constexpr const char* COIN_COUNT_TICK = "CoinCountTick";
inline constexpr const char* CONFETTI = "Confetti";

std::shared_ptr<SoundCollection> BuildCollection();

// Gives the manager the collection, the music and effects groups and the four snapshots; call it
// from the scene builder, before the manager is created.
void Configure(SoundManager& manager);

} // namespace GameSounds
