#pragma once

#include "platform/engine/Ref.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::engine {

class GameObject;
class Template;

// A loaded scene and its root objects. Owned by the SceneManager; a Scene* stays valid until
// the scene is unloaded.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    bool IsLoaded() const { return loaded; }

    // While the scene's builder runs, new roots wait for the build to end before they wake.
    GameObject& CreateRoot(std::string rootName);
    // Builds a template as a new root of this scene.
    GameObject& Add(const Template& tree);

    std::vector<Ref<GameObject>> GetRootGameObjects() const;
    std::size_t RootCount() const { return roots.size(); }

private:
    friend class GameObject;
    friend class SceneManager;

    explicit Scene(std::string name);
    GameObject& NewRoot(std::string rootName, bool born);
    void AdoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& root);

    std::string name;
    bool loaded = true;
    bool building = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace platform::engine
