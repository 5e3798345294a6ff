/*
 * Shows one player on a plate and turns a drop into a line-up change. While the plate is lifted,
 * tracking marks a swap target and tells the areas when they are covered; on release the drop
 * checks try a swap first and an area second, and a refused drop slides the plate back. In a swap
 * the plates keep their places and exchange player models instead. An accepted drop announces the
 * change before it writes the shared models and queues the players for synchronization after.
 * Event subscriptions refill the plate when new data for its player arrives.
 */
#include "squad/plates/PlayerPlateController.h"

#include "core/assets/ImageLoader.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/locator/ILineUpSynchronization.h"
#include "core/locator/IPlayerDetailsOpener.h"
#include "core/log/Log.h"
#include "core/settings/GlobalConsts.h"
#include "core/settings/TutorialProgress.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/TweenManager.h"
#include "squad/areas/DropArea.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/plates/PitchSprites.h"
#include "squad/plates/PitchTemplates.h"
#include "squad/plates/PlayerPlateHelper.h"
#include "squad/plates/PlayerPlateManager.h"
#include "squad/plates/PlayerPlateStateBehavior.h"
#include "squad/plates/PlayerPlatesSwapped.h"
#include "squad/utilities/PlayerNameUtils.h"

#include <algorithm>
#include <string>

using platform::engine::Ref;
using platform::math::Vec2;
using Position = PlayerModel::PlayerPosition;

namespace {

// A day count of -1 is an injury just like a positive one; only 0 and values below -1 count as
// fit.
bool IsInjured(const PlayerModel& p)
{
    return p.PendingInjuryDays == -1 || p.PendingInjuryDays > 0;
}

bool Contains(const std::vector<Position>& list, Position p)
{
    return std::find(list.begin(), list.end(), p) != list.end();
}

void Synchronize(const std::shared_ptr<PlayerModel>& player)
{
    if (ILineUpSynchronization* sync = Core::LineUpSynchronization())
        sync->AddPlayerToCollectionToBeSynchronized(player);
}

// Called before a drop writes to any player model; Synchronize follows once the writes are done.
// Both do nothing when there is no line-up synchronization.
void SquadChangesStarted()
{
    if (ILineUpSynchronization* sync = Core::LineUpSynchronization()) sync->OnSquadChangesStarted();
}

// Gives an empty Ref when the path is not found, so a plate template may leave out parts. That is
// why users of the parts test them first.
template <class T>
Ref<T> PartOf(platform::engine::GameObject& self, const char* path)
{
    auto found = self.Find(path);
    return found ? found->GetComponent<T>() : Ref<T>();
}

} // namespace

// Every condition has to hold: a fit player without bans still counts as unavailable when his
// contract years are 0.
bool PlayerPlateController::IsAvailable(const PlayerModel& player)
{
    return !IsInjured(player) && !player.BannedDueToRedCard && player.PendingBanDays == 0
        && player.ContractExpireYears > 0;
}

// Fills only the references that are still empty, so parts assigned by the template win over the
// lookup by path. The jersey paths are read twice because the image and its loader are separate
// components on the same object.
void PlayerPlateController::FindParts()
{
    auto& self = GetGameObject();
    using T = PitchTemplates;
    if (!playerNameText) playerNameText = PartOf<platform::gui::Label>(self, T::PLATE_NAME);
    if (!playerNumberFromRoles) playerNumberFromRoles = PartOf<platform::gui::Label>(self, T::PLATE_NUMBER);
    if (!playerNumberFromConditionAndMorale) {
        playerNumberFromConditionAndMorale = PartOf<platform::gui::Label>(self, T::PLATE_FACE_NUMBER);
    }
    if (!playerQuality) playerQuality = PartOf<platform::gui::Label>(self, T::PLATE_QUALITY);
    if (!formationComponent) formationComponent = PartOf<platform::gui::Label>(self, T::PLATE_POSITIONS);
    if (!moralArrow) moralArrow = PartOf<platform::gui::Image>(self, T::PLATE_MORALE);
    if (!conditionBar) conditionBar = PartOf<platform::gui::Image>(self, T::PLATE_CONDITION);
    if (!primaryPattern) primaryPattern = PartOf<platform::gui::Image>(self, T::PLATE_JERSEY);
    if (!secondaryPattern) secondaryPattern = PartOf<platform::gui::Image>(self, T::PLATE_JERSEY_TRIM);
    if (!primaryPatternImageLoader) primaryPatternImageLoader = PartOf<ImageLoader>(self, T::PLATE_JERSEY);
    if (!secondaryPatternImageLoader) secondaryPatternImageLoader = PartOf<ImageLoader>(self, T::PLATE_JERSEY_TRIM);
    if (!rolesFace) rolesFace = self.Find(T::PLATE_ROLES_FACE);
    if (!moraleAndCondition) moraleAndCondition = self.Find(T::PLATE_CONDITION_FACE);
    for (int i = 0; i < STATUS_ICON_COUNT; ++i) {
        if (!statusIcons[std::size_t(i)]) statusIcons[std::size_t(i)] = self.Find(T::StatusIconPath(i));
    }
}

