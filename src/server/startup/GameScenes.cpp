/*
 * Builds the game's scenes in code and registers a builder for each under its scene name. The
 * loading scene sets up Core, the loading screen, the shared services and a first set of popups
 * and input. The main scene assembles the frame, top bar, tutorial and live match manager, then
 * adds its own popups and input. The submenus scene fills panels found by path. Builders depend on
 * order: objects are added first, then extended or linked through the references that adding them
 * returned.
 */
#include "server/startup/GameScenes.h"

#include "core/assets/AssetBundleManager.h"
#include "core/assets/ImageInteractor.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "core/locator/CoreInitializator.h"
#include "core/log/Log.h"
#include "core/sound/GameSounds.h"
#include "core/sound/SoundManager.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "livematch/commentary/LiveCommentaryTemplates.h"
#include "livematch/manager/LiveMatchManagerNew.h"
#include "market/videoads/VideoAdManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Label.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Ui.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "server/api/ApiExecutor.h"
#include "server/connectivity/ConnectivityManager.h"
#include "server/currency/EconomyParticlesTemplates.h"
#include "server/debug/DebugScene.h"
#include "server/livematch/LiveMatchSceneSetup.h"
#include "server/market/MarketPageTemplates.h"
#include "server/notifications/NotificationsInboxActionHandler.h"
#include "server/notifications/NotificationsManager.h"
#include "server/selectors/SelectorTemplates.h"
#include "server/settings/SettingsTemplates.h"
#include "server/shop/ShopPageTemplates.h"
#include "server/shop/ShopTemplates.h"
#include "server/startup/LoadingController.h"
#include "server/startup/LoadingPercent.h"
#include "server/startup/LoadingSliderController.h"
#include "server/startup/LoadingTipsCarousel.h"
#include "server/startup/ProfileStartupTime.h"
#include "server/startup/VersionDisplayer.h"
#include "squad/clubimage/CrestPatternSprites.h"
#include "squad/clubimage/CustomizationColorPalette.h"
#include "squad/clubimage/JerseyPatternSprites.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/contextinfo/ContextInfoTemplates.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/submenus/SubMenuTemplates.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialTemplates.h"

#include <string>

namespace ui = platform::gui::ui;
using platform::engine::GameObject;
using platform::engine::Node;
using platform::engine::Scene;
using platform::engine::Template;
using platform::gui::Alignment;

namespace {

// Below the popups the start-up states show; the controller raises it over the main scenes once they load.
constexpr int LOADING_SORT_ORDER = 50;

// The key under which the sprite is registered and by which the loading screen's picture finds it,
// so both must use this constant.
constexpr const char* CENTRE_CIRCLE = "pitch_centre_circle";

// The pitch's centre circle and spot, white, tinted by the picture.
void RegisterPitchSprites()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    // The loading scene can be built more than once in a run, so an existing sprite is kept.
    if (sprites.Contains(CENTRE_CIRCLE)) return;
    sprites.Register(CENTRE_CIRCLE, [](platform::render::ShapePainter& p) {
        // The ring runs from radius 0.5 to 0.478 of the picture. At 360 units across that makes a
        // line of 0.022 x 360, about 8 units, matching the 8 units of the centre line.
        p.Ring(0.5f, 0.5f, 0.5f, 0.478f, Palette::WHITE);
        p.Ellipse(0.5f, 0.5f, 0.03f, 0.03f, Palette::WHITE);
    });
}

// Services every scene after the loading screen relies on; the first copy is kept across loads.
void AddServices(Scene& scene)
{
    // Five of the seven components are told to persist here; ApiExecutor and ConnectivityManager
    // are left at their own setting.
    GameObject& services = scene.CreateRoot("Services");
    services.AddComponent<ApiExecutor>();
    services.AddComponent<ConnectivityManager>();
    services.AddComponent<StreamingAssetsLoader>().persist = true;
    services.AddComponent<NotificationsManager>().persist = true;
    services.AddComponent<ImageInteractor>().persist = true;
    services.AddComponent<AssetBundleManager>().persist = true;
    auto& sound = services.AddComponent<SoundManager>();
    // The sounds are configured as soon as the manager exists, before this builder adds anything
    // else.
    GameSounds::Configure(sound);
    sound.persist = true;
}

