// The wall turned into plain graphics, cut by the knife, split at its middle and reversed. Each answers
// new graphics and leaves the wall itself as it is.

#include "shapes/VLDWallLine.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "geometry/VLDBezWelding.h"
#include "model/GraphicKnife.h"
#include "model/VLDGroup.h"
#include "shapes/PathClassNames.h"
#include "shapes/VLDRotatedRect.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kGroupClass = "VLDGroup";
constexpr std::string_view kBezierClass = "VLDBezier";
constexpr std::string_view kImageClass = "VLDImage";

using Graphics = std::vector<Ref<VLDGraphic>>;

// Works on a mutable copy of the style, so the graphic's own style stays untouched. The flags can
// only switch drawing off: true for a wall that has no fill leaves it without one.
Ref<const VLDGraphicStyle> styleWith(const VLDGraphic& graphic, bool fill, bool line) {
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
    if (!fill)
        style->setDrawsFill(false);
    if (!line)
        style->setDrawsLine(false);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// The bounds are invalidated after the path is set, so that they are not kept from the path that
// was there before.
void install(VLDBezier& graphic, Ref<BezierPath> path) {
    graphic.setBezPath(std::move(path));
    graphic.invalidateBounds();
}

// The path is left open: a caller that wants a closed shape repeats its first point at the end. An
// empty list gives an empty path.
Ref<BezierPath> polyline(std::initializer_list<Point> points) {
    const Ref<BezierPath> path = BezierPath::path();
    bool first = true;
    for (const Point p : points) {
        if (first)
            path->moveTo(p);
        else
            path->lineTo(p);
        first = false;
    }
    return path;
}

// One open polyline from the outline's subpaths, straight runs merged.
Ref<BezierPath> joinedOutline(const Ref<BezierPath>& outline) {
    // The copy goes in, so an outline the wall still holds is not edited by the cleaning.
    return cleanStraightLegs(cleanMoveTos(outline->copy()));
}

// Moves where one element ends. Its points are read first and written back with one replaced, so a
// curve keeps both its control points.
void setElementEnd(BezierPath& path, int index, Point p) {
    Point points[3];
    const platform::PathElement kind = path.elementAt(index, points);
    // A curve lists two control points before its end, which puts the end at index 2; a move or a
    // line has a single point, at index 0.
    points[kind == platform::PathElement::curveTo ? 2 : 0] = p;
    path.setAssociatedPoints(index, points);
}

// Writes into the spec object the wall holds, so a wall that shares its spec must be given its own
// copy before this is called. Both corners of the chosen end become open; the other end keeps its
// shapes.
void openEnd(VLDWallPath& wall, bool start) {
    VLDWallSpec::Settings s = wall.wallSpec()->settings();
    if (start)
        s.startLeftWallCornerShape = s.startRightWallCornerShape = kWallCornerOpen;
    else
        s.endLeftWallCornerShape = s.endRightWallCornerShape = kWallCornerOpen;
    wall.wallSpec()->setSettings(s);
    wall.didChange();
}

} // namespace

// The band as an upright rectangle, taken from the first two points of the centre line and the
// thickness. Empty when the centre line has fewer than two elements.
Rect VLDWallLine::rectForConversion() const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 2)
        return {};
    const Point a = centre->elementEndPoint(0);
    const Point b = centre->elementEndPoint(1);
    const double t = wallThickness();
    // The longer extent decides the direction, and the thickness is laid half to each side. From
    // (110, 50) to (10, 50) with thickness 8, the left point is (10, 50) and the rectangle starts
    // at (10, 46), 100 wide and 8 high.
    if (std::abs(a.x - b.x) > std::abs(a.y - b.y)) {
        const Point left = a.x < b.x ? a : b;
        return {{left.x, left.y - t / 2}, {std::abs(a.x - b.x), t}};
    }
    // Equal extents come here too. From (20, 90) to (20, 30) with thickness 6, the rectangle
    // starts at (17, 30), 6 wide and 60 high.
    const Point top = a.y < b.y ? a : b;
    return {{top.x - t / 2, top.y}, {t, std::abs(a.y - b.y)}};
}

// Must name the same classes as the branches of convertToClass: one accepted here without a branch
// there would convert to an empty list.
bool VLDWallLine::acceptsConvertToClass(std::string_view target) const {
    if (target == className())
        return false;
    return target == kImageClass || target == pathclass::kLine || target == pathclass::kPath ||
           target == kBezierClass || target == pathclass::kContinuousBezier ||
           target == pathclass::kPolygon || target == pathclass::kRotatedRect ||
           target == pathclass::kRectangle || target == kGroupClass;
}

