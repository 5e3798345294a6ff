/*
 * Fills the profile popup with the account's picture, name and manager id and lets the user copy
 * the id. Awake finds the parts by their template paths and connects the button and the language
 * event; Start then writes the texts, which needs those parts. A language change rewrites the
 * fixed texts alone. Each part is tested before use, so a template that lacks one still works with
 * the rest.
 */
#include "server/manager/ManagerPopupController.h"

#include "core/assets/ImageLoader.h"
#include "core/events/EventCallback.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/text/LocalizedText.h"
#include "platform/device/Clipboard.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/accounts/UserManager.h"
#include "server/gamedata/GameData.h"
#include "server/manager/ManagerPopupTemplates.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/popups/PopupManager.h"
#include "ui/toast/ToastController.h"

using platform::gui::Button;
using platform::gui::Image;
using platform::gui::Label;
using platform::gui::ui::Part;

void ManagerPopupController::Awake()
{
    auto& self = GetGameObject();
    // A part that is already set is kept; the lookup only fills the empty ones.
    if (!pictureImageLoader) pictureImageLoader = Part<Image>(self, ManagerPopupTemplates::PICTURE);
    if (!usernameText) usernameText = Part<Label>(self, ManagerPopupTemplates::USERNAME);
    if (!idText) idText = Part<Label>(self, ManagerPopupTemplates::ID);
    if (!copyIdButton) copyIdButton = Part<Button>(self, ManagerPopupTemplates::COPY_ID);
    if (!titleText) titleText = Part<Label>(self, ManagerPopupTemplates::TITLE);
    if (!idCaptionText) idCaptionText = Part<Label>(self, ManagerPopupTemplates::ID_LABEL);
    if (!copyIdText) copyIdText = Part<Label>(self, ManagerPopupTemplates::COPY_ID_LABEL);
    if (copyIdButton) copyIdButton->onClick.AddListener(this, [this] { CopyIdToClipboard(); });
    if (Core::events) {
        // Kept in a member so that the subscription is held as long as the controller.
        languageUpdated
            = Core::events->Subscribe(EventSystems::Callback<&ManagerPopupController::OnLanguageUpdated>(this));
    }
}

void ManagerPopupController::Start()
{
    ShowFixedTexts();
    SetupBasicInfo();
}

void ManagerPopupController::OnLanguageUpdated(const EventSystems::LanguageUpdated&)
{
    ShowFixedTexts();
}

void ManagerPopupController::ShowFixedTexts()
{
    if (titleText) titleText->SetText(LocalizedText::Get("manager_profile_title", "Manager profile"));
    if (idCaptionText) idCaptionText->SetText(LocalizedText::Get("manager_profile_id", "Your manager ID"));
    if (copyIdText) copyIdText->SetText(LocalizedText::Get("manager_profile_copy", "Copy"));
}

void ManagerPopupController::SetupBasicInfo()
{
    if (!Core::GameData || !Core::GameData->Manager) {
        return;
    }
    IUserManager* account = Core::userManager.get();
    pictureUrl = account ? account->GetPictureUrl() : std::string();
    // The loader is a second component on the picture's object, hence the same path. An empty
    // address is handed over as well, the case for which the template sets
    // loadPlaceholderOnEmptyUrl.
    if (auto loader = Part<ImageLoader>(GetGameObject(), ManagerPopupTemplates::PICTURE)) loader->SetUrl(pictureUrl);
    std::string username = account ? account->GetUsername() : std::string();
    // The club's name stands in for a missing user name; with neither, the label is set to an
    // empty text.
    if (username.empty() && Core::GameData->Team) {
        username = Core::GameData->Team->Name;
    }
    if (usernameText) usernameText->SetText(username);
    if (idText) idText->SetText(Core::GameData->Manager->Id);
}

void ManagerPopupController::CopyIdToClipboard()
{
    // Read back from the label, so the copied text is exactly the one on display.
    const std::string id = idText ? idText->Text() : std::string();
    // A failed copy is logged and ends here, so the toast only follows a copy that succeeded.
    if (auto copied = platform::device::Clipboard::SetText(id); !copied) {
        Log::Warning(copied.GetError().message);
        return;
    }
    // The English default stands in while the language files lack the key.
    if (Core::toastController) {
        Core::toastController->ShowNotLocalizedToast(LocalizedText::Get("copied_to_clipboard", "Copied to clipboard"));
    }
}

void ManagerPopupController::OnUserRowClick(const std::shared_ptr<TeamModel>& userTeam)
{
    // A row without a club is ignored; otherwise the popup is opened by the club's Id, not the
    // manager's.
    if (userTeam && Core::popupManager) Core::popupManager->ShowTeam(userTeam->Id);
}
