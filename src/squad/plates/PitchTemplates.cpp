/*
 * Builds the node tree of the line-up page: a masked, vertically scrolling sheet that holds the
 * pitch, the drop areas, the pool of player plates, the opponent overlay and two swap buttons.
 * Lineup assembles it from smaller builders, and both kinds of plate start from PlateFace, so a
 * change there reaches the two sides alike. Plates and areas carry colliders on separate layers,
 * and each player plate gets masks for both. Node names must agree with the path constants in the
 * header, since those paths spell out this same tree.
 */
#include "squad/plates/PitchTemplates.h"

#include "core/assets/ImageLoader.h"
#include "core/sound/GameSounds.h"
#include "core/sound/Sound.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Mask.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Ui.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "squad/areas/DropArea.h"
#include "squad/dragging/PropagateDragsToParent.h"
#include "squad/opponent/OpponentPlayerPlateController.h"
#include "squad/opponent/OpponentSquadController.h"
#include "squad/plates/ColliderScaler.h"
#include "squad/plates/PitchSprites.h"
#include "squad/plates/PlateSelector.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateGlowAnimation.h"
#include "squad/plates/PlayerPlateManager.h"
#include "squad/plates/PlayerPlateStateBehavior.h"
#include "squad/positioner/PlatePositioner.h"
#include "squad/swap/OpponentSwapButton.h"
#include "squad/swap/PlateSwapButton.h"

#include <array>

using platform::engine::GameObject;
using platform::engine::Node;
using platform::gui::Alignment;
using platform::gui::RectSpec;
using platform::math::Vec2;
using Position = PlayerModel::PlayerPosition;
namespace ui = platform::gui::ui;
namespace physics = platform::physics;

