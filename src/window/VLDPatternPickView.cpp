/*
 * Lays out, draws and handles clicks in a panel that offers patterns and two colours to repaint
 * them with. Placing the panel first turns the list counts into row counts; the sizes, rectangles
 * and frame follow from those, so drawing and hit testing share the same geometry. A click reaches
 * pickAt from the base class's event handling, which builds a new specifier from the one shown and
 * stores it in current. The start specifier stays untouched, so an unset current tells that
 * nothing has been picked.
 */
#include "window/VLDPatternPickView.h"

#include "window/VLDPatternPickToolbarView.h"
#include "window/VLDPickerKeys.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;
using PatternSpecifier = VLDPatternPickView::Specifier;
using Button = VLDPatternPickToolbarView;

namespace {

// The space between the panel's parts.
constexpr double kPatternPanelTopMargin = 45;
// One 16-column grid of 8-point cells is 128 wide and the border between the grids is 22, which
// makes 150; a change to either needs a change here.
constexpr double kPatternWhiteGridOffset = 150;

} // namespace

VLDPatternPickView::VLDPatternPickView(Unplaced, VLDDocumentWindowController* controller,
                                       std::string colorListName, Ref<platform::ColorList> patterns,
                                       PatternSpecifier start, SpecifierImage image)
    : VLDPickMenuView(controller), listName(std::move(colorListName)), patternList(std::move(patterns)),
      original(std::move(start)), imageOf(std::move(image)) {
    setNothingPick(Button::nothingPick(original));
}

// Virtual calls made by place during this constructor resolve to this class's versions, even when
// a derived object is being built. A class with its own sizes has to start from the Unplaced
// constructor and call place from its own constructor body.
VLDPatternPickView::VLDPatternPickView(Point anchor, const std::optional<Rect>& contentFrame,
                                       VLDDocumentWindowController* controller, std::string colorListName,
                                       Ref<platform::ColorList> patterns, PatternSpecifier start,
                                       SpecifierImage image)
    : VLDPatternPickView(Unplaced{}, controller, std::move(colorListName), std::move(patterns),
                         std::move(start), std::move(image)) {
    place(anchor, contentFrame);
}

VLDPatternPickView::~VLDPatternPickView() = default;

// The row counts must be set before placeAtAnchor, which asks viewWithShadowSize for the frame and
// through it reads both. They round up: 40 colours give (40 + 15) / 16 = 3 rows, and 38 patterns
// at 12 across give (38 + 11) / 12 = 4. A missing list counts as empty and gives 0 rows.
void VLDPatternPickView::place(Point anchor, const std::optional<Rect>& contentFrame) {
    const Ref<platform::ColorList> colors = pickColorList(listName);
    const std::size_t colorCount = colors ? colors->count() : 0;
    const std::size_t patternCount = patternList ? patternList->count() : 0;
    colorRows = (colorCount + 15) / 16;
    patternRowCount = (patternCount + patternsAcross() - 1) / patternsAcross();
    placeAtAnchor(anchor, contentFrame);
}

platform::Size VLDPatternPickView::colorPickImageSize() const {
    const platform::Size cell = individualColorBoxSize();
    return {16 * cell.width, static_cast<double>(colorRows) * cell.height};
}

platform::Size VLDPatternPickView::patternPickImageSize() const {
    const platform::Size cell = individualPatternBoxSize();
    return {static_cast<double>(patternsAcross()) * cell.width,
            static_cast<double>(patternRowCount) * cell.height};
}

// The width takes the wider of the pattern grid and the two colour grids with a border between
// them: max(12 * 24, 2 * 128 + 22) = 288, plus 44 for the side borders and the shadow on both
// sides.
platform::Size VLDPatternPickView::viewWithShadowSize() const {
    const platform::Size colors = colorPickImageSize();
    const platform::Size patterns = patternPickImageSize();
    const platform::Size border = colorsBoxBorder();
    return {2 * border.width + std::max(patterns.width, 2 * colors.width + border.width) + 2 * shadowWidth(),
            kPatternPanelTopMargin + 3 * border.height + colors.height + patterns.height + 2 * shadowWidth()};
}

Point VLDPatternPickView::currentSelectedPatternDrawPoint() const {
    const Rect a = activeRect();
    return {a.origin.x + 97, a.origin.y + colorPickImageSize().height + 56};
}