// An empty list means there is no conversion, either because the wall already has that class or
// because the class is unknown here. Only the image is left to the base class.
Graphics VLDWallLine::convertToClass(std::string_view target) const {
    if (target == className())
        return {};
    if (target == kImageClass)
        return VLDGraphic::convertToClass(target);
    if (target == pathclass::kLine)
        return convertToLine();
    if (target == pathclass::kPath)
        return convertToPath();
    if (target == kBezierClass || target == pathclass::kContinuousBezier)
        return convertToBezierClass(target);
    if (target == pathclass::kPolygon)
        return convertToPolygon();
    if (target == pathclass::kRotatedRect)
        return convertToRotatedRect();
    if (target == pathclass::kRectangle)
        return convertToRect();
    if (target == kGroupClass)
        return convertToGroup();
    return {};
}

Graphics VLDWallLine::convertToLinesAllClosed() const {
    const Rect r = rectForConversion();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const Point corners[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Graphics lines;
    for (int i = 0; i < 4; ++i) {
        const Ref<VLDBezier> line = copyAsClass(pathclass::kLine);
        // The remainder wraps the last side round: for i = 3 it runs from corner 3 back to corner
        // 0.
        install(*line, polyline({corners[i], corners[(i + 1) % 4]}));
        lines.push_back(line);
    }
    return lines;
}

Graphics VLDWallLine::convertToPathAllClosed() const {
    const Rect r = rectForConversion();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const Ref<VLDBezier> path = copyAsClass(pathclass::kPath);
    // The fifth point repeats the first, which brings the outline back to its start without a
    // close element.
    install(*path, polyline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}));
    return {path};
}

// A closed wall gives the four sides of its rectangle. Otherwise the drawn outline is split at its
// moves, and each piece becomes a temporary path that converts itself to lines; only those lines
// are returned.
Graphics VLDWallLine::convertToLine() const {
    if (closedWallPath())
        return convertToLinesAllClosed();
    Graphics lines;
    for (const Ref<BezierPath>& piece : breakApartMoveTos(bezPathForDrawing()->copy())) {
        const Ref<VLDBezier> path = copyAsClass(pathclass::kPath);
        // Set before the conversion, so that the lines are made from a path that does not draw a
        // fill.
        path->setGraphicStyle(styleWith(*this, false, true));
        install(*path, piece);
        for (Ref<VLDGraphic>& line : path->convertToClass(pathclass::kLine))
            lines.push_back(std::move(line));
    }
    return lines;
}

// Three cases: a closed wall gives one rectangular path, an open single wall one joined path that
// keeps stroke and fill together, and other walls a stroke path for each piece of the outline,
// with a separate path for the fill.
Graphics VLDWallLine::convertToPath() const {
    if (closedWallPath())
        return convertToPathAllClosed();
    if (openSingleWallPath()) {
        const Ref<VLDBezier> path = copyAsClass(pathclass::kPath);
        install(*path, joinedOutline(bezPathForDrawing()));
        return {path};
    }
    Graphics paths;
    for (const Ref<BezierPath>& piece : breakApartMoveTos(bezPathForDrawing()->copy())) {
        const Ref<VLDBezier> path = copyAsClass(pathclass::kPath);
        // The text is hidden on the stroke pieces, or it would be repeated on each of them; the
        // fill path below carries it.
        if (path->annotation())
            path->annotation()->hideAnnotation();
        path->setGraphicStyle(styleWith(*this, false, true));
        install(*path, piece);
        paths.push_back(path);
    }
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // An annotation in use calls for this path even when the wall draws no fill. The path then
    // shows no fill of its own, since styleWith does not turn one on.
    if (style->drawsFill() || (annotation() && annotation()->annotationInUse())) {
        const Ref<VLDBezier> fill = copyAsClass(pathclass::kPath);
        fill->setGraphicStyle(styleWith(*this, true, false));
        install(*fill, wallFillPath()->copy());
        // The stroke in front is painted over the fill.
        if (style->strokePosition() == kStrokePositionFront)
            paths.insert(paths.begin(), fill);
        else
            paths.push_back(fill);
    }
    return paths;
}