// The parts must be found before the condition face can be hidden, and hiding it makes the plate
// start without that face. The resting position is stored here too, so a reset before any drag has
// somewhere to go.
void PlayerPlateController::Awake()
{
    FindParts();
    rect = GetComponent<platform::gui::RectTransform>();
    attachedCollider = GetComponent<platform::physics::Collider2D>();
    stateBehavior = GetComponent<PlayerPlateStateBehavior>();
    if (rect) {
        plateHalfWidth = rect->Size().x * 0.5f;
        positionBeforeDrag = rect->AnchoredPosition();
    }
    if (moraleAndCondition) moraleAndCondition->SetActive(false);
    // Both subscriptions capture this plate and are kept in one holder, so the single Reset in
    // OnDestroy ends them together.
    subscriptions = Core::events->Subscribe(EventSystems::Callback<&PlayerPlateController::OnPlayerDataReceived>(this));
    subscriptions.Add(Core::events->Subscribe(
        EventSystems::EventCallback<EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated>::Calling(
            [this] { ConfigureClubImageBackground(); }, this)));
}

void PlayerPlateController::OnPlayerDataReceived(const EventSystems::DataReceived::PlayerDataReceived& e)
{
    // Players are matched by Uid and not by pointer, so a freshly loaded model of the same player
    // replaces the one held so far.
    if (playerModel && e.Player && e.Player->Uid == playerModel->Uid) FillWithPlayerData(e.Player);
}

void PlayerPlateController::OnDestroy()
{
    subscriptions.Reset();
}

// Binds the plate to a model and redraws it. A null model is refused with a warning and the plate
// keeps its former player. The model is shared, not copied, so later writes by a drop reach its
// other holders.
void PlayerPlateController::FillWithPlayerData(const std::shared_ptr<PlayerModel>& model)
{
    if (!model) {
        Log::Warning("Trying to configure a Player Plate with null PlayerModel. Skipping.");
        return;
    }
    // Has to come before the Configure calls below, which read the member and not the argument.
    playerModel = model;
    if (playerNameText) playerNameText->SetText(PlayerNameUtils::GetPlayerNameForPlate(model->Name));
    const std::string number = std::to_string(model->Dorsal);
    if (playerNumberFromRoles) playerNumberFromRoles->SetText(number);
    if (playerNumberFromConditionAndMorale) playerNumberFromConditionAndMorale->SetText(number);
    if (playerQuality) playerQuality->SetText(std::to_string(model->Quality));
    if (formationComponent) {
        std::string positions;
        for (Position p : model->Positions) {
            // The separator goes before each name but the first, so the text has no leading or
            // trailing space.
            if (!positions.empty()) positions += " ";
            positions += PitchSprites::PositionName(p);
        }
        formationComponent->SetText(positions);
    }
    ConfigureClubImageBackground();
    ConfigureMoral();
    ConfigureCondition();
    ConfigureStatus();
    if (stateBehavior) stateBehavior->UpdateInteractable();
}

void PlayerPlateController::ConfigureClubImageBackground()
{
    IGameDataView* store = Core::GameDataView();
    const TeamModel* team = store != nullptr ? store->GetTeam().get() : nullptr;
    // Only the club's own design: a plate never borrows another design's patterns.
    std::shared_ptr<ClubImageCustomizationModel> design;
    // A team is only found through the store, so the store is not null here.
    if (team) design = store->GetCustomizationJerseyById(team->LocalJerseyCustomizationId);
    if (design && design->Id != team->LocalJerseyCustomizationId) design.reset();
    if (primaryPatternImageLoader) primaryPatternImageLoader->SetUrl(design ? design->PrimaryPlatePatternImage : "");
    if (secondaryPatternImageLoader) {
        secondaryPatternImageLoader->SetUrl(design ? design->SecondaryPlatePatternImage : "");
    }
    if (primaryPattern) {
        // Without a team the layer is painted in the colour of a default CustomizationColor, so a
        // plate can be drawn before team data is there.
        primaryPattern->color = PitchSprites::JerseyColor(team ? team->LocalJerseyPrimaryColor : CustomizationColor{});
    }
    if (secondaryPattern) {
        secondaryPattern->color
            = PitchSprites::JerseyColor(team ? team->LocalJerseySecondaryColor : CustomizationColor{});
    }
}

