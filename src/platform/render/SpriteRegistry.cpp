/*
 * Maps names to drawing functions and draws them into quads, with a placeholder for names it does
 * not know. Registering stores an entry holding the function and its aspect; drawing finds that
 * entry, tries its kept pictures if it has them, and otherwise runs the function on a
 * ShapePainter. All data sits in one State, which drawing changes too, since it remembers the last
 * entry found and the names warned about. Whatever replaces or removes an entry must first reset
 * that remembered pointer.
 */
#include "platform/render/SpriteRegistry.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

#include "platform/log/PlatformLog.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpritePictures.h"

namespace platform::render {

namespace {

// The registering functions let only an aspect above zero in, so readers can divide by it.
struct Entry {
    SpriteDrawer drawer;
    float aspect = 1.0f;
    // Only for sprites registered as pictured.
    std::unique_ptr<SpritePictures> pictures;
};

} // namespace

// Looked up by a view of the name: particles look up their sprite hundreds of times a frame.
struct NameHash {
    using is_transparent = void;
    // Together with the transparent equality of the map, this lets find take a view without
    // building a std::string.
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct SpriteRegistry::State {
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> sprites;
    std::set<std::string, std::less<>> warned;
    std::function<void(const std::string&)> sink;
    // The entry drawn last and its name: the images of a burst draw the same sprite one after
    // another, and the name is compared rather than hashed again. Forgotten whenever the names
    // change.
    const Entry* last = nullptr;
    std::string lastName;

    const Entry* Find(std::string_view name)
    {
        // A miss is not remembered, so an unknown name goes through the map again each time.
        if (last && name == lastName) return last;
        auto found = sprites.find(name);
        if (found == sprites.end()) return nullptr;
        last = &found->second;
        // Copied, because the caller's characters may be gone by the next call.
        lastName.assign(name);
        return last;
    }
};

SpriteRegistry::SpriteRegistry() : state(std::make_unique<State>())
{}
// Defined here because unique_ptr needs the complete State to destroy it.
SpriteRegistry::~SpriteRegistry() = default;

SpriteRegistry& SpriteRegistry::Shared()
{
    static SpriteRegistry registry;
    return registry;
}

void SpriteRegistry::Clear()
{
    state = std::make_unique<State>();
}

void SpriteRegistry::Register(std::string name, SpriteDrawer drawer, float aspect)
{
    state->last = nullptr;
    // Zero, negative and NaN aspects all fail the comparison and become 1. An existing name is
    // overwritten, and pictures it had made go with the old entry.
    state->sprites[std::move(name)] = Entry{std::move(drawer), aspect > 0.0f ? aspect : 1.0f, nullptr};
}

void SpriteRegistry::RegisterPictured(std::string name, SpriteDrawer drawer, float aspect)
{
    state->last = nullptr;
    // A fresh SpritePictures is made even for a known name, so no picture drawn by the former
    // drawer is used again.
    state->sprites[std::move(name)]
        = Entry{std::move(drawer), aspect > 0.0f ? aspect : 1.0f, std::make_unique<SpritePictures>()};
}

void SpriteRegistry::Unregister(std::string_view name)
{
    state->last = nullptr;
    // Erased through the iterator, as erasing directly by a view is not offered by the map before
    // C++23.
    if (const auto found = state->sprites.find(name); found != state->sprites.end()) state->sprites.erase(found);
}

bool SpriteRegistry::Contains(std::string_view name) const
{
    return state->sprites.find(name) != state->sprites.end();
}

float SpriteRegistry::Aspect(std::string_view name) const
{
    auto found = state->sprites.find(name);
    return found == state->sprites.end() ? 1.0f : found->second.aspect;
}

void SpriteRegistry::RegisterPicture(std::string name, std::shared_ptr<const Image> picture)
{
    if (!picture || picture->Empty()) return;
    // Worked out before the pointer is moved into the drawer: 64 by 32 pixels gives 2. The empty
    // check above keeps the height from being zero. The drawer then shares ownership, so the image
    // lives as long as its entry.
    const float aspect = static_cast<float>(picture->Width()) / static_cast<float>(picture->Height());
    Register(
        std::move(name),
        [picture = std::move(picture)](
            ShapePainter& painter) { painter.Target().DrawImage(*picture, painter.Where(), painter.Tint()); },
        aspect);
}

namespace {

void DrawEntry(const Entry& entry, Renderer& renderer, const Quad& where, Color tint)
{
    // A false result means nothing was drawn, so going on to the shapes cannot draw the sprite
    // twice.
    if (entry.pictures && entry.pictures->Draw(entry.drawer, renderer, where, tint)) return;
    ShapePainter painter(renderer, where, tint);
    entry.drawer(painter);
}

} // namespace

void SpriteRegistry::Draw(
    std::string_view name, Renderer& renderer, std::span<const Quad> where, std::span<const Color> tints)
{
    // Surplus quads or tints at the end of the longer span are ignored.
    const std::size_t count = std::min(where.size(), tints.size());
    auto found = state->sprites.find(name);
    if (found == state->sprites.end()) {
        // The single-sprite overload gives the one warning and a placeholder in each quad.
        for (std::size_t i = 0; i < count; ++i) Draw(name, renderer, where[i], tints[i]);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) DrawEntry(found->second, renderer, where[i], tints[i]);
}

void SpriteRegistry::Draw(std::string_view name, Renderer& renderer, const Quad& where, Color tint)
{
    if (const Entry* found = state->Find(name)) {
        DrawEntry(*found, renderer, where, tint);
        return;
    }
    // The insertion succeeds only for a name not yet in the set, which limits the warning to its
    // first drawing.
    if (state->warned.insert(std::string(name)).second) {
        std::string message = "[Sprites] Unknown sprite name \"" + std::string(name) + "\"; drawing a placeholder";
        if (state->sink) {
            state->sink(message);
        } else {
            log::PlatformLog::Write(log::PlatformLog::Kind::WARNING, message);
        }
    }
    DrawPlaceholder(renderer, where);
}

void SpriteRegistry::SetWarningSink(std::function<void(const std::string&)> sink)
{
    state->sink = std::move(sink);
}

void SpriteRegistry::DrawPlaceholder(Renderer& renderer, const Quad& where)
{
    // Magenta and black checks with a cross: nothing in the game's palette looks like it.
    constexpr Color MAGENTA{255, 0, 255, 255};
    // White as the tint, and no tint parameter, so the placeholder looks the same whatever tint
    // the caller asked for.
    ShapePainter painter(renderer, where, WHITE);
    painter.Fill(MAGENTA);
    // Coordinates run from 0 to 1 across the quad. Two opposite black quarters over the magenta
    // fill give a two by two check, so the fill has to come first and the cross last.
    painter.Box(0.0f, 0.0f, 0.5f, 0.5f, BLACK);
    painter.Box(0.5f, 0.5f, 1.0f, 1.0f, BLACK);
    painter.Polygon({{0.0f, 0.05f}, {0.05f, 0.0f}, {1.0f, 0.95f}, {0.95f, 1.0f}}, WHITE);
    painter.Polygon({{0.95f, 0.0f}, {1.0f, 0.05f}, {0.05f, 1.0f}, {0.0f, 0.95f}}, WHITE);
}

} // namespace platform::render
