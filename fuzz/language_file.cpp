// A language file's bytes, loaded into a localization table and read back key by key.
#include "core/text/LocalizationManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto pairs = LocalizationManager::ParseStrings(text);
    // No events system is set up, so loading announces nothing.
    LocalizationManager manager;
    manager.LoadStrings(text);
    if (manager.Initialized != pairs.has_value()) {
        __builtin_trap();
    }
    if (!pairs) {
        return 0;
    }
    for (const auto& [key, value] : pairs->Translations) {
        if (!key.empty() && manager.GetString(key, "\x01") != value) {
            __builtin_trap();
        }
    }
    return 0;
}
