#pragma once

#include "core/api/IInteractorCallback.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class InputField;
} // namespace platform::gui
namespace platform::text {
class Regex;
}

class LoadingButton;
class PlayerModel;
class PlayersInteractor;
class PushingComponent;
class TextLocalizator;

// The fold-out editor of one of the user's players: first name, surname and shirt number, sent
// in one request. Accept stays off until something really changed and nothing is blank.
class PlayerNameEditorComponent : public platform::engine::Component, public IInteractorCallback {
public:
    // Part names, from the editor's root.
    static constexpr const char* NAME_INPUT = "Name/Input";
    static constexpr const char* SURNAME_INPUT = "Surname/Input";
    static constexpr const char* DORSAL_INPUT = "Dorsal/Input";
    static constexpr const char* CANCEL_BUTTON = "Cancel";
    static constexpr const char* ACCEPT_BUTTON = "Accept";
    static constexpr const char* FREE_COST = "Accept/Free";
    static constexpr const char* CHANGE_COST = "Accept/Cost";
    static constexpr int CHANGE_HARD_COIN_PRICE = 2;

    PlayerNameEditorComponent();
    ~PlayerNameEditorComponent() override;

    // The panel it folds out of: the nearest above it when left empty.
    platform::engine::Ref<PushingComponent> pushingComponent;
    platform::engine::Ref<platform::gui::InputField> nameInput;
    platform::engine::Ref<platform::gui::InputField> surnameInput;
    platform::engine::Ref<platform::gui::InputField> dorsalInput;
    platform::engine::Ref<platform::gui::Button> cancelButton;
    platform::engine::Ref<LoadingButton> acceptButton;
    platform::engine::Ref<platform::engine::GameObject> freeCostImage;
    platform::engine::Ref<TextLocalizator> changeCostText;

    std::shared_ptr<PlayerModel> playerModel;
    std::string nameOriginal;
    std::string surnameOriginal;
    bool emptyFields = false;
    bool dorsalChanged = false;
    bool nameOrSurnameChanged = false;

    void SetPlayerModel(std::shared_ptr<PlayerModel> player);
    void ResetInputFields();
    void ConfigureAcceptButton();
    void OnAcceptButton();
    void OnCancelButton();
    void SetSelectablesInteractable(bool interactable);

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

protected:
    void Awake() override;

private:
    void FindParts();
    char32_t ValidateNameCharacter(char32_t added) const;

    std::unique_ptr<PlayersInteractor> playersInteractor;
    std::unique_ptr<platform::text::Regex> nameValidationRegex;
};
