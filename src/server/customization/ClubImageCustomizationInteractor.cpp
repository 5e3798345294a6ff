/*
 * Turns a chosen item, its pattern id and two colours into a JSON body and posts it to one of two
 * addresses, one for saving and one for buying. Both requests keep the caller first, then pick a
 * request id by whether the item is the crest, and share one static body builder. The id tells
 * crest from jersey, while local or away travels only in the body.
 */
#include "server/customization/ClubImageCustomizationInteractor.h"

#include "core/locator/Core.h"
#include "platform/json/EnumNames.h"
#include "server/api/DataReceiverPool.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace {

using Id = ClubImageCustomizationInteractor::RequestId;
using Json = nlohmann::ordered_json;

// A colour without an entry in the name table is sent as its decimal number: an unnamed value 7
// becomes "7".
std::string ColorName(CustomizationColor color)
{
    const auto name = CustomizationColorNames().Name(color);
    return name ? std::string(*name) : std::to_string(static_cast<int>(color));
}

} // namespace

ClubImageCustomizationInteractor::ClubImageCustomizationInteractor()
    : ApiInteractor("ClubImageCustomizationInteractor", &DataReceiverPool::ClubImageCustomizationDataReceiver),
      PURCHASE_CUSTOMIZATION(Url("req=team_image_customization_buy")),
      UPDATE_CUSTOMIZATION(Url("req=team_image_customization_update"))
{}

void ClubImageCustomizationInteractor::UpdateJerseyCustomization(CustomizationItem item, const std::string& itemId,
    CustomizationColor primaryColor, CustomizationColor secondaryColor, Caller caller)
{
    callback = std::move(caller);
    if (item == CustomizationItem::UNDEFINED) {
        return;
    }
    const Id id = item == CustomizationItem::CREST ? Id::UPDATE_CREST : Id::UPDATE_JERSEY;
    Post(static_cast<int>(id), UPDATE_CUSTOMIZATION, BuildBody(item, itemId, primaryColor, secondaryColor));
}

void ClubImageCustomizationInteractor::PurchaseClubImageCustomization(CustomizationItem item, const std::string& itemId,
    CustomizationColor primaryColor, CustomizationColor secondaryColor, Caller caller)
{
    callback = std::move(caller);
    if (item == CustomizationItem::UNDEFINED) {
        return;
    }
    const Id id
        = item == CustomizationItem::CREST ? Id::PURCHASE_CREST_CUSTOMIZATION : Id::PURCHASE_JERSEY_CUSTOMIZATION;
    Post(static_cast<int>(id), PURCHASE_CUSTOMIZATION, BuildBody(item, itemId, primaryColor, secondaryColor));
}

std::string ClubImageCustomizationInteractor::BuildBody(CustomizationItem item, const std::string& itemId,
    CustomizationColor primaryColor, CustomizationColor secondaryColor)
{
    // The ordered JSON type keeps insertion order, so the fields go out as id, type,
    // primary_color, secondary_color.
    Json inner;
    inner["id"] = itemId;
    switch (item) {
    case CustomizationItem::LOCAL_JERSEY:
        inner["type"] = "local";
        break;
    case CustomizationItem::AWAY_JERSEY:
        inner["type"] = "away";
        break;
    case CustomizationItem::CREST:
        inner["type"] = "crest";
        break;
    // Leaves "type" out; both requests return before this, so it matters only for direct calls of
    // the builder.
    case CustomizationItem::UNDEFINED:
        break;
    }
    inner["primary_color"] = ColorName(primaryColor);
    inner["secondary_color"] = ColorName(secondaryColor);
    Json body;
    body["item"] = std::move(inner);
    // Indent -1 writes a single line; replace puts U+FFFD for invalid UTF-8 in the id, where the
    // default handler would throw.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}
