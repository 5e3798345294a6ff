/*
 * Shortens a player's name through PlayerNameUtils before the label receives it.
 */
#include "server/squadtables/PlayerNameCroppedText.h"

#include "squad/utilities/PlayerNameUtils.h"

void PlayerNameCroppedText::SetText(std::string value)
{
    Label::SetText(PlayerNameUtils::GetPlayerNameForPlate(value));
}
