// Class conversion of path graphics. The target classes are reached through the class registry, so a
// conversion to a class that is not registered is refused rather than made as something else.

#include "shapes/VLDBezier.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezPolar.h"
#include "geometry/VLDShapeRecognition.h"
#include "platform/BezierPath.h"
#include "shapes/PathClassNames.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDSmoothWall.h"
#include "shapes/VLDWallPath.h"

#include "attributes/VLDGraphicStyle.h"
#include "geometry/VLDBezClosure.h"
#include "platform/Color.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

bool bezierConversionIsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Conversions make path graphics only; another registered class is refused.
bool isRegisteredPathClass(std::string_view name) {
    // An object is made just to learn its type and is then dropped. A null result fails the cast
    // as well, so the answer is false.
    const Ref<platform::Object> made = VLDArchiveClassRegistry::newObjectOfGraphicClass(name);
    return dynamic_cast<const VLDBezier*>(made.get()) != nullptr;
}

} // namespace

// Decides without building the converted graphic. A yes from the base class stands before the
// registry is consulted, and the graphic's own class skips that check. The remaining answers
// depend on the target, the own class and the number of path elements, where the opening move
// counts as one: a move with a single line has 2 elements, enough for kClassName but not for
// kContinuousBezier or kPolygon.
bool VLDBezier::acceptsConvertToClass(std::string_view target) const {
    if (VLDGraphic::acceptsConvertToClass(target))
        return true;
    if (target != className() && !isRegisteredPathClass(target))
        return false;
    const int count = path->elementCount();
    const std::string_view own = className();
    // Converting to the own class is offered just to a plain kClassName graphic that still has a
    // line to turn into a curve.
    if (target == own)
        return own == kClassName && anyLineToElements(*path);
    if (target == pathclass::kLine)
        return true;
    if (target == pathclass::kPath)
        return own != pathclass::kLine;
    if (target == kClassName)
        return count > 1;
    if (target == pathclass::kContinuousBezier)
        return count > 2;
    if (target == pathclass::kPolygon)
        return count > 2 && !bezierConversionIsOneOf(own, {pathclass::kPie, pathclass::kArc});
    // From here the drawing path is judged instead of the stored one, and it may be null.
    const Ref<BezierPath> drawn = bezPathForDrawing();
    if (target == pathclass::kCircle) {
        platform::Rect found;
        return drawn && checkForShortSegmentCircle(*drawn, &found);
    }
    if (target == pathclass::kPathPath)
        return drawn && pathIsCurved(*drawn);
    if (target == pathclass::kWallFreePath)
        return drawn && !pathIsCurved(*drawn);
    return false;
}

