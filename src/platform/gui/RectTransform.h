#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/gui/RectSpec.h"
#include "platform/render/Affine.h"
#include "platform/render/Quad.h"

namespace platform::gui {

// The rectangle of a widget. Its own space has the pivot at the origin, y upwards; "world"
// is screen pixels from the bottom-left corner. A root rectangle that carries a canvas spans
// the canvas; any other root spans the screen.
class RectTransform : public engine::Component {
public:
    RectTransform() = default;
    explicit RectTransform(const RectSpec& spec) : spec(spec) {}

    const RectSpec& Spec() const { return spec; }
    void SetSpec(const RectSpec& value);

    math::Vec2 AnchorMin() const { return spec.anchorMin; }
    math::Vec2 AnchorMax() const { return spec.anchorMax; }
    math::Vec2 Pivot() const { return spec.pivot; }
    math::Vec2 AnchoredPosition() const { return spec.anchoredPosition; }
    math::Vec2 SizeDelta() const { return spec.sizeDelta; }
    math::Vec2 OffsetMin() const { return spec.OffsetMin(); }
    math::Vec2 OffsetMax() const { return spec.OffsetMax(); }
    math::Vec2 LocalScale() const { return scale; }
    float LocalRotation() const { return rotation; }

    void SetAnchorMin(math::Vec2 value);
    void SetAnchorMax(math::Vec2 value);
    void SetPivot(math::Vec2 value);
    void SetAnchoredPosition(math::Vec2 value);
    void SetSizeDelta(math::Vec2 value);
    void SetOffsetMin(math::Vec2 value);
    void SetOffsetMax(math::Vec2 value);
    void SetLocalScale(math::Vec2 value);
    // Degrees, anticlockwise.
    void SetLocalRotation(float degrees);
    // Sets the size along one axis (0 across, 1 up) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in its own space.
    math::Rect GetRect() const;
    math::Vec2 Size() const { return GetRect().Size(); }
    const render::Affine& LocalToWorld() const;
    render::Quad WorldQuad() const;
    math::Rect WorldRect() const { return WorldQuad().Bounds(); }

    // Projects a screen point into this rectangle's own space; false when it has no area.
    bool ScreenPointToLocal(math::Vec2 screen, math::Vec2& local) const;
    bool ContainsScreenPoint(math::Vec2 screen) const;

    RectTransform* ParentRect() const;

    // This rectangle's cached geometry, and that of every rectangle below it, is stale; the
    // next read recomputes it. Setters call it; so does a canvas whose scale changed.
    void MarkChanged();
    // How many times this rectangle's geometry was computed: lets tests see what a change
    // invalidated.
    std::uint64_t Recomputations() const { return recomputations; }

protected:
    void OnTransformParentChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh() const;

    RectSpec spec;
    math::Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;

    // Clean only while the parent is clean too: marking stops at a rectangle already marked.
    mutable bool dirty = true;
    // The screen size the cache was computed for.
    mutable std::uint64_t cachedScreenEpoch = 0;
    mutable std::uint64_t recomputations = 0;
    mutable math::Rect cachedRect;
    mutable render::Affine cachedWorld;
};

} // namespace platform::gui
