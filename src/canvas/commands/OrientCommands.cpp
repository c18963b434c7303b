/*
 * Turns the selected graphics to an angle and spreads graphics along a path, turning them to
 * follow it when the settings ask. Both commands work out a turn for each graphic and hand it to
 * orientGraphic, which mirrors the graphic when a flip gives the same result and otherwise puts
 * rotated copies in its place. One ConversionPlacement is shared by all the turns of a command,
 * and its finish must run after the last turn and before the turned graphics are selected.
 * Distributing first computes the places and reference points, then pairs them through
 * distributionOrder, and only then moves anything.
 */
#include "canvas/commands/OrientCommands.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ConversionPlacement.h"
#include "canvas/commands/FlipCommands.h"
#include "canvas/commands/PathCommands.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGridRef.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "geometry/NearestSourcePicker.h"
#include "geometry/SegmentList.h"
#include "model/VLDGraphic.h"
#include "model/VLDGridRefPoint.h"
#include "preferences/VLDAppHooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kPiRadians = std::numbers::pi;

// The undo name of the orient commands and of nothing else.
constexpr std::string_view kOrientUndoName = "Orient";
// Distribute Along's own step name, kept as the program has always shown it.
constexpr std::string_view kDistributeAlongUndoName = "Distribute Alon";
// Marks a used source so that no pick takes it again.
constexpr double kUsedSource = 9e9;

// Whether every point lies within a billion points of the origin: there the walk of the sources, which
// marks those taken as lying at kUsedSource, never takes a marked one, so a search of the untaken alone
// picks as it does. A coordinate that is not a number fails too.
bool withinPickRange(const std::vector<Point>& points) {
    // The range is far enough below kUsedSource for the marks to lose each comparison. Two points
    // within it lie at most about 2.83e9 apart (2e9 along both axes), while a source marked at 9e9
    // on both axes is at least 8e9 * sqrt(2), about 11.3e9, from a place.
    constexpr double kRange = 1e9;
    return std::all_of(points.begin(), points.end(),
                       [](Point p) { return std::fabs(p.x) < kRange && std::fabs(p.y) < kRange; });
}

// The flip that turns graphic by radians, when a flip does it; -1 otherwise. A half turn mirrors only a
// horizontal or vertical graphic, which keeps its line under the mirror.
std::int32_t flipSpecForTurn(const VLDGraphic& graphic, double radians) {
    // The angle is compared as given, without wrapping, and within the same limit the commands use
    // to skip a turn. For a half turn, a graphic at 0 gets the horizontal flip and one at a
    // quarter turn the vertical flip; one at an eighth of a turn gets -1 and is rotated, since
    // neither mirror would keep its line.
    const double limit = OrientCommands::radianLimit();
    const auto near = [limit](double a, double b) { return std::fabs(a - b) < limit; };
    if (near(radians, kPiRadians / 2))
        return kFlipPlus90;
    if (near(radians, kPiRadians)) {
        const double o = graphic.orientationGraphic();
        if (near(o, 0) || near(o, kPiRadians))
            return kFlipHorizontal;
        if (near(o, kPiRadians / 2) || near(o, 3 * kPiRadians / 2))
            return kFlipVertical;
        return -1;
    }
    if (near(radians, 3 * kPiRadians / 2))
        return kFlipMinus90;
    return -1;
}

// The angle offsets of the orientation settings that turn placed graphics, from Parallel on.
constexpr std::array<double, 4> kAlongOffsets = {0, kPiRadians, 3 * kPiRadians / 2, kPiRadians / 2};

// Must hold before kAlongOffsets is indexed by orient - kDistributeAlongParallel: a setting below
// Parallel would give a negative index.
bool turnsAlong(std::int32_t orient) {
    return orient >= kDistributeAlongParallel && orient <= kDistributeAlongPerpendicularCW;
}

// The first source that wins by better, ties going to the earlier one.
template <typename Better> std::size_t pickSource(const std::vector<Point>& sources, Better better) {
    // Needs at least one source, since index 0 is the answer until another wins. better has to be
    // a strict comparison: with one that also accepts equals, ties would go to the later source.
    std::size_t best = 0;
    for (std::size_t i = 1; i < sources.size(); ++i)
        if (better(sources[i], sources[best]))
            best = i;
    return best;
}

} // namespace

// ---- Turning one graphic