// Builds new graphics and leaves this one as it is; an empty list means refusal. The conditions
// are tested again here rather than taken from acceptsConvertToClass, so a rule changed in one of
// the two methods needs a look at the other.
std::vector<Ref<VLDGraphic>> VLDBezier::convertToClass(std::string_view target) const {
    if (std::vector<Ref<VLDGraphic>> image = VLDGraphic::convertToClass(target); !image.empty())
        return image;
    if (target != className() && !isRegisteredPathClass(target))
        return {};
    const int count = path->elementCount();
    const std::string_view own = className();
    // A new graphic of the target class with every attribute and a copy of the path of this one.
    auto made = [&]() {
        const Ref<VLDBezier> graphic = copyAsClass(target);
        graphic->setGraphicDocument(graphicDocument());
        return graphic;
    };
    auto answer = [](const Ref<VLDBezier>& graphic) {
        // Runs after the path work on the copy is finished, so no box measured along the way stays
        // valid.
        graphic->invalidateBounds();
        return std::vector<Ref<VLDGraphic>>{graphic};
    };
    // Gives a copy even when there is no line to promote, a case acceptsConvertToClass answers
    // with no. bezFlipWithFlipSpec depends on this to get a separate graphic to flip. The path is
    // copied before promotion so that this graphic's own path is not altered.
    if (target == own && own == kClassName) {
        const Ref<VLDBezier> graphic = made();
        if (anyLineToElements(*path))
            graphic->setBezPath(promoteToCurved(path->copy()));
        return answer(graphic);
    }
    if (target == pathclass::kLine) {
        // One path can give several lines here. If the chopping gives none, no later case matches
        // this target and the answer is empty.
        if (std::vector<Ref<VLDGraphic>> lines = VLDBezierLineForms(*this).chopBezToLines(); !lines.empty())
            return lines;
    }
    if (target == pathclass::kPath && own != pathclass::kLine) {
        const Ref<VLDBezier> graphic = made();
        VLDBezierLineForms::newPathFromOldLines(*graphic);
        return answer(graphic);
    }
    if (target == kClassName && count > 1) {
        const Ref<VLDBezier> graphic = made();
        // The listed classes keep the copied path as it is; for the others it is made anew from
        // their old lines.
        if (!bezierConversionIsOneOf(
                own, {pathclass::kContinuousBezier, pathclass::kOval, pathclass::kArc, pathclass::kPie}))
            VLDBezierLineForms::newBezFromOldLines(*graphic);
        return answer(graphic);
    }
    if (target == pathclass::kContinuousBezier && count > 2) {
        const Ref<VLDBezier> graphic = made();
        if (!bezierConversionIsOneOf(own, {kClassName, pathclass::kOval, pathclass::kPie}))
            VLDBezierLineForms::newBezFromOldLines(*graphic);
        return answer(graphic);
    }
    if (target == pathclass::kPolygon && count > 2 &&
        !bezierConversionIsOneOf(own, {pathclass::kPie, pathclass::kArc})) {
        const Ref<VLDBezier> graphic = made();
        // The three listed classes keep their copied outline. Any other is rebuilt first and
        // closed afterwards, and since closeVlBez appends a close to whatever path is there, it
        // has to come last.
        if (!bezierConversionIsOneOf(
                own, {pathclass::kEquilateralPolygon, pathclass::kStar, pathclass::kRectangle})) {
            VLDBezierLineForms::newBezFromOldLines(*graphic);
            graphic->closeVlBez();
        }
        return answer(graphic);
    }
    if (target == pathclass::kCircle) {
        platform::Rect found;
        const Ref<BezierPath> drawn = bezPathForDrawing();
        if (drawn && checkForShortSegmentCircle(*drawn, &found)) {
            const Ref<VLDBezier> graphic = made();
            // The new oval is drawn from the rectangle the recognition found, not from the old
            // points, so small irregularities of the drawn outline are gone.
            graphic->bezCreateWithRect(found);
            return answer(graphic);
        }
    }
    if (target == pathclass::kWallLine || target == pathclass::kPathPath) {
        // The wall's kind follows the drawing path, whichever of the two was asked for.
        const Ref<BezierPath> drawn = bezPathForDrawing();
        if (!drawn)
            return {};
        std::string_view wallClass;
        // A straight drawing path of 2 elements, a move and a line, becomes kWallLine, and one of
        // 3 becomes kPathPath. A curved one becomes kSmoothWall when it comes from
        // kContinuousBezier, otherwise kBezWall.
        if (pathIsCurved(*drawn))
            wallClass = own == pathclass::kContinuousBezier ? pathclass::kSmoothWall : pathclass::kBezWall;
        else
            wallClass = drawn->elementCount() == 2 ? pathclass::kWallLine : pathclass::kPathPath;
        if (const Ref<VLDWallPath> wall = buildWallPathWithClass(wallClass))
            return {wall};
    }
    return {};
}

Ref<VLDWallPath> VLDBezier::buildWallPathWithClass(std::string_view wallClass) const {
    // The probe object shows that the class is registered and really is a wall before anything is
    // copied into it.
    if (!platform::refCast<VLDWallPath>(VLDArchiveClassRegistry::newObjectOfGraphicClass(wallClass)))
        return nullptr;
    const Ref<VLDWallPath> wall = platform::refCast<VLDWallPath>(copyAsClass(wallClass));
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    if (!wall || !style)
        return nullptr;
    wall->setGraphicDocument(graphicDocument());
    const Ref<BezierPath> drawn = bezPathForDrawing();
    const bool closed = drawn && pathIsClosed(*drawn);
    // The wall gets an open outline of its own; the flag is remembered so that the ends can be
    // joined below, once thickness and style are set.
    if (closed)
        wall->setBezPath(openBezierPath(drawn)->copy());
    const double width = style->lineWidth();
    const Ref<VLDWallSpec>& spec = wall->wallSpec();
    // Loading from the style comes first so that the thickness set next has the last word. The
    // settings are a copy, and nothing changes until setSettings puts them back.
    spec->loadWallAttributesWithGraphicStyle(*style);
    VLDWallSpec::Settings settings = spec->settings();
    settings.wallThickness = 0.7 * width;
    spec->setSettings(settings);
    const Ref<VLDMutableGraphicStyle> wallStyle = VLDMutableGraphicStyle::withGraphicStyle(*style);
    wallStyle->setLineWidth(0.15 * width);
    wallStyle->setDrawsLine(true);
    wallStyle->setDrawsFill(true);
    // The wall is filled white with line and fill both on, whatever fill the source graphic had.
    wallStyle->setFillColor(platform::Color::white());
    wall->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*wallStyle));
    wall->invalidateBounds();
    if (closed) {
        // The two ends of the opened outline meet again as one corner of the wall with itself. The mate is
        // part of the new wall, not a step of its own: undone apart from it, it could not be redone once
        // the wall had left the drawing.
        platform::UndoManager* undo = graphicDocument() ? graphicDocument()->undoManager() : nullptr;
        // Turning registration off and on again must stay paired, so no return may be placed
        // between the two. Without a document there is no undo manager and the join is made all
        // the same.
        if (undo)
            undo->disableUndoRegistration();
        const Point end = wall->bezPath()->currentPoint();
        wall->freeMateStartToEnd(*wall, end, wall->startWallAngleReferencePoint(),
                                 wall->endWallAngleReferencePoint(), end, true);
        if (undo)
            undo->enableUndoRegistration();
    }
    // A curved wall whose edges cross is kept at least so thick, as its file would give it back.
    if (auto* smooth = dynamic_cast<VLDSmoothWall*>(wall.get()))
        smooth->repairCrossingThickness(false);
    return wall;
}

