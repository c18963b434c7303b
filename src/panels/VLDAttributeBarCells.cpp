/*
 * Draws the small controls of an attribute bar and turns clicks on them into callbacks: a
 * segmented control, a check box built as its one-segment form, a pop-up button, a label and a
 * separator. The clickable controls build their paths from the bounds at the first draw and keep
 * them until cleanAndDeactivate drops them, while colours are chosen afresh at each draw from the
 * main-window flag. A click runs the stored action and leaves the segments' on states to it. Text
 * is measured and drawn through one shared layout routine, so centring matches what appears.
 */
#include "panels/VLDAttributeBarCells.h"

#include "preferences/VLDAppHooks.h"
#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/Menu.h"
#include "platform/TextContainer.h"

#include <algorithm>
#include <utility>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The theme role the controls' off faces take.
constexpr int kAttributeButtonsRole = 58;
constexpr double kCornerRadius = 2;
constexpr double kLabelFontSize = 10;

// Takes a level from 0 to 255 and scales it to the 0 to 1 range: 220 gives about 0.863.
Ref<const Color> grey(double level) {
    return Color::calibratedWhite(level / 255);
}

Ref<const Color> rgb(double r, double g, double b) {
    return Color::calibratedRGB(r / 255, g / 255, b / 255);
}

// Asked of the theme at each draw and not kept, so a changed theme colour shows at the next
// redraw.
Ref<const Color> buttonFace(bool isMain) {
    return appUserInterfaceTheme()->uiColor(kAttributeButtonsRole, isMain);
}

// The face of a segment: pressed and on come apart only in the main window.
Ref<const Color> segmentFace(bool isMain, bool pressed, bool on) {
    // Pressed is tested before on, so a pressed segment that is on gets its own face. Outside the
    // main window this test fails and pressed has no effect: pressed and on there gives grey(220),
    // pressed and off the plain button face.
    if (isMain && pressed)
        return on ? rgb(185, 186, 180) : rgb(30, 99, 230);
    if (on)
        return isMain ? rgb(39, 130, 250) : grey(220);
    return buttonFace(isMain);
}

// A segment's outline: rounded at the control's outer corners only.
Ref<platform::BezierPath> segmentOutline(const Rect& r, bool first, bool last) {
    if (first && last)
        return platform::BezierPath::pathWithRoundedRect(r, kCornerRadius, kCornerRadius);
    if (!first && !last)
        return platform::BezierPath::pathWithRect(r);
    const double x0 = r.origin.x, y0 = r.origin.y, x1 = platform::maxX(r), y1 = platform::maxY(r);
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    // Starting in the middle of an edge gives the first corner a straight run-in, which its arc
    // needs as a tangent; closePath then draws the other half of that edge.
    path->moveTo({(x0 + x1) / 2, y0});
    // The arc is tangent to the line into the corner and to the line towards next, and it ends
    // before next. The following call adds the straight piece up to its own corner.
    const auto corner = [&](Point at, Point next, bool rounded) {
        if (rounded)
            path->appendArcFromPoint(at, next, kCornerRadius);
        else
            path->lineTo(at);
    };
    // The two corners at x1 follow last and the two at x0 follow first, so the first of several
    // segments is round on its x0 side and square where it meets its neighbour.
    corner({x1, y0}, {x1, y1}, last);
    corner({x1, y1}, {x0, y1}, last);
    corner({x0, y1}, {x0, y0}, first);
    corner({x0, y0}, {x1, y0}, first);
    path->closePath();
    return path;
}

platform::TextAttributes labelAttributes(const Color& color) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(kLabelFontSize));
    attributes.set(platform::kForegroundColorAttributeName, Ref<const Color>::retaining(&color));
    return attributes;
}

// The container travels with its layout because both the measuring and the drawing query the
// layout by container.
struct LaidOutLabel {
    Ref<platform::LayoutManager> layout = platform::make<platform::LayoutManager>();
    Ref<platform::TextContainer> container = platform::make<platform::TextContainer>();
};

