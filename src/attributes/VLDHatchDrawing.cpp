/*
 * Draws a hatch inside a path, walking each family of parallel lines from a seed point.
 * applyHatchWithBezier drives the work: it checks and scales the families, clips to the path, has
 * hatchFamilyWalk turn a family into a first point, step, angle and line count, and passes these
 * to strokeHatchLines. A family with too many lines for the bounds is refused: a message is drawn
 * instead, and the family enters a shared failure list keyed by hatch object and family index. The
 * walk checks of the hatch classes, including the one that corrects offsets, are here as well.
 */
#include "attributes/VLDHatchDrawing.h"

#include "attributes/VLDGridRef.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"

#include "platform/AffineTransform.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/LayoutManager.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The panel shows the latest failures only.
constexpr std::size_t kMaxWalkFailures = 15;
// Dash patterns shorter than this draw as solid lines: stepping by them would cost more than it shows.
constexpr double kMinDashStep = 0.05;
constexpr double kMessageSpacing = 3;

// The reference keeps a listed hatch alive. findWalkFailure compares addresses, so without it a
// new hatch placed at a freed one's address could be taken for the old one.
struct WalkFailure {
    Ref<const VLDHatch> hatch;
    std::uint64_t familyIndex;
};

std::vector<WalkFailure>& walkFailures() {
    static std::vector<WalkFailure> list;
    return list;
}

// Drawings into separate contexts may run at once; the list is the one thing they share.
std::mutex& walkFailuresLock() {
    static std::mutex lock;
    return lock;
}

std::vector<WalkFailure>::iterator findWalkFailure(const VLDHatch& hatch, std::uint64_t familyIndex) {
    std::vector<WalkFailure>& list = walkFailures();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->hatch.get() == &hatch && it->familyIndex == familyIndex)
            return it;
    return list.end();
}

// Lines closer than 0.8 of their width are refused: the width sets how many lines the bounds can take.
std::size_t lineLimit(const Rect& bounds, double lineWidth) {
    // Bounds of 200 by 100 and a line width of 0.5 give 300 / 0.4 = 750 lines. A width of 0 makes
    // the quotient infinite or NaN and the limit 0, and hatchFamilyWalk then refuses the family.
    const double quotient = (bounds.size.width + bounds.size.height) / (0.8 * lineWidth);
    if (!std::isfinite(quotient) || quotient <= 0)
        return 0;
    if (quotient >= static_cast<double>(std::numeric_limits<std::size_t>::max()))
        return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(quotient);
}

double firstIndex(double lo) {
    return lo > 0 ? std::floor(lo) : -(std::floor(-lo) + 1);
}
double lastIndex(double hi) {
    return hi > 0 ? std::floor(hi) + 1 : -std::floor(-hi);
}

// The walk test of one family under the hatch rotation (the test of step 3 of the walk check).
bool familyWalks(const VLDHatchPath& family, double hatchAngle) {
    const platform::AffineTransform rotation = platform::AffineTransform::rotationByRadians(hatchAngle);
    return family.verifyWalkHatchPath(rotation.transformPoint(family.offsetVectorHatchPath()),
                                      normalizedAngle(family.angleHatchPath() + hatchAngle));
}

const platform::TextAttributes& failureMessageAttributes() {
    static const platform::TextAttributes attributes = [] {
        platform::TextAttributes made;
        made.set(platform::kForegroundColorAttributeName,
                 Color::calibratedRGB(180.0 / 255, 40.0 / 255, 30.0 / 255, 0.8));
        Ref<const platform::Font> font = platform::FontManager::fontWithFamily(platform::Font::kDefaultFamily,
                                                                               platform::kBoldFontMask, 5, 7);
        made.set(platform::kFontAttributeName, font ? font : platform::Font::defaultFont(7));
        return made;
    }();
    return attributes;
}

