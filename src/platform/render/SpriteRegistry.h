#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/Color.h"
#include "platform/render/Quad.h"

namespace platform::render {

class Image;
class Renderer;
class ShapePainter;

using SpriteDrawer = std::function<void(ShapePainter&)>;

// Pictures by name, each drawn from shapes by a function the game registers. A name nobody
// registered draws a loud placeholder and warns once, so a missing picture is seen, not hidden.
class SpriteRegistry {
public:
    SpriteRegistry();
    ~SpriteRegistry();

    static SpriteRegistry& Shared();

    // `aspect` is width over height: preserve-aspect images and inline text sprites use it.
    void Register(std::string name, SpriteDrawer drawer, float aspect = 1.0f);
    // The same for a sprite drawn many at a time (particles): its shapes are drawn once per size and
    // turn into a picture that is then copied (SpritePictures).
    void RegisterPictured(std::string name, SpriteDrawer drawer, float aspect = 1.0f);
    // A picture in memory under a name: drawn stretched over the sprite's place, tinted.
    void RegisterPicture(std::string name, std::shared_ptr<const Image> picture);
    // Forgets one name, and the picture it held; drawing it afterwards draws the placeholder.
    void Unregister(std::string_view name);
    bool Contains(std::string_view name) const;
    float Aspect(std::string_view name) const;
    void Draw(std::string_view name, Renderer& renderer, const Quad& where, Color tint);
    // The same for each of `where` with the tint at its index, in order, the name looked up once:
    // a particle system draws its sparkles so.
    void Draw(std::string_view name, Renderer& renderer, std::span<const Quad> where, std::span<const Color> tints);

    // Forgets every registered picture, the warnings given and the sink, as when new.
    void Clear();

    // Where warnings go; stderr unless set.
    void SetWarningSink(std::function<void(const std::string&)> sink);

    static void DrawPlaceholder(Renderer& renderer, const Quad& where);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace platform::render
