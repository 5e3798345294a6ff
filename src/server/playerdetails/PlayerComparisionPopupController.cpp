/*
 * Shows a player beside one from the user's squad: slot 0 of each pair of parts is the main
 * player, slot 1 the one compared with him. ConfigurePlayersComparision sets the main player and
 * Start fills the dropdown; each then picks a default opponent, so the two may come in either
 * order. That pick and the user's own choice both end in OnSecondaryPlayerDorpdownValueChanged,
 * which fills slot 1 and the skill bars. A dropdown index is used directly as a squad index, so
 * the two lists must stay in the same order.
 */
#include "server/playerdetails/PlayerComparisionPopupController.h"

#include "core/locator/Core.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Dropdown.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "platform/text/CompositeFormat.h"
#include "server/gamedata/GameData.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "server/playerdetails/SkillComparisionSliderController.h"
#include "squad/clubimage/BaseClubImagePreview.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/utilities/PlayerCustomizationHelper.h"

#include <algorithm>
#include <string>

using platform::engine::Ref;
using platform::gui::Label;
using Templates = PlayerDetailsTemplates;
namespace ui = platform::gui::ui;

namespace {

// Points into the game data and is not a copy; null when there is no data or no team. Callers ask
// for it again each time and do not store it.
const std::vector<std::shared_ptr<PlayerModel>>* Squad()
{
    return Core::GameData && Core::GameData->Team ? &Core::GameData->Team->Players : nullptr;
}

void SetText(const Ref<Label>& label, const std::string& text)
{
    if (label) label->SetText(text);
}

} // namespace

void PlayerComparisionPopupController::Awake()
{
    FindParts();
}

void PlayerComparisionPopupController::FindParts()
{
    // Both Awake and ConfigurePlayersComparision come here, as the popup may be configured first.
    // Without the flag the dropdown would get a second listener and handle each change twice.
    if (partsFound) return;
    partsFound = true;
    const auto& root = GetGameObject();
    if (!mainPlayerName) mainPlayerName = ui::Part<Label>(root, Templates::MAIN_PLAYER_NAME);
    if (!secondaryPlayersDropdown) {
        secondaryPlayersDropdown = ui::Part<platform::gui::Dropdown>(root, Templates::SECONDARY_PLAYERS);
    }
    for (std::size_t slot = 0; slot < 2; ++slot) {
        // Both sides hold parts with the same names, so the side's own name has to lead the path.
        const std::string side = std::string(Templates::SIDES[slot]) + "/";
        if (!playerJerseys[slot])
            playerJerseys[slot] = ui::Part<BaseClubImagePreview>(root, side + Templates::SIDE_JERSEY);
        if (!playerCrests[slot])
            playerCrests[slot] = ui::Part<BaseClubImagePreview>(root, side + Templates::SIDE_CREST);
        if (!playerQualityTexts[slot]) playerQualityTexts[slot] = ui::Part<Label>(root, side + Templates::SIDE_QUALITY);
        if (!playerAges[slot]) playerAges[slot] = ui::Part<Label>(root, side + Templates::SIDE_AGE);
        if (!playerHeights[slot]) playerHeights[slot] = ui::Part<Label>(root, side + Templates::SIDE_HEIGHT);
        if (!playerWeights[slot]) playerWeights[slot] = ui::Part<Label>(root, side + Templates::SIDE_WEIGHT);
        if (!playerWages[slot]) playerWages[slot] = ui::Part<Label>(root, side + Templates::SIDE_WAGE);
        if (!playerValues[slot]) playerValues[slot] = ui::Part<Label>(root, side + Templates::SIDE_VALUE);
    }
    // Bars assigned beforehand are kept as they are; the search would otherwise add them a second
    // time.
    if (skillComparisionSliders.empty()) {
        if (auto bars = root.Find(Templates::SKILL_BARS)) {
            for (const auto& bar : bars->GetComponentsInChildren<SkillComparisionSliderController>(true)) {
                skillComparisionSliders.push_back(bar);
            }
        }
    }
    if (secondaryPlayersDropdown) {
        secondaryPlayersDropdown->onValueChanged.AddListener(
            this, [this](int index) { OnSecondaryPlayerDorpdownValueChanged(index); });
    }
}

void PlayerComparisionPopupController::ConfigurePlayersComparision(const std::shared_ptr<PlayerModel>& mainPlayer)
{
    FindParts();
    mainPlayerModel = mainPlayer;
    if (!mainPlayerModel) return;
    SetText(mainPlayerName, mainPlayerModel->Name);
    // The main player's pictures come from his own model, as he need not belong to the user's
    // club. Slot 1 takes them from the club instead.
    PlayerCustomizationHelper::LoadPlayerCustomizations(
        *mainPlayerModel, playerJerseys[0].Get(), playerCrests[0].Get());
    SetCommonValues(0, *mainPlayerModel);
    AutoSelectBestComparisionPlayer();
}

