/*
 * Saves a variable's value on construction and restores it on destruction.
 */
#include "ScopedEnv.h"

#include <cstdlib>

ScopedEnv::ScopedEnv(std::string variable, const std::string& value) : name(std::move(variable))
{
    // Copied, as getenv's pointer may not outlast a change. `saved` stays empty for an unset
    // variable, which is thus unset again rather than left empty.
    if (const char* found = std::getenv(name.c_str())) saved = found;
    Set(value);
}

ScopedEnv::ScopedEnv(std::string variable, std::nullptr_t) : name(std::move(variable))
{
    if (const char* found = std::getenv(name.c_str())) saved = found;
    unsetenv(name.c_str());
}

ScopedEnv::~ScopedEnv()
{
    if (saved) {
        setenv(name.c_str(), saved->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

void ScopedEnv::Set(const std::string& value)
{
    setenv(name.c_str(), value.c_str(), 1);
}
