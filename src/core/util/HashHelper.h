#pragma once

#include <string>

class HashHelper {
public:
    // SHA-256 of the input's ASCII bytes (others become '?'), as 64 upper-case hex digits.
    static std::string CalculateSHA(const std::string& input);
};
