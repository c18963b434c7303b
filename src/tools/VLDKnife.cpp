/*
 * Finds where a dragged line first crosses one of a list of graphics and draws the line with a
 * mark at that spot. The list is gathered at construction; a search walks it in order, rejects
 * graphics by their bounds before touching their paths, and stores the hit in the cut fields.
 * Drawing then may pull that hit onto a nearby vertex, so the cut that is read afterwards can
 * differ from the raw crossing. The other cut fields keep old values when a search finds nothing,
 * so the cut pointer has to be checked first.
 */
#include "tools/VLDKnife.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDIntersect.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A new knife is drawn wide below this zoom (per cent) and thinner from it up; after its first drawing
// it is half a handle wide.
constexpr double kKnifeThinZoom = 600;
// The vertex test reaches this many half handles.
constexpr double kKnifeSnapHalfHandles = 2.5;
// The cut mark's size in half handles.
constexpr double kCutMarkWidth = 4.5;
constexpr double kCutMarkHeight = 3.5;
// A graphic no wider and no taller than this has nothing to cut.
constexpr double kDegenerateKnifeBounds = 1e-6;
// Vertex knobs are numbered from this, in element order.
constexpr std::int64_t kFirstVertexKnob = 9;
// Marks are drawn at least this wide when the window tells no thinnest line.
constexpr double kDefaultMinLineWidth = 0.5;

// Both comparisons are strict, so a value equal to low or high falls in the middle column.
int knifeColumn(double value, double low, double high) {
    return value < low ? 0 : value > high ? 2 : 1;
}

} // namespace

// The vertex is written only when the answer is true. A graphic that is not a VLDBezier, or has no
// path, answers false.
bool knifeVertexOfGraphic(const VLDGraphic& graphic, int index, Point* vertex) {
    const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic);
    const Ref<platform::BezierPath> path = bezier ? bezier->bezPath() : nullptr;
    if (!path || index < 0 || index >= path->elementCount())
        return false;
    // The graphic's own vertex knob says whether the vertex may go.
    if (!bezier->acceptsDropVertex(kFirstVertexKnob + index))
        return false;
    // Room for a curve's three points: two control points, then the end point that is the vertex.
    Point points[3];
    switch (path->elementAt(index, points)) {
    case platform::PathElement::moveTo:
    case platform::PathElement::lineTo:
        *vertex = points[0];
        return true;
    case platform::PathElement::curveTo:
        *vertex = points[2];
        return true;
    case platform::PathElement::closePath:
        return false;
    }
    return false;
}

// The distance must be strictly below reach, so a reach of 0, as for a knife without a window,
// finds nothing even exactly on a vertex. On -1 the vertex argument is left untouched.
std::int64_t knifeCutVertexNear(const VLDGraphic& graphic, Point point, double reach, Point* vertex) {
    const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic);
    const Ref<platform::BezierPath> path = bezier ? bezier->bezPath() : nullptr;
    if (!path || path->elementCount() < 2)
        return -1;
    // The lowest-numbered vertex within reach wins, not the nearest.
    for (int i = 0; i < path->elementCount(); ++i) {
        Point candidate;
        if (knifeVertexOfGraphic(graphic, i, &candidate) && platform::length(candidate - point) < reach) {
            *vertex = candidate;
            return i;
        }
    }
    return -1;
}

VLDKnife::VLDKnife(Point at, VLDDocumentView* documentView)
    : VLDKnife(at, documentView, &VLDGraphic::acceptsKnife) {}

// The test is handed in as a member pointer because a virtual loader called from this constructor
// would run the base version, not a derived class's.
VLDKnife::VLDKnife(Point at, VLDDocumentView* documentView, bool (VLDGraphic::*accepts)() const)
    : view(documentView), start(at), end(at) {
    // The test list is built once, at the press.
    loadGraphicsForKnifeWith(accepts);
    setLineStyle(platform::Color::calibratedRGB(0.78125, 0.1171875, 0.078125, 0.9));
}

