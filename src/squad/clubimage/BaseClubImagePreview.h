/*
 * Declares the component that shows a club's jersey or crest in layers, either on request or by
 * following data events. Its public fields are the setup and are read from Awake on; the setters
 * may be called later and redraw at once. The current design is shared through a pointer that may
 * be null.
 */
#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "squad/models/CustomizationColor.h"
#include "squad/models/CustomizationItem.h"

#include <memory>
#include <string>

class ClubImageCustomizationModel;
class ImageLoader;
class TeamModel;
namespace platform::gui {
class Image;
}
namespace platform::render {
struct Color;
}

// A jersey or crest: two tinted pattern layers over a base picture. With listening on it follows
// the user's own club; with it off it shows whatever club it is given.
class BaseClubImagePreview : public platform::engine::Component {
public:
    // The parts found by name when the references are left empty.
    static constexpr const char* BASE = "Base";
    static constexpr const char* PRIMARY_PATTERN = "Primary";
    static constexpr const char* SECONDARY_PATTERN = "Secondary";
    static constexpr const char* TOPMOST = "Top";

    BaseClubImagePreview();
    ~BaseClubImagePreview() override;

    platform::engine::Ref<platform::gui::Image> baseImage;
    platform::engine::Ref<platform::gui::Image> topmostImage;
    platform::engine::Ref<ImageLoader> primaryPatternImageLoader;
    platform::engine::Ref<ImageLoader> secondaryPatternImageLoader;
    CustomizationItem itemToCustomize = CustomizationItem::LOCAL_JERSEY;
    // Awake reads this to decide whether to subscribe. After that use
    // SetListenCustomizationChanges, since writing the field alone starts or stops nothing.
    bool listenCustomizationChanges = false;
    // The sprite names are read when the base picture is chosen, in Awake and on an item override
    // other than UNDEFINED, so a later change shows only at the next override.
    std::string baseShirtSprite;
    std::string baseCrestSprite;
    std::string topmostCrestSprite;

    // Changes the pictures but leaves the tints; the overload with colours changes both and keeps
    // the item.
    void SetClubImageCustomizationModel(
        const std::shared_ptr<ClubImageCustomizationModel>& model, CustomizationItem itemOverride);
    void SetClubImageCustomizationModel(const std::shared_ptr<ClubImageCustomizationModel>& model,
        CustomizationColor primaryColor, CustomizationColor secondaryColor);
    void LoadCustomizationById(const std::string& customizationId, CustomizationColor primaryColor,
        CustomizationColor secondaryColor, CustomizationItem itemOverride);
    void SetCustomizationByTeam(const TeamModel& team, CustomizationItem itemOverride);
    void OverrideCustomizationItem(CustomizationItem itemOverride);
    void SetListenCustomizationChanges(bool listen);
    // These two do not update listenCustomizationChanges; SetListenCustomizationChanges keeps the
    // flag in step.
    void StartListeningEvents();
    void StopListeningEvents();
    void ApplyPrimaryTint(const platform::render::Color& color);
    void ApplySecondaryTint(const platform::render::Color& color);

    const std::shared_ptr<ClubImageCustomizationModel>& ClubImageCustomization() const
    {
        return clubImageCustomization;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowBaseImage();
    void DrawOwnClub();

    std::shared_ptr<ClubImageCustomizationModel> clubImageCustomization;
    EventSystems::Subscription customizationSubscription;
};