void PlayerPlateController::ConfigureMoral()
{
    if (moralArrow && playerModel) moralArrow->color = PitchSprites::MoraleColor(playerModel->Moral);
}

void PlayerPlateController::ConfigureCondition()
{
    if (!conditionBar || !playerModel) return;
    // Clamped first so that the fill stays within 0 to 1: 130 becomes 100 and fills the bar fully,
    // 45 fills 0.45 of it. The colour is picked from the clamped 0 to 100 value, not from the
    // fraction.
    const float condition = std::clamp(playerModel->Condition, 0.0f, 100.0f);
    conditionBar->fillMethod = platform::gui::Image::FillMethod::HORIZONTAL;
    conditionBar->fillAmount = condition / 100.0f;
    conditionBar->color = PitchSprites::ConditionColor(condition);
}

void PlayerPlateController::DeactivateAllStatusIcons()
{
    for (auto& icon : statusIcons) {
        if (icon) icon->SetActive(false);
    }
}

// Shows at most one reason icon, the first that applies in the order below, plus CANNOT_PLAY for
// an unavailable player. An injured player with 3 ban days gets CANNOT_PLAY and INJURY but not
// BAN. The alert icons depend on the current position, so this must run again whenever that
// changes.
void PlayerPlateController::ConfigureStatus()
{
    if (!playerModel) return;
    const PlayerModel& p = *playerModel;
    // The plate is refilled many times, so icons left from the last state must go before new ones
    // are shown.
    DeactivateAllStatusIcons();
    auto show = [this](StatusIcon icon) {
        if (auto& object = statusIcons[std::size_t(icon)]) object->SetActive(true);
    };
    if (!IsAvailable(p)) show(CANNOT_PLAY);
    if (p.ContractExpireYears == 0) {
        show(NO_CONTRACT);
    } else if (IsInjured(p)) {
        show(INJURY);
    } else if (p.PendingBanDays > 0) {
        show(BAN);
    } else if (p.BannedDueToRedCard) {
        show(RED_CARD);
    } else if (Contains(p.HighAlertPositions, p.CurrentPositionInField)) {
        show(HIGH_ALERT);
    } else if (Contains(p.MediumAlertPositions, p.CurrentPositionInField)) {
        show(MEDIUM_ALERT);
    } else if (p.OnAuction) {
        show(ON_AUCTION);
    } else if (p.OneYellowCardAwayToBeBanned) {
        show(YELLOW_CARD);
    }
}

// Clears the icons but keeps INJURY and CANNOT_PLAY for an injured player. Returns true when no
// icon was kept, which is also the result for a plate without a player.
bool PlayerPlateController::HideStatusIcons()
{
    DeactivateAllStatusIcons();
    const bool injured = playerModel && IsInjured(*playerModel);
    if (auto& icon = statusIcons[INJURY]) icon->SetActive(injured);
    if (auto& icon = statusIcons[CANNOT_PLAY]) icon->SetActive(injured);
    return !injured;
}

void PlayerPlateController::ToggleInformation()
{
    ToggleInformationContainers();
}

// Each face is flipped from its own state, so they take turns only as long as they start out
// opposite.
void PlayerPlateController::ToggleInformationContainers()
{
    if (rolesFace) rolesFace->SetActive(!rolesFace->ActiveSelf());
    if (moraleAndCondition) moraleAndCondition->SetActive(!moraleAndCondition->ActiveSelf());
}

// Stores the place a refused drop or a swap slides back to, so it has to be called before the drag
// moves the plate.
void PlayerPlateController::CalculateBeforeDragPosition()
{
    if (rect) positionBeforeDrag = rect->AnchoredPosition();
}

void PlayerPlateController::SetSortableArea(DropArea* area)
{
    sortableAreaStoringMe = Ref<DropArea>(area);
}

