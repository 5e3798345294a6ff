#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class Camera;
}

// Registers the camera of its object in Core::cameraManager by role, when created and whenever
// it is enabled again.
class CameraCacher : public platform::engine::Component {
public:
    bool cacheAsMainCamera = false;
    bool cacheAsPopupCamera = false;
    bool cacheAsFieldCamera = false;
    int specialDepth = 0;
    bool cacheAsSubmenuCamera = false;

    void CacheCamera();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    platform::engine::Ref<platform::engine::Camera> cameraComponent;
};