// Zero line padding keeps the used width to the text itself; a margin would be counted in the size
// and push centred labels off.
LaidOutLabel layOutLabel(const std::string& text, const Color& color) {
    LaidOutLabel laid;
    laid.container->setLineFragmentPadding(0);
    laid.layout->setAttributedString(
        platform::make<platform::AttributedString>(std::string_view(text), labelAttributes(color)));
    laid.layout->addTextContainer(laid.container);
    return laid;
}

} // namespace

// Colour has no bearing on the size; black just fills the attribute.
platform::Size attributeBarLabelSize(const std::string& text) {
    const LaidOutLabel laid = layOutLabel(text, *Color::black());
    return laid.layout->usedRectForTextContainer(*laid.container).size;
}

void drawAttributeBarLabel(platform::GraphicsContext& context, const std::string& text, Point origin,
                           const Color& color) {
    const LaidOutLabel laid = layOutLabel(text, color);
    laid.layout->drawGlyphsForGlyphRange(laid.layout->glyphRangeForTextContainer(*laid.container), origin,
                                         context);
}

// ---- Segmented control

VLDAttributedSegControl::VLDAttributedSegControl(const Rect& frame, std::vector<std::string> segmentLabels,
                                                 Action onClick)
    : View(frame), labels(std::move(segmentLabels)), states(labels.size(), false),
      enabled(labels.size(), true), action(std::move(onClick)) {}

// Sets one segment and leaves the others as they are, so exclusive choice is up to the caller. The
// action is not run, and an index past the end is ignored.
void VLDAttributedSegControl::setSelected(bool on, std::size_t segment) {
    if (segment >= states.size())
        return;
    states[segment] = on;
    setNeedsDisplay(true);
}

bool VLDAttributedSegControl::isSelectedForSegment(std::size_t segment) const {
    return segment < states.size() && states[segment];
}

// Leaves the on state alone: a disabled segment that is on keeps its face and is drawn with dimmed
// ink.
void VLDAttributedSegControl::setEnabled(bool on, std::size_t segment) {
    if (segment >= enabled.size())
        return;
    enabled[segment] = on;
    setNeedsDisplay(true);
}

void VLDAttributedSegControl::setEnabled(bool on) {
    std::fill(enabled.begin(), enabled.end(), on);
    setNeedsDisplay(true);
}

bool VLDAttributedSegControl::isEnabledForSegment(std::size_t segment) const {
    return segment < enabled.size() && enabled[segment];
}

void VLDAttributedSegControl::setWindowIsMain(bool main) {
    isMain = main;
    setNeedsDisplay(true);
}

// Turns all segments off and drops the paths, so the next draw rebuilds them from the bounds of
// that moment. Labels, enabled flags and the action stay.
void VLDAttributedSegControl::cleanAndDeactivate() {
    std::fill(states.begin(), states.end(), false);
    outline = nullptr;
    dividers = nullptr;
    segPaths.clear();
    setNeedsDisplay(true);
}

Rect VLDAttributedSegControl::segmentRect(std::size_t segment) const {
    // The segments share the bounds inset by one point, each as wide as the others.
    const Rect b = bounds();
    // The lower limit of 1 avoids dividing by zero when there are no labels. With bounds 92 wide
    // at x 0 and three labels the width is (92 - 2) / 3 = 30, and segment 1 starts at x 31.
    const double width = (b.size.width - 2) / static_cast<double>(std::max<std::size_t>(labels.size(), 1));
    return platform::makeRect(b.origin.x + 1 + width * static_cast<double>(segment), b.origin.y + 1, width,
                              b.size.height - 2);
}

