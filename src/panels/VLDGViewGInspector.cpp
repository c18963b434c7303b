/*
 * Draws the selected records as framed squares, one large or several in a grid, and highlights the
 * graphic whose square is pressed. Each draw with a selection stores the squares it laid out, and
 * actOnPoint tests the mouse against those, so hits follow the last drawn layout. A press keeps
 * the square's index, which makes the next draw darken the surroundings until the mouse is
 * released. The index serves both the list of records and the list of squares, so the two must
 * keep the same order.
 */
#include "panels/VLDGViewGInspector.h"

#include "panels/VLDGInspectorPanel.h"
#include "panels/VLDGRecord.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphicRef.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

namespace {

// The single record's square takes this share of the smaller side.
constexpr double kTargetShare = 0.8;
// The grid keeps this much room right of the gear's column, and its squares this margin.
constexpr double kGridRightRoom = 26;
constexpr double kGridMargin = 8;
constexpr double kGearLeft = 4;
constexpr double kGearBottom = 3;

// Colour components are given on a scale of 255 and divided down to 0 to 1; the last two colours
// also carry an opacity.
struct Palette {
    platform::Ref<const platform::Color> background =
        platform::Color::calibratedRGB(235. / 255, 235. / 255, 225. / 255);
    platform::Ref<const platform::Color> frame =
        platform::Color::calibratedRGB(35. / 255, 35. / 255, 35. / 255);
    platform::Ref<const platform::Color> tooSmall =
        platform::Color::calibratedRGB(180. / 255, 15. / 255, 15. / 255);
    platform::Ref<const platform::Color> square =
        platform::Color::calibratedRGB(35. / 255, 35. / 255, 165. / 255, 0.6);
    platform::Ref<const platform::Color> darken =
        platform::Color::calibratedRGB(135. / 255, 135. / 255, 115. / 255, 0.4);
};

const Palette& palette() {
    // Made on the first call and shared by all views from then on.
    static const Palette colours;
    return colours;
}

void strokeRect(platform::GraphicsContext& context, const Rect& rect, const platform::Color& color,
                double width) {
    platform::Ref<platform::BezierPath> path = platform::BezierPath::pathWithRect(rect);
    path->setLineWidth(width);
    context.strokePath(*path, color);
}

} // namespace

VLDGViewGInspector::VLDGViewGInspector(const Rect& frame) : View(frame) {}

// With bounds 100 high and a gear 16 high, y is 100 - 16 - 3 = 81. gridSquares takes its free
// height from this position.
Rect VLDGViewGInspector::gearFrame() const {
    return Rect{{kGearLeft, bounds().size.height - gearSize.height - kGearBottom}, gearSize};
}

// Centres a square of 80 percent of the smaller side: bounds of 200 by 100 at the origin give side
// 80 at (60, 10).
Rect VLDGViewGInspector::computeTargetRect() const {
    const Rect b = bounds();
    const double s = std::min(b.size.width, b.size.height);
    // Too small to draw in: the square is returned at full size, and drawRect recognises it by its
    // side and fills it with the tooSmall colour. A side that falls to the limit only through the
    // 80 percent is treated the same way there.
    if (s <= kMinDrawnSide)
        return Rect{b.origin, {s, s}};
    const double side = kTargetShare * s;
    return Rect{{b.origin.x + (b.size.width - side) / 2, b.origin.y + (b.size.height - side) / 2},
                {side, side}};
}

// Finds the column count that gives the largest squares, starting from a single row or a single
// column. With w 300, h 200 and n 5, one row gives side 60 and one column 40; two columns and
// three rows give 66.7, and three columns and two rows give 100, which wins.
std::vector<Rect> VLDGViewGInspector::gridSquares(std::size_t n) const {
    if (n == 0)
        return {};
    const Rect g = gearFrame();
    const double w = bounds().size.width - (g.origin.x + g.size.width) - kGridRightRoom;
    const double h = g.origin.y - 4;
    const double count = static_cast<double>(n);
    std::size_t columns = n;
    std::size_t rows = 1;
    double side = std::min(h, w / count);
    // On a tie the single column is taken.
    if (const double column = std::min(h / count, w); !(side > column)) {
        columns = 1;
        rows = n;
        side = column;
    }
    // More columns while the squares still grow, until two rows or fewer are left.
    for (std::size_t c = 2; n > 2 && c + 1 <= n; ++c) {
        // Rounds up so that a partly filled last row counts: 7 squares in 3 columns need (7 + 2) /
        // 3 = 3 rows.
        const std::size_t r = (n + c - 1) / c;
        const double t = std::min(h / static_cast<double>(r), w / static_cast<double>(c));
        if (t > side) {
            side = t;
            columns = c;
            rows = r;
        }
        if (r <= 2)
            break;
    }
    // Centres the whole grid in the free area; a last row that is not full starts at the left like
    // the others.
    const double x0 =
        g.origin.x + g.size.width + kGridMargin + w / 2 - static_cast<double>(columns) * side / 2;
    const double y0 = h / 2 + kGridMargin - static_cast<double>(rows) * side / 2;
    std::vector<Rect> placed;
    placed.reserve(n);
    // Fills row by row: with 3 columns, square 4 lands in column 1 of row 1, counting from 0.
    for (std::size_t i = 0; i < n; ++i)
        placed.push_back(
            Rect{{x0 + static_cast<double>(i % columns) * side, y0 + static_cast<double>(i / columns) * side},
                 {side, side}});
    return placed;
}