void PlayerComparisionPopupController::Start()
{
    const auto* squad = Squad();
    if (secondaryPlayersDropdown && squad) {
        std::vector<std::string> names;
        // A null entry still gets an option, with an empty name, so later indices do not shift: in
        // a squad of A, null and C, C stays option 2.
        for (const auto& player : *squad) names.push_back(player ? player->Name : std::string());
        secondaryPlayersDropdown->ClearOptions();
        secondaryPlayersDropdown->AddOptions(names);
    }
    // Replacing the options can undo a choice made before Start, so it is made again. Without a
    // main player there is nothing to compare yet.
    if (mainPlayerModel) AutoSelectBestComparisionPlayer();
}

void PlayerComparisionPopupController::AutoSelectBestComparisionPlayer()
{
    // Stays at the first squad entry when there is no squad, no position to go by or nobody who
    // shares it.
    int index = 0;
    const auto* squad = Squad();
    if (squad && !mainPlayerModel->Positions.empty()) {
        // Only the main player's first position counts, but it is sought among all positions of a
        // candidate. If he has positions 5 and 7, a squad member with only 7 is passed over and a
        // later one with 3 and 5 is taken. The first match wins; skills play no part.
        const auto first = mainPlayerModel->Positions[0];
        for (std::size_t i = 0; i < squad->size(); ++i) {
            const auto& player = (*squad)[i];
            // Compared by id, since the main player may be a different object from his entry in
            // the squad.
            if (!player || player->Id == mainPlayerModel->Id) continue;
            if (std::find(player->Positions.begin(), player->Positions.end(), first) != player->Positions.end()) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    // The choice is shown even when the dropdown's value stays.
    if (secondaryPlayersDropdown) secondaryPlayersDropdown->SetValueWithoutNotify(index);
    // Called directly because the dropdown was set without notifying; slot 1 is thus filled once,
    // also when there is no dropdown.
    OnSecondaryPlayerDorpdownValueChanged(index);
    if (secondaryPlayersDropdown) secondaryPlayersDropdown->RefreshShownValue();
}

void PlayerComparisionPopupController::OnSecondaryPlayerDorpdownValueChanged(int index)
{
    const auto* squad = Squad();
    // An index outside the squad, or one of a null entry, changes nothing: the previous opponent
    // stays on show.
    if (!squad || index < 0 || static_cast<std::size_t>(index) >= squad->size() || !(*squad)[std::size_t(index)])
        return;
    secondaryPlayerModel = (*squad)[std::size_t(index)];
    // Squad members wear the user's club colours, so the jersey and crest come from the team.
    // GameData is not tested again, as Squad() returned a list only because it exists.
    if (const TeamModel* club = Core::GameData->Team.get()) {
        if (playerJerseys[1]) {
            playerJerseys[1]->LoadCustomizationById(club->LocalJerseyCustomizationId, club->LocalJerseyPrimaryColor,
                club->LocalJerseySecondaryColor, CustomizationItem::UNDEFINED);
        }
        if (playerCrests[1]) {
            playerCrests[1]->LoadCustomizationById(club->CrestCustomizationId, club->CrestPrimaryColor,
                club->CrestSecondaryColor, CustomizationItem::UNDEFINED);
        }
    }
    SetCommonValues(1, *secondaryPlayerModel);
    // The bars need both players, so they are updated after secondaryPlayerModel has been
    // replaced.
    for (const auto& bar : skillComparisionSliders) {
        if (bar) bar->SetPlayerModel(mainPlayerModel, secondaryPlayerModel);
    }
}

void PlayerComparisionPopupController::SetCommonValues(std::size_t slot, const PlayerModel& player)
{
    // Each array of parts has two entries; slot is unsigned, so one test covers the range.
    if (slot > 1) return;
    const auto& culture = platform::device::DeviceCulture::Current();
    // Two decimals with the device's decimal sign: 1234.5 gives "1234.50" or "1234,50". A value
    // that cannot be formatted leaves the label empty.
    auto twoDecimals
        = [&](float value) { return platform::text::CompositeFormat::FormatValue(culture, value, "F2").ValueOr(""); };
    // At most one decimal, dropped when zero: 75 gives "75%" and 75.5 gives "75.5%". The percent
    // sign stands outside the braces, so the value is not multiplied by 100.
    SetText(playerQualityTexts[slot], platform::text::CompositeFormat::Format(culture, "{0:0.#}%", player.Quality));
    SetText(playerAges[slot], std::to_string(player.Age));
    SetText(playerHeights[slot], std::to_string(player.Height) + " cm");
    SetText(playerWeights[slot], std::to_string(player.Weight) + " kg");
    SetText(playerWages[slot], twoDecimals(player.Wage));
    SetText(playerValues[slot], twoDecimals(player.Value));
}
