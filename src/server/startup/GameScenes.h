#pragma once

#include <string_view>

namespace platform::engine {
class SceneManager;
}

// The client's three scenes of the start-up: the loading screen, then the main screen and its
// sub-menus, loaded additively behind it.
class GameScenes {
public:
    static constexpr const char* LOADING_SCENE = "Loading Scene";
    static constexpr const char* MAIN_SCENE = "Main Scene";
    static constexpr const char* SUBMENUS_SCENE = "Submenus Scene";

    static void Register(platform::engine::SceneManager& scenes);

    static bool IsLoadingSceneActive();
    // Starts over: "Loading Scene" as the only scene, at the next frame. A failure is logged under
    // the caller's tag.
    static void LoadLoadingScene(std::string_view tag);
};
