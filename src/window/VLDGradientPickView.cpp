/*
 * Lays out, draws and hit-tests the picker panel in coordinates that grow upwards. The rectangle
 * methods build on row counts the constructor computes, and both the drawing and pickAt use them,
 * so picture and click areas move together. A click derives a new specifier from the shown one
 * through the toolbar button's class operations and stores it with setCurrentGradientSpecifier,
 * which also brings the nothing toggle into line. Until the first choice the panel shows the
 * specifier it was opened with and reports no choice.
 */
#include "window/VLDGradientPickView.h"

#include "attributes/VLDGradientFill.h"
#include "window/VLDGradientPickToolbarView.h"
#include "window/VLDPickerKeys.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;
using GradientSpecifier = VLDGradientPickView::Specifier;
using GradientButton = VLDGradientPickToolbarView;

namespace {

// Sixteen cells of 8 points: 16 × 8 = 128. It must change together with nColorsAcross and
// individualColorBoxSize.
constexpr double kGradientColorGridWidth = 128;

} // namespace

VLDGradientPickView::VLDGradientPickView(Point anchor, const std::optional<Rect>& contentFrame,
                                         VLDDocumentWindowController* controller, std::string colorListName,
                                         std::vector<PlistValue> gradients, GradientSpecifier start)
    : VLDPickMenuView(controller), listName(std::move(colorListName)), gradientDicts(std::move(gradients)),
      original(std::move(start)) {
    setNothingPick(GradientButton::nothingPick(original));
    const Ref<platform::ColorList> colors = pickColorList(listName);
    // Rounds up to whole rows of 16: 17 colours give (17 + 15) / 16 = 2 rows, and a missing list
    // gives 0.
    colorRows = ((colors ? colors->count() : 0) + 15) / 16;
    gradientRowCount = (gradientDicts.size() + kGradientsAcross - 1) / kGradientsAcross;
    // Comes last because viewWithShadowSize depends on both row counts.
    placeAtAnchor(anchor, contentFrame);
}

VLDGradientPickView::~VLDGradientPickView() = default;

platform::Size VLDGradientPickView::colorPickImageSize() const {
    return {kGradientColorGridWidth, 8.0 * static_cast<double>(colorRows)};
}

platform::Size VLDGradientPickView::viewWithShadowSize() const {
    // The wider part decides: six gradient cells take 6 × 44 = 264, the two colour grids and the
    // gap between them 2 × 128 + 22 = 278. So the panel is 2 × 22 + 278 = 322 wide before the
    // shadow.
    const double gridsWide =
        std::max(kGradientsAcross * individualGradientBoxSize().width, 2 * kGradientColorGridWidth + 22);
    return {2 * 22 + gridsWide + 2 * shadowWidth(),
            45 + 3 * 32 + colorPickImageSize().height +
                individualGradientBoxSize().height * static_cast<double>(gradientRowCount) +
                2 * shadowWidth()};
}

Rect VLDGradientPickView::startColorRect() const {
    return platform::makeRect(26, 28, kGradientColorGridWidth, colorPickImageSize().height);
}

// The start grid ends at 26 + 128 = 154, which leaves the gap of 22 that viewWithShadowSize counts
// in.
Rect VLDGradientPickView::endColorRect() const {
    return platform::makeRect(176, 28, kGradientColorGridWidth, colorPickImageSize().height);
}

// Lies above the colour grids and rises with their height. With two colour rows (16 high) it spans
// y 76 to 121, and the gradient grid begins at 145.
Rect VLDGradientPickView::currentSelectedGradientRect() const {
    const platform::Size size = currentSelectedGradientSize();
    return platform::makeRect(101, 60 + colorPickImageSize().height, size.width, size.height);
}

Rect VLDGradientPickView::gradientRect() const {
    const platform::Size cell = individualGradientBoxSize();
    return platform::makeRect(26, 129 + colorPickImageSize().height, kGradientsAcross * cell.width,
                              cell.height * static_cast<double>(gradientRowCount));
}

std::optional<std::string> VLDGradientPickView::colorListName() const {
    return toolbarColorListName();
}

