/*
 * Runs the editor from filling the inputs to sending the change. SetPlayerModel puts the player's
 * values in the inputs, and each edit works out anew whether accept is active. Accepting locks the
 * inputs and hands an edited copy of the player to PlayersInteractor, which reports back through
 * OnSuccess or OnError; both unlock the inputs again. Awake has to come before accepting or either
 * answer, since it creates the interactor that they use without a test.
 */
#include "server/playercard/PlayerNameEditorComponent.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/IConfiguration.h"
#include "core/text/TextLocalizator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Ui.h"
#include "platform/gui/Utf8.h"
#include "platform/text/Regex.h"
#include "server/players/PlayersInteractor.h"
#include "squad/models/PlayerModel.h"
#include "squad/utilities/PlayerNameUtils.h"
#include "ui/buttons/LoadingButton.h"
#include "ui/folding/PushingComponent.h"
#include "ui/toast/ToastController.h"

#include <algorithm>
#include <cctype>
#include <charconv>

using platform::gui::InputField;
using platform::gui::ui::Part;

namespace {

// An empty text counts as blank too, because all_of holds for an empty range. The characters are
// taken as unsigned char since isspace is undefined for negative values, which bytes of accented
// letters can be.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The number typed, when it is one.
std::optional<int> Number(const std::string& text)
{
    // The whole text has to be a number that fits an int: "7" gives 7, while "", "7a", " 7" and
    // "99999999999" give nothing.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

// Defined here and not in the header, where PlayersInteractor and Regex are only declared: the
// unique_ptr members need the full types to destroy them.
PlayerNameEditorComponent::PlayerNameEditorComponent() = default;
PlayerNameEditorComponent::~PlayerNameEditorComponent() = default;

void PlayerNameEditorComponent::FindParts()
{
    auto& self = GetGameObject();
    if (!pushingComponent) pushingComponent = self.GetComponentInParent<PushingComponent>();
    if (!nameInput) nameInput = Part<InputField>(self, NAME_INPUT);
    if (!surnameInput) surnameInput = Part<InputField>(self, SURNAME_INPUT);
    if (!dorsalInput) dorsalInput = Part<InputField>(self, DORSAL_INPUT);
    if (!cancelButton) cancelButton = Part<platform::gui::Button>(self, CANCEL_BUTTON);
    if (!acceptButton) acceptButton = Part<LoadingButton>(self, ACCEPT_BUTTON);
    if (!freeCostImage) freeCostImage = self.Find(FREE_COST);
    if (!changeCostText) changeCostText = Part<TextLocalizator>(self, CHANGE_COST);
}

void PlayerNameEditorComponent::Awake()
{
    FindParts();
    playersInteractor = std::make_unique<PlayersInteractor>();
    if (freeCostImage) freeCostImage->SetActive(true);
    if (changeCostText) changeCostText->GetGameObject().SetActive(false);

    // Names are checked a character at a time against the remote pattern, under its time limit.
    const std::string pattern = Core::configuration ? Core::configuration->GetTeamNameValidationRegex()
                                                    : ConfigurationImpl::DEFAULT_NAME_VALIDATION_REGEX;
    auto compiled = platform::text::Regex::Compile(pattern);
    // A remote pattern that does not compile must not leave the names unchecked, so the built-in
    // one takes over. Should that fail as well, the expression stays null and
    // ValidateNameCharacter lets each character through.
    if (!compiled) {
        Log::Warning("[Player Name Editor] The name expression does not compile; using the built-in one");
        compiled = platform::text::Regex::Compile(ConfigurationImpl::DEFAULT_NAME_VALIDATION_REGEX);
    }
    if (compiled) nameValidationRegex = std::make_unique<platform::text::Regex>(std::move(compiled.Value()));
    // Only the two names get this check; the shirt number has its own filter, set where the
    // template is built.
    for (const auto& input : {nameInput, surnameInput}) {
        if (!input) continue;
        input->filter.AddValidator(
            [this](const std::string&, int, char32_t added) { return ValidateNameCharacter(added); });
    }
    for (const auto& input : {nameInput, surnameInput, dorsalInput}) {
        if (input) input->onValueChanged.AddListener(this, [this](const std::string&) { ConfigureAcceptButton(); });
    }
    if (cancelButton) cancelButton->onClick.AddListener(this, [this] { OnCancelButton(); });
    if (acceptButton) acceptButton->AddButtonListener(this, [this] { OnAcceptButton(); });
}

// Returns the character to accept it, or zero to refuse it. The pattern sees one character at a
// time, so it has to match single characters: one that asks for two or more in a row would refuse
// all typing.
char32_t PlayerNameEditorComponent::ValidateNameCharacter(char32_t added) const
{
    if (!nameValidationRegex) return added;
    std::string one;
    platform::gui::Utf8::Append(one, added);
    return nameValidationRegex->FindAll(one).empty() ? char32_t(0) : added;
}

void PlayerNameEditorComponent::SetPlayerModel(std::shared_ptr<PlayerModel> player)
{
    playerModel = std::move(player);
    // Renaming is free for now: the price is kept but not shown.
    if (changeCostText) changeCostText->SetPrice(CHANGE_HARD_COIN_PRICE, -1, -1, -1, -1);
    ResetInputFields();
}

void PlayerNameEditorComponent::ResetInputFields()
{
    if (!playerModel) return;
    const auto [name, surname] = PlayerNameUtils::GetPlayerNameAndSurname(playerModel->Name);
    SetSelectablesInteractable(true);
    // The originals are what ConfigureAcceptButton compares with, so they must be set before it
    // runs at the end.
    nameOriginal = name;
    surnameOriginal = surname;
    // Set without notifying, since otherwise accept would be worked out between one input and the
    // next, from a mix of old and new values. The single call at the end does it once.
    if (nameInput) nameInput->SetTextWithoutNotify(name);
    if (surnameInput) surnameInput->SetTextWithoutNotify(surname);
    if (dorsalInput) dorsalInput->SetTextWithoutNotify(std::to_string(playerModel->Dorsal));
    ConfigureAcceptButton();
}

void PlayerNameEditorComponent::ConfigureAcceptButton()
{
    // A missing input reads as empty and so as blank, which keeps accept off.
    const std::string name = nameInput ? nameInput->Text() : std::string();
    const std::string surname = surnameInput ? surnameInput->Text() : std::string();
    const std::string dorsal = dorsalInput ? dorsalInput->Text() : std::string();
    emptyFields = IsBlank(name) || IsBlank(surname) || IsBlank(dorsal);
    dorsalChanged = playerModel && dorsal != std::to_string(playerModel->Dorsal);
    nameOrSurnameChanged = surname != surnameOriginal || name != nameOriginal;
    // A number too large to be one is no change that can be sent.
    const bool sendable = !emptyFields && (dorsalChanged || nameOrSurnameChanged) && Number(dorsal).has_value();
    if (acceptButton) acceptButton->SetInputActive(sendable);
}

void PlayerNameEditorComponent::SetSelectablesInteractable(bool interactable)
{
    // The accept button shows its loading state for as long as the inputs are locked.
    if (acceptButton) {
        if (interactable) {
            acceptButton->HideLoading();
        } else {
            acceptButton->ShowLoading();
        }
    }
    for (const auto& input : {nameInput, surnameInput, dorsalInput}) {
        if (input) input->SetInteractable(interactable);
    }
}

void PlayerNameEditorComponent::OnAcceptButton()
{
    if (!playerModel || !dorsalInput || !nameInput || !surnameInput) return;
    const auto dorsal = Number(dorsalInput->Text());
    if (!dorsal) return;
    // Locked before the request starts, so the texts cannot be edited while it is under way.
    SetSelectablesInteractable(false);
    playersInteractor->StartInteracting();
    // The edits go on a copy, so a failed request leaves the player as it was and cancel can still
    // restore its values.
    auto copy = std::make_shared<PlayerModel>();
    copy->CopyFromPlayerModel(*playerModel);
    // First name and surname are stored as one text, surname first: "Ana" and "Diaz" become "Diaz,
    // Ana". ResetInputFields splits it again.
    copy->Name = surnameInput->Text() + ", " + nameInput->Text();
    copy->Dorsal = *dorsal;
    playersInteractor->ChangePlayerNameAndDorsal(copy, platform::engine::Ref<PlayerNameEditorComponent>(this));
}

void PlayerNameEditorComponent::OnSuccess()
{
    playersInteractor->StopInteracting();
    ResetInputFields();
    if (pushingComponent) pushingComponent->Fold();
}

void PlayerNameEditorComponent::OnError(std::optional<ApiError>)
{
    playersInteractor->StopInteracting();
    // The typed texts stay, so the user can try again without retyping; accept is then worked out
    // from them. The error's details are not used, only a general message is shown.
    SetSelectablesInteractable(true);
    ConfigureAcceptButton();
    if (Core::toastController) Core::toastController->ShowGenericErrorToast();
}

void PlayerNameEditorComponent::OnCancelButton()
{
    // Restored before folding, so that the editor next opens with the player's values and not the
    // abandoned edits.
    ResetInputFields();
    if (pushingComponent) pushingComponent->Fold();
}