DropArea* PlayerPlateController::GetSortableArea() const
{
    return sortableAreaStoringMe.Get();
}

void PlayerPlateController::UpdateInteractable()
{
    if (stateBehavior) stateBehavior->UpdateInteractable();
}

// The zero vector stands for a missing collider; the overlap queries check the collider before
// they use this point.
Vec2 PlayerPlateController::QueryCentre() const
{
    return attachedCollider ? attachedCollider->WorldCenter() : Vec2{};
}

void PlayerPlateController::ScalePlate(platform::gui::RectTransform& plate, float scale)
{
    // The tween callbacks hold a Ref and test it at each step, since the plate being scaled can be
    // another one than this and may go away while the tween runs.
    Ref<platform::gui::RectTransform> target(&plate);
    // Starts from the present scale, so a tween that begins while the plate is half grown does not
    // jump. Only x is read because both axes are set to the same value.
    platform::tween::TweenManager::Current().To<float>(
        this, [target] { return target ? target->LocalScale().x : 1.0f; },
        [target](float s) {
            if (target) target->SetLocalScale({s, s});
        },
        scale, TWEEN_DURATION);
}

// Compares what the plate covers now with the last call and acts on the differences only. The two
// results kept between calls, hoveredPlate and areasUnder, have to be dropped through
// ForgetWhatLiesUnder when the plate is put down.
void PlayerPlateController::TrackWhatLiesUnder()
{
    if (!attachedCollider) return;
    // The swap target: the other plate the lifted one covers grows.
    const Vec2 scale = attachedCollider->WorldScale();
    const Vec2 world = attachedCollider->WorldSize();
    // Takes the plate's own scale out of the query box: a world width of 110 at scale 1.1 is
    // queried as 100, so an enlarged plate does not reach further. The lower bound keeps a zero
    // scale from dividing by zero.
    const Vec2 unscaled{world.x / std::max(scale.x, 1e-6f), world.y / std::max(scale.y, 1e-6f)};
    const int plates
        = platform::physics::Physics2D::OverlapBoxNonAlloc(QueryCentre(), unscaled, platesMask, plateOverlap);
    Ref<PlayerPlateController> hovered;
    for (int i = 0; i < plates; ++i) {
        auto other = plateOverlap[std::size_t(i)]->GetComponent<PlayerPlateController>();
        // The query can report this plate's own collider too, which must not become its own
        // target.
        if (other && other.Get() != this) hovered = other;
    }
    // Tweens start only when the target changes; otherwise each call would begin a new one for the
    // same plate.
    if (hovered.Get() != hoveredPlate.Get()) {
        if (hoveredPlate && hoveredPlate->rect) ScalePlate(*hoveredPlate->rect, 1.0f);
        if (hovered && hovered->rect) ScalePlate(*hovered->rect, PLATE_MAX_SCALE);
        hoveredPlate = hovered;
    }
    // The areas: the last one entered is the drop target; leaving one lets those still covered
    // claim it again.
    const int count
        = platform::physics::Physics2D::OverlapBoxNonAlloc(QueryCentre(), world, dropAreaMask, areasOverlap);
    std::vector<Ref<DropArea>> now;
    for (int i = 0; i < count; ++i) {
        if (auto area = areasOverlap[std::size_t(i)]->GetComponent<DropArea>()) now.push_back(area);
    }
    bool left = false;
    // Exits are reported before enters. Going from areas A and B to A alone, B gets the exit and
    // A, though not new, gets another enter because left is true.
    for (const auto& before : areasUnder) {
        if (before && std::find(now.begin(), now.end(), before) == now.end()) {
            before->OnLiftedPlateExit();
            left = true;
        }
    }
    for (const auto& area : now) {
        const bool isNew = std::find(areasUnder.begin(), areasUnder.end(), area) == areasUnder.end();
        if (isNew || left) area->OnLiftedPlateEnter();
    }
    // Replaces the old list only after both loops have compared against it.
    areasUnder = std::move(now);
}

void PlayerPlateController::ForgetWhatLiesUnder()
{
    if (hoveredPlate && hoveredPlate->rect) ScalePlate(*hoveredPlate->rect, 1.0f);
    hoveredPlate = {};
    areasUnder.clear();
}

// A swap has priority over an area. HandlePlayerPlateOverlap also returns true for a swap that was
// refused, because the plate is then already on its way back and must not be dropped into an area
// as well.
void PlayerPlateController::OnPlateDropChecks()
{
    if (!HandlePlayerPlateOverlap()) HandleDroppableAreaOverlap();
    ForgetWhatLiesUnder();
}

