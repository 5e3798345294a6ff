#pragma once

#include "platform/engine/LoadSceneMode.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::engine {

class Scene;

// Progress of an asynchronous scene load or unload, shared between the SceneManager and the
// caller. A load advances a fixed step per frame up to 0.9 and waits there while its activation
// is held; once allowed it completes in request order, behind any earlier load still held.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowSceneActivation() const { return allowActivation; }
    void SetAllowSceneActivation(bool allow) { allowActivation = allow; }
    // Runs after the scene is active and SceneLoaded has fired; at once if already done.
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    enum class Kind { LOAD, UNLOAD };

    void Complete();

    Kind kind = Kind::LOAD;
    std::string sceneName;
    LoadSceneMode mode = LoadSceneMode::SINGLE;
    Scene* scene = nullptr; // the scene to unload
    int steps = 0;
    float progress = 0.0f;
    bool allowActivation = true;
    bool done = false;
    std::vector<std::function<void()>> completed;
};

} // namespace platform::engine
