#pragma once

namespace platform::engine {
class GameObject;
}

namespace platform::gui {

class Canvas;
class Graphic;
class Mask;

// Visits the drawn widget trees in drawing order: canvases as Canvas::DrawOrder gives them,
// each object before its children, children in sibling order. Drawing and hit testing share it
// so the pointer always finds what is seen on top.
class UiWalker {
public:
    virtual ~UiWalker() = default;
    void WalkAll();
    void Walk(Canvas& canvas);

protected:
    // Canvas-group effect of the object being visited.
    float alpha = 1.0f;
    bool blocksRaycasts = true;

    virtual void Visit(Graphic& graphic, bool maskGraphic) = 0;
    virtual void EnterMask(Mask& mask) = 0;
    virtual void LeaveMask(Mask& mask) = 0;
    // False skips the object and everything below it.
    virtual bool Wanted() const { return true; }

private:
    void WalkObject(engine::GameObject& object, const Canvas& canvas);
};

} // namespace platform::gui
