/*
 * Builds the popup's object tree and configures its controller from one table of moments. Each row
 * yields a hidden panel under the contents node and an entry of the same type in the controller's
 * map. Panel names come from TypeName and part names from the path constants, the same sources the
 * controller searches with, so names and nesting have to stay in step. Titles are resolved while
 * the tree is built; player, sponsor and crest details are filled in at show time.
 */
#include "server/celebrations/FanfarriaTemplates.h"

#include "core/analytics/FtueCollection.h"
#include "core/assets/ImageLoader.h"
#include "core/sound/GameSounds.h"
#include "core/text/LocalizedText.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/Ui.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "server/celebrations/FanfarriaPopupController.h"
#include "squad/clubimage/ClubImageTemplates.h"
#include "squad/models/CustomizationItem.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

#include <cmath>
#include <numbers>

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using Landmark = FtueCollection::FtueLandmark;
namespace ui = platform::gui::ui;

namespace {

struct Moment {
    FanfarriaType type;
    const char* titleKey;
    const char* english;
    bool confetti;
    Landmark onDismiss;
};

// A new celebration needs a row here, or it gets neither a panel nor a map entry and ShowFanfarria
// refuses it. EMPTY has no row, so it can't be shown.
constexpr Moment MOMENTS[] = {
    {FanfarriaType::MATCH_WON, "fanfarria_match_won", "Victory!", true, Landmark::LIVE_MATCH_WON_FANFARRIA_DISMISS},
    {FanfarriaType::PLAYER_PURCHASED, "fanfarria_player_purchased", "New signing!", true, Landmark::NONE},
    {FanfarriaType::SPONSOR_CONTRACT, "fanfarria_sponsor_contract", "New sponsor!", true,
        Landmark::SPONSOR_SIGNED_FANFARRIA_DISMISS},
    {FanfarriaType::TERRAIN_CONSTRUCTION_STARTS, "fanfarria_construction_starts", "Construction started", true,
        Landmark::NONE},
    {FanfarriaType::MATCH_DRAW, "fanfarria_match_draw", "A draw", false, Landmark::NONE},
    {FanfarriaType::MATCH_LOSE, "fanfarria_match_lose", "Defeat", false, Landmark::NONE},
    {FanfarriaType::TUTORIAL_FRIENDLY_MATCH_SCHEDULED, "fanfarria_tutorial_friendly", "Friendly match scheduled", true,
        Landmark::FRIENDLY_MATCH_FANFARRIA_DISMISS},
    {FanfarriaType::TUTORIAL_TRAINING_COMPLETED, "fanfarria_tutorial_training", "Training completed", true,
        Landmark::TRAINING_FANFARRIA_DISMISS},
    {FanfarriaType::TUTORIAL_COMPLETED, "fanfarria_tutorial_completed", "Tutorial completed", true, Landmark::NONE},
    {FanfarriaType::TUTORIAL_AUCTION_FINISHED, "fanfarria_tutorial_auction", "Auction finished", true,
        Landmark::AUCTION_FANFARRIA_DISMISS},
};

// Twelve golden rays around a soft disc, turned slowly behind the content.
void Glow(platform::render::ShapePainter& p)
{
    constexpr int RAYS = 12;
    platform::render::Color ray = Palette::SPARK;
    ray.a = 120;
    platform::render::Color disc = Palette::SPARK;
    disc.a = 90;
    for (int i = 0; i < RAYS; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / RAYS;
        // Rays sit 360 / 12 = 30 degrees apart and half a ray is 180 / 12 / 2 = 7.5 degrees, so
        // each covers 15 degrees and leaves a gap of 15. Ray 3, for example, is centred on 90
        // degrees and runs from 82.5 to 97.5.
        const float half = std::numbers::pi_v<float> / RAYS / 2.0f;
        // A triangle from the centre at (0.5, 0.5) to two points 0.5 away, so the outer corners
        // lie on the circle that just fits the unit square.
        p.Polygon({{0.5f, 0.5f}, {0.5f + 0.5f * std::cos(a - half), 0.5f + 0.5f * std::sin(a - half)},
                      {0.5f + 0.5f * std::cos(a + half), 0.5f + 0.5f * std::sin(a + half)}},
            ray);
    }
    p.Ellipse(0.5f, 0.5f, 0.22f, 0.22f, disc);
}

Node Title(const Moment& moment)
{
    return ui::Text(FanfarriaTemplates::TITLE, ui::TopBand(110, 20),
        LocalizedText::Get(moment.titleKey, moment.english), Sizes::SCREEN_TITLE_TEXT, Palette::INK);
}

// The parts added here are those FindParts looks for below the panel. Moments without parts of
// their own take the default and show the title alone.
Node Container(const Moment& moment)
{
    Node box = ui::Box(FanfarriaPopupController::TypeName(moment.type), ui::Stretch(), {Title(moment)});
    switch (moment.type) {
    case FanfarriaType::PLAYER_PURCHASED: {
        Node jersey = ClubImageTemplates::Preview(FanfarriaTemplates::JERSEY,
            ui::At(Alignment::MIDDLE_CENTER, 300, 300, -120, 40), CustomizationItem::LOCAL_JERSEY);
        // Hung below the jersey rather than the panel, because the controller looks for
        // Jersey/Dorsal. The text stays empty until ShowPlayerFanfarria writes the number.
        jersey.Child(
            ui::Text(ui::Leaf(FanfarriaTemplates::DORSAL), ui::Stretch(), "", Sizes::LOGO_TEXT, Palette::WHITE));
        box.Child(std::move(jersey));
        box.Child(ClubImageTemplates::Preview(
            FanfarriaTemplates::CREST, ui::At(Alignment::MIDDLE_CENTER, 200, 200, 170, 40), CustomizationItem::CREST));
        box.Child(
            ui::Text(FanfarriaTemplates::MESSAGE, ui::BottomBand(100, 40), "", Sizes::MESSAGE_TEXT, Palette::INK));
        break;
    }
    case FanfarriaType::SPONSOR_CONTRACT:
        // Starts without a picture; the ImageLoader gets its address in ShowSponsorFanfarria.
        box.Child(ui::Picture(FanfarriaTemplates::SPONSOR, ui::At(Alignment::MIDDLE_CENTER, 420, 300, 0, 0), "",
            Palette::PICTURE_BACKDROP)
                      .Add<ImageLoader>());
        break;
    case FanfarriaType::TUTORIAL_FRIENDLY_MATCH_SCHEDULED:
        box.Child(ClubImageTemplates::Preview(FanfarriaTemplates::LOCAL_CREST,
            ui::At(Alignment::MIDDLE_CENTER, 220, 220, -160, 0), CustomizationItem::CREST));
        box.Child(ClubImageTemplates::Preview(FanfarriaTemplates::AWAY_CREST,
            ui::At(Alignment::MIDDLE_CENTER, 220, 220, 160, 0), CustomizationItem::CREST));
        break;
    default:
        break;
    }
    // Hidden until ShowFanfarria activates the one matching panel; otherwise all the titles would
    // lie on top of one another.
    return box.Inactive();
}

// The name serves only to tell the two nodes apart, since the controller collects every particle
// system below the confetti node.
Node Confetti(const char* name, float x)
{
    Node node = ui::Box(name, ui::At(Alignment::UPPER_CENTER, 200, 200, x, -200));
    node.Add<platform::gui::ParticleSystem>([](platform::gui::ParticleSystem& p) {
        p.maxParticles = 40;
        p.emissionRate = 60.0f;
        p.lifetime = 1.4f;
        p.speed = 420.0f;
        p.size = 16.0f;
        p.color = Palette::SPARK;
    });
    return node;
}

} // namespace