VLDAffineTrans OrientCommands::rotationTransform(double radians, Point pivot) {
    // The steps apply in the order they are appended: the pivot goes to the origin, the turn is
    // made there, and the origin goes back. A pivot at (10, 5) goes to (0, 0), stays there under
    // the turn and returns to (10, 5), so it is the one point that keeps its place. The matrix
    // takes degrees, hence the conversion.
    VLDAffineTrans transform;
    platform::AffineTransform& matrix = transform.affineTransform();
    matrix = platform::AffineTransform::translation(-pivot.x, -pivot.y);
    matrix.appendTransform(platform::AffineTransform::rotationByDegrees(radiansToDegrees(radians)));
    matrix.appendTransform(platform::AffineTransform::translation(pivot.x, pivot.y));
    transform.setPurePivotRotation(true);
    return transform;
}

// Answers the graphics that now stand for the given one, for the caller to select: the same
// graphic when it flipped in place, others when it was replaced, and none when nothing was
// changed.
VLDDocumentView::Graphics OrientCommands::orientGraphic(const Ref<VLDGraphic>& graphic, double radians,
                                                        Point pivot, ConversionPlacement& placement) {
    if (std::fabs(radians) <= radianLimit())
        return {};
    const std::int32_t flipSpec = flipSpecForTurn(*graphic, radians);
    // The test for a negative spec comes first, so -1 is not passed on as a flip. The flip takes
    // no pivot; only the rotation uses it. A graphic that refuses the flip is rotated by the same
    // angle instead.
    if (flipSpec >= 0 && graphic->acceptsFlipWithFlipSpec(flipSpec))
        return flipOrientGraphic(graphic, flipSpec, placement);
    return rotateGraphic(graphic, radians, pivot, placement);
}

VLDDocumentView::Graphics OrientCommands::flipOrientGraphic(const Ref<VLDGraphic>& graphic,
                                                            std::int32_t flipSpec,
                                                            ConversionPlacement& placement) {
    // Asked before the flip, while the graphic still has its old bounds, so that the area it
    // leaves is redrawn too.
    view.invalidateGraphic(*graphic);
    const Ref<VLDGraphic> flipped = graphic->flipWithFlipSpec(flipSpec);
    if (!flipped)
        return {};
    flipped->invalidateBounds();
    // A graphic that answers itself was changed in place and keeps its position in the list, so it
    // needs no placement, only an undo that runs the complementary flip on it.
    if (flipped.get() == graphic.get()) {
        const std::int32_t back = FlipCommands(view).complimentFlipSpec(flipSpec);
        view.registerViewUndo(
            [graphic, back](VLDDocumentView& view) { FlipCommands(view).flipGraphic(graphic, back); });
        graphic->didChange();
        view.invalidateGraphic(*graphic);
    } else {
        // A graphic that answers another leaves itself as it was; the answer takes its place.
        if (!placement.gather(graphic, {flipped}))
            view.replaceGraphic(graphic, flipped);
    }
    return {flipped};
}

VLDDocumentView::Graphics OrientCommands::rotateGraphic(const Ref<VLDGraphic>& graphic, double radians,
                                                        Point pivot, ConversionPlacement& placement) {
    // A shape holding text is left as it is: its turned copies could not take its place with the text.
    if (graphic->graphicContainsText())
        return {};
    // The transform is applied to a copy, or to the graphics made by the conversion, and not to
    // the original, which is then replaced. A graphic that converts to nothing stays as it was.
    const Graphics turned =
        graphic->acceptsRotationTransform() ? Graphics{graphic->copy()} : graphic->convertForRotation();
    if (turned.empty())
        return {};
    const VLDAffineTrans transform = rotationTransform(radians, pivot);
    for (const Ref<VLDGraphic>& made : turned) {
        made->transformGraphicAndGradientFill(transform);
        made->invalidateBounds();
    }
    view.invalidateGraphic(*graphic);
    // Replaced one by one, each graphic would move every graphic above it in the list.
    if (!placement.gather(graphic, turned))
        PathCommands(view).replaceGraphicWithGraphics(graphic, turned);
    return turned;
}

// ---- Orient commands