// The origin of the top-left cell, since rows are drawn downwards from here. It lies one 24-point
// cell below the top of patternRect, whose bottom offset is 125, and 125 - 24 = 101, so both
// offsets and the cell height must change together.
Point VLDPatternPickView::patternsDrawPoint() const {
    const Rect a = activeRect();
    return {a.origin.x + 22, a.origin.y + patternPickImageSize().height + colorPickImageSize().height + 101};
}

Rect VLDPatternPickView::patternRect() const {
    const Rect a = activeRect();
    const platform::Size patterns = patternPickImageSize();
    return platform::makeRect(a.origin.x + 22, a.origin.y + colorPickImageSize().height + 125, patterns.width,
                              patterns.height);
}

Rect VLDPatternPickView::blackColorRect() const {
    const Rect a = activeRect();
    const platform::Size colors = colorPickImageSize();
    return platform::makeRect(a.origin.x + 22, a.origin.y + 24, colors.width, colors.height);
}

Rect VLDPatternPickView::whiteColorRect() const {
    Rect r = blackColorRect();
    r.origin.x += kPatternWhiteGridOffset;
    return r;
}

std::optional<std::string> VLDPatternPickView::colorListName() const {
    return toolbarColorListName();
}

void VLDPatternPickView::initNothingPickRect() {
    const Point preview = currentSelectedPatternDrawPoint();
    setNothingPickRect(platform::makeRect(preview.x - 31, preview.y + 30, 15, 15));
}

const PatternSpecifier& VLDPatternPickView::shownSpecifier() const {
    return current ? *current : original;
}

// An empty specifier stays empty, and one that already agrees with the flag is returned unchanged,
// so the marker is not added twice. With nothing true, [P, B, W] becomes [P, B, W, marker]; with
// false, the marker is filtered out and the pattern and colours survive, so switching back
// restores them.
PatternSpecifier VLDPatternPickView::buildPatternSpecifier(const PatternSpecifier& specifier, bool nothing) {
    if (specifier.empty() || Button::nothingPick(specifier) == nothing)
        return specifier;
    if (nothing) {
        PatternSpecifier marked = specifier;
        marked.emplace_back(kNothingPickMarker);
        return marked;
    }
    PatternSpecifier plain;
    std::copy_if(specifier.begin(), specifier.end(), std::back_inserter(plain),
                 [](const std::string& element) { return element != kNothingPickMarker; });
    return plain;
}

std::optional<PatternSpecifier> VLDPatternPickView::currentPatternSpecifier() const {
    if (!current)
        return std::nullopt;
    return buildPatternSpecifier(*current, nothingPick());
}

void VLDPatternPickView::setCurrentPatternSpecifier(const PatternSpecifier& specifier) {
    current = specifier;
    setNothingPick(Button::nothingPick(specifier));
}

// The y axis points up while rows count from the top, so the distance from the top edge gives the
// row. In 24-point cells, a point 80 right of and 50 below the top-left corner is column 3, row 2,
// and index 3 + 2 * 12 = 27.
void VLDPatternPickView::pickPatternWithPoint(Point p) {
    const Rect r = patternRect();
    const platform::Size cell = individualPatternBoxSize();
    const double column = std::floor((p.x - r.origin.x) / cell.width);
    const double row = std::floor((r.size.height - (p.y - r.origin.y)) / cell.height);
    if (!patternList || column < 0 || row < 0 || column >= static_cast<double>(patternsAcross()))
        return;
    const double index = column + row * static_cast<double>(patternsAcross());
    // The empty cells of the last row pick nothing.
    if (index >= static_cast<double>(patternList->count()))
        return;
    setCurrentPatternSpecifier(Button::updatePatternSpecifierWithPatternColorKey(
        shownSpecifier(), patternList->allKeys()[static_cast<std::size_t>(index)]));
    setNeedsDisplay(true);
}

void VLDPatternPickView::toggleNothing() {
    setCurrentPatternSpecifier(buildPatternSpecifier(shownSpecifier(), !nothingPick()));
    setNeedsDisplay(true);
}

