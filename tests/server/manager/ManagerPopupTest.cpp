/*
 * Opens the manager popup in a running scene and checks its texts, its picture, the copy button
 * and the change of language. The account comes from a stub in Core::userManager and the manager's
 * id from a downloaded club, so both are set before the popup opens. Each test then reads the
 * controller's parts directly, and the results of a copy are read from the device clipboard and
 * the toast.
 */
#include "support/UiFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/device/Clipboard.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/accounts/UserManager.h"
#include "server/gamedata/GameData.h"
#include "server/manager/ManagerModel.h"
#include "server/manager/ManagerPopupController.h"
#include "server/manager/ManagerPopupTemplates.h"
#include "squad/models/TeamModel.h"
#include "support/InitialDownload.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/toast/ToastController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace ui = platform::gui::ui;
using platform::engine::GameObject;
using platform::engine::Ref;

// The signed-in account as the popup asks it.
class AccountStub : public UserManagerImpl {
public:
    AccountStub(std::string name, std::string picture) : name(std::move(name)), picture(std::move(picture)) {}
    std::string GetUsername() override { return name; }
    std::string GetPictureUrl() override { return picture; }

private:
    std::string name;
    std::string picture;
};

// Holds the steps shared by the tests. A test prepares the account and the download, then calls
// Open and works on the returned controller.
class ManagerPopupTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The toast must exist before a copy, since the copy test reads its text and alpha through
        // Core::toastController.
        platform::engine::Instantiate(PopupTemplates::Toast());
        Frame();
    }

    // A failed ASSERT in here returns from this helper only; the calling test goes on to its next
    // line.
    void Download(const std::string& managerId, const std::string& clubName)
    {
        ASSERT_TRUE(testsupport::InitialDownload().ManagerId(managerId).TeamName(clubName).Load(app));
    }

    // Shows the popup, runs one frame and looks it up by name among the scene's roots. The result
    // is an empty Ref when no such root exists, which is why callers assert it before use.
    Ref<ManagerPopupController> Open()
    {
        Popups().ShowManager();
        Frame();
        Ref<GameObject> popup;
        for (const auto& root : app.GetSceneManager().GetActiveScene()->GetRootGameObjects()) {
            // The loop does not stop at a match, so with several popups of this name the last root
            // wins.
            if (root && root->Name() == ManagerPopupTemplates::MANAGER_POPUP) popup = root;
        }
        return popup ? popup->GetComponent<ManagerPopupController>() : Ref<ManagerPopupController>();
    }

    static std::string Shown(const Ref<platform::gui::Label>& label) { return label ? label->Text() : "<none>"; }
};

TEST_F(ManagerPopupTest, ShowsTheAccountNameOrElseTheClubsAndTheManagerId)
{
    struct Case {
        const char* name;
        std::string accountName;
        std::string shownName;
    };
    // The same club is downloaded in both cases, so only the account name decides: "Orla Quill" is
    // shown as it is, while "" falls back to "Hazelvale Albion".
    const std::vector<Case> cases{
        {"account with a display name", "Orla Quill", "Orla Quill"},
        {"account without a display name", "", "Hazelvale Albion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core::userManager = std::make_shared<AccountStub>(c.accountName, "https://pictures.example.test/orla.png");
        Download("mgr-hv-4411", "Hazelvale Albion");
        auto popup = Open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(Shown(popup->usernameText), c.shownName);
        EXPECT_EQ(Shown(popup->idText), "mgr-hv-4411");
        EXPECT_EQ(popup->pictureUrl, "https://pictures.example.test/orla.png");
        ASSERT_TRUE(popup->pictureImageLoader);
        // The address is already known here, yet the loader still shows the placeholder sprite.
        EXPECT_EQ(popup->pictureImageLoader->sprite, ManagerPopupTemplates::PICTURE_PLACEHOLDER_SPRITE);
        EXPECT_EQ(Shown(popup->titleText), "Manager profile") << "the English default without the key";
        // The popup is removed and a frame run before the next case, so that Open does not find
        // two roots with the same name.
        platform::engine::Object::Destroy(popup->GetGameObject());
        Frame();
    }
}

TEST_F(ManagerPopupTest, BeforeTheDownloadTheTemplatesTextsStay)
{
    // The account has a name and the team is set by hand, but nothing is downloaded. The name, id
    // and picture address all stay empty, so a known account name alone does not fill the popup.
    Core::userManager = std::make_shared<AccountStub>("Orla Quill", "https://pictures.example.test/orla.png");
    Core::GameData->Team = std::make_shared<TeamModel>();
    Core::GameData->Team->Name = "Hazelvale Albion";
    auto popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Shown(popup->usernameText), "");
    EXPECT_EQ(Shown(popup->idText), "");
    EXPECT_EQ(popup->pictureUrl, "");
}

TEST_F(ManagerPopupTest, CopyPutsExactlyTheShownIdOnTheClipboardAndSaysSo)
{
    Core::userManager = std::make_shared<AccountStub>("Orla Quill", "");
    Download("mgr-hv-4411", "Hazelvale Albion");
    // Other text is put on the clipboard first, so that finding the id there afterwards proves
    // that the tap wrote it.
    ASSERT_TRUE(platform::device::Clipboard::SetText("something else"));
    auto popup = Open();
    ASSERT_TRUE(popup && popup->copyIdButton);
    driver.TapOnceShown(*popup->copyIdButton);
    EXPECT_EQ(platform::device::Clipboard::GetText(), "mgr-hv-4411");
    // The toast is checked after a second, when it must have its text and still be at least partly
    // visible.
    Advance(1.0);
    EXPECT_EQ(Core::toastController->toastMessageText->Text(), "Copied to clipboard");
    EXPECT_GT(Core::toastController->canvasGroup->alpha, 0.0f);
}

TEST_F(ManagerPopupTest, FixedTextsFollowTheLanguage)
{
    LoadEnglish();
    auto popup = Open();
    ASSERT_TRUE(popup);
    const std::string before = Shown(popup->titleText);
    EXPECT_FALSE(before.empty());
    // The title is spoiled on purpose: it can only match the earlier text again if the language
    // event makes the popup write it anew.
    popup->titleText->SetText("stale");
    Core::events->Trigger<EventSystems::LanguageUpdated>();
    EXPECT_EQ(Shown(popup->titleText), before);
}

} // namespace