void OrientCommands::alignWithRelativeRadians(double radians) {
    // A copy of the list, because the selection is cleared below while the loop still walks these
    // graphics and reference still points into them.
    const Graphics graphics = view.selectedGraphics();
    if (graphics.size() < 2)
        return;
    const Ref<VLDGraphic>& reference = graphics.front();
    // The first selected graphic sets the angle and is not turned itself. With it at 45 degrees
    // and a relative angle of 90, the others are brought to 135; one standing at 90 is then turned
    // by the remaining 45, about its own reference point.
    const double target = normalizedAngle(reference->orientationGraphic() + radians);
    view.clearSelection();
    view.selectGraphic(reference);
    Graphics turned;
    ConversionPlacement placement(view, graphics.size());
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        const Ref<VLDGraphic>& graphic = graphics[i];
        const double current = graphic->orientationGraphic();
        if (std::fabs(current - target) <= radianLimit())
            continue;
        const Graphics made = orientGraphic(graphic, normalizedAngleDifference(target, current),
                                            graphic->referencePointGraphic(), placement);
        turned.insert(turned.end(), made.begin(), made.end());
    }
    // Runs once, after every graphic has had its turn, since the turns may have left their
    // replacements gathered in placement. Graphics that already stood at the target are not in
    // turned.
    placement.finish();
    view.selectGraphics(turned);
    view.setUndoActionName(kOrientUndoName);
}

void OrientCommands::alignWithAbsoluteRadians(double radians) {
    // Copied before the selection is cleared, as in the relative command. Here there is no
    // reference graphic, so the first one is turned like the others and a single graphic is
    // enough.
    const Graphics graphics = view.selectedGraphics();
    view.clearSelection();
    Graphics turned;
    ConversionPlacement placement(view, graphics.size());
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const double current = graphic->orientationGraphic();
        if (std::fabs(current - radians) <= radianLimit())
            continue;
        const Graphics made = orientGraphic(graphic, normalizedAngleDifference(radians, current),
                                            graphic->referencePointGraphic(), placement);
        turned.insert(turned.end(), made.begin(), made.end());
    }
    placement.finish();
    view.selectGraphics(turned);
    view.setUndoActionName(kOrientUndoName);
}

void OrientCommands::orientRelativeDegrees(double degrees) {
    alignWithRelativeRadians(degreesToRadians(degrees));
    flushDeferredPanelSync();
}

void OrientCommands::orientAbsoluteDegrees(double degrees) {
    alignWithAbsoluteRadians(degreesToRadians(degrees));
    flushDeferredPanelSync();
}

bool OrientCommands::selectedGraphicsCanOrientRelative(const VLDDocumentView& view) {
    return view.selectedGraphics().size() >= 2 && selectedGraphicsCanOrientAbsolute(view);
}

bool OrientCommands::selectedGraphicsCanOrientAbsolute(const VLDDocumentView& view) {
    // The emptiness test is needed because all_of answers true for an empty selection.
    return !view.selectedGraphics().empty() &&
           std::all_of(view.selectedGraphics().begin(), view.selectedGraphics().end(),
                       [](const Ref<VLDGraphic>& g) { return g->canRotate(); });
}

bool OrientCommands::canEnableOrientAbsoluteToAngle(const VLDDocumentView& view, double radians) {
    // The plain difference, not wrapped: the menus ask before the command normalises anything.
    return std::any_of(view.selectedGraphics().begin(), view.selectedGraphics().end(),
                       [radians](const Ref<VLDGraphic>& g) {
                           // The same limit as in the commands' loops, so a graphic that differs
                           // by less than they would act on does not enable the item.
                           return std::fabs(g->orientationGraphic() - radians) > radianLimit();
                       });
}

bool OrientCommands::canEnableOrientRelativeToAngle(const VLDDocumentView& view, double radians) {
    // radians is already the target angle here, not an offset from the reference, so the absolute
    // test serves as it is.
    return canEnableOrientAbsoluteToAngle(view, radians);
}

bool OrientCommands::canEnableOrientRelativeDegrees(const VLDDocumentView& view, double degrees) {
    if (!selectedGraphicsCanOrientRelative(view))
        return false;
    // The offset is added to the first graphic's own angle to get the target: a reference at 30
    // degrees and an offset of 90 ask about 120. With an offset of 0 the reference matches its own
    // target, and the answer rests on the other graphics.
    const double reference = radiansToDegrees(view.selectedGraphics().front()->orientationGraphic());
    return canEnableOrientRelativeToAngle(view, degreesToRadians(reference + degrees));
}

bool OrientCommands::canEnableOrientAbsoluteDegrees(const VLDDocumentView& view, double degrees) {
    return selectedGraphicsCanOrientAbsolute(view) &&
           canEnableOrientAbsoluteToAngle(view, degreesToRadians(degrees));
}

// ---- Distribute along a path

