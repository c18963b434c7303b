/*
 * Draws the toolbar colour list as a grid and turns clicks into a chosen colour key. The choice is
 * held in two parts, the plain key in candidate and the nothing toggle in the base class; the
 * constructor splits the button's key into them and candidateColorPickKey() joins them again, so
 * the colour is remembered while nothing is on. pickAt() changes either part and asks for a
 * redraw, and drawRect() shows both. The grid's measurements follow from rows, which is set once
 * at construction.
 */
#include "window/VLDColorPickView.h"

#include "window/VLDPickerKeys.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/GraphicsContext.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

VLDColorPickView::VLDColorPickView(Point anchor, const std::optional<Rect>& contentFrame,
                                   VLDDocumentWindowController* controller, std::string colorListName,
                                   const std::string& key)
    : VLDPickMenuView(controller), listName(std::move(colorListName)) {
    if (std::optional<std::string> plain = removeNothingMarker(key)) {
        setNothingPick(true);
        openingKey = *plain;
    } else {
        openingKey = key;
    }
    candidate = openingKey;
    const Ref<platform::ColorList> list = pickColorList(listName);
    const std::size_t count = list ? list->count() : 0;
    // Rounds up to whole rows of 16: 16 colours give 1, 17 give 2, a missing or empty list 0. It
    // must precede placeAtAnchor(), as viewWithShadowSize() depends on it.
    rows = (count + kColumns - 1) / kColumns;
    placeAtAnchor(anchor, contentFrame);
}

VLDColorPickView::~VLDColorPickView() = default;

platform::Size VLDColorPickView::colorPickImageSize() const {
    const platform::Size cell = individualColorBoxSize();
    return {static_cast<double>(kColumns) * cell.width, static_cast<double>(rows) * cell.height};
}

platform::Size VLDColorPickView::viewWithShadowSize() const {
    const platform::Size grid = colorPickImageSize();
    const platform::Size border = colorsBoxBorder();
    return {2 * border.width + grid.width + 2 * shadowWidth(),
            candidateColorWellSize().height + 3 * border.height + grid.height + 2 * shadowWidth()};
}

Rect VLDColorPickView::candidateColorWellRect() const {
    return platform::makeRect(54, 18, candidateColorWellSize().width, candidateColorWellSize().height);
}

Point VLDColorPickView::colorsDrawPoint() const {
    // With 3 rows the grid rectangle spans y 64 to 94, and this y of 84 is the lower edge of its
    // top row.
    return {22, 54 + colorPickImageSize().height};
}

Rect VLDColorPickView::pickColorRect() const {
    const platform::Size grid = colorPickImageSize();
    return platform::makeRect(22, 64, grid.width, grid.height);
}

std::optional<std::string> VLDColorPickView::colorListName() const {
    return toolbarColorListName();
}

void VLDColorPickView::initNothingPickRect() {
    const Rect well = candidateColorWellRect();
    // The 15-point box lands at (23, 27), its top level with the well's top at 42.
    setNothingPickRect(platform::makeRect(well.origin.x - 31, maxY(well) - 15, 15, 15));
}

std::optional<std::string> VLDColorPickView::candidateColorPickKey() const {
    if (candidate.empty())
        return std::nullopt;
    return nothingPick() ? appendNothingMarker(candidate) : std::optional<std::string>(candidate);
}

void VLDColorPickView::pickAt(Point p) {
    if (pointInRect(p, pickColorRect())) {
        // A point that yields no key leaves the earlier candidate in place.
        if (std::optional<std::string> key = pickColorWithPoint(p, pickColorRect()))
            candidate = *key;
        setNeedsDisplay(true);
    } else if (hasNothingPickBox() && pointInRect(p, nothingPickRect())) {
        setNothingPick(!nothingPick());
        setNeedsDisplay(true);
    } else if (inOtherButton(p)) {
        openFullPanel();
    }
}

void VLDColorPickView::openFullPanel() {
    sendApplicationAction("focusVLDStyleAction:", "showVLDStyleAction:");
}

void VLDColorPickView::drawRect(platform::GraphicsContext& context, const Rect&) {
    menuBackgroundDraw(context);
    drawPickColorsAtPoint(context, colorsDrawPoint(), listName, candidate.empty() ? openingKey : candidate);
    const Rect well = candidateColorWellRect();
    if (nothingPick()) {
        drawNothingCheckerboard(context, well, true);
    } else if (const Ref<platform::ColorList> list = pickColorList(listName)) {
        if (const Ref<const platform::Color> color = list->colorWithKey(candidate))
            context.fillRect(well, *color);
    }
    const Ref<platform::BezierPath> outer = platform::BezierPath::pathWithRect(well);
    outer->setLineWidth(2);
    context.strokePath(*outer, *platform::Color::black());
    // A stroke straddles its path, so the white one, drawn second and one point further in, covers
    // the black one's inner half: 1 point of black stays outside 2 of white.
    const Ref<platform::BezierPath> inner = platform::BezierPath::pathWithRect(insetRect(well, 1, 1));
    inner->setLineWidth(2);
    context.strokePath(*inner, *platform::Color::white());
}
