/*
 * Switches the field camera between two stored depths. With no field camera, or once it is
 * destroyed, the moves do nothing.
 */
#include "core/locator/CameraManager.h"

#include "platform/engine/Camera.h"

// Only stores the values; the camera changes depth at the next move.
void CameraManager::SetFieldCameraDepths(float normalDepth, float specialDepth)
{
    fieldCameraNormalDepth = normalDepth;
    fieldCameraSpecialDepth = specialDepth;
}

void CameraManager::MoveFieldCameraToSpecialDepth()
{
    if (FieldCamera) {
        FieldCamera->SetDepth(fieldCameraSpecialDepth);
    }
}

void CameraManager::MoveFieldCameraToNormalDepth()
{
    if (FieldCamera) {
        FieldCamera->SetDepth(fieldCameraNormalDepth);
    }
}
