/*
 * Draws the screen into a picture and answers questions about single parts of it. Take renders the
 * picture and may save it; after that the driver turns a path into an object, the object gives its
 * screen rectangle, and Box converts that into the pixel box which the counting methods read.
 * Uncovered and InsideScreen judge by the layout's rectangles and not by pixels. The three
 * assertion methods turn a PartError into a failed result, while the others let it through to the
 * test.
 */
#include "ScreenShot.h"

#include "Screenshots.h"

#include "platform/gui/Graphic.h"
#include "platform/gui/Label.h"
#include "platform/gui/Mask.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/UiWalker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using platform::engine::GameObject;
using platform::math::Rect;
using platform::render::Color;

namespace testsupport {

namespace {

// The object counts as within itself, and the climb ends at the null parent above a root.
bool Within(const GameObject* object, const GameObject& ancestor)
{
    for (; object != nullptr; object = object->Parent().Get()) {
        if (object == &ancestor) return true;
    }
    return false;
}

// Walks the drawing in its order and notes the first picture drawn over the part after the
// part itself: anything not its own that puts colour on its rectangle.
class CoverWalker : public platform::gui::UiWalker {
public:
    CoverWalker(const GameObject& part, const Rect& area) : part(part), area(area) {}

    // Becomes true at the first graphic that belongs to the part. Graphics met before that lie
    // beneath it, such as a window's background under its button, so they are not cover.
    bool partDrawn = false;
    std::string cover;

protected:
    bool Wanted() const override { return alpha > 0.0f; }

    void Visit(platform::gui::Graphic& graphic, bool maskGraphic) override
    {
        // The first cover found is kept; without this a later graphic would replace its path in
        // the message.
        if (!cover.empty()) return;
        // A mask's graphic can serve as a mere shape for clipping. With showMaskGraphic off it
        // puts no colour on the screen, so it must not count.
        if (maskGraphic && !graphic.GetComponent<platform::gui::Mask>()->showMaskGraphic) return;
        if (graphic.color.a == 0) return;
        if (auto* label = dynamic_cast<platform::gui::Label*>(&graphic); label && label->Text().empty()) return;
        const auto* rect = graphic.Rect();
        if (rect == nullptr) return;
        Rect drawn = rect->WorldRect();
        // A graphic that its masks cut away completely, such as a row scrolled out of a list, ends
        // up empty and is dropped below.
        if (!clips.empty()) drawn = drawn.Intersect(clips.back());
        if (drawn.Empty()) return;
        if (Within(&graphic.GetGameObject(), part)) {
            partDrawn = true;
        } else if (partDrawn && !drawn.Intersect(area).Empty()) {
            cover = ScreenDriver::PathOf(graphic.GetGameObject());
        }
    }

    void EnterMask(platform::gui::Mask& mask) override
    {
        const auto rect = mask.GetComponent<platform::gui::RectTransform>();
        const Rect clip = rect ? rect->WorldRect() : Rect{};
        // Each entry is already cut by the masks around it, so the last one is the whole clip in
        // force: x 0 to 100 outside and 50 to 200 inside leave 50 to 100. A mask without a
        // RectTransform still pushes an entry, because LeaveMask pops one for every mask.
        clips.push_back(clips.empty() ? clip : clips.back().Intersect(clip));
    }

