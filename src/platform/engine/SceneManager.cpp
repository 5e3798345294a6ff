/*
 * Builds scenes from builders registered by name and carries out loads and unloads as queued
 * operations. A request only appends an AsyncOperation; Step advances it, and when a load is ready
 * hands it to Activate, which unloads the old scenes for a SINGLE load, builds the new one, wakes
 * its objects and calls the listeners. The persistent scene is held apart from the scenes list, so
 * its objects are not touched when listed scenes go. A builder has to be registered before a load
 * of its name is requested.
 */
#include "platform/engine/SceneManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ThreadCheck.h"

#include "platform/engine/Application.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

#include <algorithm>

namespace platform::engine {

SceneManager::SceneManager(Lifecycle& lifecycle) : lifecycle(lifecycle), persistent(new Scene(PERSISTENT_SCENE_NAME))
{}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, Builder builder)
{
    builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const
{
    return builders.contains(name);
}

Result<> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode)
{
    auto operation = LoadSceneAsync(name, mode);
    if (operation == nullptr) {
        return Result<>::Fail("no scene is registered as '" + name + "'");
    }
    // Starting at the full step count skips the progress ramp, so the next Step can activate the
    // load unless an earlier one is still waiting.
    operation->steps = LOAD_STEPS;
    operation->progress = READY_PROGRESS;
    return Result<>::Success();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    CLUB_ASSERT_MAIN_THREAD("SceneManager::LoadScene");
    if (!IsRegistered(name)) {
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName = name;
    operation->mode = mode;
    operations.push_back(operation);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name)
{
    Scene* scene = GetSceneByName(name);
    return scene != nullptr ? UnloadSceneAsync(*scene) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene)
{
    CLUB_ASSERT_MAIN_THREAD("SceneManager::UnloadScene");
    auto operation = std::make_shared<AsyncOperation>();
    operation->kind = AsyncOperation::Kind::UNLOAD;
    operation->sceneName = scene.Name();
    // Step searches the scenes list for this pointer before touching the scene; when no entry
    // matches, the operation completes with nothing unloaded.
    operation->scene = &scene;
    operations.push_back(operation);
    return operation;
}

Result<> SceneManager::SetActiveScene(Scene& scene)
{
    if (!scene.IsLoaded()) {
        return Result<>::Fail("the scene '" + scene.Name() + "' is not loaded");
    }
    // Parentless instances go to the active scene, so with this one active they would outlive
    // later loads.
    if (&scene == persistent.get()) {
        return Result<>::Fail("the scene of objects kept across loads cannot be the active one");
    }
    activeScene = &scene;
    return Result<>::Success();
}

Scene* SceneManager::GetSceneByName(const std::string& name) const
{
    // Names need not be unique, since an additive load can add the same scene twice; the earliest
    // one in the list wins.
    for (const auto& scene : scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& SceneManager::ActiveOrDefaultScene()
{
    if (activeScene == nullptr) {
        // The new scene joins the list like a loaded one, so a later SINGLE load unloads it.
        activeScene = &AddScene("Untitled");
    }
    return *activeScene;
}

SceneManager::SceneLoadedId SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> callback)
{
    // Ids count up and are not reused, so removing a stale id does nothing.
    sceneLoaded.emplace_back(nextSceneLoadedId, std::move(callback));
    return nextSceneLoadedId++;
}

void SceneManager::RemoveSceneLoaded(SceneLoadedId id)
{
    std::erase_if(sceneLoaded, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::DontDestroyOnLoad(GameObject& object)
{
    // Scenes own whole trees through their roots, so asking for a child moves its root and
    // everything under it.
    GameObject& root = object.Root();
    if (root.scene == persistent.get()) {
        return;
    }
    persistent->AdoptRoot(root.scene->ReleaseRoot(root));
}

Ref<GameObject> SceneManager::Instantiate(const Template& tree, GameObject* parent)
{
    GameObject* root = nullptr;
    if (parent != nullptr) {
        auto child = std::unique_ptr<GameObject>(new GameObject("", false));
        child->parent = parent;
        parent->children.push_back(std::move(child));
        // The object is on the heap, so this pointer stays valid even if the build makes the
        // children vector grow.
        root = parent->children.back().get();
    } else {
        root = &ActiveOrDefaultScene().NewRoot("", false);
    }
    tree.Build(*root);
    // Inside another builder the enclosing build wakes the whole tree when it ends.
    if (parent == nullptr || parent->born) {
        Wake(*root);
    }
    return Ref<GameObject>(root);
}

void SceneManager::Wake(GameObject& root)
{
    // Born is set before activation so that an Instantiate under this tree from Awake wakes its
    // own objects instead of leaving them to a build that has already ended.
    GameObject::SetBorn(root);
    Application::Current().GetLifecycle().ActivateTree(root);
}

void SceneManager::Step()
{
    // Operations requested by callbacks below get their first step next frame.
    bool earlierLoadPending = false;
    for (std::size_t i = 0, n = operations.size(); i < n; ++i) {
        // The copied pointer keeps the operation usable when a callback queues another one and the
        // vector moves its storage.
        auto operation = operations[i];
        if (operation->done) {
            continue;
        }
        // Unloads finish at their first step and do not wait behind a pending load, even one
        // requested earlier.
        if (operation->kind == AsyncOperation::Kind::UNLOAD) {
            auto found = std::find_if(
                scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == operation->scene; });
            if (found != scenes.end()) {
                Unload(**found);
            }
            operation->scene = nullptr;
            operation->Complete();
            continue;
        }
        // With 3 steps and a ready value of 0.9, progress reads 0.3, 0.6 and 0.9 on successive
        // frames, and the third step may activate in the same pass.
        if (operation->steps < LOAD_STEPS) {
            ++operation->steps;
            operation->progress = READY_PROGRESS * static_cast<float>(operation->steps) / LOAD_STEPS;
        }
        // Loads activate in request order: one that is still ramping or held by allowActivation
        // blocks those after it, though their progress goes on.
        if (!earlierLoadPending && operation->steps == LOAD_STEPS && operation->allowActivation) {
            Activate(*operation);
        } else {
            earlierLoadPending = true;
        }
    }
    std::erase_if(operations, [](const auto& operation) { return operation->done; });
}

void SceneManager::Activate(AsyncOperation& operation)
{
    if (operation.mode == LoadSceneMode::SINGLE) {
        // Unload erases the scene from the list, which is what ends this loop.
        while (!scenes.empty()) {
            Unload(*scenes.back());
        }
    }
    Scene& scene = AddScene(operation.sceneName);
    if (activeScene == nullptr || operation.mode == LoadSceneMode::SINGLE) {
        activeScene = &scene;
    }
    scene.building = true;
    // The lookup finds an entry because the name was checked when the load was queued and builders
    // are not removed. The copy lets a builder register its own name again while it runs.
    auto builder = builders.find(operation.sceneName)->second;
    builder(scene);
    scene.building = false;
    // A root may leave the scene while it wakes (DontDestroyOnLoad in Awake), so wake a snapshot.
    std::vector<Ref<GameObject>> built;
    built.reserve(scene.roots.size());
    for (const auto& root : scene.roots) {
        built.emplace_back(root.get());
    }
    for (const auto& root : built) {
        // Empty when the Awake of an earlier root has destroyed this one.
        if (root) {
            Wake(*root);
        }
    }
    // Iterating a copy lets callbacks add or remove listeners. One removed meanwhile is still
    // called this time; one added waits for the next load.
    auto listeners = sceneLoaded;
    for (auto& [id, callback] : listeners) {
        callback(scene, operation.mode);
    }
    operation.Complete();
}

Scene& SceneManager::AddScene(std::string name)
{
    scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
    return *scenes.back();
}

void SceneManager::Unload(Scene& scene)
{
    // Objects go first, while the scene is still listed, so their OnDestroy can still find it by
    // name.
    DestroyObjects(scene);
    scene.loaded = false;
    if (activeScene == &scene) {
        activeScene = nullptr;
    }
    // This frees the scene, so the reference must not be used below.
    std::erase_if(scenes, [&](const auto& s) { return s.get() == &scene; });
    if (activeScene == nullptr && !scenes.empty()) {
        activeScene = scenes.front().get();
    }
}

void SceneManager::DestroyObjects(Scene& scene)
{
    // OnDestroy may create new roots here; they go too.
    while (!scene.roots.empty()) {
        for (std::size_t i = 0; i < scene.roots.size(); ++i) {
            lifecycle.RequestDestroy(*scene.roots[i]);
        }
        // The outer loop ends only because the flush takes destroyed roots out of the scene.
        lifecycle.FlushDestroyed();
    }
}

void SceneManager::UnloadEverything()
{
    // Pending operations are dropped here without being completed.
    operations.clear();
    while (!scenes.empty()) {
        Unload(*scenes.back());
    }
    DestroyObjects(*persistent);
}

Ref<GameObject> SceneManager::FindInScenes(std::string_view path) const
{
    // "Root/Child/Grandchild" splits into the root name "Root" and the rest "Child/Grandchild".
    // When the rest is missing under one root, the search goes on to the next root of that name.
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& scene : scenes) {
        for (const auto& root : scene->GetRootGameObjects()) {
            if (!root || root->Name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            if (auto found = root->Find(path.substr(slash + 1))) return found;
        }
    }
    return {};
}

} // namespace platform::engine