// Called by both the loading and the main scene, so each brings its own popup manager, back button
// handling and event system.
void AddPopupsAndInput(Scene& scene, bool withToast)
{
    GameObject& popups = scene.CreateRoot("Popups");
    popups.AddComponent<HardwareBackButtonBehavior>();
    popups.AddComponent<PopupManager>();
    // The toast and the context info come with the main scene; the loading scene passes false and
    // goes without them.
    if (withToast) {
        scene.Add(PopupTemplates::Toast());
        scene.Add(ContextInfoTemplates::ContextInfo());
    }
    scene.CreateRoot("EventSystem").AddComponent<platform::gui::EventSystem>();
}

// Describes the screen as a tree of nodes and returns it as a template; the caller adds it to the
// scene. Each node gets its components before it is placed in its parent.
Template LoadingScreen()
{
    // The lower items are stacked by their offset from the bottom edge: version at 60, tips at
    // 220, bar at 420 and percentage at 470. Moving one means checking its neighbours.
    Node bar = ui::SliderNode("Bar", ui::At(Alignment::LOWER_CENTER, 860, 40, 0, 420));
    bar.Add<LoadingSliderController>([](LoadingSliderController& controller) {
        controller.updateSpeed = 0.6f;
        controller.timeBased = true;
    });
    // The text starts empty and is left to the component added to it, as with the tip and the
    // version below.
    Node percent = ui::Text("Percent", ui::At(Alignment::LOWER_CENTER, 400, 60, 0, 470), "", Sizes::BODY_TEXT);
    percent.Add<LoadingPercent>();
    Node tipText = ui::Text("Tip", ui::Stretch(40, 0, 40, 0), "", Sizes::LONG_TEXT, Palette::SOFT_TEXT);
    tipText.Add<LoadingTipsCarousel>([](LoadingTipsCarousel& tips) {
        tips.animationDuration = 0.4f;
        tips.secondsForNextTip = 4.0f;
    });
    Node tips = ui::Box("Tips", ui::At(Alignment::LOWER_CENTER, 1000, 160, 0, 220), {tipText});
    // The box starts switched off with the tip text inside it, so no empty tip area shows until
    // the box is activated.
    tips.Inactive();
    Node version = ui::Text(
        "Version", ui::At(Alignment::LOWER_CENTER, 600, 60, 0, 60), "", Sizes::DETAIL_TEXT, Palette::SOFT_TEXT);
    version.Add<VersionDisplayer>();
    // The background is listed first and the pitch markings next, so that the logo, bar and texts
    // lie over them.
    Node screen = ui::Screen("Loading Canvas",
        {
            ui::Panel("Background", ui::Stretch(), Palette::PITCH),
            ui::Panel("Centre Line", ui::Centered(1080, 8), Palette::PITCH_LINE),
            ui::Picture("Centre Circle", ui::Centered(360, 360), CENTRE_CIRCLE, Palette::PITCH_LINE),
            ui::Text("Logo", ui::Centered(900, 160, 0, 360), "Pitchora", Sizes::LOGO_TEXT, Palette::WHITE),
            bar,
            percent,
            tips,
            version,
        },
        LOADING_SORT_ORDER);
    // The group sits on the root so that it covers the whole screen, next to the controller that
    // runs it.
    screen.Add<platform::gui::CanvasGroup>();
    screen.Add<ProfileStartupTime>();
    screen.Add<LoadingController>();
    return Template(screen);
}

void BuildLoadingScene(Scene& scene)
{
    // Registered before the screen is added, because its picture refers to the circle by name.
    RegisterPitchSprites();
    // Our own shirt and crest designs name their pattern pictures; they are drawn, never fetched.
    JerseyPatternSprites::RegisterMissing();
    CrestPatternSprites::RegisterMissing();
    // Every start-up begins from a fresh Core, before any other component subscribes to it.
    scene.CreateRoot("Core Initializator").AddComponent<CoreInitializator>();
    // The screen, services and popups must stay below the Core initialisation; moved above it,
    // they could attach to a Core that is about to be replaced.
    scene.Add(LoadingScreen());
    AddServices(scene);
    AddPopupsAndInput(scene, false);
}