// The outline stands for the whole set of paths: while it exists nothing is rebuilt, so it must be
// cleared together with the others.
void VLDAttributedSegControl::initializeWithView() {
    if (outline)
        return;
    // Lines of one point fall on pixel centres from bounds shifted by half a point.
    const Rect b = bounds();
    // Bounds from x 0 to 92 become -0.5 to 91.5, and after the inset the outline runs from 0.5 to
    // 90.5.
    const Rect shifted = platform::makeRect(b.origin.x - 0.5, b.origin.y - 0.5, b.size.width, b.size.height);
    outline = platform::BezierPath::pathWithRoundedRect(platform::insetRect(shifted, 1, 1), kCornerRadius,
                                                        kCornerRadius);
    outline->setLineWidth(1);
    const std::size_t n = labels.size();
    segPaths.clear();
    for (std::size_t segment = 0; segment < n; ++segment)
        segPaths.push_back(segmentOutline(segmentRect(segment), segment == 0, segment + 1 == n));
    dividers = platform::BezierPath::path();
    dividers->setLineWidth(1);
    // Starts at 1 because a divider lies on the left edge of its segment and the first one has the
    // outline there: three labels give two dividers.
    for (std::size_t segment = 1; segment < n; ++segment) {
        const Rect r = segmentRect(segment);
        dividers->moveTo({r.origin.x, r.origin.y});
        dividers->lineTo({r.origin.x, platform::maxY(r)});
    }
}

// Tests the same rectangles the faces are built from. The one-point margin around them belongs to
// no segment and gives -1, as does an empty control.
int VLDAttributedSegControl::segmentAtPoint(Point point) const {
    for (std::size_t segment = 0; segment < labels.size(); ++segment)
        if (platform::pointInRect(point, segmentRect(segment)))
            return static_cast<int>(segment);
    return -1;
}

// The segment counts as pressed exactly while the action runs; -1 afterwards matches no segment.
// Members are written after the action returns, so the action must not destroy the control.
// Disabled and out-of-range segments do nothing.
void VLDAttributedSegControl::performClickOnSegment(std::size_t segment) {
    if (!isEnabledForSegment(segment))
        return;
    pressed = static_cast<int>(segment);
    setNeedsDisplay(true);
    if (action)
        action(*this);
    pressed = -1;
    setNeedsDisplay(true);
}

// The click takes effect on the press, without waiting for the release. A null view in the
// conversion means window coordinates.
void VLDAttributedSegControl::mouseDown(const platform::Event& event) {
    const int segment = segmentAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
    if (segment >= 0)
        performClickOnSegment(static_cast<std::size_t>(segment));
}

void VLDAttributedSegControl::drawSegment(platform::GraphicsContext& context, std::size_t segment) {
    const platform::BezierPath& path = *segPaths[segment];
    // Laid under the face, so a face colour that is not opaque blends with this base and not with
    // whatever is behind the control.
    context.fillPath(path, *rgb(230, 233, 228));
    const bool down = pressed == static_cast<int>(segment);
    const bool on = states[segment];
    context.fillPath(path, *segmentFace(isMain, down, on));
    const Rect r = segmentRect(segment);
    const std::string& label = labels[segment];
    const platform::Size size = attributeBarLabelSize(label);
    // Disabled wins over on. White ink goes with the strong on faces of the main window; elsewhere
    // an on segment has a light grey face and needs the dark ink.
    const Ref<const Color> ink = !enabled[segment] ? grey(160) : (on && isMain ? Color::white() : grey(35));
    drawAttributeBarLabel(
        context, label,
        {r.origin.x + (r.size.width - size.width) / 2, r.origin.y + (r.size.height - size.height) / 2}, *ink);
}

void VLDAttributedSegControl::drawRect(platform::GraphicsContext& context, const Rect&) {
    initializeWithView();
    for (std::size_t segment = 0; segment < segPaths.size() && segment < labels.size(); ++segment)
        drawSegment(context, segment);
    // Lines are stroked after all the faces, which would otherwise cover part of them.
    const Ref<const Color> line = grey(isMain ? 89 : 134);
    context.strokePath(*outline, *line);
    context.strokePath(*dividers, *line);
}

// ---- Check box

VLDAttributedButtonCell::VLDAttributedButtonCell(const Rect& frame, Action action)
    : VLDAttributedSegControl(frame, {std::string()}, std::move(action)) {}

// The mark has to go along with the outline: its builder returns early while a mark exists, so a
// rebuilt box would keep the mark at the old place.
void VLDAttributedButtonCell::cleanAndDeactivate() {
    checkMark = nullptr;
    VLDAttributedSegControl::cleanAndDeactivate();
}

