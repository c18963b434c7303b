// The knife, vertex drop, vertex insert and class conversions of the orthogonal connector: every piece
// they make keeps its legs alternately horizontal and vertical.
#include "annotations/VLDOrthConnector.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicKnife.h"
#include "shapes/PathClassNames.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// Both acceptsConvertToClass and convertToClass ask this, so a name added here must be one the
// registry makes as a VLDOrthConnector; otherwise the conversion is accepted and then answers an
// empty list.
bool isOrthogonalClass(std::string_view name) {
    return name == pathclass::kOrthConnector || name == pathclass::kOrthogonalPath ||
           name == pathclass::kOrthRadiusPath;
}

Ref<BezierPath> polyline(const std::vector<Point>& points) {
    const Ref<BezierPath> path = BezierPath::path();
    if (!points.empty())
        path->appendPoints(points);
    return path;
}

} // namespace

// The copy has the dynamic class, so a subclass gets a piece of its own kind, and it holds its own
// copy of the target record. Record and path are in place before the copy registers with its
// targets. Data kept per corner is not fitted here: VLDOrthRadiusPath does that in its overrides
// once the piece is back.
Ref<VLDOrthConnector> VLDOrthConnector::copyWithPath(Ref<BezierPath> path) const {
    const Ref<VLDOrthConnector> copied = platform::refCast<VLDOrthConnector>(copyAsClass(className()));
    copied->setConnectionTarget(connectionTargetRecord().copy());
    copied->setBezPath(std::move(path));
    copied->invalidateBounds();
    copied->registerWithTargetGraphics();
    return copied;
}

std::vector<Ref<VLDGraphic>> VLDOrthConnector::cutWithKnife(const PathKnifeCut& knife) const {
    const std::int64_t n = vertexCount();
    if (n == 0)
        return {};
    if (knife.haveCutVertex) {
        const std::string_view head = n <= 3 ? straightPieceClass() : className();
        // The call is virtual, so a subclass that fits its own data in dropVertexToClass is
        // covered for cuts at a vertex too. Above three vertices the class passed here has no
        // effect.
        return dropVertexToClass(head, head, knife);
    }
    // A piece between an end and a cut in that end's leg is one straight leg.
    const std::int64_t s = knife.cutSegment;
    if (s == 0)
        return cutConnectorToHeadClass(straightPieceClass(), className(), knife);
    // Segment s runs from vertex s to s + 1, so n == s + 2 means the cut is in the last leg. With
    // 5 vertices, s = 3 leaves a straight tail from the cut to vertex 4, while s = 2 leaves a tail
    // with a corner at vertex 3.
    return cutConnectorToHeadClass(className(), n == s + 2 ? straightPieceClass() : className(), knife);
}

// The tail class is unused because a drop gives one graphic, not two. The head class counts only
// up to three vertices; longer connectors keep their own class.
std::vector<Ref<VLDGraphic>> VLDOrthConnector::dropVertexToClass(std::string_view headClass, std::string_view,
                                                                 const PathKnifeCut& knife) const {
    if (vertexCount() > 3)
        return dropOrthogonalConnectorVertexWithKnife(knife);
    return dropOrthogonalConnectorVertexToClass(headClass, knife);
}

std::vector<Ref<VLDGraphic>>
VLDOrthConnector::dropOrthogonalConnectorVertexToClass(std::string_view className,
                                                       const PathKnifeCut&) const {
    if (vertexCount() < 3)
        return {};
    // The result has just the two outer points, whichever vertex the knife names: (0,0), (50,0),
    // (50,30) becomes one line from (0,0) to (50,30).
    const Ref<VLDBezier> straight = copyAsClass(className);
    straight->setBezPath(polyline({vertex(0), vertex(2)}));
    straight->invalidateBounds();
    // The class may be a plain curve, which has no targets; only a connector takes the record and
    // registers.
    if (auto* connector = dynamic_cast<VLDConnector*>(straight.get())) {
        connector->setConnectionTarget(connectionTargetRecord().copy());
        connector->registerWithTargetGraphics();
    }
    return {straight};
}

// An end vertex goes together with its leg. An inner one is merged with both neighbours into the
// corner Q, which normally removes two vertices, so that horizontal and vertical legs still
// alternate. For (0,0), (0,40), (30,40), (30,90), (80,90), (80,120) and vertex 3, A is (30,40), C
// is (80,90) and Q is (80,40), giving (0,0), (0,40), (80,40), (80,120).
std::vector<Ref<VLDGraphic>>
VLDOrthConnector::dropOrthogonalConnectorVertexWithKnife(const PathKnifeCut& knife) const {
    const std::int64_t n = vertexCount();
    if (n < 2)
        return {};
    const std::int64_t k = std::clamp<std::int64_t>(knife.cutVertex, 0, n - 1);
    std::vector<Point> points;
    if (k == 0 || k == n - 1) {
        for (std::int64_t i = k == 0 ? 1 : 0; i < (k == 0 ? n : n - 1); ++i)
            points.push_back(vertex(i));
        return {copyWithPath(polyline(points))};
    }
    // The vertex next to the start counts as the second, so the start is never merged.
    const std::int64_t j = std::max<std::int64_t>(k, 2);
    const Point a = vertex(j - 1), c = vertex(j + 1), x = vertex(j - 2);
    // Q continues the leg into A and the leg out of C.
    const Point q = std::fabs(x.x - a.x) < kAxisTolerance ? Point{a.x, c.y} : Point{c.x, a.y};
    for (std::int64_t i = 0; i <= j - 2; ++i)
        points.push_back(vertex(i));
    points.push_back(q);
    // When C is the last vertex it must stay, since it is the connector's end. Only one vertex is
    // lost then: 5 vertices with vertex 3 dropped become vertices 0 and 1, Q and vertex 4.
    if (j + 1 == n - 1) {
        points.push_back(c);
    } else {
        for (std::int64_t i = j + 2; i < n; ++i)
            points.push_back(vertex(i));
    }
    return {copyWithPath(polyline(points))};
}

