#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Sets an environment variable while it lives and puts back what was there before, however the
// test ends (a failed assertion included).
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value);
    // Clears the variable while it lives.
    ScopedEnv(std::string name, std::nullptr_t);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    const std::string& Name() const { return name; }
    // A new value; the one restored stays the one found at first.
    void Set(const std::string& value);

private:
    std::string name;
    std::optional<std::string> saved;
};
