// The openings' faces, the door's outline and fill, and the plain forms' axis-keeping moves.

#include "shapes/VLDWallOpenings.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezArcs.h"
#include "geometry/VLDMouseTrail.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// A door shorter than this share of its half thickness draws as a small square about its start.
constexpr double kShortDoorShare = 0.2;

// The unit vector at this angle, so a length times it is an offset: the door code uses it for
// directions turned away from the wall's own, which f.u and f.n cannot give.
Point openingDir(double radians) {
    return {std::cos(radians), std::sin(radians)};
}

// The opening's frame, or nothing when the wall is too short for it (or not finite): such a wall then
// draws as a plain wall.
bool openingFrame(const VLDWallLine& wall, Point a, Point b, double h, VLDOpeningFrame* frame) {
    // The width is asked of the wall itself, so each opening sets its own limits on it. Writing
    // the test as !(width > 0) turns away NaN together with zero and negative widths, since every
    // comparison with NaN is false. The frame is written only after the tests, so on false the
    // caller's f still holds its defaults and must not be used.
    const double length = distanceBetweenPoints(a, b);
    const double width = wall.acrossLengthWithFullLength(length, h);
    if (!(width > 0) || !std::isfinite(width) || !std::isfinite(h))
        return false;
    frame->theta = angleFromPointToPoint(a, b);
    frame->u = wallUnitAt(frame->theta);
    frame->n = wallLeftNormalAt(frame->theta);
    frame->width = width;
    // What is left of the wall is shared equally between the two ends: with length 100 and width
    // 60, s is 20, so jamb 1 stands 20 past a, jamb 2 stands 20 before b, and jl1 to jl2 is again
    // 60.
    const double s = (length - width) / 2;
    frame->jl1 = a + s * frame->u + h * frame->n;
    frame->jr1 = a + s * frame->u - h * frame->n;
    frame->jl2 = b - s * frame->u + h * frame->n;
    frame->jr2 = b - s * frame->u - h * frame->n;
    return true;
}

// fmod keeps the sign of its argument, so 450 becomes 90 degrees and -450 becomes -90: whole turns
// drop out and the side a door swings to is kept.
double doorRadians(double degrees) {
    return degreesToRadians(std::fmod(degrees, 360.0));
}

} // namespace

// Windows

Ref<VLDGraphic> VLDFreeWindow::makeGraphicOfSameClass() const {
    return platform::make<VLDFreeWindow>();
}

std::string VLDFreeWindow::typeNameForMenu() {
    return localizedAppString("Free Window");
}

// Walks the left face from a to b, adding to a path whose current point is already on that face.
// The face drops towards the centre line at jamb 1, runs along the glass and climbs back at jamb
// 2.
void VLDFreeWindow::leftWallPath(BezierPath& path, Point a, Point b, double h) const {
    VLDOpeningFrame f;
    if (openingFrame(*this, a, b, h, &f)) {
        // How far each face is set back. With h 6 and a fraction of 1/3, tw is 4, so each face
        // lies 2 from the centre line and the two leave 4 between them, a third of the full
        // thickness of 12.
        const double tw = (1 - wallSpec()->settings().windowThicknessFraction) * h;
        path.lineTo(f.jl1);
        path.lineTo(f.jl1 - tw * f.n);
        path.lineTo(f.jl1 - tw * f.n + f.width * f.u);
        path.lineTo(f.jl2);
    }
    // Runs with or without an opening: after the lines above it carries the face on from jamb 2,
    // and with no frame it is the whole face, which is how a short wall comes out plain.
    VLDWallLine::leftWallPath(path, a, b, h);
}

// The right face is walked from b back to a, so jamb 2 comes first, the setback adds n instead of
// taking it away, and the glass is followed against u. Taking the points in the left face's order
// would make the outline cross itself.
void VLDFreeWindow::rightWallPath(BezierPath& path, Point a, Point b, double h) const {
    VLDOpeningFrame f;
    if (openingFrame(*this, a, b, h, &f)) {
        const double tw = (1 - wallSpec()->settings().windowThicknessFraction) * h;
        path.lineTo(f.jr2);
        path.lineTo(f.jr2 + tw * f.n);
        path.lineTo(f.jr2 + tw * f.n - f.width * f.u);
        path.lineTo(f.jr1);
    }
    VLDWallLine::rightWallPath(path, a, b, h);
}

Ref<VLDGraphic> VLDWindow::makeGraphicOfSameClass() const {
    return platform::make<VLDWindow>();
}

