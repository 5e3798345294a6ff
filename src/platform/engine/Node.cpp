/*
 * Records an object tree as data and replays it onto a GameObject, depth first, leaving the
 * description unchanged so it can be built again.
 */
#include "platform/engine/Node.h"

#include "platform/engine/GameObject.h"

namespace platform::engine {

Node::Node(std::string name, std::initializer_list<Node> children) : name(std::move(name)), children(children)
{}

Node& Node::Child(Node child)
{
    children.push_back(std::move(child));
    return *this;
}

Node& Node::Inactive()
{
    active = false;
    return *this;
}

Node& Node::Do(std::function<void(GameObject&)> step)
{
    steps.push_back(std::move(step));
    return *this;
}

void Node::BuildInto(GameObject& object) const
{
    object.SetName(name);
    object.SetActive(active);
    for (const auto& step : steps) {
        step(object);
    }
    // Declared children come after this object's own steps, so a step cannot find them yet.
    for (const auto& child : children) {
        child.BuildInto(object.CreateChild(child.name));
    }
}

} // namespace platform::engine
