// The flag designs file: any bytes become the flag sprites, each of which is then drawn once.
#include "core/assets/FlagsDatabase.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Quad.h"
#include "platform/render/SpriteRegistry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace platform::render;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A registry of this input alone, where the game uses the shared one: nothing carries over.
    SpriteRegistry sprites;
    const FlagsDatabase database = FlagsDatabase::FromDesigns(text, "fuzz input", sprites);
    NullRenderer renderer({64, 64});
    renderer.recording = false;
    const Quad where = Quad::FromRect({0, 0, 48, 32});
    for (const auto& [file, sprite] : database.Flags) {
        if (!sprites.Contains(sprite)) {
            __builtin_trap();
        }
        sprites.Draw(sprite, renderer, where, Color{});
    }
    return 0;
}
