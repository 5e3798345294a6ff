#pragma once

#include "platform/engine/Ref.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform::engine {

class GameObject;
class Node;

// A ready-made object tree: a builder that fills in the root object it is given. Write it as a
// declared Node tree, or as a function for trees that need code.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    template <typename F>
        requires std::invocable<F&, GameObject&> && (!std::same_as<std::remove_cvref_t<F>, Template>)
    Template(F builder) : builder(std::move(builder))
    {}
    Template(const Node& node);

    void Build(GameObject& root) const;
    explicit operator bool() const { return static_cast<bool>(builder); }

private:
    Builder builder;
};

// Builds the tree under `parent` (a root of the active scene when there is none) and runs the
// same lifecycle as a scene load: Awake and OnEnable at once, after the whole tree is built;
// Start before the next Update pass.
Ref<GameObject> Instantiate(const Template& tree, GameObject* parent = nullptr);
Ref<GameObject> Instantiate(const Template& tree, const Ref<GameObject>& parent);

} // namespace platform::engine
