/*
 * Declares the popup that presents one info type, with its table of rows and the widgets a row is
 * written to. The rows are filled in by the template, the widgets by Awake, and SetType joins the
 * two, so it belongs after both.
 */
#pragma once

#include "core/text/LocalizationKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::gui {
class Image;
} // namespace platform::gui

class PopupBehaviour;
class TextLocalizator;

// The information popup of the start-up queue: one picture and two texts per info type.
class InfoPopupController : public platform::engine::Component {
public:
    enum class InfoType {
        UNDEFINDED = 0,
        LEAGUE_ENDED = 1,
        LEAGUE_LEVE_UP = 2,
        CUP_ENDED = 3,
        CUP_WINNER = 4,
        STADIUM_BUILD_FINISHED = 5,
        BANKRUPT_WARNING = 6,
        FORMATION_WARNING = 7,
        LAST_MATCH = 8,
    };

    // The two texts are localization keys, not finished text; the labels' localizators turn them
    // into words.
    struct InfoTypeConfiguration {
        InfoType infoType = InfoType::UNDEFINDED;
        LocalizationKey popupTitle;
        std::string image;
        LocalizationKey text;
    };

    platform::engine::Ref<TextLocalizator> popupTitle;
    platform::engine::Ref<TextLocalizator> text;
    platform::engine::Ref<platform::gui::Image> image;
    std::vector<InfoTypeConfiguration> configs;
    platform::engine::Ref<PopupBehaviour> popupBehaviour;
    InfoType infoType = InfoType::UNDEFINDED;
    // Negative means that no row is chosen yet, and SetType searches only then.
    int configIndexInUse = -1;

    void SetType(InfoType type);
    // False when one info type is configured more than once.
    static bool ValidateList(const std::vector<InfoTypeConfiguration>& list);
    static std::string_view InfoTypeName(InfoType type);

protected:
    void Awake() override;
};