// Goes by way of convertToPath, so a wall that falls into several paths gives the converted
// graphics of all of them, in the same order.
Graphics VLDWallLine::convertToBezierClass(std::string_view target) const {
    Graphics converted;
    for (const Ref<VLDGraphic>& path : convertToPath())
        for (Ref<VLDGraphic>& made : path->convertToClass(target))
            converted.push_back(std::move(made));
    return converted;
}

// An end counts as closed only when both its corners are; one closed corner is not enough.
Graphics VLDWallLine::convertToPolygon() const {
    const VLDWallSpec::Settings& s = wallSpec()->settings();
    const bool startClosed =
        s.startLeftWallCornerShape == kWallCornerClosed && s.startRightWallCornerShape == kWallCornerClosed;
    const bool endClosed =
        s.endLeftWallCornerShape == kWallCornerClosed && s.endRightWallCornerShape == kWallCornerClosed;
    const Ref<VLDBezier> polygon = copyAsClass(pathclass::kPolygon);
    // With both ends closed, or neither, the polygon is the plain rectangle of the band. Only a
    // wall closed at exactly one end has its drawn outline joined into a single line.
    if (startClosed == endClosed) {
        const Rect r = rectForConversion();
        install(*polygon, BezierPath::pathWithRect(r));
    } else if (startClosed) {
        // Reversed, the closed end comes last: the line runs round it.
        const Ref<VLDGraphic> reversed = const_cast<VLDWallLine*>(this)->reversePath();
        // The wall itself is not turned round: reversePath builds a new wall and this one is only
        // read.
        install(*polygon, joinedOutline(reversed->bezPathForDrawing()));
    } else {
        install(*polygon, joinedOutline(bezPathForDrawing()));
    }
    return {polygon};
}

Graphics VLDWallLine::convertToRotatedRect() const {
    const Rect r = rectForConversion();
    const Ref<VLDBezier> made = copyAsClass(pathclass::kRotatedRect);
    auto* rotated = dynamic_cast<VLDRotatedRect*>(made.get());
    if (!rotated)
        return {};
    rotated->setCenterRotatedRect({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2});
    // The width is the long side. A band 6 wide and 60 high becomes width 60 and height 6, turned
    // a quarter about the same centre; a square band takes that branch as well.
    if (r.size.width > r.size.height) {
        rotated->setWidthRotatedRect(r.size.width);
        rotated->setHeightRotatedRect(r.size.height);
        rotated->setAngleRotatedRect(0);
    } else {
        rotated->setWidthRotatedRect(r.size.height);
        rotated->setHeightRotatedRect(r.size.width);
        rotated->setAngleRotatedRect(std::numbers::pi / 2);
    }
    // Called once centre, size and angle are all in place, with the bounds invalidated last.
    rotated->bezCreate();
    rotated->invalidateBounds();
    return {made};
}

Graphics VLDWallLine::convertToRect() const {
    const Ref<VLDBezier> rect = copyAsClass(pathclass::kRectangle);
    rect->bezCreateWithRect(rectForConversion());
    rect->invalidateBounds();
    return {rect};
}

Graphics VLDWallLine::convertToGroup() const {
    return VLDGroup::groupPaths(convertToPath());
}

// Unlike the conversions, this changes the wall itself and answers a new reference to it. A wall
// without a path, or a spec other than exactly one of the two flips, goes to the base class.
Ref<VLDGraphic> VLDWallLine::flipWithFlipSpec(std::int32_t flipSpec) {
    if (!bezPath() || (flipSpec != kFlipHorizontal && flipSpec != kFlipVertical))
        return VLDGraphic::flipWithFlipSpec(flipSpec);
    // Mirrored about the centre of its centre line, which the mirror keeps in place: a mirror about the
    // outline's centre, which moves with it, would neither undo itself nor give the wall back when
    // repeated.
    const Rect line = flipPivotBounds();
    // A centre line from x = 10 to x = 110 has its middle at 60; mirrored there, its ends change
    // places and it covers 10 to 110 again.
    transformGraphicAndGradientFill(
        flipTransformWithFlipSpec(flipSpec, {platform::midX(line), platform::midY(line)}));
    return Ref<VLDGraphic>::retaining(this);
}

Rect VLDWallLine::flipPivotBounds() const {
    const Ref<BezierPath> centreLine = bezPath();
    return centreLine ? centreLine->controlPointBounds() : hiddenBounds();
}

// Cuts

