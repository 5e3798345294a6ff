// The animation database file: any bytes become a database whose drawn entries stay in range.
#include "livematch/animations/Database.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace LiveAnimations;

// Builds a database from the input and asks for one random entry for each type value 0 to 6,
// trapping when a dot index falls outside -1 to FIELD_DOTS - 1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Database database = Database::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    for (int type = 0; type <= 6; ++type) {
        const AnimationEntry* entry = database.GetRandomAnimation(static_cast<PlayingType>(type));
        // A null entry is an accepted outcome, not a failure.
        if (!entry) {
            continue;
        }
        for (int dot : {entry->mainDotIndex, entry->secondaryDotIndex, entry->rivalDotIndex}) {
            if (dot < -1 || dot >= AnimationEntry::FIELD_DOTS) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