namespace {

using T = PitchTemplates;

// Indexed by status icon, in step with STATUS_SPRITES: entry i here names the node that shows
// sprite i there. Both lists must be changed together.
constexpr std::array<const char*, PlayerPlateController::STATUS_ICON_COUNT> STATUS_PATHS{"Status/RedCard",
    "Status/YellowCard", "Status/Injury", "Status/Ban", "Status/NoContract", "Status/CannotPlay", "Status/MediumAlert",
    "Status/HighAlert", "Status/OnAuction"};
// The medium and high alerts share one picture but keep separate nodes, so each can be switched on
// by its own index.
constexpr std::array<const char*, PlayerPlateController::STATUS_ICON_COUNT> STATUS_SPRITES{
    PitchSprites::STATUS_RED_CARD, PitchSprites::STATUS_YELLOW_CARD, PitchSprites::STATUS_INJURY,
    PitchSprites::STATUS_BAN, PitchSprites::STATUS_NO_CONTRACT, PitchSprites::STATUS_CANNOT_PLAY,
    PitchSprites::STATUS_ALERT, PitchSprites::STATUS_ALERT, PitchSprites::STATUS_AUCTION};

// Places a part by fractions of its parent: anchors {0.02, 0.18} and {0.98, 0.20} cover a strip 2%
// of the parent's height. Starting from Stretch keeps its other settings.
RectSpec Anchored(Vec2 min, Vec2 max)
{
    RectSpec spec = ui::Stretch();
    spec.anchorMin = min;
    spec.anchorMax = max;
    return spec;
}

// Uses the same layer name that PlayerPlate gives its colliders; if the two differed, a query with
// this mask would miss the plates.
std::uint32_t PlatesMask()
{
    return physics::PhysicsLayers::GetMask({T::PLATES_LAYER});
}

std::uint32_t AreasMask()
{
    return physics::PhysicsLayers::GetMask({T::AREAS_LAYER});
}

// Text that lets touches through to the plate below it.
Node Caption(std::string name, const RectSpec& rect, std::string text, float size, platform::render::Color color)
{
    Node node = ui::Text(std::move(name), rect, std::move(text), size, color);
    node.Do([](GameObject& o) {
        if (auto label = o.GetComponent<platform::gui::Label>()) label->raycastTarget = false;
    });
    return node;
}

// Like Caption, an icon does not catch touches, so pressing on the shirt or a status sign still
// reaches the plate behind it.
Node Icon(std::string name, const RectSpec& rect, std::string sprite, platform::render::Color tint = Palette::WHITE)
{
    Node node = ui::Picture(std::move(name), rect, std::move(sprite), tint);
    node.Do([](GameObject& o) {
        if (auto image = o.GetComponent<platform::gui::Image>()) image->raycastTarget = false;
    });
    return node;
}

// A shirt layer that shows the club's pattern picture once it has arrived, its shape until then.
Node Pattern(Node layer)
{
    // The layer must already hold an Image, as the nodes made by Icon do, because the loader is
    // pointed at the image on its own object.
    layer.Do(
        [](GameObject& o) { o.AddComponent<ImageLoader>().contentImage = o.GetComponent<platform::gui::Image>(); });
    return layer;
}

// Builds one drop zone: a tinted panel with two highlights inside, a collider by which it can be
// found, and the DropArea that holds its position type and grid size.
Node Area(const char* name, Vec2 min, Vec2 max, Position type, int columns, int rows, platform::render::Color tint)
{
    Node current = ui::Panel(DropArea::CURRENT_DROP_HIGHLIGHT, ui::Stretch(), Palette::FOCUS_GLOW);
    // Both highlights are present from the start but fully transparent, so showing one is a matter
    // of raising its alpha.
    current.Add<platform::gui::CanvasGroup>([](platform::gui::CanvasGroup& g) { g.alpha = 0.0f; });
    Node recommended = ui::Panel(DropArea::RECOMMENDED_HIGHLIGHT, ui::Stretch(6, 6, 6, 6), Palette::SHINE);
    recommended.Add<platform::gui::CanvasGroup>([](platform::gui::CanvasGroup& g) { g.alpha = 0.0f; });
    Node area = ui::Panel(name, Anchored(min, max), tint, {recommended, current});
    area.Do([](GameObject& o) {
        if (auto image = o.GetComponent<platform::gui::Image>()) image->raycastTarget = false;
    });
    // The zone starts invisible and lets touches pass, so it does not get in the way of the sheet
    // or the plates. Its group also covers the highlights: they stay hidden while this alpha is 0,
    // whatever their own is.
    area.Add<platform::gui::CanvasGroup>([](platform::gui::CanvasGroup& g) {
        g.alpha = 0.0f;
        g.blocksRaycasts = false;
    });
    area.Add<physics::Collider2D>(
        [](physics::Collider2D& c) { c.layer = physics::PhysicsLayers::NameToLayer(T::AREAS_LAYER); });
    // The values are captured by copy, so the callback stays valid even if it runs after Area has
    // returned.
    area.Add<DropArea>([type, columns, rows](DropArea& a) {
        a.areaType = type;
        // The goalkeeper's box, the bench and the reserves are sortable; the five outfield zones
        // are not.
        a.isSortable = type == Position::GK || type == Position::BENCH || type == Position::NOT_CALLED;
        a.columns = columns;
        a.rows = rows;
    });
    return area;
}

// The shared pitch occupies the top of the sheet; the bench and the reserves lie below it.
constexpr float FIELD_BOTTOM = 0.42f;

} // namespace

// The path is relative to a plate: 0 gives "Status/RedCard". Negative or too large values give an
// empty text.
const char* PitchTemplates::StatusIconPath(int icon)
{
    return icon >= 0 && icon < int(STATUS_PATHS.size()) ? STATUS_PATHS[std::size_t(icon)] : "";
}

std::string PitchTemplates::PlatePath(int index)
{
    // The plates share one name and are told apart by their order. The first has no suffix: 0 ends
    // in "Plates/Plate", while 3 ends in "Plates/Plate[3]".
    return std::string(LINEUP) + "/" + PLATES + "/" + PLATE + (index > 0 ? "[" + std::to_string(index) + "]" : "");
}

// The face both plates share: the shirt with its number, the quality and positions, the name.
Node PitchTemplates::PlateJersey(const RectSpec& rect)
{
    Node jersey = Pattern(Icon(PLATE_JERSEY, rect, PitchSprites::JERSEY));
    // The trim lies inside the shirt and fills it, so both layers keep the same outline at any
    // size. The number is added after it and so is drawn on top.
    jersey.Child(Pattern(Icon("Trim", ui::Stretch(), PitchSprites::JERSEY_TRIM)));
    jersey.Child(Caption("Number", ui::Stretch(0, 10, 0, 20), "", 30, Palette::INK));
    return jersey;
}