// The box lies left of the chosen gradient with their top edges level: x 70 to 85, 16 short of the
// gradient's edge at 101.
void VLDGradientPickView::initNothingPickRect() {
    const Rect shown = currentSelectedGradientRect();
    setNothingPickRect(platform::makeRect(shown.origin.x - 31, maxY(shown) - 15, 15, 15));
}

// Answers a reference to a member, so a later choice changes what a held reference shows.
const GradientSpecifier& VLDGradientPickView::shownSpecifier() const {
    return current ? *current : original;
}

// The specifier decides the toggle here; currentGradientSpecifier goes the other way and lets the
// toggle decide the marker.
void VLDGradientPickView::setCurrentGradientSpecifier(const GradientSpecifier& specifier) {
    current = specifier;
    setNothingPick(GradientButton::nothingPick(specifier));
}

std::optional<GradientSpecifier> VLDGradientPickView::currentGradientSpecifier() const {
    if (!current)
        return std::nullopt;
    GradientSpecifier result = *current;
    // The toggle can have changed since the specifier was stored, so the copy is corrected: [G,
    // marker] with the toggle off comes back as [G]. The stored specifier stays as it is.
    const bool marked = GradientButton::nothingPick(result);
    if (nothingPick() && !marked)
        result.emplace_back(kNothingPickMarker);
    else if (!nothingPick() && marked)
        std::erase(result, std::string(kNothingPickMarker));
    return result;
}

// Exact text is tried on all gradients before the looser match, so of two gradients that differ
// only in colours the one really chosen is highlighted. Without gradients the answer is still 0,
// which is no valid index then.
std::size_t VLDGradientPickView::highlightedGradientIndex() const {
    const GradientSpecifier& shownSpecifierArray = shownSpecifier();
    if (shownSpecifierArray.empty())
        return 0;
    // A toolbar gradient comes back as the very text it was chosen as.
    for (std::size_t index = 0; index < gradientDicts.size(); ++index)
        if (GradientButton::gradientSpecifierText(gradientDicts[index]) == shownSpecifierArray.front())
            return index;
    const PlistValue shown = GradientButton::gradientDictionaryWithSpecifierArray(shownSpecifierArray);
    for (std::size_t index = 0; index < gradientDicts.size(); ++index)
        if (VLDGradientFill::gradientPlistsMatchApartFromColors(gradientDicts[index], shown))
            return index;
    return 0;
}

void VLDGradientPickView::pickAt(Point p) {
    if (pointInRect(p, gradientRect())) {
        const Rect r = gradientRect();
        const platform::Size cell = individualGradientBoxSize();
        const double column = std::floor((p.x - r.origin.x) / cell.width);
        // Rows count from the top while y grows upwards, hence the subtraction from the height. In
        // a grid of two rows (56 high), a point 50 from the left and 10 above the bottom gives
        // column 1, row floor(46 / 28) = 1 and index 1 + 1 × 6 = 7; with seven gradients that cell
        // is empty. The range is checked on doubles, before the conversion to an unsigned index.
        const double row = std::floor((r.size.height - (p.y - r.origin.y)) / cell.height);
        const double index = column + row * static_cast<double>(kGradientsAcross);
        // The empty cells of the last row choose nothing.
        if (column >= 0 && row >= 0 && index < static_cast<double>(gradientDicts.size())) {
            setCurrentGradientSpecifier(GradientButton::updateGradientSpecifierWithGradientDictionary(
                shownSpecifier(), gradientDicts[static_cast<std::size_t>(index)]));
            setNeedsDisplay(true);
        }
    } else if (pointInRect(p, startColorRect())) {
        // A point that yields no colour key leaves the specifier alone, so a miss does not count
        // as a choice.
        if (std::optional<std::string> key = pickColorWithPoint(p, startColorRect()))
            setCurrentGradientSpecifier(
                GradientButton::updateGradientSpecifierWithStartColorKey(shownSpecifier(), *key));
        setNeedsDisplay(true);
    } else if (pointInRect(p, endColorRect())) {
        if (std::optional<std::string> key = pickColorWithPoint(p, endColorRect()))
            setCurrentGradientSpecifier(
                GradientButton::updateGradientSpecifierWithEndColorKey(shownSpecifier(), *key));
        setNeedsDisplay(true);
    } else if (hasNothingPickBox() && pointInRect(p, nothingPickRect())) {
        // The toggle is not flipped directly: the new state goes into the specifier, and
        // setCurrentGradientSpecifier reads it back from there.
        setCurrentGradientSpecifier(
            GradientButton::updateGradientSpecifierWithNothingPick(shownSpecifier(), !nothingPick()));
        setNeedsDisplay(true);
    } else if (inOtherButton(p)) {
        openFullPanel();
    }
}

