/*
 * A name and value pair, used for headers and for form fields.
 */
#pragma once

#include <string>

namespace platform::net {

struct HttpHeader {
    std::string name;
    std::string value;
};

} // namespace platform::net