// Builds the outline and mark but neither segment paths nor dividers, which is why this class has
// its own drawRect. The base class's hit test goes by segmentRect, nearly the whole bounds, not by
// this small box.
void VLDAttributedButtonCell::initializeWithView() {
    if (outline)
        return;
    // The box sits on the bounds' centre, half a point lower so its lines fall on pixel centres.
    const Rect b = bounds();
    const Rect box = platform::makeRect(b.origin.x + b.size.width / 2 - kCheckBoxSide / 2,
                                        b.origin.y + b.size.height / 2 - 6, kCheckBoxSide, kCheckBoxSide);
    outline = platform::BezierPath::pathWithRoundedRect(
        platform::makeRect(box.origin.x + 1, box.origin.y + 1, 11, 9), kCornerRadius, kCornerRadius);
    outline->setLineWidth(0.5);
    initCheckMarkPathWithCheckBox(box);
}

void VLDAttributedButtonCell::initCheckMarkPathWithCheckBox(const Rect& box) {
    if (checkMark)
        return;
    // The mark is given on a grid of ten units per side and scaled to the box: for a side of 12 a
    // unit is 1.2, so x 2.59 lies 3.108 + 0.5 = 3.608 from the box's left edge.
    const double u = box.size.width / 10;
    const double v = box.size.height / 10;
    const Point o{box.origin.x + 0.5, box.origin.y};
    const auto at = [&](double x, double y) { return Point{o.x + x * u, o.y + y * v}; };
    checkMark = platform::BezierPath::path();
    checkMark->moveTo(at(2.59, 4.12));
    checkMark->curveTo(at(4.02, 5.64), at(4.48, 7.01), at(3.42, 4.62));
    checkMark->curveTo(at(8.95, -0.71), at(4.99, 3.78), at(6.77, 0.57));
    checkMark->setLineWidth(2);
    checkMark->setLineJoinStyle(platform::LineJoinStyle::round);
    checkMark->setLineCapStyle(platform::LineCapStyle::round);
}

void VLDAttributedButtonCell::drawRect(platform::GraphicsContext& context, const Rect&) {
    initializeWithView();
    context.fillPath(*outline, *buttonFace(windowIsMain()));
    context.strokePath(*outline, *grey(35));
    if (isSelectedForSegment(0))
        context.strokePath(*checkMark, *grey(35));
}

// ---- Pop-up button

VLDPopupSegButton::VLDPopupSegButton(const Rect& frame) : View(frame) {}

void VLDPopupSegButton::setWindowIsMain(bool main) {
    isMain = main;
    setNeedsDisplay(true);
}

// Drops just the paths; the items and the selection stay.
void VLDPopupSegButton::cleanAndDeactivate() {
    outline = nullptr;
    doubleArrows = nullptr;
    setNeedsDisplay(true);
}

// Makes an item without adding it to the menu. When chosen, it selects itself first, so the action
// already sees the new selection. Its index is looked up at that moment, since items may have
// moved; if it is not in the button's menu, the selection stays but the action still runs. The
// item captures this button, so it must not be chosen after the button is gone.
Ref<platform::MenuItem> VLDPopupSegButton::itemWithAction(std::string title, std::int64_t tag,
                                                          std::function<void(platform::MenuItem&)> action) {
    Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(
        std::move(title), [this, action = std::move(action)](platform::MenuItem& chosen) {
            if (const std::size_t index = indexOfItem(chosen); index != platform::kNotFound)
                button->selectItemAtIndex(index);
            if (action)
                action(chosen);
        });
    item->setTag(tag);
    return item;
}

// Selects the first match without running its action; separators are skipped because they can
// carry the same tag. With no match it returns false and the selection stays.
bool VLDPopupSegButton::selectItemWithTag(std::int64_t tag) {
    for (std::size_t i = 0; i < button->numberOfItems(); ++i)
        if (button->itemAtIndex(i)->tag() == tag && !button->itemAtIndex(i)->isSeparatorItem()) {
            button->selectItemAtIndex(i);
            setNeedsDisplay(true);
            return true;
        }
    return false;
}

// Compares by identity, so items with equal titles or tags stay distinct.
std::size_t VLDPopupSegButton::indexOfItem(const platform::MenuItem& item) const {
    for (std::size_t i = 0; i < button->numberOfItems(); ++i)
        if (button->itemAtIndex(i) == &item)
            return i;
    return platform::kNotFound;
}

