/*
 * Runs the life of one sub-menu panel, from the SubMenuEnter event that opens it to the delayed
 * deactivation after it has slid out. Awake builds a single reusable slide, Start subscribes and
 * hides the panel, and CheckShowMe opens it or closes it in favour of another type. Closing goes
 * through the back-key stack to Dismiss, which plays the same slide backwards. The `opened` flag
 * ties these steps together: it guards against opening or dismissing twice and decides whether the
 * object stays active in the end.
 */
#include "ui/submenus/SubMenu.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"
#include "server/analytics/AnalyticsScreenViews.h"
#include "server/sound/SoundManager.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/submenus/BlurBackground.h"
#include "ui/submenus/SubMenuTemplates.h"

#include <optional>

using platform::tween::TweenManager;

namespace {

// Types without a screen of their own give nullopt, and TrackSubmenuScreenView then sets no
// secondary screen.
std::optional<AnalyticsScreenViews::ScreenView> ScreenOf(const AnalyticsScreenViews& views, SubMenuType type)
{
    switch (type) {
    case SubMenuType::TRAINING:
        return views.TrainingSubmenu;
    case SubMenuType::STADIUM:
        return views.StadiumSubmenu;
    case SubMenuType::SPONSORS:
        return views.SponsorsSubmenu;
    case SubMenuType::LIVE_MATCH:
        return views.LiveMatchSubmenu;
    case SubMenuType::LEAGUE:
        return views.LeagueSubmenu;
    case SubMenuType::LEAGUE_CUP:
        return views.LeagueCupSubmenu;
    case SubMenuType::CALENDAR:
        return views.CalendarSubmenu;
    case SubMenuType::SETTINGS:
        return views.SettingsSubmenu;
    case SubMenuType::LOCAL_JERSEY_CUSTOMIZATION:
        return views.ClubLocalJerseySubmenu;
    case SubMenuType::AWAY_JERSEY_CUSTOMIZATION:
        return views.ClubAwayJerseySubmenu;
    case SubMenuType::CLUB_CREST_CUSTOMIZATION:
        return views.ClubCrestSubmenu;
    case SubMenuType::FINANCES:
        return views.FinancesSubmenu;
    case SubMenuType::FRIENDLY_TOUR:
        return views.FriendlyTourSubmenu;
    case SubMenuType::UNDEFINED:
    case SubMenuType::DIVISION_CUP:
        break;
    }
    return std::nullopt;
}

} // namespace

void SubMenu::Awake()
{
    group = GetComponent<platform::gui::CanvasGroup>();
    if (!group)
        group = platform::engine::Ref<platform::gui::CanvasGroup>(
            &GetGameObject().AddComponent<platform::gui::CanvasGroup>());
    if (!container) {
        if (auto found = GetGameObject().Find(SubMenuTemplates::CONTAINER))
            container = found->GetComponent<platform::gui::RectTransform>();
    }
    if (auto close = GetGameObject().Find(SubMenuTemplates::CLOSE_BUTTON)) {
        if (auto button = close->GetComponent<platform::gui::Button>()) {
            button->onClick.AddListener(this, [this] { OnCloseButton(); });
        }
    }
    // A blurred backdrop shows what was behind at each opening, not at the first.
    if (auto blur = GetGameObject().GetComponentInChildren<BlurBackground>(true)) {
        // The listener keeps a Ref and tests it at each opening, so it does nothing once the
        // backdrop is gone.
        platform::engine::Ref<BlurBackground> backdrop = blur;
        BeforeAppear.AddListener(this, [backdrop] {
            if (backdrop) backdrop->Capture();
        });
    }
    if (animationSpeed == 0.0f) animationSpeed = DEFAULT_ANIMATION_SPEED;
    yPosition = 0.0f;
    alpha = 1.0f;
    auto& tweens = TweenManager::Current();
    // Moves yPosition from 0 to 1 in animationSpeed seconds; the panel itself moves in
    // TweenUpdate, which reads that value.
    auto slide = tweens.To<float>(
        this, [this] { return yPosition; }, [this](float y) { yPosition = y; }, 1.0f, animationSpeed);
    slide->SetEase(platform::tween::Ease::LINEAR);
    appear = tweens.CreateSequence(this);
    // The sequence is played again for each opening and closing, so it must outlive its first
    // completion. The pause below keeps it from running before PlayAnimation asks for it.
    appear->SetAutoKill(false);
    appear->Pause();
    appear->SetEase(platform::tween::Ease::LINEAR);
    appear->Append(slide);
    appear->OnUpdate([this] { TweenUpdate(); });
    appear->OnRewind([this] { OnTweenRewind(); });
    appear->OnComplete([this] {
        OnCompletlyAppear.Invoke();
        if (Core::events) Core::events->Trigger<EventSystems::SubMenuOpenAnimationFinished>();
    });
    // Places the container below the screen at once, before the first slide has run.
    TweenUpdate();
}

