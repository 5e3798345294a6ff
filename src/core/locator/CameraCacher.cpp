/*
 * Hands the camera of its object to the shared camera manager under each role ticked on the
 * component. Roles are independent, so one camera may fill several, and the last component to
 * register a role holds it.
 */
#include "core/locator/CameraCacher.h"

#include "core/locator/CameraManager.h"
#include "core/locator/Core.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

void CameraCacher::Awake()
{
    // Fetched before the first registration, which would otherwise store an empty reference.
    cameraComponent = GetComponent<platform::engine::Camera>();
    CacheCamera();
}

void CameraCacher::OnEnable()
{
    CacheCamera();
}

void CameraCacher::CacheCamera()
{
    CameraManager* cameras = Core::cameraManager.get();
    // Core's field is empty before the services are made and after Teardown.
    if (cameras == nullptr) {
        return;
    }
    if (cacheAsMainCamera) {
        cameras->MainCamera = cameraComponent;
    }
    if (cacheAsFieldCamera) {
        cameras->FieldCamera = cameraComponent;
        cameras->fieldCameraNormalDepth = cameraComponent ? cameraComponent->Depth() : 0.0f;
        cameras->fieldCameraSpecialDepth = static_cast<float>(specialDepth);
    }
    if (cacheAsPopupCamera) {
        cameras->PopupCamera = cameraComponent;
    }
    if (cacheAsSubmenuCamera) {
        cameras->SubmenuCamera = cameraComponent;
    }
}
