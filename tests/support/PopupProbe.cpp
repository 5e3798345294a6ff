/*
 * Walks the active roots of the loaded scenes and gathers the confirmation popups below them, in
 * scene and then hierarchy order.
 */
#include "PopupProbe.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupBehaviour.h"

namespace testsupport {

std::vector<platform::engine::Ref<ConfirmationPopupController>> ShownConfirmationPopups(
    platform::engine::Application& app)
{
    std::vector<platform::engine::Ref<ConfirmationPopupController>> found;
    auto& scenes = app.GetSceneManager();
    for (std::size_t at = 0; at < scenes.SceneCount(); ++at) {
        for (const auto& root : scenes.GetSceneAt(at).GetRootGameObjects()) {
            // A hidden root hides its whole tree, so its popups are skipped without a look.
            if (!root || !root->ActiveInHierarchy()) continue;
            for (const auto& popup : root->GetComponentsInChildren<ConfirmationPopupController>()) {
                // A popup being dismissed is still in the hierarchy, and one without a behaviour
                // cannot tell its state; neither is counted.
                if (popup->popupBehaviour && !popup->popupBehaviour->IsDismissing()) found.push_back(popup);
            }
        }
    }
    return found;
}

} // namespace testsupport
