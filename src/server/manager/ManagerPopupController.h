#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Ref.h"
#include "server/manager/UserDisplayingPopupController.h"

#include <memory>
#include <string>

namespace EventSystems {
struct LanguageUpdated;
} // namespace EventSystems

namespace platform::gui {
class Button;
class Image;
class Label;
} // namespace platform::gui

// The user's own manager: the account picture, the display name and the manager id, which the
// player copies to give to friends.
class ManagerPopupController : public UserDisplayingPopupController {
public:
    // The picture's address is handed to the loader on the same object.
    platform::engine::Ref<platform::gui::Image> pictureImageLoader;
    platform::engine::Ref<platform::gui::Label> usernameText;
    platform::engine::Ref<platform::gui::Label> idText;
    platform::engine::Ref<platform::gui::Button> copyIdButton;
    // The fixed texts: the title, the id caption and the copy button's label.
    platform::engine::Ref<platform::gui::Label> titleText;
    platform::engine::Ref<platform::gui::Label> idCaptionText;
    platform::engine::Ref<platform::gui::Label> copyIdText;
    std::string pictureUrl;

    // Before the initial download (no manager record) the template's texts stay.
    void SetupBasicInfo();
    void CopyIdToClipboard();

    // Opening the club popup waits for the club screens; follow changes need nothing here.
    void OnUserRowClick(const std::shared_ptr<TeamModel>& userTeam) override;
    void OnFollowUser(const std::shared_ptr<TeamModel>&) override {}
    void OnUnfollowUser(const std::shared_ptr<TeamModel>&) override {}

    void OnLanguageUpdated(const EventSystems::LanguageUpdated&);

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowFixedTexts();

    EventSystems::Subscription languageUpdated;
};