// Draws message with its top left at point; answers its size.
platform::Size drawMessage(GraphicsContext& context, const Ref<const platform::AttributedString>& message,
                           Point point, bool centred) {
    auto layout = platform::make<platform::LayoutManager>();
    auto container = platform::make<platform::TextContainer>();
    container->setLineFragmentPadding(0);
    layout->setAttributedString(message);
    layout->addTextContainer(container);
    const Rect used = layout->usedRectForTextContainer(*container);
    if (centred)
        point.x -= used.size.width / 2;
    layout->drawGlyphsForGlyphRange(layout->glyphRangeForTextContainer(*container), point, context);
    return used.size;
}

} // namespace

// Numbers the lines by their distance from the anchor's line, in steps, and finds which numbers
// meet the bounds. The anchor's line is crossed with two opposite edges; dividing the way from
// each crossing to the edge's ends by the intercept gives line numbers. With iy 10, y bounds 0 to
// 50 and a level anchor line at y 5, e1 is -0.5 and e2 is 4.5, so the range is -1 to 5: six lines,
// at y -5 to 45.
HatchWalkRange hatchWalkRange(Point anchor, double angle, Point step, const Rect& bounds) {
    const Point intercepts = hatchWalkIntercepts(step, angle);
    const double ix = intercepts.x, iy = intercepts.y;
    const Point far{anchor.x + 100 * std::cos(angle), anchor.y + 100 * std::sin(angle)};
    const double x0 = bounds.origin.x, y0 = bounds.origin.y;
    const double w = bounds.size.width, h = bounds.size.height;
    // Picks the edges along which the lines lie further apart, so that the divisor below is the
    // larger intercept and is 0 only when both are.
    const bool acrossSides = std::fabs(iy) > std::fabs(ix);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (int edge = 0; edge < 2; ++edge) {
        Point p1, p2;
        if (acrossSides) {
            const double x = edge == 0 ? x0 : x0 + w;
            p1 = {x, y0};
            p2 = {x, y0 + h};
        } else {
            const double y = edge == 0 ? y0 : y0 + h;
            p1 = {x0, y};
            p2 = {x0 + w, y};
        }
        bool found = false, outside = false;
        Point crossing{0, 0};
        lineIntersection(&found, &outside, &crossing, anchor, far, p1, p2);
        if (!found)
            crossing = {0, 0};
        double e1, e2;
        if (acrossSides) {
            e1 = ((iy > 0 ? y0 : y0 + h) - crossing.y) / iy;
            e2 = e1 + h / std::fabs(iy);
        } else {
            e1 = ((ix > 0 ? x0 : x0 + w) - crossing.x) / ix;
            e2 = e1 + w / std::fabs(ix);
        }
        // std::fmin and std::fmax pass over a NaN operand, so a 0 / 0 above leaves lo and hi
        // infinite, which the check after the loop catches.
        lo = std::fmin(lo, std::fmin(e1, e2));
        hi = std::fmax(hi, std::fmax(e1, e2));
    }
    // Both intercepts 0 (a step along the lines) leaves no finite range: nothing to walk.
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return {};
    return {firstIndex(lo), lastIndex(hi)};
}