Node PitchTemplates::PlateFace()
{
    Node jersey = PlateJersey(ui::At(Alignment::UPPER_CENTER, 84, 84, 0, -2));
    Node roles = ui::Box(PLATE_ROLES_FACE, ui::Stretch(),
        {
            Caption("Quality", ui::At(Alignment::UPPER_RIGHT, 44, 34, -4, -4), "", 24, Palette::SPARK),
            Caption("Positions", ui::At(Alignment::LOWER_CENTER, 150, 22, 0, 30), "", 17, Palette::LIGHT_INK),
        });
    // Anchored to the parent's lower left corner but with the pivot at the plate's bottom centre,
    // so a position is the point the plate stands on: at x = 300 a plate 150 wide reaches from 225
    // to 375.
    RectSpec rect = ui::At(Alignment::LOWER_LEFT, PLATE_WIDTH, PLATE_HEIGHT);
    rect.pivot = {0.5f, 0.0f};
    Node plate = ui::Picture(PLATE, rect, PitchSprites::PLATE);
    plate.Child(jersey).Child(roles);
    plate.Child(Caption(PLATE_NAME, ui::BottomBand(30, 2), "", 20, Palette::LIGHT_INK));
    return plate;
}

// Each plate of the pool is built alike; which player it shows is not decided here. To the shared
// face it adds what a plate of the own team needs: status icons, the second face, selection, glow,
// dragging and sounds.
Node PitchTemplates::PlayerPlate(int /*index*/)
{
    Node status = ui::Box("Status", ui::At(Alignment::UPPER_LEFT, 40, 40, 4, -4));
    for (std::size_t i = 0; i < STATUS_PATHS.size(); ++i) {
        // Cuts the "Status/" prefix, since the node hangs below a parent of that name:
        // "Status/Injury" becomes "Injury". The full path from the plate then matches
        // StatusIconPath again.
        std::string leaf = std::string(STATUS_PATHS[i]).substr(std::string("Status/").size());
        // All icons fill the same 40 by 40 corner and start inactive, so two that are active
        // together would cover each other.
        status.Child(Icon(leaf, ui::Stretch(), STATUS_SPRITES[i]).Inactive());
    }
    Node face = ui::Box(PLATE_CONDITION_FACE, ui::Stretch(),
        {
            Caption("Number", ui::At(Alignment::UPPER_RIGHT, 44, 34, -4, -4), "", 24, Palette::LIGHT_INK),
            Icon("Morale", ui::At(Alignment::MIDDLE_LEFT, 30, 30, 10, 0), PitchSprites::MORALE_ARROW),
            Icon("Condition", ui::At(Alignment::LOWER_CENTER, 120, 10, 0, 34), PitchSprites::CONDITION_BAR,
                Palette::SOFT_COIN),
        });
    // This face fills the same space as the roles face from PlateFace. It starts inactive, so a
    // new plate shows quality and positions first.
    face.Inactive();
    Node plate = PlateFace();
    plate.Child(face).Child(status);
    Node unselected = ui::Panel(PLATE_UNSELECTED, ui::Stretch(), Palette::SCRIM);
    // The veil covers the whole plate; if it caught touches, an unselected plate could no longer
    // be tapped through it.
    unselected.Do([](GameObject& o) {
        if (auto image = o.GetComponent<platform::gui::Image>()) image->raycastTarget = false;
    });
    plate.Child(unselected.Inactive());
    // Negative insets let the glow reach 6 units beyond each edge of the plate.
    Node glow = ui::Panel(PlayerPlateGlowAnimation::GLOW, ui::Stretch(-6, -6, -6, -6), Palette::FOCUS_GLOW);
    glow.Do([](GameObject& o) {
        if (auto image = o.GetComponent<platform::gui::Image>()) image->raycastTarget = false;
    });
    plate.Child(glow);
    plate.Add<PlayerPlateGlowAnimation>();
    plate.Add<physics::Collider2D>(
        [](physics::Collider2D& c) { c.layer = physics::PhysicsLayers::NameToLayer(PLATES_LAYER); });
    // Takes a fifth off each side, so a 150 by 130 plate collides as 90 by 78 and plates lying
    // close together overlap less.
    plate.Add<ColliderScaler>([](ColliderScaler& s) { s.boxOffset = {0.2f, 0.2f}; });
    plate.Add<PropagateDragsToParent>();
    plate.Add<PlayerPlateStateBehavior>([](PlayerPlateStateBehavior& b) {
        b.startDraggingSound = Sound{GameSounds::PLATE_LIFT};
        b.stopDraggingSound = Sound{GameSounds::PLATE_PUT_DOWN};
        b.selectSound = Sound{GameSounds::PLATE_SELECT};
        b.unselectSound = Sound{GameSounds::PLATE_UNSELECT};
    });
    plate.Add<PlayerPlateController>([](PlayerPlateController& c) {
        // The two masks keep the searches apart: one finds other plates, the other finds drop
        // areas.
        c.platesMask = PlatesMask();
        c.dropAreaMask = AreasMask();
        c.plateSwapSound = Sound{GameSounds::PLATE_SWAP};
        c.plateCancelMovementSound = Sound{GameSounds::PLATE_CANCEL_MOVEMENT};
        c.buttonPressSound = Sound{GameSounds::BUTTON_CLICK};
    });
    return plate;
}

