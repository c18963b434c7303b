/*
 * Gives picker panels their shared parts: placement, drawing of colour grids and boxes, colour
 * lookup and the event loop that runs while a panel is open. The loop hands mouse events to
 * updateWithEvent, which passes presses inside the panel to the derived class's pickAt and decides
 * whether the panel closes. placeAtAnchor has to run before that, since it sets the frame and the
 * button rectangles that clicks are tested against. The toolbar colour list's name comes from the
 * app state, with a built-in list as fallback.
 */
#include "window/VLDPickMenuView.h"

#include "attributes/VLDColorList.h"
#include "attributes/VLDColorListExt.h"
#include "foundation/VLDLocalization.h"
#include "preferences/VLDAppHooks.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/Menu.h"
#include "platform/Shadow.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The application state entry naming the toolbar colour list.
constexpr std::string_view kToolbarColorListKey = "ToolbarColorList.Tobrenn";
// How far the pointer may stray beside and below the panel, and how much further above it (towards the
// toolbar button it came from), before the panel closes.
constexpr double kPickStrayMargin = 6;
constexpr double kPickStrayAbove = 24;
// The "Other" button: bold 11-point title, its fitted width widened by a fifth.
constexpr double kPickOtherFontSize = 11;
constexpr double kPickOtherWidthFactor = 1.2;
constexpr double kPickOtherPadding = 8;
constexpr double kPickOtherHeight = 20;

const platform::EventMask kPickPopDownEvents = platform::kLeftMouseDownMask | platform::kLeftMouseUpMask |
                                               platform::kMouseMovedMask | platform::kLeftMouseDraggedMask;

Ref<platform::LayoutManager> laidOutPickButtonTitle(std::string_view title, platform::Size* size) {
    platform::TextAttributes attributes;
    Ref<const platform::Font> bold = platform::Font::withFamilyAndFace("Sans", "Bold", kPickOtherFontSize);
    attributes.set(platform::kFontAttributeName,
                   bold ? bold : platform::Font::defaultFont(kPickOtherFontSize));
    attributes.set(platform::kForegroundColorAttributeName, Color::black());
    Ref<platform::LayoutManager> layout = platform::make<platform::LayoutManager>();
    auto container = platform::make<platform::TextContainer>();
    container->setLineFragmentPadding(0);
    layout->setAttributedString(platform::make<platform::AttributedString>(title, attributes));
    layout->addTextContainer(container);
    *size = layout->usedRectForTextContainer(*container).size;
    return layout;
}

// The "Other" button: drawn here, never clicked directly; the panel's update tests its frame.
class PickPaletteButton : public platform::View {
public:
    // The frame is fitted to the title: text 30 wide and 13 high gives ceil((30 + 2 * 8) * 1.2) =
    // 56 by max(20, 19) = 20.
    PickPaletteButton(Point origin, std::string title) : label(std::move(title)) {
        layout = laidOutPickButtonTitle(label, &textSize);
        setFrame(platform::makeRect(
            origin.x, origin.y, std::ceil((textSize.width + 2 * kPickOtherPadding) * kPickOtherWidthFactor),
            std::max(kPickOtherHeight, std::ceil(textSize.height + 6))));
    }
    bool isFlipped() const override { return true; }
    void drawRect(platform::GraphicsContext& context, const Rect&) override {
        const Rect r = insetRect(bounds(), 0.75, 0.75);
        const Ref<platform::BezierPath> boxPath = platform::BezierPath::pathWithRoundedRect(r, 3, 3);
        platform::BezierPath& box = *boxPath;
        context.fillPath(box, *Color::calibratedWhite(0.96));
        box.setLineWidth(1);
        context.strokePath(box, *Color::darkGray());
        auto container = layout->textContainers().front();
        layout->drawGlyphsForGlyphRange(
            layout->glyphRangeForTextContainer(*container),
            {(bounds().size.width - textSize.width) / 2, (bounds().size.height - textSize.height) / 2},
            context);
    }

private:
    std::string label;
    Ref<platform::LayoutManager> layout;
    platform::Size textSize;
};

} // namespace

VLDPickMenuView::VLDPickMenuView(VLDDocumentWindowController* windowController)
    : controller(windowController) {}

VLDPickMenuView::~VLDPickMenuView() = default;

const Color& VLDPickMenuView::shadowColor() {
    static const Ref<const Color> color = Color::calibratedRGB(0.45, 0.45, 0.55, 0.75);
    return *color;
}

const Color& VLDPickMenuView::lightCheckerColor() {
    static const Ref<const Color> color = Color::calibratedRGB(0.94, 0.94, 0.94, 1.0);
    return *color;
}