// From a capacity of 4, four squares raise it to 8, while twelve raise it to 17 because doubling
// would not be enough.
void VLDGViewGInspector::storeSquares(std::vector<Rect> drawn) {
    // The store only grows: doubled when that is enough, else to the count and five more.
    if (drawn.size() >= capacity)
        capacity = 2 * capacity >= drawn.size() ? 2 * capacity : drawn.size() + 5;
    squares = std::move(drawn);
}

void VLDGViewGInspector::drawGRecord(platform::GraphicsContext& context, VLDGRecord& record,
                                     const Rect& square, const Rect& dirtyRect) {
    strokeRect(context, square, *palette().square, 3);
    // The inset keeps the picture clear of the 3 wide outline.
    const Rect inner = platform::insetRect(square, 5, 5);
    if (platform::intersectsRect(inner, dirtyRect))
        record.drawGRecordInRect(context, inner);
}

void VLDGViewGInspector::drawDarkenHighlight(platform::GraphicsContext& context) {
    // The selection may have shrunk since the press, leaving the index without a square.
    if (!pressed || *pressed >= capacity || *pressed >= squares.size())
        return;
    platform::Ref<platform::BezierPath> path =
        platform::BezierPath::pathWithRect(platform::insetRect(bounds(), 6, 6));
    // The hole is 3 larger on each side than the square, so its outline stays clear too. Under the
    // even-odd rule a point in the hole lies inside both rectangles and is not filled, while the
    // area around it is darkened.
    path->appendPath(
        *platform::BezierPath::pathWithRect(platform::insetRect(squares[*pressed], -3, -3))->reversedPath());
    path->setWindingRule(platform::WindingRule::evenOdd);
    context.fillPath(*path, *palette().darken);
}

void VLDGViewGInspector::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (!host)
        return;
    // Held until the end of the draw. The only early return comes before this line, so each true
    // is matched by a false.
    host->holdOffClearSelection(true);
    context.fillRect(dirtyRect, *palette().background);
    strokeRect(context, platform::insetRect(bounds(), 1, 1), *palette().frame, 1);
    const std::vector<VLDGRecord*> records = selectedRecords ? selectedRecords() : std::vector<VLDGRecord*>();
    if (records.size() == 1) {
        const Rect target = computeTargetRect();
        if (target.size.width > kMinDrawnSide && target.size.height > kMinDrawnSide) {
            if (platform::intersectsRect(target, dirtyRect))
                drawGRecord(context, *records.front(), target, dirtyRect);
        } else if (platform::intersectsRect(target, dirtyRect)) {
            context.fillRect(target, *palette().tooSmall);
        }
        // Stored before the highlight is drawn, as drawDarkenHighlight reads the pressed square
        // from the store.
        storeSquares({target});
        drawDarkenHighlight(context);
    } else if (!records.empty()) {
        // Records beyond the limit get no square and so cannot be pressed either.
        const std::size_t n = std::min(records.size(), kMaxDrawnRecords);
        // All squares are laid out and stored even when only some touch dirtyRect, since hit
        // testing needs the full set.
        std::vector<Rect> placed = gridSquares(n);
        for (std::size_t i = 0; i < n; ++i)
            if (platform::intersectsRect(placed[i], dirtyRect))
                drawGRecord(context, *records[i], placed[i], dirtyRect);
        storeSquares(std::move(placed));
        drawDarkenHighlight(context);
    }
    host->holdOffClearSelection(false);
}

std::optional<std::size_t> VLDGViewGInspector::actOnPoint(platform::Point point, VLDGRecord** row,
                                                          VLDGraphic** graphic) const {
    const std::vector<VLDGRecord*> records = selectedRecords ? selectedRecords() : std::vector<VLDGRecord*>();
    if (records.empty() || records.size() >= capacity)
        return std::nullopt;
    // The records are asked for anew while the squares date from the last draw, so the loop stops
    // at the shorter list.
    for (std::size_t i = 0; i < records.size() && i < squares.size(); ++i) {
        // Squares showing a layer or an empty record do not react, so a hit always comes with a
        // graphic.
        if (!platform::pointInRect(point, squares[i]) || !records[i]->targetGraphic())
            continue;
        if (row)
            *row = records[i];
        if (graphic)
            *graphic = records[i]->targetGraphic();
        return i;
    }
    return std::nullopt;
}

// A press outside the squares also resets the index. After a hit, graphic is known to be set and
// can be dereferenced.
void VLDGViewGInspector::mouseDown(const platform::Event& event) {
    VLDGRecord* row = nullptr;
    VLDGraphic* graphic = nullptr;
    pressed = actOnPoint(convertPointFromView(event.locationInWindow(), nullptr), &row, &graphic);
    if (!pressed)
        return;
    if (host)
        host->requestGInspectHighlightWithGraphic(*graphic, row);
    setNeedsDisplay(true);
}

// Only a press that hit a square is undone. The index is reset before the redraw, which then
// leaves out the darkening.
void VLDGViewGInspector::mouseUp(const platform::Event&) {
    if (!pressed)
        return;
    pressed.reset();
    setNeedsDisplay(true);
    if (host)
        host->clearGInspectHighlight();
}