void VLDPatternPickView::pickAt(Point p) {
    if (pointInRect(p, patternRect())) {
        pickPatternWithPoint(p);
    } else if (pointInRect(p, blackColorRect())) {
        // The key comes from the list colorListName names, while drawRect takes the cells from
        // listName, so a click yields the colour under it only while both name the same list.
        if (std::optional<std::string> key = pickColorWithPoint(p, blackColorRect()))
            setCurrentPatternSpecifier(
                Button::updatePatternSpecifierWithBlackColorKey(shownSpecifier(), *key));
        setNeedsDisplay(true);
    } else if (pointInRect(p, whiteColorRect())) {
        if (std::optional<std::string> key = pickColorWithPoint(p, whiteColorRect()))
            setCurrentPatternSpecifier(
                Button::updatePatternSpecifierWithWhiteColorKey(shownSpecifier(), *key));
        setNeedsDisplay(true);
    } else if (hasNothingPickBox() && pointInRect(p, nothingPickRect())) {
        toggleNothing();
    } else if (inOtherButton(p)) {
        openFullPanel();
    }
}

void VLDPatternPickView::openFullPanel() {
    sendApplicationAction("focusVLDPatternAction:", "showVLDPatternAction:");
}

void VLDPatternPickView::drawPatternsAtPoint(platform::GraphicsContext& context) const {
    const Rect grid = patternRect();
    drawPickBoxShadowWithRect(context, grid);
    drawNothingPickBox(context);
    if (!patternList)
        return;
    const Point p = patternsDrawPoint();
    const platform::Size cell = individualPatternBoxSize();
    const std::vector<std::string> keys = patternList->allKeys();
    const std::optional<std::string> shownKey = Button::patternColorKeyWithSpecifierArray(shownSpecifier());
    std::optional<Rect> highlight;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Rect r = platform::makeRect(p.x + static_cast<double>(i % patternsAcross()) * cell.width,
                                          p.y - static_cast<double>(i / patternsAcross()) * cell.height,
                                          cell.width, cell.height);
        if (const Ref<const platform::Color> color = patternList->colorWithKey(keys[i]))
            context.fillRect(r, *color);
        strokeRect(context, r, 2, cellFrameColor());
        // The place is only remembered here and stroked after the loop, so that the frame of a
        // neighbouring cell can't cover the highlight.
        if (!highlight && shownKey && keys[i] == *shownKey)
            highlight = r;
    }
    if (highlight) {
        // Inset by 3, the highlight stays inside its cell; the thin dark line along the middle of
        // the wide one sets it off from patterns of a similar colour.
        strokeRect(context, insetRect(*highlight, 3, 3), 3, cellHighlightColor());
        strokeRect(context, insetRect(*highlight, 3, 3), 1, cellFrameColor());
    }
}

void VLDPatternPickView::drawSpecifiedPattern(platform::GraphicsContext& context) const {
    const Point p = currentSelectedPatternDrawPoint();
    const platform::Size size = currentSelectedPatternSize();
    const Rect r = platform::makeRect(p.x, p.y, size.width, size.height);
    drawPickBoxShadowWithRect(context, r);
    drawNothingPickBox(context);
    if (nothingPick()) {
        drawNothingCheckerboard(context, r, false);
        return;
    }
    if (const Ref<platform::Image> image = imageOf ? imageOf(shownSpecifier()) : nullptr)
        context.fillRect(r, *platform::Color::patternWithImage(image));
    strokeRect(context, r, 2, cellFrameColor());
}

void VLDPatternPickView::drawRect(platform::GraphicsContext& context, const Rect&) {
    menuBackgroundDraw(context);
    drawPatternsAtPoint(context);
    if (!isEmptyRect(blackColorRect())) {
        const PatternSpecifier& shown = shownSpecifier();
        const Rect black = blackColorRect();
        const Rect white = whiteColorRect();
        const double cellHeight = individualColorBoxSize().height;
        // The draw point is the origin of the top row's first cell, not the corner of the grid: a
        // 24-high grid at y 24 ends at 48, so its first row starts at 48 - 8 = 40.
        drawPickColorsAtPoint(context, {black.origin.x, maxY(black) - cellHeight}, listName,
                              Button::blackColorKeyWithSpecifierArray(shown).value_or(std::string()));
        drawPickColorsAtPoint(context, {white.origin.x, maxY(white) - cellHeight}, listName,
                              Button::whiteColorKeyWithSpecifierArray(shown).value_or(std::string()));
    }
    drawSpecifiedPattern(context);
}