// Unlike the loading scene, this one creates no services of its own. The frame goes in first
// because the selectors, market and shop content are added to its pages.
void BuildMainScene(Scene& scene)
{
    // The inbox's rows lead to the pages of this scene's pager.
    GameObject& mainFrame = scene.Add(MainFrameTemplates::MainFrame());
    mainFrame.AddComponent<NotificationsInboxActionHandler>();
    mainFrame.AddComponent<CustomizationColorPalette>();
    SelectorTemplates::AddToSquadPage(mainFrame);
    MarketPageTemplates::AddToMarketPage(mainFrame);
    ShopPageTemplates::AddToShopPage(mainFrame);
    GameObject& topBar = scene.Add(MainFrameTemplates::TopBar());
    GameObject& particles = scene.Add(EconomyParticlesTemplates::Layer());
    // The particle layer and the top bar must both be in the scene by now, since this ties the one
    // to the counters of the other.
    EconomyParticlesTemplates::BindCounters(particles, topBar);
    ShopTemplates::AddShopOpeners(topBar);
    scene.CreateRoot("Video Ad Manager").AddComponent<VideoAdManager>();
    GameObject& tutorial = scene.Add(TutorialTemplates::TutorialOverlay());
    // The manager is created whether or not the tutorial can be linked to it.
    auto& liveMatchManager = LiveMatchSceneSetup::AddManager(scene);
    // The link is made only when the overlay holds a TutorialManager; otherwise the live match
    // manager stays without one.
    if (auto tutorialManager = tutorial.GetComponentInChildren<TutorialManager>(true)) {
        LiveMatchSceneSetup::LinkTutorial(liveMatchManager, *tutorialManager);
    }
#if !CLUB_PRODUCTION
    // The button is compiled in when CLUB_PRODUCTION is 0 or not defined, as an undefined name
    // counts as 0 in #if.
    scene.Add(DebugScene::OpenButton());
#endif
    AddPopupsAndInput(scene, true);
}

// Adds the submenus' root, then places the settings screen and the live commentary ticker inside
// the bodies of their panels.
void BuildSubmenusScene(Scene& scene)
{
    GameObject& submenus = scene.Add(SubMenuTemplates::SubmenusRoot());
    using Menus = SubMenuTemplates;
    // The path leads from the submenus' root through the menu container and the panel to its body.
    // It is put together from the templates' own names, so renaming them there keeps the lookup
    // working.
    const std::string settingsBody
        = std::string(Menus::MENUS) + "/" + Menus::PanelName(SubMenuType::SETTINGS) + "/" + Menus::BODY;
    // A body that is not found is skipped without a message, and the panel then stays without this
    // content.
    if (auto body = submenus.Find(settingsBody)) {
        platform::engine::Instantiate(SettingsTemplates::SettingsScreen(), body);
    }
    const std::string liveBody
        = std::string(Menus::MENUS) + "/" + Menus::PanelName(SubMenuType::LIVE_MATCH) + "/" + Menus::BODY;
    // Looked up separately from the settings, so either panel can be filled without the other.
    if (auto body = submenus.Find(liveBody)) {
        platform::engine::Instantiate(LiveCommentaryTemplates::Ticker(), body);
    }
}

void BuildTutorialFinishScene(Scene& scene)
{
    scene.Add(TutorialTemplates::FinishScreen());
}

} // namespace

// Must run before the first LoadScene of these names. Registering only stores the builders; the
// scenes' objects are created when a builder runs.
void GameScenes::Register(platform::engine::SceneManager& scenes)
{
    scenes.RegisterScene(LOADING_SCENE, BuildLoadingScene);
    scenes.RegisterScene(MAIN_SCENE, BuildMainScene);
    scenes.RegisterScene(SUBMENUS_SCENE, BuildSubmenusScene);
    // The name belongs to TutorialManager, so the code that loads this scene and this registration
    // share one constant.
    scenes.RegisterScene(TutorialManager::TUTORIAL_FINISH_SCENE_NAME, BuildTutorialFinishScene);
    DebugScene::Register(scenes);
}

bool GameScenes::IsLoadingSceneActive()
{
    const Scene* active = platform::engine::Application::Current().GetSceneManager().GetActiveScene();
    // With no active scene the answer is false, not an error.
    return active != nullptr && active->Name() == LOADING_SCENE;
}

// The tag names the caller in the log. A failed load is logged and not returned, so callers cannot
// react to it.
void GameScenes::LoadLoadingScene(std::string_view tag)
{
    if (const auto loaded = platform::engine::Application::Current().GetSceneManager().LoadScene(LOADING_SCENE);
        !loaded) {
        Log::Error("[" + std::string(tag) + "] Cannot load the loading scene: " + loaded.GetError().message);
    }
}
