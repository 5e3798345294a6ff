/*
 * Numbers the landmarks of the loading loop from 1 to 13, each explicitly, so that reordering the
 * names does not change their values.
 */
#pragma once

namespace LoadingLoopAnalyticsCollection {

enum class Landmark : int {
    START = 1,
    LOCALIZATION_SETUP = 2,
    FIREBASE_DEPENDENCIES_OK = 3,
    REMOTE_CONFIGURATION_OK = 4,
    INTERNET_CONNECTION_OK = 5,
    VERSION_UPDATE_OK = 6,
    LOGIN_OK = 7,
    REGISTER_OK = 8,
    DOWNLOAD_GAME_DATA_OK = 9,
    STORE_INITIALIZED = 10,
    MAIN_SCENE_LOADING = 11,
    MAIN_SCENE_DISPLAYED = 12,
    TUTORIAL_DATA_LOADED = 13,
};

} // namespace LoadingLoopAnalyticsCollection
