/*
 * A component that fills a label with the application's version when it starts.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class Label;
}

class VersionDisplayer : public platform::engine::Component {
public:
    /* May be left unset: Start then looks for a label itself. */
    platform::engine::Ref<platform::gui::Label> text;

protected:
    void Start() override;
};