// Returns false only when there is no other bound plate to swap with, which leaves the drop to the
// areas. Otherwise the drop is settled here, by an exchange or by sliding back.
bool PlayerPlateController::HandlePlayerPlateOverlap()
{
    if (!attachedCollider || !playerModel) return false;
    const Vec2 scale = attachedCollider->WorldScale();
    const Vec2 world = attachedCollider->WorldSize();
    const Vec2 size{world.x / std::max(scale.x, 1e-6f), world.y / std::max(scale.y, 1e-6f)};
    const int hits = platform::physics::Physics2D::OverlapBoxNonAlloc(QueryCentre(), size, platesMask, plateOverlap);
    // A single hit is taken as this plate itself, so a swap needs at least two.
    if (hits <= 1) return false;
    Ref<PlayerPlateController> other;
    for (int i = 0; i < hits; ++i) {
        auto candidate = plateOverlap[std::size_t(i)]->GetComponent<PlayerPlateController>();
        // Plates without a player are passed over, since the exchange below reads both models.
        if (candidate && candidate.Get() != this && candidate->playerModel) other = candidate;
    }
    if (!other) return false;
    if (!PlayerPlateHelper::ShouldAllowPlatesSwap(*this, *other)) {
        ResetPosition();
        return true;
    }
    SquadChangesStarted();
    // Both models are held locally because the two fill calls below rebind the plates while the
    // old pairing is still needed.
    const std::shared_ptr<PlayerModel> mine = playerModel;
    const std::shared_ptr<PlayerModel> theirs = other->playerModel;
    std::swap(mine->CurrentPositionInField, theirs->CurrentPositionInField);
    std::swap(mine->FieldCoordinate, theirs->FieldCoordinate);
    constexpr int UNKNOWN = GlobalConsts::INVALID_PLAYER_ORDER_OUT_OF_FIELD;
    // Saved before the next line may overwrite it. An UNKNOWN order is never handed over: with
    // mine at 3 and theirs UNKNOWN, mine keeps 3 and theirs becomes 3 as well.
    const int myOrder = mine->OrderOutOfField;
    if (theirs->OrderOutOfField != UNKNOWN) mine->OrderOutOfField = theirs->OrderOutOfField;
    if (myOrder != UNKNOWN) theirs->OrderOutOfField = myOrder;
    Core::events->Trigger(EventSystems::DataReceived::PlayerDataReceived{mine});
    Core::events->Trigger(EventSystems::DataReceived::PlayerDataReceived{theirs});
    // Positions were exchanged between the models, so exchanging the models between the plates
    // puts each plate's new player in the position that plate already stood for.
    FillWithPlayerData(theirs);
    other->FillWithPlayerData(mine);
    // The grid areas place their plates by order, which the exchange changed.
    if (auto* area = other->GetSortableArea()) area->ReorderPlates();
    if (auto* area = GetSortableArea()) area->ReorderPlates();
    Core::events->Trigger(EventSystems::PlayerPlatesSwapped{});
    if (other->rect) ScalePlate(*other->rect, 1.0f);
    // The other plate is already being scaled back, so clearing this keeps ForgetWhatLiesUnder
    // from starting a second tween for it.
    hoveredPlate = {};
    PlaySubstitutionAnimation(*other);
    // Runs after the rebinding, when playerModel is the other player; together the two calls still
    // queue both.
    Synchronize(playerModel);
    Synchronize(other->playerModel);
    return true;
}

// Only the dragged plate has to move: it slides to where the drag began, now showing the other
// player. Input is left as it was.
void PlayerPlateController::PlaySubstitutionAnimation(PlayerPlateController& /*otherPlate*/)
{
    MoveBackToStart(false);
}

void PlayerPlateController::MoveBackToStart(bool reenableInput)
{
    if (!rect) return;
    auto target = rect;
    auto tween = platform::tween::TweenManager::Current().To<Vec2>(
        this, [target] { return target ? target->AnchoredPosition() : Vec2{}; },
        [target](Vec2 at) {
            if (target) target->SetAnchoredPosition(at);
        },
        positionBeforeDrag, TWEEN_DURATION);
    // The drawing order is settled only on arrival, since it depends on the final position. The
    // callback is bound to this plate because it uses its members after the slide.
    tween->OnComplete(platform::engine::BindToOwner(this, [this, reenableInput] {
        if (Core::playerPlateManager && rect) Core::playerPlateManager->ReorderPlatesByPosition(*rect);
        if (reenableInput && stateBehavior) stateBehavior->SetEnabled(true);
    }));
}

