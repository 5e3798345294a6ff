#pragma once

#include "platform/engine/GameObject.h"

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::engine {

// Declares an object tree that reads like the screen's outline:
//
//   const Template popup = Node("Popup", {
//           Node("Title").Add<Label>(),
//           Node("Close").Add<Button>([](Button& b) { b.interactable = false; }),
//           Node("Badge").Inactive(),
//       })
//       .Add<PopupBehaviour>();
//
// Components are configured before any Awake runs; controllers find their parts by child name.
class Node {
public:
    explicit Node(std::string name, std::initializer_list<Node> children = {});

    // Adds component T built from `args`. The template keeps copies of them, since it is often
    // built from locals and used later; pass std::ref for an argument that is meant to be shared.
    template <typename T, typename... Args>
    Node& Add(Args&&... args)
    {
        return Do([stored = std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...)](
                      GameObject& object) { std::apply([&](auto&... a) { object.AddComponent<T>(a...); }, stored); });
    }

    // As above, then `configure` sets the component's fields, still before its Awake.
    template <typename T, typename Configure, typename... Args>
        requires std::invocable<Configure&, T&>
    Node& Add(Configure configure, Args&&... args)
    {
        return Do([configure = std::move(configure),
                      stored = std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...)](GameObject& object) {
            std::apply([&](auto&... a) { configure(object.AddComponent<T>(a...)); }, stored);
        });
    }

    Node& Child(Node child);
    Node& Inactive();
    // Arbitrary build code, run in declaration order with the component steps.
    Node& Do(std::function<void(GameObject&)> step);

    void BuildInto(GameObject& object) const;

private:
    std::string name;
    bool active = true;
    std::vector<std::function<void(GameObject&)>> steps;
    std::vector<Node> children;
};

} // namespace platform::engine