std::string VLDWindow::typeNameForMenu() {
    return localizedAppString("Window");
}

// Bay windows

Ref<VLDGraphic> VLDFreeBayWindow::makeGraphicOfSameClass() const {
    return platform::make<VLDFreeBayWindow>();
}

std::string VLDFreeBayWindow::typeNameForMenu() {
    return localizedAppString("Free Bay Window");
}

double VLDFreeBayWindow::bayLengthWithAcrossLength(double across, double) const {
    return (1 - 2 * wallSpec()->settings().bayWindowAlongFraction) * across;
}

// Each slanted side covers q along the wall. For an opening of 80 with a front of 40, q is 20, so
// the corners lie 0, 20, 60 and 80 along the opening, and the last one falls on jl2, where the
// plain face takes over.
void VLDFreeBayWindow::leftWallPath(BezierPath& path, Point a, Point b, double h) const {
    VLDOpeningFrame f;
    if (openingFrame(*this, a, b, h, &f)) {
        const double out = wallSpec()->settings().bayWindowOutFraction * h;
        const double bay = bayLengthWithAcrossLength(f.width, h);
        const double q = (f.width - bay) / 2;
        const Point p2 = f.jl1 + out * f.n + q * f.u;
        const Point p3 = p2 + bay * f.u;
        path.lineTo(f.jl1);
        path.lineTo(p2);
        path.lineTo(p3);
        path.lineTo(p3 - out * f.n + q * f.u);
    }
    VLDWallLine::leftWallPath(path, a, b, h);
}

// Moves out along plus n like the left face, not away from it, so the wall keeps its thickness
// across the front of the bay. It is walked from jamb 2 to jamb 1, hence the minus signs on u.
void VLDFreeBayWindow::rightWallPath(BezierPath& path, Point a, Point b, double h) const {
    VLDOpeningFrame f;
    if (openingFrame(*this, a, b, h, &f)) {
        const double out = wallSpec()->settings().bayWindowOutFraction * h;
        const double bay = bayLengthWithAcrossLength(f.width, h);
        const double q = (f.width - bay) / 2;
        const Point q2 = f.jr2 + out * f.n - q * f.u;
        const Point q3 = q2 - bay * f.u;
        path.lineTo(f.jr2);
        path.lineTo(q2);
        path.lineTo(q3);
        path.lineTo(q3 - out * f.n - q * f.u);
    }
    VLDWallLine::rightWallPath(path, a, b, h);
}

Ref<VLDGraphic> VLDBayWindow::makeGraphicOfSameClass() const {
    return platform::make<VLDBayWindow>();
}

std::string VLDBayWindow::typeNameForMenu() {
    return localizedAppString("Bay Window");
}

// Doors

Ref<VLDGraphic> VLDFreeDoor::makeGraphicOfSameClass() const {
    return platform::make<VLDFreeDoor>();
}

std::string VLDFreeDoor::typeNameForMenu() {
    return localizedAppString("Free Door");
}

// Draws one long edge of the leaf or the jambs, depending on the hinge; rightWallPath draws the
// rest, so the two must be changed together. Whatever is drawn between, the current point has to
// end on jl2, because the plain face continues from there.
void VLDFreeDoor::leftWallPath(BezierPath& path, Point a, Point b, double h) const {
    VLDOpeningFrame f;
    if (openingFrame(*this, a, b, h, &f)) {
        const VLDWallSpec::Settings& settings = wallSpec()->settings();
        const double alpha = doorRadians(settings.doorAngleDegrees);
        // The leaf's thickness, the same share of the wall that a window's glass has: h 6 and a
        // fraction of 1/4 give 3.
        const double dt = settings.windowThicknessFraction * 2 * h;
        const double w = f.width;
        if (!settings.doorHingeRight) {
            const double beta = doorRadians(settings.doorArcDegrees);
            path.lineTo(f.jl1);
            path.lineTo(f.jl1 + w * openingDir(f.theta - alpha));
            path.moveTo(f.jl1 + w * openingDir(f.theta - beta));
            // The arc is centred on the hinge with the opening's width as radius, so at angle
            // theta it ends exactly on jl2. The helper takes degrees while the frame holds
            // radians, hence the conversions.
            vldAppendBezierPathWithArcWithCenter(path, f.jl1, w, radiansToDegrees(f.theta - beta),
                                                 radiansToDegrees(f.theta), false);
        } else {
            // The hinge corner moved by the leaf's thickness at right angles to the leaf, where
            // its second long edge begins. rightWallPath draws the first edge from jr1 itself.
            const Point h1 = f.jr1 + dt * openingDir(f.theta + alpha - std::numbers::pi / 2);
            path.lineTo(f.jl1);
            path.lineTo(f.jr1);
            path.lineTo(h1);
            path.lineTo(h1 + w * openingDir(f.theta + alpha));
            path.moveTo(f.jr2);
            path.lineTo(f.jl2);
        }
    }
    VLDWallLine::leftWallPath(path, a, b, h);
}

