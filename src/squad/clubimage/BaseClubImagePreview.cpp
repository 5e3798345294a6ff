/*
 * Draws a club's jersey or crest by choosing base sprites, giving two image loaders the design's
 * picture addresses, and tinting the loaders' images. Requests narrow down step by step: a team
 * gives a design id and two colours, the id is looked up in the game data, and the design found is
 * loaded and tinted. itemToCustomize steers each step, so an override is applied before anything
 * is looked up. While listening, a data update event runs the same path for the user's own team.
 */
#include "squad/clubimage/BaseClubImagePreview.h"

#include "core/assets/ImageLoader.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "squad/clubimage/CustomizationColorPalette.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/TeamModel.h"

// Defined here, where the types that the header only forward declares are complete.
BaseClubImagePreview::BaseClubImagePreview() = default;
BaseClubImagePreview::~BaseClubImagePreview() = default;

namespace {

template <class T>
platform::engine::Ref<T> PartOf(const platform::engine::GameObject& self, const char* name)
{
    auto found = self.Find(name);
    return found ? found->GetComponent<T>() : platform::engine::Ref<T>();
}

} // namespace

void BaseClubImagePreview::Awake()
{
    const auto& self = GetGameObject();
    // References already set are kept; only empty ones are looked up by name, and a part that is
    // not found stays empty.
    if (!baseImage) baseImage = PartOf<platform::gui::Image>(self, BASE);
    if (!topmostImage) topmostImage = PartOf<platform::gui::Image>(self, TOPMOST);
    if (!primaryPatternImageLoader) primaryPatternImageLoader = PartOf<ImageLoader>(self, PRIMARY_PATTERN);
    if (!secondaryPatternImageLoader) secondaryPatternImageLoader = PartOf<ImageLoader>(self, SECONDARY_PATTERN);
    ShowBaseImage();
    // Comes last because listening draws the own club at once, which needs the loaders found
    // above.
    if (listenCustomizationChanges) StartListeningEvents();
}

void BaseClubImagePreview::OnDestroy()
{
    StopListeningEvents();
}

// Anything that is not a jersey, UNDEFINED included, gets the crest base and the topmost picture.
// For a jersey the topmost object is switched off, so its sprite can stay as it was.
void BaseClubImagePreview::ShowBaseImage()
{
    const bool jersey
        = itemToCustomize == CustomizationItem::LOCAL_JERSEY || itemToCustomize == CustomizationItem::AWAY_JERSEY;
    if (baseImage) baseImage->sprite = jersey ? baseShirtSprite : baseCrestSprite;
    if (!topmostImage) return;
    if (!jersey) topmostImage->sprite = topmostCrestSprite;
    topmostImage->GetGameObject().SetActive(!jersey);
}

void BaseClubImagePreview::OverrideCustomizationItem(CustomizationItem itemOverride)
{
    // UNDEFINED means keep the current item, which lets the methods here pass it on once an
    // override has been applied.
    if (itemOverride == CustomizationItem::UNDEFINED) return;
    itemToCustomize = itemOverride;
    ShowBaseImage();
}

void BaseClubImagePreview::SetClubImageCustomizationModel(
    const std::shared_ptr<ClubImageCustomizationModel>& model, CustomizationItem itemOverride)
{
    OverrideCustomizationItem(itemOverride);
    // For an absent design the stored pointer is null, although the loaders are fed from an empty
    // model.
    clubImageCustomization = model;
    // An absent design draws as an empty one: no pattern over the base picture.
    const ClubImageCustomizationModel none;
    const ClubImageCustomizationModel& design = model ? *model : none;
    if (primaryPatternImageLoader) primaryPatternImageLoader->SetUrl(design.PrimaryPatternImage);
    if (secondaryPatternImageLoader) secondaryPatternImageLoader->SetUrl(design.SecondaryPatternImage);
}

void BaseClubImagePreview::SetClubImageCustomizationModel(const std::shared_ptr<ClubImageCustomizationModel>& model,
    CustomizationColor primaryColor, CustomizationColor secondaryColor)
{
    SetClubImageCustomizationModel(model, CustomizationItem::UNDEFINED);
    ApplyPrimaryTint(CustomizationColorPalette::GetColor(primaryColor));
    ApplySecondaryTint(CustomizationColorPalette::GetColor(secondaryColor));
}

