#pragma once

#include <string>

// A reference to one sound of the collection, by key.
struct Sound {
    std::string key;
};