void SubMenu::Start()
{
    if (Core::events) showMe = Core::events->Subscribe(EventSystems::Callback<&SubMenu::CheckShowMe>(this));
    // Stays subscribed while hidden: that is how it hears it is wanted.
    if (!opened) GetGameObject().SetActive(false);
}

void SubMenu::CheckShowMe(const EventSystems::SubMenuEnter& event)
{
    if (event.SubMenu != type) {
        if (opened) CloseWithEverythingAbove();
        return;
    }
    if (opened) return;
    // The one open before goes first, whichever of the two hears the event first.
    if (auto parent = GetGameObject().Parent()) {
        // The search from the parent also finds this sub-menu, hence the comparison with `this`.
        for (const auto& sibling : parent->GetComponentsInChildren<SubMenu>(true)) {
            if (sibling.Get() != this && sibling->opened) sibling->CloseWithEverythingAbove();
        }
    }
    if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->AddItem(*this);
    // The object is active before the BeforeAppear listeners run, among them the backdrop's
    // Capture. They still see IsOpened() as false, since `opened` is set after them.
    GetGameObject().SetActive(true);
    BeforeAppear.Invoke();
    opened = true;
    if (OnSubMenuOpenCallback) OnSubMenuOpenCallback();
    TrackSubmenuScreenView();
    PlayAnimation(false);
}

// This sub-menu and whatever opened above it, top first. The whole stack would also take the
// sub-menu the same event has just opened, when that one heard it first.
void SubMenu::CloseWithEverythingAbove()
{
    auto& stack = Core::hardwareBackButtonBehavior;
    if (!stack) return;
    while (opened && stack->Contains(*this)) {
        // When the top item can't be dismissed, the loop would make no progress, so the whole
        // stack is dismissed and the loop ends.
        if (!stack->DismissTopItem()) {
            stack->DismissAllItems();
            break;
        }
    }
    // Covers a sub-menu that is open but not, or no longer, on the stack.
    if (opened) Dismiss();
}

void SubMenu::Dismiss()
{
    // Makes a second call harmless to the exit event and the analytics stack, which are to be
    // touched once per closing.
    if (!opened) return;
    if (Core::events) Core::events->Trigger(EventSystems::SubMenuExit{type});
    BeforeDissappear.Invoke();
    PlayAnimation(true);
    // Exit handlers and BeforeDissappear listeners still see the sub-menu as open;
    // OnDismissCallback sees it closed. The object stays active so that the slide out can be seen.
    opened = false;
    if (Core::analyticsScreenViews) Core::analyticsScreenViews->PopSecondaryScreen();
    if (OnDismissCallback) OnDismissCallback();
}

void SubMenu::OnCloseButton()
{
    if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->DismissAllItems();
}

void SubMenu::PlayAnimation(bool backwards)
{
    // An empty sound key means a silent slide.
    const Sound& sound = backwards ? dismissSound : appearSound;
    if (Core::soundManager && !sound.key.empty()) Core::soundManager->PlaySound(sound);
    if (!appear) return;
    if (backwards) {
        appear->PlayBackwards();
    } else {
        appear->PlayForward();
    }
}

void SubMenu::TrackSubmenuScreenView()
{
    if (!Core::analyticsScreenViews) return;
    if (auto screen = ScreenOf(*Core::analyticsScreenViews, type))
        Core::analyticsScreenViews->SetSecondaryScreen(*screen);
}

void SubMenu::TweenUpdate()
{
    if (container) {
        // The anchors span one full parent height, shifted by yPosition: at 0 they run from -1 to
        // 0, just below the parent; at 0.25 from -0.75 to 0.25, a quarter in view; at 1 they fill
        // it.
        container->SetAnchorMin({0.0f, yPosition - 1.0f});
        container->SetAnchorMax({1.0f, yPosition});
    }
    if (group) group->alpha = alpha;
}

void SubMenu::OnTweenRewind()
{
    OnCompletlyDissappear.Invoke();
    auto& tweens = TweenManager::Current();
    // Waits one more slide time, then reads `opened` at that moment, not now. With 0.3 seconds, a
    // fully open panel dismissed at 0 is rewound at 0.3 and hidden at 0.6; if it is reopened at
    // 0.4, the call finds `opened` true and leaves it active.
    tweens.DelayedCall(this, animationSpeed, [this] { GetGameObject().SetActive(opened); });
}