void VLDKnife::setLineStyle(const Ref<const platform::Color>& lineColor, double wide, double thin) {
    color = lineColor;
    const VLDDocument* document = view ? view->document() : nullptr;
    const double zoom = document ? document->zoomPercent() : 100;
    // A zoom of exactly 600 already takes the thin width; without a document the zoom counts as
    // 100 and gives the wide one.
    width = zoom < kKnifeThinZoom ? wide : thin;
}

VLDKnife::~VLDKnife() = default;

void VLDKnife::setGraphicsForKnife(std::vector<Ref<VLDGraphic>> graphics) { tested = std::move(graphics); }

void VLDKnife::loadGraphicsForKnife() {
    loadGraphicsForKnifeWith(&VLDGraphic::acceptsKnife);
}

// Rebuilds the list from nothing; without a view it stays empty and every later search finds no
// cut.
void VLDKnife::loadGraphicsForKnifeWith(bool (VLDGraphic::*accepts)() const) {
    tested.clear();
    if (view == nullptr)
        return;
    // Selected graphics are always tested first, in the order they were selected.
    for (const Ref<VLDGraphic>& graphic : view->selectedGraphics()) {
        if (((*graphic).*accepts)())
            tested.push_back(graphic);
    }
    for (const Ref<VLDGraphic>& graphic : view->onScreen().onScreenSelectableGraphics()) {
        // A selected graphic can also be on screen, so the search through the list keeps it from
        // being tested twice.
        if (((*graphic).*accepts)() && std::find(tested.begin(), tested.end(), graphic) == tested.end())
            tested.push_back(graphic);
    }
}

void VLDKnife::setStartPoint(Point startPoint, Point endPoint) {
    start = startPoint;
    end = endPoint;
}

Ref<platform::BezierPath> VLDKnife::knifeLinePath() const {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(start);
    path->lineTo(end);
    return path;
}

// Any index other than 0 moves the end.
void VLDKnife::movePointAtIndex(int index, Point at) {
    (index == 0 ? start : end) = at;
}

// The view and the colour are not taken over; the copy keeps those its own constructor set.
void VLDKnife::copyKnifeState(const VLDKnife& other) {
    start = other.start;
    end = other.end;
    tested = other.tested;
    cut = other.cut;
    point = other.point;
    segment = other.segment;
    u = other.u;
    vertex = other.vertex;
    modifiers = other.modifiers;
    width = other.width;
}

void VLDKnife::runIntersectCheckWithFlags(platform::ModifierFlags modifierFlags) {
    modifiers = modifierFlags;
    runIntersectCheck();
}

// The line is given to the intersector once and then tried against each graphic, so the ends must
// be final before the call. Clearing the cut first is what lets the loops run at all, since both
// stop as soon as it is set.
void VLDKnife::runIntersectCheck() {
    const Ref<VLDIntersect> intersector = platform::make<VLDIntersect>();
    cut = nullptr;
    intersector->setIntersectLine(*knifeLinePath());
    // The first graphic in test order that the line crosses wins, however far along the line.
    for (const Ref<VLDGraphic>& graphic : tested) {
        if (cut != nullptr)
            break;
        if (!intersectsBoundsOfGraphic(*graphic))
            continue;
        if (const Ref<platform::BezierPath> path = graphic->bezPath())
            intersect(*intersector, *graphic, *path, modifiers);
    }
}

void VLDKnife::intersect(VLDIntersect& intersector, VLDGraphic& graphic, const platform::BezierPath& path,
                         platform::ModifierFlags modifierFlags) {
    // A path of 4 elements has the segments 0 to 2, hence the bound one below the element count.
    // Point and parameter go straight into the knife's fields, which change only on a hit.
    for (int i = 0; i < path.elementCount() - 1 && cut == nullptr; ++i) {
        if (!segmentCrossing(intersector, path, i, modifierFlags, &point, &u))
            continue;
        cut = &graphic;
        segment = i;
    }
}