const Color& VLDPickMenuView::darkCheckerColor() {
    static const Ref<const Color> color = Color::calibratedRGB(0.79, 0.78, 0.70, 1.0);
    return *color;
}

const Color& VLDPickMenuView::cellFrameColor() {
    static const Ref<const Color> color = Color::calibratedRGB(120 / 255.0, 20 / 255.0, 20 / 255.0);
    return *color;
}

const Color& VLDPickMenuView::cellHighlightColor() {
    static const Ref<const Color> color = Color::calibratedRGB(50 / 255.0, 70 / 255.0, 254 / 255.0);
    return *color;
}

void VLDPickMenuView::strokeRect(platform::GraphicsContext& context, const Rect& r, double width,
                                 const Color& color) {
    const Ref<platform::BezierPath> path = platform::BezierPath::pathWithRect(r);
    path->setLineWidth(width);
    context.strokePath(*path, color);
}

std::optional<std::string> VLDPickMenuView::toolbarColorKeyAt(std::size_t index) {
    const Ref<platform::ColorList> list = pickColorList(toolbarColorListName());
    if (!list || list->count() <= index)
        return std::nullopt;
    return list->allKeys()[index];
}

Rect VLDPickMenuView::activeRect() const {
    return insetRect(bounds(), shadowWidth(), shadowWidth());
}

// Only the horizontal position changes. The left edge is handled last, so a panel too wide for the
// window keeps its left side in view: with content from 0 to 400, a 150-wide frame at 300 moves to
// 250, while a 450-wide one goes to -50 and then to 1.
Rect VLDPickMenuView::adjustPositionForWindow(const Rect& contentFrame, const Rect& proposed) {
    Rect frame = proposed;
    if (maxX(frame) >= maxX(contentFrame))
        frame.origin.x = maxX(contentFrame) - frame.size.width;
    if (frame.origin.x < 0)
        frame.origin.x = 1.0;
    return frame;
}

// anchor is the top-left corner of the visible panel, while the frame also holds the shadow around
// it. With an anchor at (100, 500), a shadow of 10 and a height of 300, the origin is (90, 210)
// and the top is 510, 10 above the anchor. windowFrame keeps that place in the window.
void VLDPickMenuView::placeAtAnchor(Point anchor, const std::optional<Rect>& contentFrame) {
    const platform::Size size = viewWithShadowSize();
    Rect proposed = platform::makeRect(anchor.x - shadowWidth(), anchor.y - size.height + shadowWidth(),
                                       size.width, size.height);
    windowFrame = contentFrame ? adjustPositionForWindow(*contentFrame, proposed) : proposed;
    // The view is the content of its own panel window.
    setFrame(platform::makeRect(0, 0, size.width, size.height));
    // Both steps come after setFrame because a derived class may work out its boxes from
    // activeRect, which reads the bounds.
    initPickPaletteButton();
    initNothingPickRect();
}

void VLDPickMenuView::initPickPaletteButton() {
    Ref<PickPaletteButton> button = platform::make<PickPaletteButton>(
        pickPaletteButtonPoint(), localizedAppString(kPickPaletteButtonTitle));
    otherButton = button->frame();
    addSubview(button);
}

bool VLDPickMenuView::inOtherButton(Point p) const {
    return !isEmptyRect(otherButton) && pointInRect(p, otherButton);
}

// Performs the first of the two actions that the router responds to and stops there; with no
// router or no taker nothing happens. The untitled menu item exists just to carry the action name.
void VLDPickMenuView::sendApplicationAction(const std::string& action, const std::string& fallback) {
    platform::MenuActionRouter* router = platform::Menu::actionRouter();
    if (!router)
        return;
    for (const std::string& name : {action, fallback}) {
        if (!router->respondsToAction(name))
            continue;
        Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(std::string());
        item->setActionName(name);
        router->performAction(*item);
        return;
    }
}

// Rows count from the top although y points up: with 8-point cells and 16 across, a point 20 right
// of and 9 below the top-left corner is column 2, row 1, index 18. The column isn't checked
// against nColorsAcross, so a point right of the grid would run on into the next row; the caller
// must have tested the point against r. None comes back only for a missing or empty list.
std::optional<std::string> VLDPickMenuView::pickColorWithPoint(Point q, const Rect& r) const {
    const std::optional<std::string> name = colorListName();
    const Ref<platform::ColorList> list = name ? pickColorList(*name) : nullptr;
    if (!list)
        return std::nullopt;
    const std::vector<std::string> keys = list->allKeys();
    if (keys.empty())
        return std::nullopt;
    const platform::Size cell = individualColorBoxSize();
    const double column = std::trunc((q.x - r.origin.x) / cell.width);
    const double row = std::trunc((r.size.height - (q.y - r.origin.y)) / cell.height);
    // A point left of or below the grid gives the first key; a negative number is never made unsigned.
    if (!(column >= 0) || !(row >= 0) || !std::isfinite(column) || !std::isfinite(row))
        return keys.front();
    const double index = column + row * static_cast<double>(nColorsAcross());
    // The comparison is made in double before the cast, because converting a value that doesn't
    // fit std::size_t is undefined. The blank cells after the last colour give the first key.
    if (index >= static_cast<double>(keys.size()))
        return keys.front();
    return keys[static_cast<std::size_t>(index)];
}