void VLDGradientPickView::openFullPanel() {
    sendApplicationAction("focusGradientFillAction:", "showGradientFillAction:");
}

void VLDGradientPickView::drawGradients(platform::GraphicsContext& context) const {
    const Rect grid = gradientRect();
    drawPickBoxShadowWithRect(context, grid);
    drawNothingPickBox(context);
    const platform::Size cell = individualGradientBoxSize();
    const std::size_t highlighted = highlightedGradientIndex();
    for (std::size_t index = 0; index < gradientDicts.size(); ++index) {
        // Must mirror the arithmetic in pickAt, or clicks would choose another cell than the one
        // drawn. Index 7 goes to column 1, row 1, with its lower edge 2 × 28 = 56 below the grid's
        // top.
        const Rect r =
            platform::makeRect(grid.origin.x + static_cast<double>(index % kGradientsAcross) * cell.width,
                               maxY(grid) - static_cast<double>(index / kGradientsAcross + 1) * cell.height,
                               cell.width, cell.height);
        // Each toolbar gradient shows in its own stored colours.
        if (const Ref<const VLDGradientFill> fill =
                VLDGradientFill::withImmutablePropertyList(gradientDicts[index]))
            GradientButton::drawGradientInRect(context, *fill, r);
        // The frame is drawn even when the property list gives no fill, so the cell remains
        // visible.
        strokeRect(context, r, 2, cellFrameColor());
        if (index == highlighted) {
            // The wide highlight goes first and the thin line on the same rectangle second; in
            // reverse order the highlight would cover the line.
            strokeRect(context, insetRect(r, 3, 3), 3, cellHighlightColor());
            strokeRect(context, insetRect(r, 3, 3), 1, cellFrameColor());
        }
    }
}

void VLDGradientPickView::drawSpecifiedGradient(platform::GraphicsContext& context) const {
    const Rect r = currentSelectedGradientRect();
    drawPickBoxShadowWithRect(context, r);
    drawNothingPickBox(context);
    // Asks the toggle, not the specifier, and returns before any gradient is built, so the
    // checkerboard stands in for the gradient even when the specifier still holds one.
    if (nothingPick()) {
        drawNothingCheckerboard(context, r, false);
        return;
    }
    if (const Ref<const VLDGradientFill> fill =
            GradientButton::gradientFillFromSpecifierArray(shownSpecifier()))
        GradientButton::drawGradientInRect(context, *fill, r);
    strokeRect(context, r, 2, cellFrameColor());
}

// Ignores the dirty rectangle and repaints the whole panel. The background has to come first
// because everything else lies on it.
void VLDGradientPickView::drawRect(platform::GraphicsContext& context, const Rect&) {
    menuBackgroundDraw(context);
    drawGradients(context);
    const double cellHeight = individualColorBoxSize().height;
    const GradientSpecifier& shown = shownSpecifier();
    // The point passed is the lower left corner of the top row's first cell: with two colour rows
    // the grid ends at 28 + 16 = 44, so y is 36. The x values 26 and 176 repeat those of
    // startColorRect and endColorRect and must stay equal to them for clicks to hit the colours
    // drawn.
    drawPickColorsAtPoint(context, {26, maxY(startColorRect()) - cellHeight}, listName,
                          GradientButton::startColorKeyWithSpecifierArray(shown).value_or(std::string()));
    drawPickColorsAtPoint(context, {176, maxY(endColorRect()) - cellHeight}, listName,
                          GradientButton::endColorKeyWithSpecifierArray(shown).value_or(std::string()));
    drawSpecifiedGradient(context);
}