Graphics VLDWallLine::cutWithKnife(const PathKnifeCut& knife) const {
    // The wall's own class is asked for on both sides of the cut, so that the pieces stay walls.
    Graphics pieces = cutToHeadClass(className(), className(), knife);
    // The pieces are walls of this wall's spec, each its own copy.
    for (const Ref<VLDGraphic>& piece : pieces)
        if (auto* wall = dynamic_cast<VLDWallPath*>(piece.get()))
            wall->setWallSpec(wallSpec()->copy());
    // With fewer than two pieces there is no new face to open, and the ends keep their corner
    // shapes.
    if (pieces.size() < 2)
        return pieces;
    // The cut makes a new end on the first piece and a new start on the second. Both are opened,
    // while the outer ends stay as they were. This relies on the spec copies made above: with a
    // shared spec, opening one piece would open the other.
    if (auto* head = dynamic_cast<VLDWallPath*>(pieces[0].get()))
        openEnd(*head, false);
    if (auto* tail = dynamic_cast<VLDWallPath*>(pieces[1].get()))
        openEnd(*tail, true);
    return pieces;
}

// A vertex put into a wall is a cut at that place: the answer is two walls, not one wall with a
// further point.
Graphics VLDWallLine::addVertexWithInsertPicker(const PathInsertion& picker) {
    PathKnifeCut knife;
    knife.cutSegment = picker.insertSegment;
    knife.cutPoint = picker.insertPoint;
    knife.uCut = picker.uCut;
    return cutWithKnife(knife);
}

// Splits the wall into two copies that meet at the middle, both open there. Empty when the centre
// line has fewer than two elements.
Graphics VLDWallLine::doubleVertices() {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 2)
        return {};
    const Ref<VLDWallLine> first = platform::refCast<VLDWallLine>(copy());
    const Ref<VLDWallLine> second = platform::refCast<VLDWallLine>(copy());
    if (!first || !second)
        return {};
    const Point a = centre->elementEndPoint(0);
    const Point b = centre->elementEndPoint(1);
    // From (10, 50) to (110, 50) the middle is (60, 50): the first half ends there and the second
    // starts there.
    const Point m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const Ref<BezierPath> firstPath = first->bezPath()->copy();
    setElementEnd(*firstPath, 1, m);
    install(*first, firstPath);
    openEnd(*first, false);
    const Ref<BezierPath> secondPath = second->bezPath()->copy();
    setElementEnd(*secondPath, 0, m);
    install(*second, secondPath);
    openEnd(*second, true);
    return {first, second};
}

// Builds a new wall that runs the other way over the same ground; this one is only read.
Ref<VLDGraphic> VLDWallLine::reversePath() {
    const Ref<VLDBezier> reversed = copyAsClass(className());
    auto* wall = dynamic_cast<VLDWallPath*>(reversed.get());
    if (!wall)
        return reversed;
    // The leading colons pick the free function; without them the name would find this method.
    install(*reversed, ::reversePath(bezPath()));
    // The new wall needs its own spec before the settings are written, or the swap would reach
    // this wall too.
    wall->setWallSpec(wallSpec()->copy());
    const VLDWallSpec::Settings& old = wallSpec()->settings();
    VLDWallSpec::Settings s = wall->wallSpec()->settings();
    // Each corner keeps its shape where it stands; the mates and their meeting points, and the joins at
    // the ends, go with their ends too, so a mated wall stays mated as it was.
    s.startLeftWallCornerShape = old.endRightWallCornerShape;
    // Start and end trade places and so do left and right, because the left side of a line is on
    // the right when it is walked backwards. A closed start left corner becomes the closed end
    // right corner.
    s.endLeftWallCornerShape = old.startRightWallCornerShape;
    s.startRightWallCornerShape = old.endLeftWallCornerShape;
    s.endRightWallCornerShape = old.startLeftWallCornerShape;
    // Mates and join styles belong to a whole end, so they swap start with end and have no side to
    // cross.
    s.startMated = old.endMated;
    s.endMated = old.startMated;
    s.startLeftWallMatchPoint = old.endRightWallMatchPoint;
    s.endLeftWallMatchPoint = old.startRightWallMatchPoint;
    s.startRightWallMatchPoint = old.endLeftWallMatchPoint;
    s.endRightWallMatchPoint = old.startLeftWallMatchPoint;
    s.startWallJoinStyle = old.endWallJoinStyle;
    s.endWallJoinStyle = old.startWallJoinStyle;
    wall->wallSpec()->setSettings(s);
    reversed->didChange();
    return reversed;
}