void VLDPopupSegButton::menuWillPopUp() {
    if (willPopUp)
        willPopUp();
}

void VLDPopupSegButton::mouseDown(const platform::Event& event) {
    // Runs before the menu is fetched, so the callback can still change the items about to be
    // shown.
    menuWillPopUp();
    const Ref<platform::Menu> items = Ref<platform::Menu>::retaining(&button->menu());
    popUpContextMenu(items, event);
}

void VLDPopupSegButton::initializeWithView() {
    if (outline)
        return;
    const Rect bounds0 = bounds();
    const Rect b = platform::makeRect(bounds0.origin.x - 0.5, bounds0.origin.y + 0.5, bounds0.size.width,
                                      bounds0.size.height);
    outline = platform::BezierPath::pathWithRoundedRect(
        platform::makeRect(b.origin.x + 1, b.origin.y + 1, b.size.width - 2, b.size.height - 2),
        kCornerRadius, kCornerRadius);
    outline->setLineWidth(1);
    // Two heads pointing away from each other at the right (the view is flipped: y grows downward).
    const double x = platform::maxX(b) - 9;
    // The heads span 10.5, half of which is 5.25; the other 0.5 undoes the downward shift of b.
    // For a height of 20 at y 0, y is 10.5 - 5.75 = 4.75 and the lower tip is at 15.25, centred on
    // 10.
    const double y = b.origin.y + b.size.height / 2 - 5.75;
    doubleArrows = platform::BezierPath::path();
    doubleArrows->moveTo({x, y});
    doubleArrows->lineTo({x - 2.25, y + 3.5});
    doubleArrows->lineTo({x + 2.25, y + 3.5});
    doubleArrows->closePath();
    // The second head joins the same path as a separate closed shape, so one fill draws both.
    // Their bases are 3.5 apart.
    doubleArrows->moveTo({x, y + 10.5});
    doubleArrows->lineTo({x - 2.25, y + 7});
    doubleArrows->lineTo({x + 2.25, y + 7});
    doubleArrows->closePath();
}

void VLDPopupSegButton::drawRect(platform::GraphicsContext& context, const Rect&) {
    initializeWithView();
    context.fillPath(*outline, *buttonFace(isMain));
    context.strokePath(*outline, *grey(isMain ? 89 : 134));
    const Rect b = bounds();
    const std::string title = button->titleOfSelectedItem();
    const platform::Size size = attributeBarLabelSize(title);
    // The clip must be undone before the arrows are filled, as they lie outside it: it ends 16
    // before the right edge, and the arrows begin 11.75 before it. The lower limit of 0 keeps the
    // width from going negative in a button narrower than 16.
    context.saveGraphicsState();
    // A long title stops short of the arrows.
    context.clipToRect(
        platform::makeRect(b.origin.x, b.origin.y, std::max(0.0, b.size.width - 16), b.size.height));
    drawAttributeBarLabel(context, title, {b.origin.x + 6, b.origin.y + (b.size.height - size.height) / 2},
                          *grey(35));
    context.restoreGraphicsState();
    context.fillPath(*doubleArrows, *grey(isMain ? 65 : 125));
}

// ---- Label

void VLDAttributeBarLabel::drawRect(platform::GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    const platform::Size size = attributeBarLabelSize(title);
    // Flush left and centred vertically: text 12 high in bounds 20 high starts 4 from the bounds'
    // y origin.
    drawAttributeBarLabel(context, title, {b.origin.x, b.origin.y + (b.size.height - size.height) / 2},
                          *grey(35));
}

// ---- Separator

void VLDAttributeSpaceBar::drawRect(platform::GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    Ref<platform::BezierPath> line = platform::BezierPath::path();
    // A vertical line in the middle of the width, stopping 2 short of both ends; it is rebuilt at
    // each draw, so it follows the bounds without any reset.
    const double x = b.origin.x + b.size.width / 2;
    line->moveTo({x, b.origin.y + 2});
    line->lineTo({x, platform::maxY(b) - 2});
    line->setLineWidth(1);
    context.strokePath(*line, *grey(160));
}
