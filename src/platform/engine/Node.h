#pragma once

#include "platform/engine/GameObject.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace platform::engine {

// Declares an object tree that reads like the screen's outline:
//
//   const Template popup = Node("Popup", {
//           Node("Title").Add<Label>(),
//           Node("Close").Add<Button>([](Button& b) { b.interactable = false; }),
//       })
//       .Add<PopupBehaviour>();
//
// Components are configured before any Awake runs; controllers find their parts by child name.
class Node {
public:
    explicit Node(std::string name, std::initializer_list<Node> children = {});

    template <typename T>
    Node& Add()
    {
        return Do([](GameObject& object) { object.AddComponent<T>(); });
    }

    template <typename T, typename Configure>
    Node& Add(Configure configure)
    {
        return Do([configure](GameObject& object) { configure(object.AddComponent<T>()); });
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