std::string FanfarriaTemplates::ContainerPath(FanfarriaType type)
{
    return std::string(CONTENTS) + "/" + FanfarriaPopupController::TypeName(type);
}

Template FanfarriaTemplates::FanfarriaPopup()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    // The registry is shared, so the painter is registered only if an earlier build hasn't done
    // it.
    if (!sprites.Contains(GLOW_SPRITE)) sprites.Register(GLOW_SPRITE, Glow);
    Node contents = ui::Box(ui::Leaf(CONTENTS), ui::Stretch(40, 200, 40, 40));
    for (const Moment& moment : MOMENTS) contents.Child(Container(moment));
    Node confetti = ui::Box(ui::Leaf(CONFETTI), ui::Stretch(), {Confetti("Left", -260), Confetti("Right", 260)});
    Node popup = PopupTemplates::PopupFrame(FANFARRIA_POPUP, Sizes::POPUP_WIDTH, 1100,
        {
            ui::Picture(ui::Leaf(GLOW), ui::Centered(1000, 1000, 0, 60), GLOW_SPRITE),
            std::move(contents),
            std::move(confetti),
            ui::ButtonNode(ui::Leaf(EXIT), ui::At(Alignment::LOWER_CENTER, 420, 120, 0, 50),
                LocalizedText::Get("fanfarria_continue", "Continue"), Palette::ACCEPT),
        });
    popup.Add<PopupBehaviour>([](PopupBehaviour& p) {
        // ShowFanfarria calls Show itself once the panel is chosen, and the animation makes the
        // popup cancelable only when the exit button appears.
        p.showOnCreated = false;
        p.cancelable = false;
    });
    // The panels themselves are found by name when the controller is created.
    popup.Add<FanfarriaPopupController>([](FanfarriaPopupController& c) {
        c.confettiSound = Sound{GameSounds::CONFETTI};
        for (const Moment& moment : MOMENTS) {
            // The container is left empty for FindParts, and no moment has a landmark for opening.
            // The values go in by position, following the field order of FanfarriaConfig.
            c.fanfarriaTypeContainers[moment.type] = {{}, moment.confetti, Landmark::NONE, moment.onDismiss};
        }
    });
    return popup;
}
