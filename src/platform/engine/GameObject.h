#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::engine {

class Lifecycle;
class Scene;
class SceneManager;

// A node of the scene tree. Owns its components and children. A tree that is still being built
// (by a scene or template builder) is "unborn": adding components runs no callbacks until the
// builder returns; after that, adding a component to an active object wakes it at once.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new root in the active scene, alive at once.
    static Ref<GameObject> Create(std::string name);

    GameObject& CreateChild(std::string name);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        static_cast<Component&>(result).typeIndex = ComponentCast::TypeIndex<T>();
        Attach(std::move(component));
        return result;
    }

    template <typename T>
    Ref<T> GetComponent() const
    {
        for (const auto& component : components) {
            if (auto* match = Match<T>(component.get())) {
                return Ref<T>(match);
            }
        }
        return {};
    }

    template <typename T>
    std::vector<Ref<T>> GetComponents() const
    {
        std::vector<Ref<T>> found;
        for (const auto& component : components) {
            if (auto* match = Match<T>(component.get())) {
                found.emplace_back(match);
            }
        }
        return found;
    }

    // Calls visit(T&) for each live component of type T in order until it answers false; unlike
    // GetComponents it makes no list, for look-ups done every frame.
    template <typename T, typename Visit>
    void VisitComponents(Visit&& visit) const
    {
        for (const auto& component : components) {
            if (auto* match = Match<T>(component.get())) {
                if (!visit(*match)) return;
            }
        }
    }

    // Searches this object and its descendants depth first; inactive ones only when asked.
    template <typename T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy()) {
            return {};
        }
        if (auto own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children) {
            if (auto found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return {};
    }

    template <typename T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<Ref<T>> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Searches this object and its ancestors.
    template <typename T>
    Ref<T> GetComponentInParent() const
    {
        for (const GameObject* object = this; object != nullptr; object = object->parent) {
            if (auto found = object->GetComponent<T>()) {
                return found;
            }
        }
        return {};
    }

    // A descendant by child name or by path of names ("A/B/C"); inactive children included.
    Ref<GameObject> Find(std::string_view path) const;

    std::size_t ChildCount() const { return children.size(); }
    Ref<GameObject> GetChild(std::size_t index) const;
    Ref<GameObject> Parent() const { return Ref<GameObject>(parent); }
    // The place among the parent's children, which is the drawing order: later siblings are
    // drawn over earlier ones. A root is at 0 and does not move.
    int GetSiblingIndex() const;
    // Clamped to the parent's children; the others keep their relative order.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // nullptr makes the object a root of its current scene.
    void SetParent(GameObject* newParent);
    void SetParent(const Ref<GameObject>& newParent) { SetParent(newParent.Get()); }

    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;

    Scene* GetScene() const;

protected:
    void RequestDestroy() override;

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;

    explicit GameObject(std::string name, bool born);

    template <typename T>
    static T* Match(Component* component)
    {
        if constexpr (std::is_same_v<T, Component>) {
            return component->IsAlive() ? component : nullptr;
        } else {
            return component->IsAlive() ? ComponentCast::To<T>(component, component->typeIndex) : nullptr;
        }
    }

    template <typename T>
    void CollectInChildren(std::vector<Ref<T>>& found, bool includeInactive) const
    {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : components) {
            if (auto* match = Match<T>(component.get())) {
                found.emplace_back(match);
            }
        }
        for (const auto& child : children) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void NotifyParentChanged();
    void ApplyActivationChange(bool wasActive);
    GameObject& Root();
    std::unique_ptr<GameObject> Detach();
    static void SetBorn(GameObject& object);

    std::string name;
    bool activeSelf = true;
    bool born = false;
    bool destroyRequested = false;
    GameObject* parent = nullptr;
    Scene* scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
};

template <typename T>
Ref<T> Component::GetComponent() const
{
    return owner->GetComponent<T>();
}

} // namespace platform::engine