// The item decides whether jerseys or crests are searched, so the override must come first.
// Without game data, or with an UNDEFINED item, the current design is kept and only the colours
// change. Otherwise the lookup's result replaces it, null included.
void BaseClubImagePreview::LoadCustomizationById(const std::string& customizationId, CustomizationColor primaryColor,
    CustomizationColor secondaryColor, CustomizationItem itemOverride)
{
    OverrideCustomizationItem(itemOverride);
    std::shared_ptr<ClubImageCustomizationModel> design = clubImageCustomization;
    if (const IGameDataView* store = Core::GameDataView()) {
        if (itemToCustomize == CustomizationItem::LOCAL_JERSEY || itemToCustomize == CustomizationItem::AWAY_JERSEY) {
            design = store->GetCustomizationJerseyById(customizationId);
        } else if (itemToCustomize == CustomizationItem::CREST) {
            design = store->GetCustomizationCrestById(customizationId);
        }
    }
    SetClubImageCustomizationModel(design, primaryColor, secondaryColor);
}

void BaseClubImagePreview::SetCustomizationByTeam(const TeamModel& team, CustomizationItem itemOverride)
{
    OverrideCustomizationItem(itemOverride);
    // The override is already in place, so the calls below pass UNDEFINED to leave it alone. For
    // an away jersey, the id and both colours come from the team's away fields.
    switch (itemToCustomize) {
    case CustomizationItem::LOCAL_JERSEY:
        LoadCustomizationById(team.LocalJerseyCustomizationId, team.LocalJerseyPrimaryColor,
            team.LocalJerseySecondaryColor, CustomizationItem::UNDEFINED);
        break;
    case CustomizationItem::AWAY_JERSEY:
        LoadCustomizationById(team.AwayJerseyCustomizationId, team.AwayJerseyPrimaryColor,
            team.AwayJerseySecondaryColor, CustomizationItem::UNDEFINED);
        break;
    case CustomizationItem::CREST:
        LoadCustomizationById(
            team.CrestCustomizationId, team.CrestPrimaryColor, team.CrestSecondaryColor, CustomizationItem::UNDEFINED);
        break;
    case CustomizationItem::UNDEFINED:
        // With no item there are no team fields to choose, so the current design is shown again
        // with both layers black.
        SetClubImageCustomizationModel(clubImageCustomization, CustomizationColor::BLACK, CustomizationColor::BLACK);
        break;
    }
}

void BaseClubImagePreview::SetListenCustomizationChanges(bool listen)
{
    // The flag mirrors the subscription state, so asking for the same state again neither
    // subscribes nor redraws.
    if (listen == listenCustomizationChanges) return;
    if (listen) {
        StartListeningEvents();
    } else {
        StopListeningEvents();
    }
    listenCustomizationChanges = listen;
}

void BaseClubImagePreview::StartListeningEvents()
{
    if (Core::events) {
        customizationSubscription = Core::events->Subscribe(
            EventSystems::EventCallback<EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated>::Calling(
                [this] { DrawOwnClub(); }, this));
    }
    // Draws right away, even without an event system, instead of waiting for the first update.
    DrawOwnClub();
}

// Only the updates end; the picture last drawn stays.
void BaseClubImagePreview::StopListeningEvents()
{
    customizationSubscription.Reset();
}

// Without game data or a team, whatever is shown stays as it is.
void BaseClubImagePreview::DrawOwnClub()
{
    const IGameDataView* store = Core::GameDataView();
    if (store && store->GetTeam()) SetCustomizationByTeam(*store->GetTeam(), CustomizationItem::UNDEFINED);
}

void BaseClubImagePreview::ApplyPrimaryTint(const platform::render::Color& color)
{
    // A colour that finds no loader or content image is dropped, not kept for later, so it has to
    // be applied again once the image exists.
    if (primaryPatternImageLoader && primaryPatternImageLoader->contentImage) {
        primaryPatternImageLoader->contentImage->color = color;
    }
}

void BaseClubImagePreview::ApplySecondaryTint(const platform::render::Color& color)
{
    if (secondaryPatternImageLoader && secondaryPatternImageLoader->contentImage) {
        secondaryPatternImageLoader->contentImage->color = color;
    }
}
