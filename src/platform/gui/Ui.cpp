/*
 * Builds node trees for common controls from rectangles, colours and texts. The rect helpers turn
 * simple numbers into anchors, Boxed pairs a name with a RectTransform, and the control builders
 * nest panels and texts and add the behaviour on top. Child names matter: Slider and Toggle look
 * up their parts by path when they wake, so renaming a child here leaves that part unset. Setup
 * lambdas hold their arguments by value, since they may run after the builder has returned.
 */
#include "platform/gui/Ui.h"

#include <algorithm>

#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Dropdown.h"
#include "platform/gui/Image.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LinearLayoutGroup.h"
#include "platform/gui/Mask.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RecyclingList.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Toggle.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"

namespace platform::gui::ui {

using engine::Node;
using render::Color;

namespace {

constexpr Color FIELD = Color::Rgb(0xF2F2F2);
constexpr Color TRACK = Color::Rgb(0x5A5A5A);
constexpr Color ACCENT = Color::Rgb(0x43A047);
constexpr Color DARK_TEXT = Color::Rgb(0x202020);

Node Boxed(std::string name, const RectSpec& rect, Children children)
{
    Node node(std::move(name), children);
    node.Add<RectTransform>([rect](RectTransform& r) { r.SetSpec(rect); });
    return node;
}

Color Shade(Color c, float factor)
{
    // Clamped before the cast, as a float outside the range of a byte has no defined conversion.
    // The fraction is cut: 67 * 0.8 = 53.6 becomes 53.
    auto f = [factor](std::uint8_t v) { return std::uint8_t(std::clamp(float(v) * factor, 0.0f, 255.0f)); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// Darker while pressed, faded while disabled.
std::function<void(Selectable&, Selectable::State)> Tint(Color normal)
{
    // The normal colour is held here because image->color gets overwritten; shading that again
    // would darken it with each press.
    return [normal](Selectable& selectable, Selectable::State state) {
        auto* image = dynamic_cast<Image*>(selectable.targetGraphic.Get());
        if (!image) return;
        image->color = state == Selectable::State::PRESSED ? Shade(normal, 0.8f)
            : state == Selectable::State::DISABLED         ? normal.Faded(0.5f)
                                                           : normal;
    };
}

} // namespace

RectSpec Stretch(float left, float bottom, float right, float top)
{
    return RectSpec::Stretch(left, bottom, right, top);
}

RectSpec Centered(float width, float height, float x, float y)
{
    return At(Alignment::MIDDLE_CENTER, width, height, x, y);
}

RectSpec At(Alignment where, float width, float height, float x, float y)
{
    RectSpec spec;
    // Alignment counts down from the top while anchors count up from the bottom, hence 1 -
    // AlignDown. Anchor and pivot share the point, so x and y lead from that spot of the parent to
    // the same spot of the node: x = -15 at the right edge means 15 inwards.
    math::Vec2 point{AlignX(where), 1.0f - AlignDown(where)};
    spec.anchorMin = point;
    spec.anchorMax = point;
    spec.pivot = point;
    spec.anchoredPosition = {x, y};
    spec.sizeDelta = {width, height};
    return spec;
}

// Spans the parent's width: sizeDelta adds to the distance between the anchors, which is already
// the full width. y points up, so an inset of 20 becomes -20 and leaves a gap of 20 above the
// band.
RectSpec TopBand(float height, float inset)
{
    RectSpec spec;
    spec.anchorMin = {0, 1};
    spec.anchorMax = {1, 1};
    spec.pivot = {0.5f, 1};
    spec.anchoredPosition = {0, -inset};
    spec.sizeDelta = {0, height};
    return spec;
}

RectSpec BottomBand(float height, float inset)
{
    RectSpec spec;
    spec.anchorMin = {0, 0};
    spec.anchorMax = {1, 0};
    spec.pivot = {0.5f, 0};
    spec.anchoredPosition = {0, inset};
    spec.sizeDelta = {0, height};
    return spec;
}

RectSpec Size(float width, float height)
{
    return At(Alignment::UPPER_LEFT, width, height);
}

Node Preferred(Node node, float width, float height)
{
    node.Add<LayoutElement>([width, height](LayoutElement& e) {
        e.preferredWidth = width;
        e.preferredHeight = height;
    });
    return node;
}

// "a/b/c" gives "c", a path without a slash comes back whole, and one that ends in a slash gives
// an empty string.
std::string Leaf(std::string_view path)
{
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Node Screen(std::string name, Children children, int sortOrder)
{
    Node node(std::move(name), children);
    node.Add<RectTransform>();
    node.Add<Canvas>([sortOrder](Canvas& c) { c.sortOrder = sortOrder; });
    return node;
}

Node Box(std::string name, const RectSpec& rect, Children children)
{
    return Boxed(std::move(name), rect, children);
}

Node Panel(std::string name, const RectSpec& rect, Color color, Children children)
{
    Node node = Boxed(std::move(name), rect, children);
    node.Add<Image>([color](Image& image) { image.color = color; });
    return node;
}

Node Picture(std::string name, const RectSpec& rect, std::string sprite, Color tint)
{
    Node node = Boxed(std::move(name), rect, {});
    node.Add<Image>([sprite = std::move(sprite), tint](Image& image) {
        image.sprite = sprite;
        image.color = tint;
        image.preserveAspect = true;
    });
    return node;
}

Node Text(std::string name, const RectSpec& rect, std::string text, float size, Color color, Alignment alignment)
{
    Node node = Boxed(std::move(name), rect, {});
    node.Add<Label>([text = std::move(text), size, color, alignment](Label& label) {
        label.SetText(text);
        label.fontSize = size;
        label.color = color;
        label.alignment = alignment;
        // Lets the pointer through to the control beneath, so a label does not swallow the tap.
        label.raycastTarget = false;
    });
    return node;
}

Node ButtonNode(std::string name, const RectSpec& rect, std::string label, Color color, Children children)
{
    Node node = Panel(std::move(name), rect, color, children);
    node.Add<Button>([color](Button& b) { b.transition = Tint(color); });
    if (!label.empty()) node.Child(Text("Text", Stretch(10, 5, 10, 5), std::move(label), 36, render::WHITE));
    return node;
}

Node ToggleNode(std::string name, const RectSpec& rect, std::string label)
{
    // The box ends at 10 + 60 = 70 and the label starts at 90, which leaves a gap of 20.
    // Toggle::Awake finds the mark as Background/Checkmark.
    Node node = Boxed(std::move(name), rect,
        {
            Panel("Background", At(Alignment::MIDDLE_LEFT, 60, 60, 10), FIELD,
                {
                    Panel("Checkmark", Stretch(10, 10, 10, 10), ACCENT),
                }),
            Text("Label", Stretch(90, 0, 0, 0), std::move(label), 36, render::WHITE, Alignment::MIDDLE_LEFT),
        });
    // Invisible, so the whole row takes the tap, not only the box.
    node.Add<Image>([](Image& i) { i.color = render::CLEAR; });
    node.Add<Toggle>();
    return node;
}

Node SliderNode(std::string name, const RectSpec& rect)
{
    // Slider::Awake looks for Fill Area/Fill and Handle Slide Area/Handle. The handle's centred
    // anchors last only until UpdateVisuals: from then on it spans the slider's height, which is
    // why its own height is 0, and stays 30 wide around the value.
    Node node = Boxed(std::move(name), rect,
        {
            Panel("Background", Stretch(0, 0, 0, 0), TRACK),
            Box("Fill Area", Stretch(0, 0, 0, 0),
                {
                    Panel("Fill", Stretch(0, 0, 0, 0), ACCENT),
                }),
            Box("Handle Slide Area", Stretch(0, 0, 0, 0),
                {
                    Panel("Handle", Centered(30, 0), render::WHITE),
                }),
        });
    node.Add<Slider>();
    return node;
}

Node InputNode(std::string name, const RectSpec& rect, std::string placeholder)
{
    Node node = Panel(std::move(name), rect, FIELD,
        {
            Box("Text Area", Stretch(16, 6, 16, 6),
                {
                    Text("Placeholder", Stretch(), std::move(placeholder), 34, Color::Rgb(0x8A8A8A),
                        Alignment::MIDDLE_LEFT),
                    Text("Text", Stretch(), "", 34, DARK_TEXT, Alignment::MIDDLE_LEFT),
                }),
        });
    node.Add<InputField>();
    return node;
}

Node DropdownArrow(const RectSpec& rect, Color color)
{
    // It turns about its middle.
    RectSpec centred = rect;
    // Changing the pivot alone would shift the picture, so the position moves with it: width 40,
    // pivot x 1 and x -15 become pivot x 0.5 and x -35, which is the same place.
    centred.anchoredPosition.x += (0.5f - rect.pivot.x) * rect.sizeDelta.x;
    centred.anchoredPosition.y += (0.5f - rect.pivot.y) * rect.sizeDelta.y;
    centred.pivot = {0.5f, 0.5f};
    Node arrow = Picture("Arrow", centred, DROPDOWN_ARROW_SPRITE, color);
    // At build time, since a reset may have emptied the shared registry since the node was made.
    arrow.Do([](engine::GameObject&) {
        auto& sprites = render::SpriteRegistry::Shared();
        if (sprites.Contains(DROPDOWN_ARROW_SPRITE)) return;
        sprites.Register(DROPDOWN_ARROW_SPRITE, [](render::ShapePainter& p) {
            p.Polygon({{0.12f, 0.72f}, {0.88f, 0.72f}, {0.5f, 0.28f}}, render::WHITE);
        });
    });
    return arrow;
}

Node DropdownNode(std::string name, const RectSpec& rect, const std::function<void(Node& list)>& dressList)
{
    Node item("Item",
        {
            Panel("Item Background", Stretch(), FIELD),
            Text("Item Label", Stretch(16, 0, 16, 0), "", 32, DARK_TEXT, Alignment::MIDDLE_LEFT),
        });
    item.Add<RectTransform>([](RectTransform& r) { r.SetSpec(Size(0, 70)); });
    // No child is called Checkmark, so this toggle keeps its value without showing a mark.
    item.Add<Toggle>();
    engine::Template itemTemplate(Preferred(item, -1, 70));

    RectSpec listRect;
    // Anchored to the bottom edge with the pivot on top: the list hangs below the field, as wide
    // as the field and 300 tall.
    listRect.anchorMin = {0, 0};
    listRect.anchorMax = {1, 0};
    listRect.pivot = {0.5f, 1};
    listRect.sizeDelta = {0, 300};

    Node list = ScrollColumn("Template", listRect, 2, {});
    list.Add<Image>([](Image& i) { i.color = Color::Rgb(0x303030); });
    list.Inactive();
    // Called before the list goes into both the node and the template, so both carry the changes.
    if (dressList) dressList(list);
    // The label stops 60 from the right edge; the arrow takes up 15 + 40 = 55 of that.
    Node node = Panel(std::move(name), rect, FIELD,
        {
            Text("Label", Stretch(16, 0, 60, 0), "", 34, DARK_TEXT, Alignment::MIDDLE_LEFT),
            DropdownArrow(At(Alignment::MIDDLE_RIGHT, 40, 40, -15), DARK_TEXT),
            list,
        });
    node.Add<Dropdown>([itemTemplate, listTemplate = engine::Template(list)](Dropdown& d) {
        d.itemTemplate = itemTemplate;
        d.listTemplate = listTemplate;
    });
    return node;
}

namespace {

// Row and Column differ only in the group type; g.vertical tells which of the two expand flags
// lies along the line.
template <typename Group>
Node Line(std::string name, const RectSpec& rect, float spacing, Children children)
{
    Node node = Boxed(std::move(name), rect, children);
    node.Add<Group>([spacing](Group& g) {
        g.spacing = spacing;
        // Along the line children keep what they ask for; across it they fill the line.
        (g.vertical ? g.expandHeight : g.expandWidth) = false;
    });
    return node;
}

} // namespace

Node Row(std::string name, const RectSpec& rect, float spacing, Children children)
{
    return Line<HorizontalLayoutGroup>(std::move(name), rect, spacing, children);
}

Node Column(std::string name, const RectSpec& rect, float spacing, Children children)
{
    return Line<VerticalLayoutGroup>(std::move(name), rect, spacing, children);
}

Node ScrollColumn(std::string name, const RectSpec& rect, float spacing, Children rows)
{
    // The content starts with no height and the fitter gives it that of its rows. Its pivot is at
    // the top, so it grows downwards, and the mask cuts off what leaves the viewport.
    Node content = Column("Content", TopBand(0), spacing, rows);
    content.Add<ContentSizeFitter>(
        [](ContentSizeFitter& f) { f.verticalFit = ContentSizeFitter::Fit::PREFERRED_SIZE; });
    Node viewport = Box("Viewport", Stretch(), {content});
    viewport.Add<Image>([](Image& i) { i.color = Color::Rgb(0x101010, 0x60); });
    viewport.Add<Mask>();
    Node node = Boxed(std::move(name), rect, {viewport});
    node.Add<ScrollView>([](ScrollView& s) { s.horizontal = false; });
    return node;
}

Node RecyclingColumn(std::string name, const RectSpec& rect, float spacing)
{
    // Unlike in ScrollColumn, the content has no layout group and no fitter: the spacing goes to
    // RecyclingList instead.
    Node viewport = Box("Viewport", Stretch(), {Box("Content", TopBand(0))});
    viewport.Add<Image>([](Image& i) { i.color = Color::Rgb(0x101010, 0x60); });
    viewport.Add<Mask>();
    Node node = Boxed(std::move(name), rect, {viewport});
    node.Add<ScrollView>([](ScrollView& s) {
        s.horizontal = false;
        s.movementType = ScrollView::MovementType::ELASTIC;
        s.inertia = true;
    });
    node.Add<RecyclingList>([spacing](RecyclingList& list) { list.spacing = spacing; });
    return node;
}

} // namespace platform::gui::ui