// The counterpart of leftWallPath, walked from b to a: it has to leave the current point on jr1,
// from where the plain face goes on to a.
void VLDFreeDoor::rightWallPath(BezierPath& path, Point a, Point b, double h) const {
    VLDOpeningFrame f;
    if (openingFrame(*this, a, b, h, &f)) {
        const VLDWallSpec::Settings& settings = wallSpec()->settings();
        const double alpha = doorRadians(settings.doorAngleDegrees);
        const double dt = settings.windowThicknessFraction * 2 * h;
        const double w = f.width;
        if (!settings.doorHingeRight) {
            const Point k1 = f.jl1 + dt * openingDir(f.theta - alpha + std::numbers::pi / 2);
            path.lineTo(f.jr2);
            path.lineTo(f.jl2);
            // The second edge of the leaf is drawn from its tip in to the hinge, so that the pen
            // can go on across jamb 1 without another jump.
            path.moveTo(k1 + w * openingDir(f.theta - alpha));
            path.lineTo(k1);
            path.lineTo(f.jl1);
            path.lineTo(f.jr1);
        } else {
            const Point e = f.jr1 + w * openingDir(f.theta + alpha);
            path.lineTo(f.jr2);
            path.moveTo(e);
            vldAppendBezierPathWithArcWithCenter(path, f.jr1, w, radiansToDegrees(f.theta + alpha),
                                                 radiansToDegrees(f.theta), true);
            // The arc has left the pen on jr2, so it jumps back to the leaf's tip and draws the
            // leaf inwards, ending on jr1.
            path.moveTo(e);
            path.lineTo(f.jr1);
        }
    }
    VLDWallLine::rightWallPath(path, a, b, h);
}

// The six calls go once round the wall and each continues from the point the one before left, so
// their order is fixed. The path returned is the one strokeCache() holds, emptied and refilled
// here: a caller that keeps it sees it change at the next request.
Ref<BezierPath> VLDFreeDoor::bezPathForDrawing() const {
    const Ref<BezierPath>& outline = strokeCache();
    outline->removeAllPoints();
    Point s;
    Point e;
    double h = 0;
    if (!centreEnds(&s, &e, &h))
        return outline;
    // With h 10 a wall shorter than 2 takes this way, before any direction is worked out from two
    // ends that nearly coincide.
    if (distanceBetweenPoints(s, e) < kShortDoorShare * h) {
        addShortWallSquare(*outline, s, kShortDoorShare * h);
        return outline;
    }
    startLeftWallPath(*outline, s, e, h);
    leftWallPath(*outline, s, e, h);
    endLeftWallPath(*outline, s, e, h);
    endRightWallPath(*outline, s, e, h);
    rightWallPath(*outline, s, e, h);
    startRightWallPath(*outline, s, e, h);
    return outline;
}

Ref<BezierPath> VLDFreeDoor::wallFillPath() const {
    const Ref<BezierPath>& outline = fillCache();
    // An empty outline is never taken as cached, so a wall that had no centre ends last time is
    // tried again.
    if (cachedWallFillPathValid() && !outline->isEmpty())
        return outline;
    outline->removeAllPoints();
    Point s;
    Point e;
    double h = 0;
    if (centreEnds(&s, &e, &h)) {
        VLDOpeningFrame f;
        if (!openingFrame(*this, s, e, h, &f)) {
            startLeftWallPath(*outline, s, e, h);
            VLDWallLine::leftWallPath(*outline, s, e, h);
            endLeftWallPath(*outline, s, e, h);
            fillEndRightWallPath(*outline, s, e, h);
            VLDWallLine::rightWallPath(*outline, s, e, h);
            fillStartRightWallPath(*outline, s, e, h);
        } else {
            // The first piece runs from the start's left corner to jamb 1, across it, and back
            // along the right face. The base faces are called by their qualified names because the
            // door's own versions would add leaf and arc lines to the fill.
            startLeftWallPath(*outline, s, e, h);
            outline->lineTo(f.jl1);
            outline->lineTo(f.jr1);
            VLDWallLine::rightWallPath(*outline, s, e, h);
            fillStartRightWallPath(*outline, s, e, h);
            // The second piece begins afresh at jamb 2, goes round the wall's end and returns
            // across the jamb to where it began, so no fill spans the doorway.
            outline->moveTo(f.jl2);
            VLDWallLine::leftWallPath(*outline, s, e, h);
            endLeftWallPath(*outline, s, e, h);
            fillEndRightWallPath(*outline, s, e, h);
            outline->lineTo(f.jr2);
            outline->lineTo(f.jl2);
            if (wallSpec()->settings().doorHingeRight)
                hingeRightDoorFillPath(*outline, s, e, h);
            else
                hingeLeftDoorFillPath(*outline, s, e, h);
        }
    }
    setCachedWallFillPathValid(true);
    return outline;
}

