/*
 * Fills in a root object through a stored builder, and creates instances through the running
 * application's SceneManager, which supplies that root.
 */
#include "platform/engine/Template.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ThreadCheck.h"

namespace platform::engine {

// The lambda holds its own copy of the node, so the caller's may go away.
Template::Template(const Node& node) : builder([node](GameObject& root) { node.BuildInto(root); })
{}

void Template::Build(GameObject& root) const
{
    // A template without a builder leaves the root as it is.
    if (builder) {
        builder(root);
    }
}

Ref<GameObject> Instantiate(const Template& tree, GameObject* parent)
{
    CLUB_ASSERT_MAIN_THREAD("Instantiate");
    return Application::Current().GetSceneManager().Instantiate(tree, parent);
}

Ref<GameObject> Instantiate(const Template& tree, const Ref<GameObject>& parent)
{
    return Instantiate(tree, parent.Get());
}

} // namespace platform::engine