void VLDBezier::bezCreateWithRect(const platform::Rect& rect) {
    setBezPath(BezierPath::pathWithOvalInRect(rect));
    invalidateBounds();
}

namespace {

bool isOrthogonalRouteClass(std::string_view name) {
    return bezierConversionIsOneOf(
        name, {pathclass::kOrthConnector, pathclass::kOrthogonalPath, pathclass::kOrthRadiusPath});
}

// Ends closer than this across either axis leave no room for the route's middle leg.
constexpr double kOrthogonalRouteMinimum = 0.01;

} // namespace

// Connector and orthogonal route targets are settled here and never reach the base class; other
// targets do, except the own class, which is refused at once.
bool VLDPath::acceptsConvertToClass(std::string_view target) const {
    if (target == className())
        return false;
    if (target == pathclass::kConnector || isOrthogonalRouteClass(target)) {
        if (!isRegisteredPathClass(target) || bezPath()->elementCount() < 2)
            return false;
        if (target == pathclass::kConnector)
            return true;
        const Point first = bezPath()->elementEndPoint(0);
        const Point last = bezPath()->elementEndPoint(bezPath()->elementCount() - 1);
        // Both distances must reach the minimum. From (0, 0) to (100, 0) is refused because the
        // heights are equal, while (0, 0) to (100, 40) is accepted. Points in between play no
        // part.
        return std::fabs(first.x - last.x) >= kOrthogonalRouteMinimum &&
               std::fabs(first.y - last.y) >= kOrthogonalRouteMinimum;
    }
    return VLDBezier::acceptsConvertToClass(target);
}

std::vector<Ref<VLDGraphic>> VLDPath::convertToClass(std::string_view target) const {
    if (target != className() && (target == pathclass::kConnector || isOrthogonalRouteClass(target))) {
        // Acceptance is checked before copying, which assures a registered class, at least two
        // elements and, for a route, ends far enough apart. A connector then keeps the copied
        // path.
        if (!acceptsConvertToClass(target))
            return {};
        const Ref<VLDBezier> graphic = copyAsClass(target);
        graphic->setGraphicDocument(graphicDocument());
        if (isOrthogonalRouteClass(target)) {
            // Out along the longer axis to the middle, across, and on to the last point.
            const Point f = bezPath()->elementEndPoint(0);
            const Point l = bezPath()->elementEndPoint(bezPath()->elementCount() - 1);
            // From (0, 0) to (100, 40) the width is greater, so mx is 50 and the route runs (0,
            // 0), (50, 0), (50, 40), (100, 40). Equal distances take the other branch, with the
            // middle leg running across. Inner points of the old path are dropped.
            const Ref<BezierPath> route = BezierPath::path();
            route->moveTo(f);
            if (std::fabs(f.x - l.x) > std::fabs(f.y - l.y)) {
                const double mx = (f.x + l.x) / 2;
                route->lineTo({mx, f.y});
                route->lineTo({mx, l.y});
            } else {
                const double my = (f.y + l.y) / 2;
                route->lineTo({f.x, my});
                route->lineTo({l.x, my});
            }
            route->lineTo(l);
            graphic->setBezPath(route);
        }
        graphic->invalidateBounds();
        return {graphic};
    }
    return VLDBezier::convertToClass(target);
}