// Adds the leaf as a closed shape of its own, standing on jl1 and turned by the door angle.
void VLDFreeDoor::hingeLeftDoorFillPath(BezierPath& path, Point a, Point b, double h) const {
    VLDOpeningFrame f;
    if (!openingFrame(*this, a, b, h, &f))
        return;
    const VLDWallSpec::Settings& settings = wallSpec()->settings();
    const double phi = f.theta - doorRadians(settings.doorAngleDegrees);
    const double dt = settings.windowThicknessFraction * 2 * h;
    const Point across = dt * openingDir(phi + std::numbers::pi / 2);
    const Point t = f.jl1 + f.width * openingDir(phi);
    // The direction from the hinge to the leaf's far corner. The tip is drawn as an arc between
    // phi and psi, so it stays on the swing circle instead of sticking out: width 40 and thickness
    // 3 turn it by about 4.3 degrees.
    const double psi = angleFromPointToPoint(f.jl1, t + across);
    path.moveTo(f.jl1);
    path.lineTo(t);
    vldAppendBezierPathWithArcWithCenter(path, f.jl1, f.width, radiansToDegrees(phi), radiansToDegrees(psi),
                                         false);
    path.lineTo(f.jl1 + across);
    path.lineTo(f.jl1);
}

// The mirror image of the left hinge: the angle is added to theta, the thickness lies on the other
// side of the leaf and psi is smaller than phi, so the arc's last argument is true here.
void VLDFreeDoor::hingeRightDoorFillPath(BezierPath& path, Point a, Point b, double h) const {
    VLDOpeningFrame f;
    if (!openingFrame(*this, a, b, h, &f))
        return;
    const VLDWallSpec::Settings& settings = wallSpec()->settings();
    const double phi = f.theta + doorRadians(settings.doorAngleDegrees);
    const double dt = settings.windowThicknessFraction * 2 * h;
    const Point across = dt * openingDir(phi - std::numbers::pi / 2);
    const Point t = f.jr1 + f.width * openingDir(phi);
    const double psi = angleFromPointToPoint(f.jr1, t + across);
    path.moveTo(f.jr1);
    path.lineTo(t);
    vldAppendBezierPathWithArcWithCenter(path, f.jr1, f.width, radiansToDegrees(phi), radiansToDegrees(psi),
                                         true);
    path.lineTo(f.jr1 + across);
    path.lineTo(f.jr1);
}

Ref<VLDGraphic> VLDFreeDoor::flipWithFlipSpec(std::int32_t flipSpec) {
    switch (flipSpec) {
    case 0:
    case 1:
    case 4: {
        // The view's flip registers the same flip as its undo, which toggles the hinge back.
        VLDWallSpec::Settings settings = wallSpec()->settings();
        settings.doorHingeRight = !settings.doorHingeRight;
        // Only the spec changes, not the centre line, so the caches have to be dropped by hand;
        // otherwise the fill would go on showing the leaf on its former side.
        wallSpec()->setSettings(settings);
        invalidateWallCaches();
        return Ref<VLDGraphic>::retaining(this);
    }
    case 2:
    case 3:
        return VLDWallFreePath::flipWithFlipSpec(flipSpec);
    default:
        return Ref<VLDGraphic>::retaining(this);
    }
}

Ref<VLDGraphic> VLDDoor::makeGraphicOfSameClass() const {
    return platform::make<VLDDoor>();
}

std::string VLDDoor::typeNameForMenu() {
    return localizedAppString("Door");
}