void VLDPickMenuView::menuBackgroundDraw(platform::GraphicsContext& context) const {
    const Ref<platform::BezierPath> framePath =
        platform::BezierPath::pathWithRect(insetRect(bounds(), 1.5, 1.5));
    platform::BezierPath& frame = *framePath;
    context.fillPath(frame, *Color::calibratedRGB(0.98, 0.98, 0.96, 0.7));
    frame.setLineWidth(3);
    context.strokePath(frame, *Color::darkGray());
}

void VLDPickMenuView::drawPickBoxShadowWithRect(platform::GraphicsContext& context, const Rect& r) {
    // The saved state confines the shadow to this box; otherwise later drawing would cast it as
    // well. The white fill reaches 2 points beyond r and covers what was there, so the box must be
    // drawn before its contents.
    context.saveGraphicsState();
    const Ref<platform::Shadow> shadow =
        platform::Shadow::shadow({2.5, -3}, 2, Ref<const Color>::retaining(&shadowColor()));
    context.setShadow(shadow.get());
    const Ref<platform::BezierPath> boxPath = platform::BezierPath::pathWithRect(insetRect(r, -2, -2));
    platform::BezierPath& box = *boxPath;
    context.fillPath(box, *Color::white());
    box.setLineWidth(1.5);
    context.strokePath(box, *Color::darkGray());
    context.restoreGraphicsState();
}

void VLDPickMenuView::drawNothingPickBox(platform::GraphicsContext& context) const {
    if (!hasNothingPickBox())
        return;
    const Rect& r = nothingRect;
    const Ref<platform::BezierPath> boxPath = platform::BezierPath::pathWithRect(r);
    platform::BezierPath& box = *boxPath;
    if (nothing) {
        box.setLineWidth(4);
        context.strokePath(box, *Color::black());
        context.fillPath(box, *Color::black());
        box.setLineWidth(1);
        context.strokePath(box, *Color::white());
    } else {
        context.fillPath(box, *Color::white());
        box.setLineWidth(1.5);
        context.strokePath(box, *Color::darkGray());
    }
    platform::BezierPath slash;
    slash.moveTo({r.origin.x + 2, r.origin.y + 2});
    slash.lineTo({maxX(r) - 2, maxY(r) - 2});
    slash.setLineWidth(2);
    slash.setLineCapStyle(platform::LineCapStyle::round);
    context.strokePath(slash, *Color::calibratedRGB(1, 0, 0));
}

// p is the origin of the top-left cell, not of the grid: for 3 rows of 8-point cells and p.y = 40,
// the box area starts at 40 - 24 + 8 = 24. The loop follows the list's count, not the rows, so
// numberColorBoxesDown has to cover the list or cells would be drawn below the box.
void VLDPickMenuView::drawPickColorsAtPoint(platform::GraphicsContext& context, Point p,
                                            const std::string& listName, const std::string& key) const {
    const platform::Size cell = individualColorBoxSize();
    const std::size_t rows = numberColorBoxesDown();
    const std::size_t columns = numberColorBoxesAcross();
    const platform::Size grid = colorPickImageSize();
    drawPickBoxShadowWithRect(
        context, platform::makeRect(p.x, p.y - grid.height + cell.height, grid.width, grid.height));
    drawNothingPickBox(context);
    const Ref<platform::ColorList> list = pickColorList(listName);
    if (!list || rows == 0 || columns == 0)
        return;
    const std::vector<std::string> keys = list->allKeys();
    std::optional<Rect> highlight;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Rect r =
            platform::makeRect(p.x + static_cast<double>(i % columns) * cell.width,
                               p.y - static_cast<double>(i / columns) * cell.height, cell.width, cell.height);
        if (const Ref<const Color> color = list->colorWithKey(keys[i]))
            context.fillRect(r, *color);
        if (keys[i] == key)
            highlight = r;
    }
    // Stroked after the loop because it reaches beyond its cell, where later neighbours would
    // cover it. The thinner white line over the black one leaves a white frame with black edges.
    if (highlight) {
        const Ref<platform::BezierPath> framePath =
            platform::BezierPath::pathWithRect(insetRect(*highlight, -2, -2));
        platform::BezierPath& frame = *framePath;
        frame.setLineWidth(3);
        context.strokePath(frame, *Color::black());
        frame.setLineWidth(1.5);
        context.strokePath(frame, *Color::white());
    }
}