Point OrientCommands::graphicReference(const VLDGraphic& graphic, std::int32_t reference) {
    // y grows downward here, so the bottom edge is y + h. For bounds at (10, 20) sized 40 by 30,
    // the centre is (30, 35), the top right (50, 20) and the bottom right (50, 50). A grid
    // reference on a graphic without one, and an unknown setting, both give the origin corner (10,
    // 20).
    const Rect r = graphic.alignmentBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (reference) {
    case kDistributeAlongCenters:
        return {x + w / 2, y + h / 2};
    case kDistributeAlongTopRight:
        return {x + w, y};
    case kDistributeAlongBottomRight:
        return {x + w, y + h};
    case kDistributeAlongBottomLeft:
        return {x, y + h};
    case kDistributeAlongRightCenter:
        return {x + w, y + h / 2};
    case kDistributeAlongLeftCenter:
        return {x, y + h / 2};
    case kDistributeAlongTopCenter:
        return {x + w / 2, y};
    case kDistributeAlongBottomCenter:
        return {x + w / 2, y + h};
    case kDistributeAlongGridReference:
        if (graphic.gridRef())
            return gridRefPointWithRect(*graphic.gridRef(), &r, &graphic, nullptr);
        return {x, y};
    default:
        return {x, y};
    }
}

std::size_t OrientCommands::nextToDistribute(std::int32_t order, Point place, std::vector<Point>* sources,
                                             Point* chosen) {
    // The list is changed by the call: the source taken is overwritten with a mark, so a caller
    // passes the same list for each place and keeps its own copy of the real points. *chosen must
    // be read before the mark is written. With an empty list the answer is 0 and *chosen is left
    // alone.
    std::vector<Point>& s = *sources;
    if (s.empty())
        return 0;
    std::size_t index = 0;
    switch (order) {
    case kDistributeAlongNearest:
        index = pickSource(s, [place](Point a, Point b) {
            return distanceBetweenPoints(a, place) < distanceBetweenPoints(b, place);
        });
        *chosen = s[index];
        s[index] = Point{kUsedSource, kUsedSource};
        return index;
    case kDistributeAlongLeftRight:
        index = pickSource(s, [](Point a, Point b) { return a.x < b.x; });
        *chosen = s[index];
        // Only the compared coordinate is marked, on the side that loses: large when the smallest
        // is wanted, and negative below for the orders that want the largest. With x values 30,
        // 10, 20 the picks from left to right are 1, 2, 0.
        s[index].x = kUsedSource;
        return index;
    case kDistributeAlongRightLeft:
        index = pickSource(s, [](Point a, Point b) { return a.x > b.x; });
        *chosen = s[index];
        s[index].x = -kUsedSource;
        return index;
    case kDistributeAlongUpDown:
        index = pickSource(s, [](Point a, Point b) { return a.y < b.y; });
        *chosen = s[index];
        s[index].y = kUsedSource;
        return index;
    case kDistributeAlongDownUp:
        index = pickSource(s, [](Point a, Point b) { return a.y > b.y; });
        *chosen = s[index];
        s[index].y = -kUsedSource;
        return index;
    default:
        *chosen = s.front();
        return 0;
    }
}

std::vector<std::size_t> OrientCommands::distributionOrder(std::int32_t order,
                                                           const std::vector<Point>& places,
                                                           const std::vector<Point>& sources) {
    // Entry k is the index in sources of the one that goes to places[k].
    std::vector<std::size_t> chosen;
    chosen.reserve(places.size());
    if (order == kDistributeAlongNearest && withinPickRange(sources) && withinPickRange(places)) {
        // The nearest untaken source, the first listed of equally near ones, as the walk of every source
        // answers it.
        NearestSourcePicker picker(sources);
        for (const Point place : places) {
            const std::optional<std::size_t> found = picker.take(place);
            if (!found)
                break;
            chosen.push_back(*found);
        }
        return chosen;
    }
    // Along an axis the sources are taken in their order along it, the first listed of equal ones first,
    // as long as none lies where a taken one is marked.
    const auto along = [order](Point p) {
        return order == kDistributeAlongLeftRight || order == kDistributeAlongRightLeft ? p.x : p.y;
    };
    const bool axis = order == kDistributeAlongLeftRight || order == kDistributeAlongRightLeft ||
                      order == kDistributeAlongUpDown || order == kDistributeAlongDownUp;
    // The test also turns away coordinates that are not numbers, which would break the consistent
    // ordering the sort relies on. Such lists go through the walk below.
    if (axis && std::all_of(sources.begin(), sources.end(),
                            [&along](Point p) { return std::fabs(along(p)) < kUsedSource; })) {
        const bool ascending = order == kDistributeAlongLeftRight || order == kDistributeAlongUpDown;
        chosen.resize(sources.size());
        for (std::size_t i = 0; i < chosen.size(); ++i)
            chosen[i] = i;
        // The sort must be stable to keep the first listed of equal sources first, as the walk
        // does. With x values 30, 10, 20, left to right gives 1, 2, 0 and right to left gives 0,
        // 2, 1.
        std::stable_sort(chosen.begin(), chosen.end(), [&](std::size_t a, std::size_t b) {
            return ascending ? along(sources[a]) < along(sources[b]) : along(sources[a]) > along(sources[b]);
        });
        chosen.resize(places.size());
        return chosen;
    }
    // A working copy, since each pick overwrites the source it takes.
    std::vector<Point> left = sources;
    for (const Point place : places) {
        Point from;
        chosen.push_back(nextToDistribute(order, place, &left, &from));
    }
    return chosen;
}

