/*
 * Queues requests for the frame's pixels in UiState and answers them all from a single capture
 * when Deliver runs.
 */
#include "platform/gui/ScreenCapture.h"

#include <utility>
#include <vector>

#include "platform/gui/UiState.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"

namespace platform::gui {

void ScreenCapture::AtEndOfFrame(engine::Owner owner, std::function<void(const render::Image&)> done)
{
    UiState::Current().frameCaptures.push_back({std::move(owner), std::move(done)});
}

bool ScreenCapture::Pending()
{
    return !UiState::Current().frameCaptures.empty();
}

void ScreenCapture::Deliver(render::Renderer& renderer)
{
    // The queue is emptied before any callback runs, so a callback that asks again waits for the
    // next Deliver and can't disturb this loop.
    std::vector<FrameCapture> waiting = std::move(UiState::Current().frameCaptures);
    UiState::Current().frameCaptures.clear();
    std::erase_if(waiting, [](const FrameCapture& wish) { return !wish.owner.IsAlive(); });
    if (waiting.empty()) return;
    const render::Image frame = renderer.Capture();
    for (const FrameCapture& wish : waiting) {
        // Checked again because an earlier callback may have ended this owner.
        if (wish.owner.IsAlive()) wish.done(frame);
    }
}

} // namespace platform::gui