// Stretches every line past both edges in whole multiples of v, so the dashes stay in step with
// the anchor wherever the bounds lie. For a level line with dash length 10, x bounds 0 to 200 and
// the anchor at x 37, the start moves back 4 lengths to -3 and far moves from 137 on by 7 lengths
// to 207.
void walkHatchLines(std::size_t count, const VLDDashPattern* dash, Point anchor, double angle, Point step,
                    const Rect& bounds, const std::function<void(Point, Point)>& line) {
    const Point dir{std::cos(angle), std::sin(angle)};
    Point far{anchor.x + 100 * dir.x, anchor.y + 100 * dir.y};
    // strokeHatchLines makes the same test and has to keep doing so: stretching by one length
    // while dashing by another would shift the pattern.
    const bool dashed = dash && dash->dash() && dash->totalDashLength() >= kMinDashStep;
    const double length = dashed ? dash->totalDashLength() : 0.1 * (bounds.size.width + bounds.size.height);
    const Point v{length * dir.x, length * dir.y};
    // Distances are measured along the longer component of v, so a nearly vertical line is not
    // divided by a tiny x.
    const bool alongX = std::fabs(v.x) > std::fabs(v.y);
    const double vAxis = alongX ? v.x : v.y;
    const double minEdge = alongX ? bounds.origin.x : bounds.origin.y;
    const double maxEdge = minEdge + (alongX ? bounds.size.width : bounds.size.height);
    const double nearEdge = vAxis > 0 ? minEdge : maxEdge;
    const double farEdge = vAxis > 0 ? maxEdge : minEdge;
    const auto sameSign = [vAxis](double d) { return vAxis > 0 ? d > 0 : d < 0; };
    // With empty bounds and no dashes v is zero; the test on vAxis then ends the walk before
    // anything is divided by it.
    for (std::size_t i = 0; i < count && vAxis != 0; ++i) {
        // The start is worked out afresh from the anchor for each line, while far keeps its
        // stretch and moves on by step with the anchor.
        Point start = anchor;
        const double past = (alongX ? anchor.x : anchor.y) - nearEdge;
        if (sameSign(past)) {
            const double m = std::trunc(past / vAxis) + 1;
            start = {anchor.x - m * v.x, anchor.y - m * v.y};
        }
        const double shortBy = farEdge - (alongX ? far.x : far.y);
        if (sameSign(shortBy)) {
            const double m = std::trunc(shortBy / vAxis) + 1;
            far = {far.x + m * v.x, far.y + m * v.y};
        }
        line(start, far);
        anchor = {anchor.x + step.x, anchor.y + step.y};
        far = {far.x + step.x, far.y + step.y};
    }
}

void strokeHatchLines(GraphicsContext& context, std::size_t count, BezierPath& path,
                      const VLDDashPattern* dash, const Color& color, Point anchor, double angle, Point step,
                      const Rect& bounds) {
    // phaseDash is a fraction of the pattern: 0.25 of a length of 12 starts 3 units in. The path
    // is reused from family to family, so the other branch must clear the dashes left by the one
    // before.
    if (dash && dash->dash() && dash->totalDashLength() >= kMinDashStep)
        path.setLineDash(dash->patternDash(), dash->phaseDash() * dash->totalDashLength());
    else
        path.setLineDash({}, 0);
    walkHatchLines(count, dash, anchor, angle, step, bounds, [&](Point start, Point end) {
        path.removeAllPoints();
        path.moveTo(start);
        path.lineTo(end);
        context.strokePath(path, color);
    });
}

// family is passed apart from hatch because the caller hands in the scaled copy; the hatch itself
// supplies just the angle. That angle turns the seed vector and the step as well as the lines, so
// the whole pattern turns around seed.
HatchFamilyWalk hatchFamilyWalk(const VLDHatch& hatch, const VLDHatchPath& family, Point seed,
                                const Rect& bounds) {
    const platform::AffineTransform rotation =
        platform::AffineTransform::rotationByRadians(hatch.angleHatch());
    HatchFamilyWalk walk;
    walk.angle = normalizedAngle(family.angleHatchPath() + hatch.angleHatch());
    const Point seedVector = rotation.transformPoint(family.seedVectorHatchPath());
    const Point anchor{seedVector.x + seed.x, seedVector.y + seed.y};
    walk.step = rotation.transformPoint(family.offsetVectorHatchPath());
    const HatchWalkRange range = hatchWalkRange(anchor, walk.angle, walk.step, bounds);
    const double span = range.last - range.first;
    walk.count = span > 0 ? static_cast<std::size_t>(span) : 0;
    // Written as a negated comparison so that a NaN span is refused as well. A span equal to the
    // limit is refused, and so is an empty range when the limit is 0.
    walk.refused = !(span < static_cast<double>(lineLimit(bounds, family.linewidthHatchPath())));
    walk.first = {anchor.x + range.first * walk.step.x, anchor.y + range.first * walk.step.y};
    return walk;
}

