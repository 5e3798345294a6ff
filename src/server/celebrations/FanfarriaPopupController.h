/*
 * Declares the component behind the celebration popup, with one configuration entry per moment and
 * references to the parts it animates or fills. The template supplies the map and the sound, Awake
 * finds the parts, and one of the three show methods then picks the moment. The two that take
 * content fill their panel and end in ShowFanfarria. The tween handles and the dismissal record
 * are kept from a show.
 */
#pragma once

#include "core/analytics/FtueCollection.h"
#include "core/sound/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/popups/FanfarriaType.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseClubImagePreview;
class ImageLoader;
class PlayerModel;
class PopupBehaviour;
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class Label;
class ParticleSystem;
class RectTransform;
} // namespace platform::gui
namespace platform::tween {
class Tween;
}

// The full-screen congratulation of one moment of the game: its own content, a growing title and
// turning glow, confetti for the happy ones, and an exit button that appears once it has been seen.
class FanfarriaPopupController : public platform::engine::Component {
public:
    using FanfarriaType = ::FanfarriaType;

    // The template fills this by position and leaves the container empty, so the order of the
    // fields matters.
    struct FanfarriaConfig {
        platform::engine::Ref<platform::engine::GameObject> container;
        bool showConfetti = false;
        FtueCollection::FtueLandmark ftueOnShow = FtueCollection::FtueLandmark::NONE;
        FtueCollection::FtueLandmark ftueOnDismiss = FtueCollection::FtueLandmark::NONE;
    };

    // Used twice: before the glow starts and again before the exit button appears.
    static constexpr float ANIMATION_START_DELAY = 0.2f;
    static constexpr float GLOW_SCALE_DURATION = 1.0f;
    // Seconds for one full turn, not a rate: at 10 the glow moves 36 degrees a second, and a
    // larger value makes it slower.
    static constexpr float GLOW_ROTATION_SPEED = 10.0f;
    static constexpr float TEXT_SCALE_DURATION = 1.0f;
    // How long after a happy celebration closes the rate-app moment comes.
    static constexpr float RATE_APP_MOMENT_DELAY = 1.0f;

    platform::engine::Ref<platform::gui::RectTransform> glowBackground;
    platform::engine::Ref<platform::gui::RectTransform> titleText;
    platform::engine::Ref<platform::gui::Button> exitButton;
    Sound confettiSound;
    float confettiDelay = 0.3f;
    std::vector<platform::engine::Ref<platform::gui::ParticleSystem>> particles;
    // A type missing here can't be shown: ShowFanfarria logs an error and returns.
    std::map<FanfarriaType, FanfarriaConfig> fanfarriaTypeContainers;
    platform::engine::Ref<BaseClubImagePreview> jersey;
    platform::engine::Ref<BaseClubImagePreview> crest;
    platform::engine::Ref<platform::gui::Label> dorsal;
    platform::engine::Ref<platform::gui::Label> playerMessageObject;
    std::string playerMessageLocalizationKey = "fanfarria_player_message";
    platform::engine::Ref<ImageLoader> sponsorImage;
    platform::engine::Ref<BaseClubImagePreview> localTeamCrest;
    platform::engine::Ref<BaseClubImagePreview> awayTeamCrest;

    void ShowFanfarria(FanfarriaType type);
    void ShowPlayerFanfarria(const PlayerModel& playerAdquired);
    void ShowSponsorFanfarria(const std::string& sponsorImageUrl);

    // EMPTY until a show is accepted; a refused type leaves the earlier value.
    FanfarriaType ShownType() const { return fanfarriaType; }
    static const char* TypeName(FanfarriaType type);

protected:
    void Awake() override;

private:
    // What the dismissal, which runs after the popup is gone, needs of the show.
    struct Dismissal {
        FanfarriaType type = FanfarriaType::EMPTY;
        FtueCollection::FtueLandmark ftueOnDismiss = FtueCollection::FtueLandmark::NONE;
    };

    // Static, so it can't reach members of a controller that is already gone.
    static void OnFanfarriaDismiss(const Dismissal& dismissal);
    void FindParts();
    void PlayAnimation();
    void ScaleTo(const platform::engine::Ref<platform::gui::RectTransform>& target, float scale, float duration,
        bool bounce, std::shared_ptr<platform::tween::Tween>* kept);
    void SetConfetti(bool active);

    platform::engine::Ref<PopupBehaviour> popupBehaviour;
    FanfarriaType fanfarriaType = FanfarriaType::EMPTY;
    std::shared_ptr<platform::tween::Tween> titleTween;
    std::shared_ptr<platform::tween::Tween> glowSpin;
    std::shared_ptr<platform::tween::Tween> sequence;
    std::shared_ptr<platform::tween::Tween> exitTween;
    // Made once and shared with the dismiss listener, which can keep it alive beyond the
    // controller. Write into it rather than replacing it, or the listener would go on reading the
    // old record.
    std::shared_ptr<Dismissal> dismissal = std::make_shared<Dismissal>();
};
