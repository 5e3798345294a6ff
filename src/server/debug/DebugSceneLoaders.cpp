/*
 * Loads and unloads scenes through the application's SceneManager. The debug scene is added to the
 * running one and later removed by name, while the list-based loader uses SINGLE mode. Loads go
 * through one helper that logs a failure as a warning and returns nothing, so callers do not learn
 * of it.
 */
#include "server/debug/DebugSceneLoaders.h"

#include "core/log/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "server/debug/DebugManager.h"

#include <algorithm>

namespace {

platform::engine::SceneManager& Scenes()
{
    return platform::engine::Application::Current().GetSceneManager();
}

void Load(const std::string& name, platform::engine::LoadSceneMode mode = platform::engine::LoadSceneMode::SINGLE)
{
    if (const auto loaded = Scenes().LoadScene(name, mode); !loaded)
        Log::Warning("[Debug] " + loaded.GetError().message);
}

} // namespace

void LoadDebugScene::Awake()
{
#if CLUB_PRODUCTION
    Destroy(GetGameObject());
#else
    // A child called "Open" is preferred; without one, the button is taken from this object
    // itself.
    auto open = GetGameObject().Find("Open");
    if (auto button
        = open ? open->GetComponent<platform::gui::Button>() : GetGameObject().GetComponent<platform::gui::Button>()) {
        button->onClick.AddListener(this, [this] { LoadDebug(); });
    }
#endif
}

void LoadDebugScene::LoadDebug()
{
#if !CLUB_PRODUCTION
    // A scene that is already loaded is not added again, so repeated presses do not stack several
    // menus.
    if (!Scenes().GetSceneByName(DebugManager::DEBUG_SCENE_NAME)) {
        Load(DebugManager::DEBUG_SCENE_NAME, platform::engine::LoadSceneMode::ADDITIVE);
    }
#endif
}

void UnloadDebugScene::Update()
{
    if (platform::engine::Application::Current().BackKeyPressedThisFrame()) Unload();
}

void UnloadDebugScene::Unload()
{
    Scenes().UnloadSceneAsync(DebugManager::DEBUG_SCENE_NAME);
}

void LogWindowInstantiator::Awake()
{
#if !CLUB_PRODUCTION
    // Skipped when Log::LogWindow is already set, which keeps a second window from being created.
    if (!Log::LogWindow && logWindowTemplate) platform::engine::Instantiate(logWindowTemplate);
#endif
}

void SceneManagerScript::LoadScene(int index)
{
    if (SceneList.empty()) return;
    // An index outside the list is pulled to its nearest end: with 3 entries, 7 loads entry 2 and
    // -1 loads entry 0. The empty list must be ruled out first, as std::clamp needs an upper bound
    // that is not below the lower one.
    Load(SceneList[std::size_t(std::clamp(index, 0, int(SceneList.size()) - 1))]);
}

void SceneManagerScript::LoadScene(const std::string& sceneName)
{
    Load(sceneName);
}

void SceneManagerScript::LoadRandomScene()
{
    if (SceneList.empty()) return;
    LoadScene(platform::engine::Random::Range(0, int(SceneList.size())));
}

void SceneManagerScript::ReloadActualScene()
{
    if (const auto* active = Scenes().GetActiveScene()) Load(active->Name());
}

bool SceneManagerScript::LoadNextScene()
{
    const auto* active = Scenes().GetActiveScene();
    const auto found = active ? std::find(SceneList.begin(), SceneList.end(), active->Name()) : SceneList.end();
    // With no active scene, or one outside the list, next becomes the list's size and the result
    // is false. In a list of 3, the scene at 1 gives 2, which is loaded, and the scene at 2 gives
    // 3, which ends in false.
    const int next = found == SceneList.end() ? int(SceneList.size()) : int(found - SceneList.begin()) + 1;
    if (next >= int(SceneList.size())) return false;
    LoadScene(next);
    // True means that a next entry existed, not that its load succeeded.
    return true;
}