// Three rows fill the height, and the squares run rightwards until they pass the edge. For 122 by
// 45 the side is 15 and nine columns are drawn, the ninth cut by the clip at 122.
void VLDPickMenuView::drawNothingCheckerboard(platform::GraphicsContext& context, const Rect& r,
                                              bool darkFirst) {
    const double side = r.size.height / 3;
    if (!(side > 0))
        return;
    context.saveGraphicsState();
    context.clipToRect(r);
    bool rowDark = darkFirst;
    for (double y = r.origin.y; y < maxY(r); y += side, rowDark = !rowDark) {
        bool dark = rowDark;
        for (double x = r.origin.x; x < maxX(r); x += side, dark = !dark)
            context.fillRect(platform::makeRect(x, y, side, side),
                             dark ? darkCheckerColor() : lightCheckerColor());
    }
    context.restoreGraphicsState();
}

// Releases and drags never close the panel, so letting go of the button after a press doesn't end
// it. A press outside the visible panel closes without picking. A double click picks on both
// presses and closes on the second.
VLDPickMenuView::Update VLDPickMenuView::updateWithEvent(const platform::Event& event) {
    const Point p = convertPointFromView(event.locationInWindow(), nullptr);
    const Rect active = activeRect();
    switch (event.type()) {
    case platform::EventType::leftMouseUp:
    case platform::EventType::leftMouseDragged:
        return Update::keepOpen;
    case platform::EventType::leftMouseDown:
        if (!pointInRect(p, active))
            return Update::close;
        pickAt(p);
        return event.clickCount() > 1 ? Update::close : Update::keepOpen;
    default: {
        // The negative inset widens the area by 6 on all sides and the extra height goes upwards:
        // for a panel from 0 to 200 in y, the pointer may go from -6 to 230.
        Rect allowed = insetRect(active, -kPickStrayMargin, -kPickStrayMargin);
        allowed.size.height += kPickStrayAbove;
        // The edges themselves still count as inside.
        const bool inside =
            p.x >= minX(allowed) && p.x <= maxX(allowed) && p.y >= minY(allowed) && p.y <= maxY(allowed);
        return inside ? Update::keepOpen : Update::close;
    }
    }
}

// Blocks until an event closes the panel or the source gives no more events. first lets the caller
// pass an event it already holds; it's ignored if its type isn't in the mask. The choice isn't
// returned but stays in the panel, which the extra reference keeps alive throughout the loop.
void VLDPickMenuView::runPopDownLoop(platform::EventSource& events,
                                     const std::optional<platform::Event>& first) {
    Ref<VLDPickMenuView> keep = Ref<VLDPickMenuView>::retaining(this);
    if (first && first->matches(kPickPopDownEvents) && updateWithEvent(*first) == Update::close)
        return;
    while (const std::optional<platform::Event> event = events.nextEvent(kPickPopDownEvents)) {
        if (updateWithEvent(*event) == Update::close)
            return;
    }
}

Ref<platform::ColorList> VLDPickMenuView::pickColorList(const std::string& name) {
    return userColorListNamed(name);
}

// Gives the name as stored, without asking whether such a list exists; toolbarColorListName does
// that. An entry that is missing, not a string or empty gives the built-in name.
std::string VLDPickMenuView::storedToolbarColorListName() {
    if (VLDAppHooks* app = appHooks())
        if (const platform::PlistValue stored = app->appStateObjectForKey(kToolbarColorListKey);
            stored.isString() && !stored.stringValue().empty())
            return std::string(stored.stringValue());
    return std::string(VLDColorList::kHSBToolbarListName);
}

// Reading the name can change the app state: when the stored list is missing, the fallback's name
// is recorded in its place, so that the next call can succeed at the first test.
std::string VLDPickMenuView::toolbarColorListName() {
    VLDAppHooks* app = appHooks();
    const std::string name = storedToolbarColorListName();
    if (pickColorList(name))
        return name;
    const std::string fallback(VLDColorList::kHSBToolbarListName);
    // The call is made for its effect, since its result is dropped and the lookup is repeated
    // below. If the list still can't be found under the fallback name, the name it carries itself
    // is used.
    if (!pickColorList(fallback))
        VLDColorList::velonmarHSBToolbarColorList();
    const std::string answer =
        pickColorList(fallback) ? fallback : VLDColorList::velonmarHSBToolbarColorList()->name();
    // Nothing is written when the stored name already equals the answer, as when only the
    // fallback's list was missing.
    if (app && answer != name)
        app->recordAppState(platform::PlistValue::string(answer), kToolbarColorListKey);
    return answer;
}