// Read-only because of what it lacks: it has the shared face but no collider, no drag handling and
// no selection or state behaviour.
Node PitchTemplates::OpponentPlate()
{
    Node plate = PlateFace();
    plate.Do([](GameObject& o) {
        // Caption and Icon have already turned touches off for their own parts; the plate's
        // picture still needs it.
        if (auto image = o.GetComponent<platform::gui::Image>()) image->raycastTarget = false;
        // Hung from its point, as our plates stand on theirs: the whole side mirrored, a keeper
        // at the far goal included.
        if (auto rect = o.GetComponent<platform::gui::RectTransform>()) rect->SetPivot({0.5f, 1.0f});
    });
    plate.Add<OpponentPlayerPlateController>();
    return plate;
}

Node PitchTemplates::Lineup()
{
    // Comes first because the nodes below refer to these sprites by name.
    PitchSprites::RegisterMissing();
    Node plates = ui::Box("Plates", ui::Stretch());
    // The pool has a fixed size, so the valid indices for PlatePath run from 0 to PLATE_POOL_SIZE
    // - 1.
    for (int i = 0; i < PLATE_POOL_SIZE; ++i) plates.Child(PlayerPlate(i));
    // The canvas group sits on the container, so all own plates can be faded together through a
    // single alpha.
    plates.Add<PlayerPlateManager>().Add<PlateSelector>().Add<platform::gui::CanvasGroup>();
    Node opponent = ui::Box(OPPONENT_OVERLAY_NAME, ui::Stretch());
    for (int i = 0; i < OPPONENT_PLATES; ++i) opponent.Child(OpponentPlate());
    // The overlay lies above the own plates in the sheet. It starts transparent and lets touches
    // through, so the plates below stay usable.
    opponent.Add<platform::gui::CanvasGroup>([](platform::gui::CanvasGroup& g) {
        g.alpha = 0.0f;
        g.blocksRaycasts = false;
    });
    opponent.Add<OpponentSquadController>();

    // Makes one caption of a swap button. Both captions fill the button and lie on each other, so
    // exactly one starts with alpha 1; the group on each allows a cross-fade.
    auto faceOf = [](const char* name, const char* text, float alpha) {
        Node face = Caption(name, ui::Stretch(), text, Sizes::SMALL_TEXT, Palette::LIGHT_INK);
        face.Add<platform::gui::CanvasGroup>([alpha](platform::gui::CanvasGroup& g) { g.alpha = alpha; });
        return face;
    };
    // The constant is a path from the line-up's root, while a node needs its last part alone,
    // which Leaf supplies.
    Node swap = ui::ButtonNode(ui::Leaf(SWAP_BUTTON), ui::At(Alignment::UPPER_RIGHT, 240, 70, -50, -16), "",
        Palette::DARK_SLATE,
        {faceOf(SwapButton::INITIAL_FACE, "Positions", 1.0f), faceOf(SwapButton::SWAP_FACE, "Fitness", 0.0f)});
    swap.Add<PlateSwapButton>();
    Node opponentSwap = ui::ButtonNode(ui::Leaf(OPPONENT_SWAP_BUTTON), ui::At(Alignment::UPPER_LEFT, 240, 70, 50, -16),
        "", Palette::DARK_SLATE,
        {faceOf(SwapButton::INITIAL_FACE, "Rival", 1.0f), faceOf(SwapButton::SWAP_FACE, "My team", 0.0f)});
    opponentSwap.Add<OpponentSwapButton>();

    const platform::render::Color zone = platform::render::Color::Rgb(0xFFFFFF, 40);
    // Heights are fractions of the sheet, counted from the bottom. The outfield zones meet without
    // gaps from 0.47 to 1.0, and the goalkeeper's box fills the strip from FIELD_BOTTOM to 0.47
    // below them. The bench has 4 by 2 cells and the reserves 6 by 2. When moving a border, change
    // both zones that share it.
    Node areas = ui::Box("Areas", ui::Stretch(),
        {
            Area("Defence", {0.04f, 0.47f}, {0.96f, 0.60f}, Position::DC, 1, 1, zone),
            Area("Holding", {0.04f, 0.60f}, {0.96f, 0.69f}, Position::DMC, 1, 1, zone),
            Area("Midfield", {0.04f, 0.69f}, {0.96f, 0.80f}, Position::MC, 1, 1, zone),
            Area("Attack", {0.04f, 0.80f}, {0.96f, 0.88f}, Position::AMC, 1, 1, zone),
            Area("Forward", {0.04f, 0.88f}, {0.96f, 1.0f}, Position::ST, 1, 1, zone),
            Area("GK", {0.40f, FIELD_BOTTOM}, {0.60f, 0.47f}, Position::GK, 1, 1, zone),
            Area("Bench", {0.02f, 0.215f}, {0.98f, 0.395f}, Position::BENCH, 4, 2, zone),
            Area("NotCalled", {0.02f, 0.0f}, {0.98f, 0.18f}, Position::NOT_CALLED, 6, 2, zone),
        });
    // Later children are drawn over earlier ones, so the order matters: field and labels, areas,
    // own plates, opponent overlay, buttons. With SHEET_HEIGHT at 1900, the field's 0.58 share is
    // 1102 units high.
    Node sheet = ui::Box("Content", ui::TopBand(SHEET_HEIGHT),
        {
            ui::Picture("Field", Anchored({0.04f, FIELD_BOTTOM}, {0.96f, 1.0f}), PitchSprites::FIELD),
            ui::Text("BenchLabel", Anchored({0.02f, 0.395f}, {0.98f, 0.415f}), "Bench", Sizes::SMALL_TEXT,
                Palette::LIGHT_INK),
            ui::Text("NotCalledLabel", Anchored({0.02f, 0.18f}, {0.98f, 0.20f}), "Reserves", Sizes::SMALL_TEXT,
                Palette::LIGHT_INK),
            areas,
            plates,
            opponent,
            // Over the plates, so the faces and the overlay never hide them.
            swap,
            opponentSwap,
        });
    sheet.Add<PlatePositioner>();
    Node viewport = ui::Box("Viewport", ui::Stretch(), {sheet});
    viewport.Add<platform::gui::Image>([](platform::gui::Image& i) { i.color = platform::render::CLEAR; });
    // Clips the sheet to the viewport; without it the parts scrolled out of view would be drawn
    // beyond the line-up's frame.
    viewport.Add<platform::gui::Mask>();
    Node lineup = ui::Box(LINEUP, ui::Stretch(0, 0, 0, Sizes::TITLE_BAND));
    lineup.Child(viewport);
    // The sheet has a fixed height and may be taller than the viewport, so it scrolls up and down;
    // sideways movement is off.
    lineup.Add<platform::gui::ScrollView>([](platform::gui::ScrollView& s) {
        s.horizontal = false;
        s.vertical = true;
    });
    return lineup;
}

// Builds a fresh node tree on each call, so a caller that needs the template repeatedly should
// keep it.
platform::engine::Template PitchTemplates::LineupTemplate()
{
    return platform::engine::Template(Lineup());
}
