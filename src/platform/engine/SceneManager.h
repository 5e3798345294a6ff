#pragma once

#include "platform/base/Result.h"
#include "platform/engine/LoadSceneMode.h"
#include "platform/engine/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

class AsyncOperation;
class GameObject;
class Lifecycle;
class Scene;
class Template;

// Scenes by name, built by registered builder functions. Loads and unloads take effect at the
// scene step of the frame (right after the main-thread queue drain), never inside Update.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using SceneLoadedId = std::uint64_t;
    static constexpr int LOAD_STEPS = 3;          // frames of progress before a load is ready
    static constexpr float READY_PROGRESS = 0.9f; // where a load waits for its activation
    static constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";

    explicit SceneManager(Lifecycle& lifecycle);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterScene(std::string name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    // Completes at the next frame's scene step. Fails for an unregistered name.
    Result<> LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::SINGLE);
    // Null for an unregistered name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::SINGLE);
    // Null when no scene of that name is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

    Scene* GetActiveScene() const { return activeScene; }
    // Fails for a scene that is not loaded, and for the scene of objects kept across loads.
    Result<> SetActiveScene(Scene& scene);
    Scene* GetSceneByName(const std::string& name) const;
    std::size_t SceneCount() const { return scenes.size(); }
    Scene& GetSceneAt(std::size_t index) const { return *scenes[index]; }
    // The object at a path of names from a root of a loaded scene ("Root/Child/Grandchild"), the
    // first one found in scene order; empty when there is none.
    Ref<GameObject> FindInScenes(std::string_view path) const;
    // The active scene, or a new empty one when nothing is loaded.
    Scene& ActiveOrDefaultScene();

    // Fires after a loaded scene's objects ran Awake and OnEnable, before the load's callbacks.
    SceneLoadedId AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> callback);
    void RemoveSceneLoaded(SceneLoadedId id);

    void DontDestroyOnLoad(GameObject& object);
    Scene& PersistentScene() { return *persistent; }

    Ref<GameObject> Instantiate(const Template& tree, GameObject* parent);

    // Engine internals.
    void Step();
    void UnloadEverything();
    // A finished build wakes: Awake and OnEnable for its active objects.
    static void Wake(GameObject& root);

private:
    void Activate(AsyncOperation& operation);
    void Unload(Scene& scene);
    void DestroyObjects(Scene& scene);
    Scene& AddScene(std::string name);

    Lifecycle& lifecycle;
    std::map<std::string, Builder, std::less<>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* activeScene = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> operations;
    std::vector<std::pair<SceneLoadedId, std::function<void(Scene&, LoadSceneMode)>>> sceneLoaded;
    SceneLoadedId nextSceneLoadedId = 1;
};

} // namespace platform::engine
