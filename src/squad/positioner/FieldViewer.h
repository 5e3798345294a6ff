#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "squad/positioner/PlatePositioner.h"

namespace platform::gui {
class RectTransform;
}

// Marks where a screen shows the pitch and which configuration it wants; the shared plate
// container moves onto the viewer of the screen that takes the pitch over.
class FieldViewer : public platform::engine::Component {
public:
    static constexpr float START_DELAY = 0.5f;

    bool placeAtStart = false;
    PlatePositioner::ConfigType viewerType = PlatePositioner::ConfigType::TEAM_FORMATION;

    // The last viewer made with placeAtStart.
    static FieldViewer* StartingFieldViewer() { return startingFieldViewer.Get(); }

    void SetContainerMeasuresInPlatePositioner();
    void SetInitialContainerMeasuresInPlatePositioner();
    void PlatePositionerStartUpdatePosition();
    void PlatePositionerFinishUpdatePosition();

protected:
    void Awake() override;

private:
    static inline platform::engine::Ref<FieldViewer> startingFieldViewer;
    platform::engine::Ref<platform::gui::RectTransform> rect;
};