bool VLDKnife::segmentCrossing(VLDIntersect& intersector, const platform::BezierPath& path, int segment,
                               platform::ModifierFlags modifierFlags, Point* crossing, double* u) {
    if (intersector.intersectsWithPath(path, segment) != VLDIntersectCode::found)
        return false;
    // The adjustment has to come before the intersection is read, or Shift would have no effect on
    // the point.
    if (modifierFlags & platform::kShiftKeyFlag)
        intersector.adjustToEvenCutWithPath(path, segment);
    *crossing = intersector.intersection();
    *u = intersector.uCut();
    return true;
}

int VLDKnife::ticTacForPoint(Point at, const Rect& rect) {
    const int column = knifeColumn(at.x, platform::minX(rect), platform::maxX(rect));
    const int row = knifeColumn(at.y, platform::minY(rect), platform::maxY(rect));
    // A point left of the rect and beyond its max y has column 0 and row 2, so its cell is 1 + 0 +
    // 6 = 7.
    return 1 + column + 3 * row;
}

// Sorts both ends into the nine cells around the bounds and settles most lines from the cells
// alone; only lines that pass a corner region need the arithmetic at the end.
bool VLDKnife::intersectsBoundsOfGraphic(const VLDGraphic& graphic) const {
    const Rect bounds = graphic.drawingBounds();
    // Both sides must be tiny to be rejected, so a flat horizontal or vertical graphic is still
    // tested.
    if (platform::width(bounds) <= kDegenerateKnifeBounds &&
        platform::height(bounds) <= kDegenerateKnifeBounds)
        return false;
    const int a = ticTacForPoint(start, bounds);
    const int b = ticTacForPoint(end, bounds);
    if (a == 5 || b == 5)
        return true;
    // Undoes the cell numbering: cell 7 gives column 6 % 3 = 0 and row 6 / 3 = 2.
    const int columnA = (a - 1) % 3, columnB = (b - 1) % 3;
    const int rowA = (a - 1) / 3, rowB = (b - 1) / 3;
    // The whole line passes on one side of the bounds.
    if (a == b || (columnA == 0 && columnB == 0) || (columnA == 2 && columnB == 2) ||
        (rowA == 0 && rowB == 0) || (rowA == 2 && rowB == 2))
        return false;
    // Straight across.
    if ((a == 2 && b == 8) || (a == 8 && b == 2) || (a == 4 && b == 6) || (a == 6 && b == 4))
        return true;
    // The cases above leave a line that changes both column and row, so neither difference is zero.
    const Point d = end - start;
    // These are the parameters at which the line meets the four edges, and it crosses the bounds
    // when its x span and y span overlap. For bounds 0 to 10 both ways and a line from (-5, 5) to
    // (5, 15), x spans 0.5 to 1.5 and y spans -0.5 to 0.5; they meet at 0.5, the corner (0, 10),
    // and touching counts.
    const double x0 = (platform::minX(bounds) - start.x) / d.x, x1 = (platform::maxX(bounds) - start.x) / d.x;
    const double y0 = (platform::minY(bounds) - start.y) / d.y, y1 = (platform::maxY(bounds) - start.y) / d.y;
    return std::max(std::min(x0, x1), std::min(y0, y1)) <= std::min(std::max(x0, x1), std::max(y0, y1));
}