    void LeaveMask(platform::gui::Mask&) override { clips.pop_back(); }

private:
    const GameObject& part;
    Rect area;
    std::vector<Rect> clips;
};

} // namespace

// The driver is kept by reference and must outlive the screenshot.
ScreenShot::ScreenShot(const ScreenDriver& driver, platform::render::Image picture)
    : driver(driver), picture(std::move(picture))
{}

ScreenShot ScreenShot::Take(const ScreenDriver& driver, const std::string& file, int width, int height)
{
    auto drawn = DrawScreen(width, height);
    if (!drawn) throw PartError("the screen could not be drawn: " + drawn.GetError().message);
    if (!file.empty()) {
        const auto path = (ScreenshotFolder() / file).string();
        const auto saved = drawn->SavePng(path);
        if (!saved) throw PartError("the picture could not be saved: " + saved.GetError().message);
        // Only the size is compared, so this catches an unreadable or cut file but does not prove
        // that the pixels are equal.
        const auto read = platform::render::Image::LoadPng(path);
        if (read.Width() != width || read.Height() != height) throw PartError(path + " does not read back whole");
    }
    return ScreenShot(driver, std::move(*drawn));
}

PixelBox ScreenShot::Box(const GameObject& part) const
{
    const Rect rect = ScreenDriver::Rect(part);
    const int height = picture.Height();
    // Screen rectangles count y from the bottom and picture rows from the top, so y is flipped: in
    // a picture 960 high, y 100 with height 50 becomes rows 810 to 860. Edges are rounded, not
    // sizes, so two parts that share an edge also share it in pixels.
    PixelBox box{int(std::lround(rect.x)), int(std::lround(height - rect.y - rect.height)),
        int(std::lround(rect.x + rect.width)), int(std::lround(height - rect.y))};
    // The low edge is cut first and then bounds the high one, so a size cannot turn negative. A
    // part from x -20 to 30 keeps columns 0 to 30, and one wholly outside the picture gets an area
    // of 0.
    box.x0 = std::clamp(box.x0, 0, picture.Width());
    box.x1 = std::clamp(box.x1, box.x0, picture.Width());
    box.y0 = std::clamp(box.y0, 0, height);
    box.y1 = std::clamp(box.y1, box.y0, height);
    return box;
}

PixelBox ScreenShot::Box(std::string_view path) const
{
    return Box(driver.Get(path));
}

int ScreenShot::CountNear(std::string_view path, Color color, int tolerance) const
{
    const PixelBox box = Box(path);
    return testsupport::CountNear(picture, box.x0, box.y0, box.x1, box.y1, color, tolerance);
}

float ScreenShot::ShareNear(std::string_view path, Color color, int tolerance) const
{
    const PixelBox box = Box(path);
    // A part outside the picture has no pixels to divide by.
    if (box.Area() == 0) return 0.0f;
    return float(testsupport::CountNear(picture, box.x0, box.y0, box.x1, box.y1, color, tolerance)) / float(box.Area());
}

int ScreenShot::Colours(const GameObject& part, float share) const
{
    const PixelBox box = Box(part);
    // Channels in steps of 16: the edge pixels of a shape do not make colours of their own.
    std::map<int, int> counts;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Color c = picture.At(x, y);
            // The top four bits of each channel make one key: (200, 120, 40) and (207, 127, 47)
            // both give 0xC72. Alpha plays no part.
            ++counts[(c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4)];
        }
    }
    // With a share of 0.03 a part of 100 by 50 pixels needs about 150 pixels of a colour for it to
    // count. An empty box has no colours and gives 0.
    const float least = share * float(box.Area());
    return int(std::count_if(counts.begin(), counts.end(),
        [least](const auto& entry) { return float(entry.second) >= least && entry.second > 0; }));
}

int ScreenShot::Colours(std::string_view path, float share) const
{
    return Colours(driver.Get(path), share);
}

::testing::AssertionResult ScreenShot::Uncovered(std::string_view path) const
{
    try {
        const GameObject& part = driver.Get(path);
        if (!ScreenDriver::Visible(part)) return ::testing::AssertionFailure() << "\"" << path << "\" is not shown";
        // Overlap is tested against the part's whole rectangle, so a graphic that touches just a
        // blank corner of it is reported too.
        CoverWalker walker(part, ScreenDriver::Rect(part));
        walker.WalkAll();
        // This comes before the cover test because the walker looks for cover only once the part
        // has drawn; a part that draws nothing would otherwise pass as uncovered.
        if (!walker.partDrawn) return ::testing::AssertionFailure() << "\"" << path << "\" draws nothing";
        if (!walker.cover.empty()) {
            return ::testing::AssertionFailure() << "\"" << path << "\" is covered by \"" << walker.cover << "\"";
        }
        return ::testing::AssertionSuccess();
    } catch (const PartError& error) {
        return ::testing::AssertionFailure() << error.what();
    }
}

::testing::AssertionResult ScreenShot::InsideScreen(std::string_view path) const
{
    try {
        // Taken from the driver and not from Box, which cuts to the picture and would hide any
        // overhang.
        const Rect rect = driver.Rect(path);
        const float width = float(picture.Width());
        const float height = float(picture.Height());
        // Half a pixel of slack for layout fractions: on a screen 540 wide a right edge at 540.4
        // passes and one at 540.6 fails.
        constexpr float ROUNDING = 0.5f;
        if (rect.x >= -ROUNDING && rect.y >= -ROUNDING && rect.x + rect.width <= width + ROUNDING
            && rect.y + rect.height <= height + ROUNDING) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
            << "\"" << path << "\" lies at (" << rect.x << ", " << rect.y << ") size " << rect.width << " x "
            << rect.height << ", beyond the screen of " << width << " x " << height;
    } catch (const PartError& error) {
        return ::testing::AssertionFailure() << error.what();
    }
}

::testing::AssertionResult ScreenShot::NotFlat(std::string_view path) const
{
    try {
        // A label or a small mark on a plain ground is enough.
        const int colours = Colours(path, 0.01f);
        if (colours >= 2) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << path << "\" is one flat colour";
    } catch (const PartError& error) {
        return ::testing::AssertionFailure() << error.what();
    }
}

} // namespace testsupport
