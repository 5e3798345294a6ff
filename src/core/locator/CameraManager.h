#pragma once

#include "platform/engine/Ref.h"

namespace platform::engine {
class Camera;
}

// The cameras of the current scenes by role; it holds them without owning them.
class CameraManager {
public:
    platform::engine::Ref<platform::engine::Camera> MainCamera;
    platform::engine::Ref<platform::engine::Camera> FieldCamera;
    platform::engine::Ref<platform::engine::Camera> PopupCamera;
    platform::engine::Ref<platform::engine::Camera> SubmenuCamera;
    float fieldCameraNormalDepth = 0.0f;
    float fieldCameraSpecialDepth = 0.0f;

    void SetFieldCameraDepths(float normalDepth, float specialDepth);
    void MoveFieldCameraToSpecialDepth();
    void MoveFieldCameraToNormalDepth();
};