// Each link from view to controller may be null; the answer is then 0, which also shrinks the snap
// distance and the cut mark to nothing.
double VLDKnife::halfHandleWidth() const {
    const VLDDocument* document = view ? view->document() : nullptr;
    const GraphicController* controller = document ? document->graphicController() : nullptr;
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

double VLDKnife::minLineWidth() const {
    const VLDDocument* document = view ? view->document() : nullptr;
    const GraphicController* controller = document ? document->graphicController() : nullptr;
    return controller ? controller->minLineWidth() : kDefaultMinLineWidth;
}

double VLDKnife::snapDistance() const {
    return kKnifeSnapHalfHandles * halfHandleWidth();
}

// Needs the point of a finished search. The old vertex is cleared first, so a lost cut leaves none
// behind. Only the point moves on a snap; segment and parameter still describe the crossing.
void VLDKnife::checkForCutVertex() {
    vertex = -1;
    if (cut == nullptr)
        return;
    Point found;
    vertex = knifeCutVertexNear(*cut, point, snapDistance(), &found);
    if (vertex != -1)
        point = found;
}

// The first value tells the reader whether the vertex index counts; segment, point and parameter
// are filled in either way.
PathKnifeCut VLDKnife::knifeCut() const {
    return {vertex != -1, vertex, segment, point, u};
}

Rect VLDKnife::cutMarkRect() const {
    if (!haveCutPoint())
        return Rect{};
    const double h = halfHandleWidth();
    // With a half handle of 2 the mark is 9 by 7, so about (100, 50) it starts at (95.5, 46.5).
    const double w = kCutMarkWidth * h, ht = kCutMarkHeight * h;
    return platform::makeRect(point.x - w / 2, point.y - ht / 2, w, ht);
}

Ref<platform::BezierPath> VLDKnife::cutMarkPath() const {
    return platform::BezierPath::pathWithOvalInRect(cutMarkRect());
}

// The end may lie left of or below the start, which makes the raw width or height negative, so the
// rect is standardized before it is grown.
Rect VLDKnife::visibleBounds() const {
    const Rect line =
        platform::standardizedRect(platform::makeRect(start.x, start.y, end.x - start.x, end.y - start.y));
    Rect bounds = platform::insetRect(line, -width, -width);
    // Without a cut point the mark's rect is zero; grown by the width it would stretch the area to
    // the origin.
    if (haveCutPoint())
        bounds = unionRectAllowingEmpty(bounds, platform::insetRect(cutMarkRect(), -width, -width));
    return bounds;
}

// Covers only the present line and mark, so moving the knife takes one call before the change and
// one after to clear the old drawing.
void VLDKnife::invalidateVisibleBounds() const {
    if (view)
        view->setNeedsDisplayInRect(visibleBounds());
}

void VLDKnife::drawWithRect(platform::GraphicsContext& context, const Rect&, const VLDColorModification&) {
    // The line is as wide as half a handle at any zoom once it shows.
    width = halfHandleWidth();
    // The width field keeps the plain half handle, even 0, while the stroke is held to the
    // thinnest line allowed.
    const Ref<platform::BezierPath> line = knifeLinePath();
    line->setLineWidth(std::max(width, minLineWidth()));
    line->setLineCapStyle(platform::LineCapStyle::round);
    context.strokePath(*line, *color);
    // A cut point that came near a vertex is pulled onto it before the graphic is cut.
    checkForCutVertex();
    drawCutMarks(context);
}

// The vertex is asked first because a cut on a vertex also has a cut point and would otherwise get
// the plain mark.
void VLDKnife::drawCutMarks(platform::GraphicsContext& context) {
    if (haveCutVertex())
        drawCutVertex(context);
    else if (haveCutPoint())
        drawCutMark(context);
}

void VLDKnife::drawCutMark(platform::GraphicsContext& context) {
    const Ref<platform::BezierPath> mark = cutMarkPath();
    mark->setLineWidth(std::max(halfHandleWidth(), minLineWidth()));
    context.strokePath(*mark, *color);
}

// Filled as well as stroked, which sets it apart from the outlined cut mark. The shape comes from
// the virtual cutMarkPath, so a derived knife's own shape is used here too.
void VLDKnife::drawCutVertex(platform::GraphicsContext& context) {
    static const Ref<const platform::Color> kVertexBlue =
        platform::Color::calibratedRGB(0.1171875, 0.1171875, 0.99609375, 1.0);
    const Ref<platform::BezierPath> mark = cutMarkPath();
    mark->setLineWidth(std::max(halfHandleWidth(), minLineWidth()));
    context.fillPath(*mark, *kVertexBlue);
    context.strokePath(*mark, *kVertexBlue);
}
