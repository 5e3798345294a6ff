/*
 * Writes the player's eleven skills into the tab's labels, looking up a label the first time it is
 * needed and keeping it; null clears the held player but leaves the texts.
 */
#include "server/playerdetails/PlayerDetailsSkillsController.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "squad/models/PlayerModel.h"

#include <string>

void PlayerDetailsSkillsController::SetPlayerModel(const std::shared_ptr<PlayerModel>& player)
{
    playerModel = player;
    if (playerModel) UpdateSkillsTabUI();
}

void PlayerDetailsSkillsController::UpdateSkillsTabUI()
{
    const PlayerModel& p = *playerModel;
    // Paired by index with SKILL_LINES and skillLabels, so a new skill needs the same place in all
    // three.
    const int values[] = {p.Goalkeeper, p.Defense, p.Attack, p.Shooting, p.FreeKick, p.Mentality, p.Passing, p.Heading,
        p.Speed, p.Stamina, p.Strength};
    for (std::size_t i = 0; i < skillLabels.size(); ++i) {
        auto& label = skillLabels[i];
        if (!label) {
            label = platform::gui::ui::Part<platform::gui::Label>(
                GetGameObject(), std::string(PlayerDetailsTemplates::SKILL_LINES[i]) + "/Value");
        }
        if (label) label->SetText(std::to_string(values[i]));
    }
}
