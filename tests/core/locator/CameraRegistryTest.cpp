/*
 * Checks that cameras enter Core's camera manager by the roles set on their CameraCacher, and that
 * the field camera moves between its normal and special depth. The fixture registers a scene with
 * two cameras, and the test loads it, runs a frame and then reads the manager. Registration
 * follows the cacher being enabled, so after a reset of Core a camera is known again once its
 * cacher is switched off and on.
 */
#include "support/CoreFixture.h"

#include "core/locator/CameraCacher.h"
#include "core/locator/CameraManager.h"
#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

using platform::engine::Camera;
using platform::engine::Ref;
using platform::engine::Scene;

namespace {

class CameraRegistryTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // The lambda is run by loading the scene, not here, so the camera references stay empty
        // until then.
        app.GetSceneManager().RegisterScene("Main Scene", [this](Scene& scene) {
            auto& pitch = scene.CreateRoot("Pitch Camera");
            auto& camera = pitch.AddComponent<Camera>();
            camera.SetDepth(5.0f);
            auto& cacher = pitch.AddComponent<CameraCacher>();
            // One camera takes two roles, so the test expects the same camera as both field and
            // main camera.
            cacher.cacheAsFieldCamera = true;
            cacher.cacheAsMainCamera = true;
            cacher.specialDepth = 20;
            fieldCamera = &camera;
            fieldCacher = &cacher;
            auto& popups = scene.CreateRoot("Popup Camera");
            popupCamera = &popups.AddComponent<Camera>();
            popups.AddComponent<CameraCacher>().cacheAsPopupCamera = true;
        });
    }

    void Frame() { app.RunFrame(1.0f / 60.0f); }

    platform::engine::Application app;
    Ref<Camera> fieldCamera;
    Ref<Camera> popupCamera;
    Ref<CameraCacher> fieldCacher;
};

TEST_F(CameraRegistryTest, CamerasRegisterByRoleAndAgainAfterAReset)
{
    // Called before any scene is loaded: without a field camera the move must do nothing and not
    // fail.
    Core::cameraManager->MoveFieldCameraToSpecialDepth();
    EXPECT_FALSE(Core::cameraManager->FieldCamera) << "no field camera yet, and nothing to move";

    EXPECT_TRUE(app.GetSceneManager().LoadScene("Main Scene"));
    Frame();
    // Refers to the manager that exists before the reset. Below ResetCore the test goes through
    // Core::cameraManager again.
    CameraManager& cameras = *Core::cameraManager;
    EXPECT_EQ(cameras.FieldCamera, fieldCamera);
    EXPECT_EQ(cameras.MainCamera, fieldCamera);
    EXPECT_EQ(cameras.PopupCamera, popupCamera);
    EXPECT_FALSE(cameras.SubmenuCamera);
    EXPECT_FLOAT_EQ(cameras.fieldCameraNormalDepth, 5.0f);
    EXPECT_FLOAT_EQ(cameras.fieldCameraSpecialDepth, 20.0f);

    cameras.MoveFieldCameraToSpecialDepth();
    EXPECT_FLOAT_EQ(fieldCamera->Depth(), 20.0f);
    // Re-enabled at its special depth, the field camera takes that depth as its normal one.
    fieldCacher->SetEnabled(false);
    fieldCacher->SetEnabled(true);
    cameras.MoveFieldCameraToNormalDepth();
    EXPECT_FLOAT_EQ(fieldCamera->Depth(), 20.0f);

    Core::ResetCore();
    EXPECT_FALSE(Core::cameraManager->FieldCamera);
    EXPECT_FALSE(Core::cameraManager->PopupCamera);
    fieldCacher->SetEnabled(false);
    // The popup camera's cacher is not switched, so its role stays empty while the field camera
    // returns.
    fieldCacher->SetEnabled(true);
    EXPECT_EQ(Core::cameraManager->FieldCamera, fieldCamera);
    EXPECT_FALSE(Core::cameraManager->PopupCamera);
}

} // namespace
