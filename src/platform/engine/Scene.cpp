/*
 * Owns a scene's root objects and decides when new ones wake. Roots made while `building` is set
 * are left unborn for the scene's builder to wake later; otherwise CreateRoot makes them live at
 * once and Add wakes them after the template is built. AdoptRoot and ReleaseRoot move ownership in
 * and out, keeping the root's scene pointer in step.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"

#include <algorithm>

namespace platform::engine {

Scene::Scene(std::string name) : name(std::move(name))
{}

// Defined here because destroying the roots needs the complete GameObject type.
Scene::~Scene() = default;

GameObject& Scene::CreateRoot(std::string rootName)
{
    return NewRoot(std::move(rootName), !building);
}

GameObject& Scene::Add(const Template& tree)
{
    GameObject& root = NewRoot("", false);
    tree.Build(root);
    if (!building) {
        SceneManager::Wake(root);
    }
    return root;
}

GameObject& Scene::NewRoot(std::string rootName, bool born)
{
    auto root = std::unique_ptr<GameObject>(new GameObject(std::move(rootName), born));
    GameObject& result = *root;
    AdoptRoot(std::move(root));
    return result;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root)
{
    root->parent = nullptr;
    root->scene = this;
    roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& root)
{
    // The object must be one of this scene's roots.
    auto found = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &root; });
    auto owned = std::move(*found);
    roots.erase(found);
    owned->scene = nullptr;
    return owned;
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const
{
    std::vector<Ref<GameObject>> result;
    result.reserve(roots.size());
    for (const auto& root : roots) {
        // Roots awaiting destruction are skipped here, though RootCount still includes them.
        if (root->IsAlive()) {
            result.emplace_back(root.get());
        }
    }
    return result;
}

} // namespace platform::engine