std::vector<Ref<VLDGraphic>> VLDOrthConnector::addVertexWithInsertPicker(const PathInsertion& picker) {
    const std::int64_t n = vertexCount();
    const std::int64_t s = picker.insertSegment;
    const Point pick = picker.insertPoint;
    const double d = 2 * graphicHalfHandleWidth();
    std::vector<Point> points;
    for (std::int64_t i = 0; i < n; ++i)
        points.push_back(vertex(i));
    // A single leg has no second leg to step toward: the copy keeps its path.
    if (n >= 3 && s == 0) {
        // Vertex 1 is replaced by three points, so the start keeps its place and the path grows by
        // two. The step goes towards vertex 2. With (0,0), (0,100), (80,100), a pick at y = 40 and
        // d = 6, the path becomes (0,0), (0,40), (6,40), (6,100), (80,100).
        const Point p0 = vertex(0), a = vertex(1), b = vertex(2);
        std::vector<Point> stepped{p0};
        if (std::fabs(p0.x - a.x) < kAxisTolerance) {
            const double sigma = a.x < b.x ? 1 : -1;
            stepped.insert(stepped.end(),
                           {{p0.x, pick.y}, {p0.x + sigma * d, pick.y}, {p0.x + sigma * d, a.y}});
        } else {
            const double sigma = a.y < b.y ? 1 : -1;
            stepped.insert(stepped.end(),
                           {{pick.x, p0.y}, {pick.x, p0.y + sigma * d}, {a.x, p0.y + sigma * d}});
        }
        stepped.insert(stepped.end(), points.begin() + 2, points.end());
        points = std::move(stepped);
    } else if (n >= 3 && s >= 1 && s < n - 1) {
        // Both ends of the picked leg are replaced by four points, again two more than before.
        // With r (0,0), a (100,0), b (100,80), a pick at y = 30 and d = 6, the leg at x = 100
        // splits into one at 94 and one at 106. If b is the last vertex, e is 6 and the second
        // half is back at x = 100.
        const Point r = vertex(s - 1), a = vertex(s), b = vertex(s + 1);
        // Ending on the last vertex, the step's second half lands back on it: a glued end stays put.
        const double e = s + 1 == n - 1 ? d : 2 * d;
        std::vector<Point> stepped(points.begin(), points.begin() + s);
        if (std::fabs(a.x - b.x) < kAxisTolerance) {
            const double sigma = a.x > r.x ? 1 : -1;
            const double xJ = a.x - sigma * d, xK = xJ + sigma * e;
            stepped.insert(stepped.end(), {{xJ, a.y}, {xJ, pick.y}, {xK, pick.y}, {xK, b.y}});
        } else {
            const double sigma = a.y > r.y ? 1 : -1;
            const double yJ = a.y - sigma * d, yK = yJ + sigma * e;
            stepped.insert(stepped.end(), {{a.x, yJ}, {pick.x, yJ}, {pick.x, yK}, {b.x, yK}});
        }
        stepped.insert(stepped.end(), points.begin() + s + 2, points.end());
        points = std::move(stepped);
    }
    // A segment outside the path also reaches this line with its points unchanged, so callers must
    // compare vertex counts to learn whether a step was made. The two corners at the pick are
    // vertices s + 1 and s + 2.
    const Ref<VLDOrthConnector> inserted = copyWithPath(polyline(points));
    inserted->setLastTickledVertex(s);
    clearAllHighlighters();
    return {inserted};
}

bool VLDOrthConnector::acceptsConvertToClass(std::string_view target) const {
    // Tested before the orthogonal classes, which would otherwise accept a conversion of such a
    // class to itself.
    if (target == className())
        return false;
    if (isOrthogonalClass(target))
        return true;
    return VLDConnector::acceptsConvertToClass(target);
}

std::vector<Ref<VLDGraphic>> VLDOrthConnector::convertToClass(std::string_view target) const {
    if (target == className())
        return {};
    if (target == VLDBezier::kClassName || target == pathclass::kContinuousBezier) {
        // The drawn corners become part of the curve.
        const Ref<VLDBezier> curved = copyAsClass(target);
        curved->setGraphicDocument(graphicDocument());
        // The drawing path may be the cached cornerPath, which is reused for later drawing, so the
        // curve needs a path of its own.
        curved->setBezPath(bezPathForDrawing()->copy());
        VLDBezierLineForms::newBezFromOldLines(*curved);
        curved->invalidateBounds();
        return {curved};
    }
    if (isOrthogonalClass(target)) {
        const Ref<platform::Object> made = VLDArchiveClassRegistry::newObjectOfGraphicClass(target);
        if (auto* orthogonal = dynamic_cast<VLDOrthConnector*>(made.get())) {
            orthogonal->setGraphicDocument(graphicDocument());
            // This is a virtual call on the new object: a VLDOrthRadiusPath target reads one
            // radius per corner from this graphic through radiusForPoint.
            orthogonal->vldinitWithOrthConnector(*this);
            orthogonal->invalidateBounds();
            return {platform::refCast<VLDGraphic>(made)};
        }
        return {};
    }
    return VLDConnector::convertToClass(target);
}
