/*
 * Keeps the scene tree's structure and turns changes in it into lifecycle calls. Each object is
 * owned by its parent's child list, or by its scene when it is a root, and moving it passes that
 * ownership through Detach. SetActive and SetParent note whether the object was active, make the
 * change, then let ApplyActivationChange compare and wake or silence the subtree. Destruction is
 * only requested here; Lifecycle frees the object later.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Application.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ThreadCheck.h"

#include <algorithm>

namespace platform::engine {

GameObject::GameObject(std::string name, bool born) : name(std::move(name)), born(born)
{}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name)
{
    CLUB_ASSERT_MAIN_THREAD("GameObject::Create");
    return Ref<GameObject>(Application::Current().GetSceneManager().ActiveOrDefaultScene().CreateRoot(std::move(name)));
}

GameObject& GameObject::CreateChild(std::string childName)
{
    CLUB_ASSERT_MAIN_THREAD("GameObject::CreateChild");
    // The child takes over born, so one added to a tree under construction stays silent like the
    // rest of it.
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(childName), born));
    child->parent = this;
    children.push_back(std::move(child));
    return *children.back();
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    CLUB_ASSERT_MAIN_THREAD("GameObject::AddComponent");
    component->owner = this;
    Component& added = *component;
    // Stored with its owner set before it is enabled, so that Awake can already find this
    // component and its siblings through GetComponent.
    components.push_back(std::move(component));
    if (born) {
        Application::Current().GetLifecycle().EnableComponent(added);
    }
}

// Walks one name per round: "A/B" looks for A here, then for B under that A. Among children of the
// same name the first living one is taken and the others are not tried. An empty path gives an
// empty reference, not this object.
Ref<GameObject> GameObject::Find(std::string_view path) const
{
    const GameObject* current = this;
    while (current != nullptr && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const auto& child : current->children) {
            if (child->IsAlive() && child->name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return current == this ? Ref<GameObject>() : Ref<GameObject>(const_cast<GameObject*>(current));
}

Ref<GameObject> GameObject::GetChild(std::size_t index) const
{
    // Children awaiting destruction still count and keep their index until they are freed.
    return index < children.size() ? Ref<GameObject>(children[index].get()) : Ref<GameObject>();
}

int GameObject::GetSiblingIndex() const
{
    if (parent == nullptr) return 0;
    const auto& siblings = parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return int(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    CLUB_ASSERT_MAIN_THREAD("GameObject::SetSiblingIndex");
    if (parent == nullptr) return;
    auto& siblings = parent->children;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == to) return;
    auto first = siblings.begin();
    if (from < to) {
        // Moving right shifts the ones between to the left: in [A, B, C, D], moving A from 0 to 2
        // gives [B, C, A, D]. The other branch mirrors it: moving D from 3 to 1 gives [A, D, B,
        // C].
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void GameObject::SetAsLastSibling()
{
    if (parent != nullptr) SetSiblingIndex(int(parent->children.size()) - 1);
}

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* object = this; object != nullptr; object = object->parent) {
        if (!object->activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value) {
        return;
    }
    // Must be read before the flag changes, as it is the only record of the earlier state.
    bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    ApplyActivationChange(wasActive);
}

void GameObject::ApplyActivationChange(bool wasActive)
{
    // Under an inactive ancestor the object was and stays inactive, so the change is stored
    // without callbacks. A dying object is left to FlushDestroyed, which runs its OnDisable.
    if (!born || destroyRequested || wasActive == ActiveInHierarchy()) {
        return;
    }
    Lifecycle& lifecycle = Application::Current().GetLifecycle();
    if (wasActive) {
        lifecycle.DeactivateTree(*this);
    } else {
        lifecycle.ActivateTree(*this);
    }
}

void GameObject::SetParent(GameObject* newParent)
{
    if (newParent == parent) {
        return;
    }
    // Starts at newParent itself, so making an object its own parent is refused as well.
    for (const GameObject* ancestor = newParent; ancestor != nullptr; ancestor = ancestor->parent) {
        if (ancestor == this) {
            return; // would make the tree a cycle
        }
    }
    bool wasActive = ActiveInHierarchy();
    // Looked up before Detach, because afterwards the object has no parent to lead to the scene's
    // root.
    Scene* targetScene = GetScene();
    // self is the sole owner until the object is handed on; leaving the method in between would
    // free the whole subtree.
    auto self = Detach();
    if (newParent != nullptr) {
        parent = newParent;
        newParent->children.push_back(std::move(self));
    } else {
        targetScene->AdoptRoot(std::move(self));
    }
    ApplyActivationChange(wasActive);
    // Comes after the activation change, so components woken by the move have run Awake before
    // they hear of the new parent.
    NotifyParentChanged();
}

void GameObject::NotifyParentChanged()
{
    // Indexes are used because a callback may add components or children, which would invalidate
    // iterators. Inactive components are told too.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]->IsAlive()) components[i]->OnTransformParentChanged();
    }
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->NotifyParentChanged();
}

Scene* GameObject::GetScene() const
{
    const GameObject* object = this;
    while (object->parent != nullptr) {
        object = object->parent;
    }
    return object->scene;
}

GameObject& GameObject::Root()
{
    GameObject* object = this;
    while (object->parent != nullptr) {
        object = object->parent;
    }
    return *object;
}

// Takes the object out of its owner's list and returns the ownership; dropping the result destroys
// the object. The search result is used unchecked, relying on the rule that a parent's list
// contains each child that points to it.
std::unique_ptr<GameObject> GameObject::Detach()
{
    if (parent == nullptr) {
        return scene->ReleaseRoot(*this);
    }
    auto& siblings = parent->children;
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    auto self = std::move(*found);
    siblings.erase(found);
    parent = nullptr;
    return self;
}

// Sets the flag throughout the subtree and runs no callbacks; waking the components is a separate
// step.
void GameObject::SetBorn(GameObject& object)
{
    object.born = true;
    for (auto& child : object.children) {
        SetBorn(*child);
    }
}

void GameObject::RequestDestroy()
{
    Application::Current().GetLifecycle().RequestDestroy(*this);
}

} // namespace platform::engine