// Answers whether the list changed: true for a new failure or for the removal of an old one, false
// when a known failure fails again or a family that was not listed succeeds.
bool recordHatchWalkFailure(std::uint64_t familyIndex, const VLDHatch& hatch, bool failing) {
    const std::lock_guard<std::mutex> guard(walkFailuresLock());
    std::vector<WalkFailure>& list = walkFailures();
    const auto found = findWalkFailure(hatch, familyIndex);
    if (!failing) {
        if (found == list.end())
            return false;
        list.erase(found);
        return true;
    }
    // Worked out before push_back, which may invalidate found. New entries go to the end, so the
    // one dropped from the front is the oldest.
    const bool added = found == list.end();
    if (added)
        list.push_back({Ref<const VLDHatch>::retaining(&hatch), familyIndex});
    if (list.size() > kMaxWalkFailures)
        list.erase(list.begin());
    return added;
}

bool hatchWalkFailureListed(const VLDHatch& hatch, std::uint64_t familyIndex) {
    const std::lock_guard<std::mutex> guard(walkFailuresLock());
    return findWalkFailure(hatch, familyIndex) != walkFailures().end();
}

std::size_t hatchWalkFailureCount() {
    return walkFailures().size();
}

void clearHatchWalkFailures() {
    walkFailures().clear();
}

Ref<const platform::AttributedString> failHatchDrawString(std::uint64_t familyIndex) {
    char number[32];
    std::snprintf(number, sizeof number, "%llu", static_cast<unsigned long long>(familyIndex + 1));
    const std::string text = localizedAppString("Hatch Fail, Path") + ": " + number;
    return platform::make<platform::AttributedString>(std::string_view(text), failureMessageAttributes());
}

// Without a target, or for a seed code not listed here, the point is taken from a default rect.
Point hatchSeedPoint(const VLDHatch& hatch, const HatchDrawTarget* target) {
    Rect seedRect;
    if (target) {
        switch (hatch.seedHatch()) {
        case kHatchSeedPage:
            seedRect = target->pageBounds;
            break;
        case kHatchSeedBounds:
            seedRect = target->bounds;
            break;
        case kHatchSeedDrawing:
            seedRect = target->drawingBounds;
            break;
        default:
            break;
        }
    }
    return rectPointForGridRefPosition(hatch.gridRefPositionHatch(), seedRect);
}

bool VLDHatch::verifyWalkHatch() const {
    if (fields.families.empty())
        return false;
    // Only the last family's answer counts: drawing refuses the others one by one by their line count.
    bool answer = false;
    for (const Ref<const VLDHatchPath>& family : fields.families)
        answer = familyWalks(*family, fields.angle);
    return answer;
}

bool VLDHatch::allowDouble() const {
    if (!allowDoubleAnswer) {
        // The turn is made on a mutable copy, so the hatch being asked keeps its angle.
        Ref<VLDMutableHatch> turned = VLDMutableHatch::withHatch(*this);
        turned->rollForDouble(M_PI / 2);
        allowDoubleAnswer = turned->verifyWalkHatch();
    }
    return *allowDoubleAnswer;
}

// Each correction restarts the check from the first family through the call at the end, with reset
// off so that the count goes on. With two families, counts 0 to 5 change offsets, 6 to 8 turn the
// hatch, and 9 gives up. Corrections already made stay in the hatch after a failure, so a caller
// that may need the old values has to copy them first.
bool VLDMutableHatch::verifyWalkHatchAllowCorrect(bool allowCorrect, bool reset) {
    if (fields.families.empty())
        return false;
    const std::size_t n = fields.families.size();
    bool result = false;
    for (std::size_t i = 0; i < n && i < fields.families.size(); ++i) {
        const Ref<const VLDHatchPath> family = fields.families[i];
        result = familyWalks(*family, fields.angle);
        if (result || !allowCorrect)
            continue;
        if (reset)
            correctionCounter = 0;
        const std::uint64_t k = correctionCounter;
        if (k < 3 * n) {
            const double w = family->linewidthHatchPath();
            const std::uint64_t half = k / 2;
            // Steps grow with the count and build on the offset already changed. For a family of
            // width 1 and offset (0, 1) that keeps failing, the offsets tried are (2, 1), (0, -1),
            // (4, -3) and (0, 1).
            const double d = 2.0 * static_cast<double>(half + 1) * w * w;
            const auto away = [](double x, double by) { return x >= 0 ? x + by : x - by; };
            const auto toward = [](double x, double by) { return x >= 0 ? x - by : x + by; };
            Point offset = family->offsetVectorHatchPath();
            if (k % 2 == 0) {
                offset.x = away(offset.x, d);
                if (half > 0)
                    offset.y = away(offset.y, 2.0 * static_cast<double>(half) * w * w);
            } else {
                offset = {toward(offset.x, d), toward(offset.y, d)};
            }
            Ref<VLDMutableHatchPath> changed = VLDMutableHatchPath::withHatchPath(*family);
            changed->setOffsetVectorHatchPath(offset);
            Families families = fields.families;
            families[i] = VLDHatchPath::withHatchPath(*changed);
            fields.families = std::move(families);
        } else if (k < 3 * n + 3) {
            fields.angle = normalizedAngle(fields.angle + degreesToRadians(15));
        } else {
            return false;
        }
        ++correctionCounter;
        return verifyWalkHatchAllowCorrect(true, false);
    }
    return result;
}

