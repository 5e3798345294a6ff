#pragma once

#include "platform/engine/Component.h"

#include <string>

// A note for whoever edits the scene; it does nothing.
class CommentComponent : public platform::engine::Component {
public:
    bool markAsImportant = false;
    std::string comment;
};