void OrientCommands::distributeAlongWithDistributeReference(std::int32_t reference) {
    const Graphics graphics = view.selectedGraphics();
    // The first graphic gives the path and the rest are spread along it. At least two must remain,
    // because on an open path the step divides by one less than their number.
    if (graphics.size() < 3)
        return;
    const Ref<platform::BezierPath> path = graphics.front()->bezPathForDistribute();
    if (!path)
        return;
    distributeAlongGraphics(graphics, *path, reference);
    view.setUndoActionName(kDistributeAlongUndoName);
}

void OrientCommands::distributeAlongGraphics(const Graphics& graphics, const platform::BezierPath& path,
                                             std::int32_t reference) {
    const VLDAppHooks* hooks = appHooks();
    // Without hooks the nearest source is taken for each place and nothing is turned.
    const std::int32_t order = hooks ? hooks->distributeAlongOrder() : kDistributeAlongNearest;
    const std::int32_t orient = hooks ? hooks->distributeAlongOrient() : kDistributeAlongOrientNone;
    const bool turning = turnsAlong(orient);
    const SegmentList segments = segmentsOfPath(&path);
    const double length = totalLengthOfSegments(segments);
    // The graphics to place, without the path itself. With four of them on a length of 300, an
    // open path gives a step of 100 and places at 0, 100, 200 and 300; a closed one gives 75 and
    // places at 0, 75, 150 and 225, as 300 would be the start again.
    const std::size_t m = graphics.size() - 1;
    // An open path has a graphic at each end; a closed one spreads them round without a second start.
    const double step = VLDBezSegment::pathEffectivelyClosed(&path) ? length / static_cast<double>(m)
                                                                    : length / static_cast<double>(m - 1);
    std::vector<Point> places(m);
    std::vector<double> directions(m, 0.0);
    std::vector<Point> sources(m);
    double along = 0;
    // All places and reference points are gathered before the first move, so the pairing rests on
    // where the graphics stood at the start. Directions are asked for only when they will be used.
    for (std::size_t k = 0; k < m; ++k) {
        places[k] = pointAtLengthAlongSegments(segments, turning ? &directions[k] : nullptr, along);
        along += step;
        sources[k] = graphicReference(*graphics[k + 1], reference);
    }
    const std::vector<std::size_t> chosen = distributionOrder(order, places, sources);
    Graphics turned;
    ConversionPlacement placement(view);
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t j = chosen[k];
        const Point from = sources[j];
        // Sources leave out the path graphic, so source j belongs to graphic j + 1.
        const Ref<VLDGraphic>& graphic = graphics[j + 1];
        view.moveGraphic(*graphic, from, places[k]);
        if (!turning)
            continue;
        const double current = graphic->orientationGraphic();
        // The path's direction at this place plus the offset of the setting; the turning test
        // above is what keeps the index from going below zero.
        const double target =
            normalizedAngle(directions[k] + kAlongOffsets[orient - kDistributeAlongParallel]);
        if (std::fabs(current - target) <= radianLimit())
            continue;
        // The graphic was moved first, so its reference point already lies on the place. Rotating
        // about that same place keeps the point on the path.
        const Graphics made =
            orientGraphic(graphic, normalizedAngleDifference(target, current), places[k], placement);
        turned.insert(turned.end(), made.begin(), made.end());
    }
    placement.finish();
    // Without turning no graphic is replaced here, so the selection is left alone.
    if (turning)
        view.selectGraphics(turned);
}

void OrientCommands::distributeAlongCommand(std::int32_t reference) {
    distributeAlongWithDistributeReference(reference);
    flushDeferredPanelSync();
}