// Answers whether the failure list changed, not whether anything was drawn. The on flag is not
// looked at, so the caller decides whether a hatch that is off gets here.
bool applyHatchWithBezier(const VLDHatch& hatch, GraphicsContext& context, const BezierPath& path,
                          const VLDColorModification* modification, const HatchDrawTarget* target) {
    if (!hatch.verifyWalkHatch())
        return false;
    const VLDHatch::Families families = hatch.scaleHatchToDraw();
    if (families.empty())
        return false;
    const Rect bounds = target ? target->bounds : Rect{};
    const Point seed = hatchSeedPoint(hatch, target);

    // The winding rule is set on a copy so that the caller's path keeps its own.
    Ref<BezierPath> clip = path.copy();
    clip->setWindingRule(target ? target->windingRule : platform::WindingRule::evenOdd);
    context.saveGraphicsState();
    context.clipToPath(*clip);

    bool listChanged = false;
    Ref<BezierPath> work = platform::make<BezierPath>();
    double messageY = bounds.origin.y + bounds.size.height / 2;
    for (std::size_t i = 0; i < families.size(); ++i) {
        const VLDHatchPath& family = *families[i];
        // Without a modification the family's own colour: only a missing colour falls back to black.
        Ref<const Color> color =
            modification ? modification->modifyColor(family.colorHatchPath()) : family.colorHatchPath();
        if (!color)
            color = Color::calibratedWhite(0);
        work->setLineWidth(family.linewidthHatchPath());
        // The remainder folds larger stored codes back into 0 to 2: 4 becomes 1.
        work->setLineCapStyle(static_cast<platform::LineCapStyle>(family.lineCapStyleHatchPath() % 3));
        const HatchFamilyWalk walk = hatchFamilyWalk(hatch, family, seed, bounds);
        if (!walk.refused) {
            listChanged |= recordHatchWalkFailure(i, hatch, false);
            strokeHatchLines(context, walk.count, *work, family.dashPatternHatchPath().get(), *color,
                             walk.first, walk.angle, walk.step, bounds);
        } else {
            // The message is drawn while the clip is in force, so it shows only inside the path.
            // messageY then moves on so that several refused families do not write over one
            // another.
            listChanged |= recordHatchWalkFailure(i, hatch, true);
            const platform::Size size = drawMessage(
                context, failHatchDrawString(i), {bounds.origin.x + bounds.size.width / 2, messageY}, true);
            messageY += size.height + kMessageSpacing;
        }
    }
    // Must come before the second pass, which saves the state and sets the clip for itself.
    context.restoreGraphicsState();

    if (hatch.doubleHatch()) {
        Ref<VLDMutableHatch> turned = VLDMutableHatch::withHatch(hatch);
        turned->rollForDouble(M_PI / 2);
        // Without clearing the flag the turned copy would draw itself doubled again, without end.
        turned->setDoubleHatch(false);
        // The operator |= evaluates its right side even when listChanged is already true, so the
        // second pass is drawn regardless. It runs its own walk check and may draw nothing
        // although the first pass did.
        listChanged |= applyHatchWithBezier(*turned, context, path, modification, target);
    }
    return listChanged;
}
