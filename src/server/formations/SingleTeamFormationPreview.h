#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "squad/models/FieldCoordinate.h"

#include <array>
#include <vector>

namespace platform::gui {
class Image;
}

// Eleven markers on a small pitch, placed at a club's formation coordinates in its colour.
class SingleTeamFormationPreview : public platform::engine::Component {
public:
    static constexpr std::size_t PLAYERS = 11;

    std::array<platform::engine::Ref<platform::gui::Image>, PLAYERS> players;

    void Configure(platform::render::Color colour, const std::vector<FieldCoordinate>& playersCoordinates);

protected:
    void Awake() override;

private:
    void FindMarkers();
};