// Looks for the one covered area that is the current drop target and stops there. A sortable area
// takes the plate into its list if it has a free slot; any other area lets it lie where it was
// dropped.
void PlayerPlateController::HandleDroppableAreaOverlap()
{
    if (!attachedCollider || !playerModel || !rect) return;
    const int hits = platform::physics::Physics2D::OverlapBoxNonAlloc(
        QueryCentre(), attachedCollider->WorldSize(), dropAreaMask, areasOverlap);
    if (hits == 0) {
        ResetPosition();
        return;
    }
    bool handled = false;
    for (int i = 0; i < hits && !handled; ++i) {
        auto area = areasOverlap[std::size_t(i)]->GetComponent<DropArea>();
        if (!area || !area->IsCurrentDrop()) continue;
        // Set before the cases below, so a refusal that has already sent the plate back is not
        // followed by a second ResetPosition at the end.
        handled = true;
        if (area->IsSortable()) {
            if (area->GetEmptySlots() <= 0) {
                ResetPosition();
                continue;
            }
            SquadChangesStarted();
            // The plate leaves its old list before it joins the new one, so the two areas never
            // both hold it.
            if (auto* previous = GetSortableArea()) previous->RemovePlateFromList(this);
            if (Core::playerPlateManager) area->AddPlateToList(Core::playerPlateManager->GetPlateWithController(this));
            UpdatePlayerPositionInField(*area);
            Synchronize(playerModel);
        } else if (GetSortableArea() != nullptr) {
            // A plate kept in a sortable area cannot be laid down freely; its player can still get
            // onto the pitch through a swap.
            ResetPosition();
        } else {
            Vec2 at = rect->AnchoredPosition();
            // Keeps the plate from lying too far left: with a half width of 40, an x of 25 is
            // raised to 40.
            if (at.x < plateHalfWidth) {
                at.x = plateHalfWidth;
                rect->SetAnchoredPosition(at);
            }
            SquadChangesStarted();
            // The drop point becomes the new resting place, so a later refused drag returns here
            // and not to the older spot.
            positionBeforeDrag = at;
            UpdatePlayerPositionInField(*area);
            // Reads the position of the rect, so it has to follow the correction of x above.
            UpdateFieldCoordinates();
            Synchronize(playerModel);
            if (Core::playerPlateManager) Core::playerPlateManager->ReorderPlatesByPosition(*rect);
        }
    }
    // Over areas of which none is the target: back to where it came from, so no plate is left
    // outside its place.
    if (!handled) ResetPosition();
}

// Turns the state behaviour off for the length of the slide, and the tween's completion turns it
// on again. Without a rect there is no slide, so it returns before turning anything off.
void PlayerPlateController::ResetPosition()
{
    if (!rect) return;
    if (stateBehavior) stateBehavior->SetEnabled(false);
    MoveBackToStart(true);
}

// The event goes out after the write so that listeners see the new position, and the icons are
// redrawn because the alerts are tied to it.
void PlayerPlateController::UpdatePlayerPositionInField(const DropArea& dropArea)
{
    if (!playerModel) return;
    playerModel->CurrentPositionInField = dropArea.GetAreaType();
    Core::events->Trigger(EventSystems::DataReceived::PlayerDataReceived{playerModel});
    ConfigureStatus();
}

// Stores the position as a fraction of the pitch, which needs the rect given through SetFieldRect;
// without it the old coordinate stays.
void PlayerPlateController::UpdateFieldCoordinates()
{
    if (!playerModel || !rect || !fieldRect) return;
    playerModel->FieldCoordinate = PlayerPlateHelper::GetPlatePositionRelativeToSoccerField(*rect, *fieldRect);
}

// Does nothing until the tutorial is finished. Pending line-up changes are pushed towards
// synchronization before the details open.
void PlayerPlateController::OnTinyDragDetectedAsAClick()
{
    if (!TutorialProgress::IsTutorialFinished()) return;
    if (ILineUpSynchronization* sync = Core::LineUpSynchronization()) sync->ExecuteTemptativeToSynchronizePlayers();
    if (IPlayerDetailsOpener* opener = IPlayerDetailsOpener::Current()) opener->ShowPlayerDetails(playerModel, -1);
}
