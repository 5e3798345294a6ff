/*
 * Callers pass the full name; the base label receives its short form.
 */
#include "server/market/AuctionPlayerNameCroppedText.h"

#include "squad/utilities/PlayerNameUtils.h"

void AuctionPlayerNameCroppedText::SetText(std::string value)
{
    Label::SetText(PlayerNameUtils::GetPlayerNameShort(value));
}
