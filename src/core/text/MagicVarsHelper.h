#pragma once

#include <string>

// Turns the currency placeholders of server texts, {icon-hardcoin} and {icon-softcoin}, into
// currency icons.
class MagicVarsHelper {
public:
    static std::string ParseMagicVars(const std::string& stringToParse);
};
