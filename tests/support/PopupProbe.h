#pragma once

#include "platform/engine/Ref.h"

#include <vector>

namespace platform::engine {
class Application;
}
class ConfirmationPopupController;

namespace testsupport {

// The confirmation popups on screen in every loaded scene, oldest first; one on its way out does
// not count.
std::vector<platform::engine::Ref<ConfirmationPopupController>> ShownConfirmationPopups(
    platform::engine::Application& app);

} // namespace testsupport
