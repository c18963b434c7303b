/*
 * Draws the pictures of tool buttons and cursors from code, looked up by name. toolArtworkNamed
 * makes a bitmap, drawingNamed finds the shapes, and these are filled and stroked in one ink. The
 * lookup goes from drawings written out here, through tables of chart outlines, to outlines built
 * by the graphic classes themselves, and ends in a plain dot, so an unknown name still gives a
 * picture. Shapes are laid out on a 24-point square with y growing downwards. Paths are made
 * afresh for each request, because the drawing step changes their line width.
 */
#include "tools/VLDToolArtwork.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDStellate.h"
#include "shapes/VLDWallPath.h"
#include "shapes/chart/VLDRectGraphic.h"
#include "shapes/parametric/VLDCyclicMath.h"
#include "tools/VLDChartPanel.h"
#include "tools/VLDMathPanel.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDTechPanel.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The grid every drawing is laid out on. Its centre, (12, 12), is written as a number in the
// shapes below, so another side would mean moving them all.
constexpr double kToolSide = 24;
constexpr double kCursorSide = 16;
constexpr double kPixelsPerPoint = 2;
// Measured on the 24-point grid. A cursor is shrunk to two thirds, so its lines come out 1 point
// wide.
constexpr double kLineWidth = 1.5;

using Path = Ref<BezierPath>;

// Closed adds the line back to the first point. Open paths are used where another shape already
// draws the missing side.
Path polyline(std::initializer_list<Point> points, bool closed) {
    Path path = BezierPath::path();
    path->appendPoints(points);
    if (closed)
        path->closePath();
    return path;
}

Path oval(double x, double y, double w, double h) {
    return BezierPath::pathWithOvalInRect(platform::makeRect(x, y, w, h));
}

Path rect(double x, double y, double w, double h) {
    return BezierPath::pathWithRect(platform::makeRect(x, y, w, h));
}

Path regularPolygon(int sides, double radius, double turn) {
    Path path = BezierPath::path();
    for (int i = 0; i < sides; ++i) {
        // Corners are spaced evenly around (12, 12), the first at the angle turn. Six sides,
        // radius 9 and turn 0 start at (21, 12) and go on to (16.5, 19.8).
        const double angle = turn + 2 * std::numbers::pi * i / sides;
        const Point p{12 + radius * std::cos(angle), 12 + radius * std::sin(angle)};
        if (i == 0)
            path->moveTo(p);
        else
            path->lineTo(p);
    }
    path->closePath();
    return path;
}

// Angles are in degrees here, unlike regularPolygon, which works in radians.
Path arc(double radius, double from, double to, bool closeToCentre) {
    Path path = BezierPath::path();
    // Starting at the centre lets the arc join on with a straight line, and closing adds the
    // second one, which makes a pie slice.
    if (closeToCentre)
        path->moveTo({12, 12});
    path->appendArc({12, 12}, radius, from, to);
    if (closeToCentre)
        path->closePath();
    return path;
}

Path spiral() {
    Path path = BezierPath::path();
    for (int i = 0; i <= 60; ++i) {
        // Three turns in 60 steps, 20 to a turn. The radius is half of t, so it ends at 3 * pi,
        // about 9.4, and the last point (21.4, 12) is still inside the cell.
        const double t = i / 60.0 * 3 * 2 * std::numbers::pi;
        const Point p{12 + t * 0.5 * std::cos(t), 12 + t * 0.5 * std::sin(t)};
        if (i == 0)
            path->moveTo(p);
        else
            path->lineTo(p);
    }
    return path;
}

Path curve(bool smooth) {
    Path path = BezierPath::path();
    path->moveTo({4, 18});
    // The end point comes first and the two control points after it. Both kinds of curve share
    // this first half.
    path->curveTo({12, 12}, {4, 6}, {10, 6});
    if (smooth)
        path->curveTo({20, 6}, {14, 18}, {20, 18});
    else
        path->curveTo({20, 8}, {16, 18}, {18, 6});
    return path;
}

Path arrowHead() {
    return polyline({{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}}, true);
}

// The paths of one picture on the 24-point grid. They carry no colour or line width;
// toolArtworkNamed sets both.
struct Drawing {
    std::vector<Path> stroked;
    std::vector<Path> filled;
};

// The last button of a library shown as buttons, in its two sizes.
constexpr std::string_view kReturnToListArt = "VLDReturnToLibModeButton";
constexpr std::string_view kSmallReturnToListArt = "VLDSmallReturnToLibModeButton";

// A list of three bulleted lines and an arrow that bends down into it: back to the list.
Drawing returnToListArt() {
    Path arrow = BezierPath::path();
    arrow->moveTo({4, 3});
    arrow->lineTo({4, 12});
    arrow->curveTo({9, 17}, {4, 15}, {6, 17});
    // The shaft ends at x = 10, where the back of the filled head stands, so the stroke does not
    // blunt the tip at (14, 17).
    arrow->lineTo({10, 17});
    Drawing art{{arrow}, {polyline({{10, 13.5}, {14, 17}, {10, 20.5}}, true)}};
    for (const double y : {5.0, 11.0, 17.0}) {
        // The bullet is 2.5 points square and centred on the height of its line: for y = 11 it
        // runs from 9.75 to 12.25.
        art.filled.push_back(rect(15.5, y - 1.25, 2.5, 2.5));
        art.stroked.push_back(polyline({{19.5, y}, {22, y}}, false));
    }
    return art;
}

// A linear dimension between p0 and p1 with its witness lines running along the unit vector out: the
// dimension line with arrowheads pointing in at the witness lines, or, outside, short leaders whose
// arrowheads point in from beyond them.
Drawing dimensionArt(Point p0, Point p1, Point out, bool external) {
    // The dimension line lies 9 points from the measured points, and the witness lines run from
    // 1.5 to 11 points out, so they pass it by 2. For VLDUpDim, (4, 20) and (20, 20) with out (0,
    // -1), the line runs at y = 11 and the witness lines from 18.5 to 9.
    const Point a = p0 + out * 9;
    const Point b = p1 + out * 9;
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // p0 and p1 must differ, since their distance is divided by here. out should be perpendicular
    // to the line between them, or the witness lines slant.
    const Point u{(b.x - a.x) / length, (b.y - a.y) / length};
    const Point across{-u.y, u.x};
    // Here toward runs from the tip back to the base, the reverse of its meaning in arrowTip.
    const auto head = [&](Point tip, Point toward) {
        const Point base = tip + toward * 3.5;
        return polyline({tip, base + across * 1.75, base - across * 1.75}, true);
    };
    Drawing art{
        {polyline({p0 + out * 1.5, p0 + out * 11}, false), polyline({p1 + out * 1.5, p1 + out * 11}, false)},
        {}};
    // Between x = 8 and x = 16 the outside form leaves the gap empty: its leaders run 5 points
    // outwards, to 3 and 21, with the heads on them.
    if (external) {
        art.stroked.push_back(polyline({a, a - u * 5}, false));
        art.stroked.push_back(polyline({b, b + u * 5}, false));
        art.filled.push_back(head(a, u * -1));
        art.filled.push_back(head(b, u));
    } else {
        art.stroked.push_back(polyline({a, b}, false));
        art.filled.push_back(head(a, u));
        art.filled.push_back(head(b, u * -1));
    }
    return art;
}

// The chart palette's block arrows, drums, braces and symbols: each cell shows the outline its class builds
// with the initial fractions in a wide or a tall box, curves and all.
std::optional<Drawing> curvedChartShapeDrawing(std::string_view name) {
    struct ChartClassArt {
        std::string_view name;
        std::string_view className;
        bool tall;
    };
    // The first name is the cell's picture and the second the class that builds it. They differ in
    // places, such as VLDRightNose and VLDRightNoseRect, so both are needed.
    static const ChartClassArt kChartClassArt[] = {
        {"VLDRightFatArrow", "VLDRightFatArrow", false},
        {"VLDDownFatArrow", "VLDDownFatArrow", true},
        {"VLDLeftFatArrow", "VLDLeftFatArrow", false},
        {"VLDUpFatArrow", "VLDUpFatArrow", true},
        {"VLDRightNose", "VLDRightNoseRect", false},
        {"VLDDownNose", "VLDDownNoseRect", true},
        {"VLDLeftNose", "VLDLeftNoseRect", false},
        {"VLDUpNose", "VLDUpNoseRect", true},
        {"VLDRightMushroom", "VLDRightMushroom", false},
        {"VLDDownMushroom", "VLDDownMushroom", true},
        {"VLDLeftMushroom", "VLDLeftMushroom", false},
        {"VLDUpMushroom", "VLDUpMushroom", true},
        {"VLDRightFlameArrow", "VLDRightFlameArrow", false},
        {"VLDDownFlameArrow", "VLDDownFlameArrow", true},
        {"VLDLeftFlameArrow", "VLDLeftFlameArrow", false},
        {"VLDUpFlameArrow", "VLDUpFlameArrow", true},
        {"VLDRightDrum", "VLDRightDrum", false},
        {"VLDDownDrum", "VLDDownDrum", true},
        {"VLDLeftDrum", "VLDLeftDrum", false},
        {"VLDUpDrum", "VLDUpDrum", true},
        {"VLDRightBrace", "VLDRightBrace", true},
        {"VLDDownBrace", "VLDDownBrace", false},
        {"VLDLeftBrace", "VLDLeftBrace", true},
        {"VLDUpBrace", "VLDUpBrace", false},
        {"VLDFileFolderChart", "VLDFolderChart", false},
        {"VLDPaperChart", "VLDPaperChart", true},
        {"VLDCardChart", "VLDCardChart", false},
        {"VLDCloud", "VLDCloud", false},
        {"VLDHexagon", "VLDHexagonChart", false},
    };
    for (const ChartClassArt& art : kChartClassArt) {
        if (art.name != name)
            continue;
        const Ref<VLDRectGraphic> shape = platform::refCast<VLDRectGraphic>(
            VLDArchiveClassRegistry::newObjectOfGraphicClass(art.className));
        // A class that is not registered, or not a VLDRectGraphic, counts as not found here, and
        // drawingNamed goes on to its later lookups.
        if (!shape)
            return std::nullopt;
        // Both boxes are centred in the cell and leave 3 points free at the long ends: the wide
        // one is 18 by 12, the tall one 12 by 18.
        shape->bezCreateWithRect(art.tall ? platform::makeRect(6, 3, 12, 18)
                                          : platform::makeRect(3, 6, 18, 12));
        // A copy, because the caller sets a line width on the path and the shape itself goes away
        // on return.
        return Drawing{{shape->bezPath()->copy()}, {}};
    }
    return std::nullopt;
}

// The chart palette's trapezoids, parallelograms, triangles and box arrows: each cell shows the outline its
// tool draws (a lean of a quarter, the tip centred), corners given as fractions of a wide or a tall box.
std::optional<Drawing> chartShapeDrawing(std::string_view name) {
    struct ChartArt {
        std::string_view name;
        bool tall;
        std::vector<Point> corners;
    };
    // Corners run from 0 to 1 across the box, with 1 on the y axis at the bottom, and are listed
    // in drawing order around the outline.
    static const ChartArt kChartArt[] = {
        {"VLDDownTrapezoid", false, {{0, 0}, {1, 0}, {0.75, 1}, {0.25, 1}}},
        {"VLDUpTrapezoid", false, {{0.25, 0}, {0.75, 0}, {1, 1}, {0, 1}}},
        {"VLDLeftTrapezoid", true, {{1, 0}, {1, 1}, {0, 0.75}, {0, 0.25}}},
        {"VLDRightTrapezoid", true, {{0, 0}, {1, 0.25}, {1, 0.75}, {0, 1}}},
        // The cells name the parallelograms otherwise than their classes: each shows what its tool draws.
        {"VLDBackParallelogram", false, {{0, 0}, {0.75, 0}, {1, 1}, {0.25, 1}}},
        {"VLDVParallelogram", false, {{0.25, 0}, {1, 0}, {0.75, 1}, {0, 1}}},
        {"VLDUpParallelogram", true, {{0, 0.25}, {1, 0}, {1, 0.75}, {0, 1}}},
        {"VLDHParallelogram", true, {{0, 0}, {1, 0.25}, {1, 1}, {0, 0.75}}},
        {"VLDDownTriangle", false, {{0, 0}, {1, 0}, {0.5, 1}}},
        {"VLDUpTriangle", false, {{1, 1}, {0, 1}, {0.5, 0}}},
        {"VLDLeftTriangle", true, {{1, 0}, {1, 1}, {0, 0.5}}},
        {"VLDRightTriangle", true, {{0, 0}, {1, 0.5}, {0, 1}}},
        {"VLDDownBoxArrow", true, {{0, 0}, {1, 0}, {1, 0.6}, {0.5, 1}, {0, 0.6}}},
        {"VLDUpBoxArrow", true, {{0.5, 0}, {1, 0.4}, {1, 1}, {0, 1}, {0, 0.4}}},
        {"VLDLeftBoxArrow", false, {{0.4, 0}, {1, 0}, {1, 1}, {0.4, 1}, {0, 0.5}}},
        {"VLDRightBoxArrow", false, {{0, 0}, {0.6, 0}, {1, 0.5}, {0.6, 1}, {0, 1}}},
    };
    for (const ChartArt& art : kChartArt) {
        if (art.name != name)
            continue;
        const platform::Rect box =
            art.tall ? platform::makeRect(6, 3, 12, 18) : platform::makeRect(3, 6, 18, 12);
        Path outline = BezierPath::path();
        for (const Point corner : art.corners) {
            // In the wide box, which starts at (3, 6), the corner (0.75, 1) lands at 3 + 0.75 * 18
            // = 16.5 across and 6 + 12 = 18 down.
            const Point p{box.origin.x + corner.x * box.size.width,
                          box.origin.y + corner.y * box.size.height};
            // The path must open with a move; emptiness marks the first corner, so no index is
            // needed.
            if (outline->isEmpty())
                outline->moveTo(p);
            else
                outline->lineTo(p);
        }
        outline->closePath();
        return Drawing{{outline}, {}};
    }
    // A name without straight corners here is tried among the shapes that their classes build.
    return curvedChartShapeDrawing(name);
}

// A head at tip pointing along the unit vector toward, filled.
Path arrowTip(Point tip, Point toward) {
    // toward must have length 1, as the head's size is taken from it. (-0.6, 0.8) is the direction
    // from (16, 6) to (10, 14); a tip at (10, 14) then has its base 3.5 points back, at (12.1,
    // 11.2).
    const Point across{-toward.y, toward.x};
    const Point base = tip - toward * 3.5;
    return polyline({tip, base + across * 1.75, base - across * 1.75}, true);
}

// A wall drawn by its two faces along the points, half a width either side, square at its ends.
Drawing wallAlong(std::initializer_list<Point> points, double half) {
    // At least two points are needed, and neighbours must differ, because the first segment is
    // read at once and each segment is divided by its length.
    const std::vector<Point> spine(points);
    Path left = BezierPath::path();
    Path right = BezierPath::path();
    for (std::size_t i = 0; i < spine.size(); ++i) {
        // Each corner sits on the bisector of the segments that meet there.
        const Point in = i > 0 ? spine[i] - spine[i - 1] : spine[1] - spine[0];
        // At the first and last point the single segment there stands for both, so the bisector is
        // its own normal and the wall ends square.
        const Point out = i + 1 < spine.size() ? spine[i + 1] - spine[i] : in;
        const Point a = in * (1 / std::hypot(in.x, in.y));
        const Point b = out * (1 / std::hypot(out.x, out.y));
        const Point normalA{-a.y, a.x};
        const Point normalB{-b.y, b.x};
        Point bisector = normalA + normalB;
        const double length = std::hypot(bisector.x, bisector.y);
        bisector = bisector * (1 / length);
        // The corner is pushed out so that both faces stay half a width from the spine. At the
        // right angle (3, 5) of VLDPathPathTool the divisor is 0.707 and the reach 3.54, which
        // puts the faces at (5.5, 7.5) and (0.5, 2.5). The floor of 0.2 keeps a very sharp corner
        // within five half widths.
        const double reach = half / std::max(0.2, bisector.x * normalA.x + bisector.y * normalA.y);
        const Point l = spine[i] + bisector * reach;
        const Point r = spine[i] - bisector * reach;
        if (i == 0) {
            left->moveTo(l);
            right->moveTo(r);
        } else {
            left->lineTo(l);
            right->lineTo(r);
        }
    }
    return Drawing{{left, right}, {}};
}

// A straight wall across the cell, y = 12, broken from x0 to x1 for an opening.
Drawing brokenWall(double x0, double x1) {
    // Each piece is a bracket that starts and ends at the cell's edge, left open there so the wall
    // seems to run on, and closed by a jamb at the opening.
    return Drawing{{polyline({{2, 9}, {x0, 9}, {x0, 15}, {2, 15}}, false),
                    polyline({{22, 9}, {x1, 9}, {x1, 15}, {22, 15}}, false)},
                   {}};
}

// A speech bubble's tail from the bottom of its body to the lower left.
Path bubbleTail() {
    // Left open at the top, where the bottom edge of the body, at y = 17, already draws the line.
    return polyline({{7, 16.5}, {4, 22}, {11, 17.5}}, false);
}

// The Technical palette's cells whose shapes are not drawn from a box: automatic lines and connectors,
// reporting dimensions, text bubbles, walls and their openings, and label text.
std::optional<Drawing> technicalToolDrawing(std::string_view name) {
    // The keys view string literals, which live as long as the program. The table is built once,
    // but the functions in it run at each lookup and so hand out new paths.
    static const std::map<std::string_view, std::function<Drawing()>, std::less<>> drawings = {
        {"VLDAutoLine",
         [] {
             // A line between two shapes, ending at their outlines.
             return Drawing{{rect(2, 13, 8, 8), oval(14, 3, 8, 8), polyline({{10, 15}, {14.6, 9.2}}, false)}, {}};
         }},
        {"VLDAutoConnector",
         [] {
             // The same with a head where it meets the second shape.
             return Drawing{{rect(2, 13, 8, 8), oval(14, 3, 8, 8), polyline({{10, 15}, {13, 11.2}}, false)},
                            {arrowTip({14.8, 9}, {0.62, -0.78})}};
         }},
        {"VLDReportDim",
         [] {
             // A leader from a shape to a shelf that carries the report.
             return Drawing{{oval(2, 12, 10, 10), polyline({{10, 14}, {16, 6}, {22, 6}}, false)},
                            {arrowTip({10, 14}, {-0.6, 0.8}), rect(15, 2, 7, 2.5)}};
         }},
        {"VLDCenterDim",
         [] {
             // The cross reaches 5 points each way from the centre of a circle of radius 8, so it
             // stays clear of the outline.
             return Drawing{{oval(4, 4, 16, 16), polyline({{12, 7}, {12, 17}}, false),
                             polyline({{7, 12}, {17, 12}}, false)},
                            {}};
         }},
        {"VLDDiameterDim",
         [] {
             // The tips lie on the circle: radius 9 at 45 degrees is 6.4 points from the centre,
             // giving 5.6 and 18.4. The line stops at 7.5 and 16.5, under the heads, so that its
             // ends do not show past the tips.
             return Drawing{{oval(3, 3, 18, 18), polyline({{7.5, 16.5}, {16.5, 7.5}}, false)},
                            {arrowTip({5.6, 18.4}, {-0.7071, 0.7071}), arrowTip({18.4, 5.6}, {0.7071, -0.7071})}};
         }},
        {"VLDAngleDim",
         [] {
             // Two legs from a corner and the arc between them.
             Path sweep = BezierPath::path();
             // With y growing downwards, -45 degrees points up and to the right, along the leg
             // from (3, 21) to (19, 5), so the arc ends on that leg.
             sweep->appendArc({3, 21}, 12, 0, -45, true);
             return Drawing{{polyline({{22, 21}, {3, 21}, {19, 5}}, false), sweep}, {}};
         }},
        {"VLDRndTxtBubble",
         [] {
             return Drawing{
                 {BezierPath::pathWithRoundedRect(platform::makeRect(2, 3, 20, 14), 4, 4), bubbleTail()}, {}};
         }},
        {"VLDOvalTxtBubble",
         [] {
             return Drawing{{oval(2, 3, 20, 14), bubbleTail()}, {}};
         }},
        {"VLDCloudTxtBubble",
         [] {
             return Drawing{{oval(2, 7, 8, 8), oval(7, 3, 9, 9), oval(13, 5, 9, 9), oval(6, 9, 11, 8),
                             polyline({{7, 17.5}, {4, 22}, {10, 17}}, false)},
                            {}};
         }},
        {"VLDShoutTxtBubble",
         [] {
             return Drawing{{polyline({{2, 6}, {7, 7}, {9, 2}, {12, 6}, {17, 2}, {17, 7}, {22, 8}, {18, 11},
                                       {22, 16}, {15, 15}, {12, 18}, {10, 15}, {4, 22}, {6, 14}, {2, 12}, {5, 9}},
                                      true)},
                            {}};
         }},
        {"VLDWindowTool",
         [] {
             // A wall opened for a window: the glass across the gap.
             Drawing art = brokenWall(7, 17);
             // The two panes of glass lie at y = 11 and y = 13, either side of the wall's middle
             // at 12, and touch the jambs at 7 and 17.
             art.stroked.push_back(polyline({{7, 11}, {17, 11}}, false));
             art.stroked.push_back(polyline({{7, 13}, {17, 13}}, false));
             return art;
         }},
        {"VLDDoorTool",
         [] {
             // A wall opened for a door: its leaf and the quarter it swings through.
             Drawing art = brokenWall(6, 15);
             Path swing = BezierPath::path();
             // The arc is centred on the hinge at (6, 9), and its radius of 9 is the width of the
             // opening. It therefore runs from the far jamb at (15, 9) to the end of the open leaf
             // at (6, 0).
             swing->appendArc({6, 9}, 9, 0, -90, true);
             art.stroked.push_back(polyline({{6, 9}, {6, 0}}, false));
             art.stroked.push_back(swing);
             return art;
         }},
        {"VLDBayWindowTool",
         [] {
             // A window standing out of the wall in three panes.
             Drawing art = brokenWall(5, 19);
             // The bay starts and ends on the upper face of the wall, y = 9, exactly at the jambs,
             // so it closes the opening.
             art.stroked.push_back(polyline({{5, 9}, {8, 3}, {16, 3}, {19, 9}}, false));
             return art;
         }},
        {"VLDFreeWallTool",
         [] {
             return wallAlong({{3, 20}, {8, 6}, {15, 16}, {21, 4}}, 2.5);
         }},
        {"VLDPathPathTool",
         [] {
             return wallAlong({{3, 20}, {3, 5}, {13, 5}, {21, 13}}, 2.5);
         }},
        {"VLDBezWall",
         [] {
             // A wall along a curve with a corner in it.
             return wallAlong({{3, 20}, {4, 13}, {7, 8}, {12, 6}, {17, 13}, {21, 18}}, 2.5);
         }},
        {"VLDSmoothWall",
         [] {
             return wallAlong({{3, 19}, {5, 11}, {9, 6}, {13, 7}, {15, 12}, {17, 17}, {20, 18}, {22, 16}}, 2.5);
         }},
        {"VLDCogTechButton",
         [] {
             // A wheel of twelve teeth.
             Path cog = BezierPath::path();
             for (int i = 0; i < 48; ++i) {
                 const double angle = 2 * std::numbers::pi * i / 48;
                 // Points come in pairs, two at the tip radius and two at the root: i = 0 and 1
                 // give 9.5, 2 and 3 give 7.5. Four points make a tooth, so 48 points make twelve.
                 const double reach = (i / 2) % 2 == 0 ? 9.5 : 7.5;
                 const Point p{12 + reach * std::cos(angle), 12 + reach * std::sin(angle)};
                 if (i == 0)
                     cog->moveTo(p);
                 else
                     cog->lineTo(p);
             }
             cog->closePath();
             return Drawing{{cog}, {}};
         }},
        {"VLDKeyTechButton",
         [] {
             // A circle with a key slot cut into its top.
             Path key = BezierPath::path();
             // The arc leaves 20 degrees open at the top, from about (13.6, 3.1) to (10.4, 3.1).
             // The lines go down to y = 6, across, and closing the path draws the last side back
             // up.
             key->appendArc({12, 12}, 9, -80, 260, false);
             key->lineTo({10.4, 6});
             key->lineTo({13.6, 6});
             key->closePath();
             return Drawing{{key}, {}};
         }},
        {"VLDFlatCircleTechButton",
         [] {
             // A circle with one flat.
             Path flat = BezierPath::path();
             flat->appendArc({12, 12}, 9, -50, 230, false);
             // The arc ends level with its start, both at y = 5.1, so the closing line is the flat
             // itself.
             flat->closePath();
             return Drawing{{flat}, {}};
         }},
        {"VLDDoubleFlatCircleTechButton",
         [] {
             // A circle with two flats facing each other.
             Path flats = BezierPath::path();
             flats->appendArc({12, 12}, 9, -50, 50, false);
             // The second arc joins the first with a straight line along the bottom, at y = 18.9,
             // and closing the path draws the one along the top, at y = 5.1. Made as two separate
             // paths, the sides would have no flats.
             flats->appendArc({12, 12}, 9, 130, 230, false);
             flats->closePath();
             return Drawing{{flats}, {}};
         }},
        {"VLDTickButton",
         [] {
             // A ticker: a rule with its marks, every fourth a long one.
             Drawing art{{polyline({{2, 16}, {22, 16}}, false)}, {}};
             for (int i = 0; i <= 8; ++i) {
                 // Nine marks from x = 3 to x = 21. Those at i = 0, 4 and 8, that is at 3, 12 and
                 // 21, rise to y = 7 and the rest to y = 12.
                 const double x = 3 + 2.25 * i;
                 art.stroked.push_back(polyline({{x, 16}, {x, i % 4 == 0 ? 7.0 : 12.0}}, false));
             }
             return art;
         }},
        {"VLDLabelButton",
         [] {
             // A numbered label: a tag with its number's strokes.
             return Drawing{{BezierPath::pathWithRoundedRect(platform::makeRect(2, 6, 20, 12), 3, 3),
                             polyline({{7, 10}, {9, 8.5}, {9, 15.5}}, false),
                             polyline({{13, 9}, {18, 9}, {14, 15.5}}, false)},
                            {}};
         }},
    };
    const auto found = drawings.find(name);
    // No entry is an ordinary result: drawingNamed then asks the graphic classes.
    if (found == drawings.end())
        return std::nullopt;
    return found->second();
}

// The outline a creation class builds for itself in a box: shapes in a rect at an angle (function curves,
// waves) across a wide box, stellates (polygons, stars, gears, spokes) in a square, and the other shapes
// drawn from a rect (chart shapes, grids) in a wide box. None for the kinds not drawn from a box (lines,
// connectors, dimensions, walls, text, circles with features): their cells have drawings of their own.
Path outlineBuiltByClass(std::string_view className) {
    const Ref<VLDGraphic> made =
        platform::refCast<VLDGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(className));
    // These kinds are turned away before anything is built, since a box does not describe them.
    if (!made || made->isConnector() || made->isDimension())
        return nullptr;
    Ref<VLDBezier> shape;
    if (const Ref<VLDRotatedRect> turned = platform::refCast<VLDRotatedRect>(made)) {
        // Centre, width and height describe the box from (0, 0) to (36, 24), the same one the
        // shapes in the last branch get. They are set before bezCreate, which builds the outline
        // from them.
        turned->setCenterRotatedRect({18, 12});
        turned->setWidthRotatedRect(36);
        turned->setHeightRotatedRect(24);
        turned->setAngleRotatedRect(0);
        // One cycle of a wave shows at the cell's size, where its many would make a solid block.
        if (const Ref<VLDCyclicMath> wave = platform::refCast<VLDCyclicMath>(turned))
            wave->setPeriodCyclicMath(1);
        turned->bezCreate();
        shape = turned;
    } else if (platform::refCast<VLDStellate>(made)) {
        // The object made above just tells the kind; the stellate that is drawn is a second one,
        // made to fit the square.
        shape = platform::refCast<VLDBezier>(
            VLDStellate::defaultGraphicOfClassWithBounds(className, platform::makeRect(0, 0, 24, 24)));
    } else if (const Ref<VLDBezier> boxed = platform::refCast<VLDBezier>(made);
               boxed && !dynamic_cast<VLDWallPath*>(boxed.get()) && !dynamic_cast<VLDLine*>(boxed.get())) {
        // The condition above leaves out walls and lines, which are VLDBezier shapes too but are
        // not drawn from a box.
        boxed->bezCreateWithRect(platform::makeRect(0, 0, 36, 24));
        shape = boxed;
    }
    // shape is still null for a graphic that no branch took, so this one test covers the unsuited
    // kinds along with empty outlines.
    if (!shape || !shape->bezPath() || shape->bezPath()->isEmpty())
        return nullptr;
    // The caller moves and scales this path, so it gets a copy and the shape's own outline is left
    // alone.
    return shape->bezPath()->copy();
}

// A creation palette's cell without art of its own shows the outline its class builds, fitted into the
// middle 18 points of the cell as the chart shapes above are drawn; nothing when no palette names the
// picture or its class is not built.
std::optional<Drawing> creationClassDrawing(std::string_view name) {
    for (const std::span<const VLDCreationTool> tools :
         {VLDTechPanel::creationTools(), VLDChartPanel::creationTools(), VLDStellatePanel::creationTools(),
          VLDMathPanel::creationTools()})
        for (const VLDCreationTool& tool : tools) {
            // The first palette entry with this picture decides. If its class gives no outline the
            // search ends there, without trying later entries of the same name.
            if (tool.image != name)
                continue;
            const Path outline = outlineBuiltByClass(tool.graphicClass);
            if (!outline)
                return std::nullopt;
            const platform::Rect bounds = outline->bounds();
            const double longest = std::max(bounds.size.width, bounds.size.height);
            // Written as a negation so that a NaN size is turned away as well. A zero size would
            // make the scale below infinite.
            if (!(longest > 0) || !std::isfinite(longest))
                return std::nullopt;
            // A box of 36 by 24 gets the scale 0.5 and becomes 18 by 12, which is the wide box of
            // the chart shapes. One scale for both directions keeps the proportions.
            const double scale = 18 / longest;
            platform::AffineTransform fit;
            // A point goes through these steps from last to first: the outline's middle is moved
            // to the origin, scaled there, and then placed at the cell's centre. In another order
            // the scaling would shift the shape off centre.
            fit.translateBy(12, 12);
            fit.scaleBy(scale);
            fit.translateBy(-platform::midX(bounds), -platform::midY(bounds));
            outline->transformUsing(fit);
            return Drawing{{outline}, {}};
        }
    return std::nullopt;
}

Path guideLine(double x0, double y0, double x1, double y1) {
    return polyline({{x0, y0}, {x1, y1}}, false);
}

Path closedCorners(std::initializer_list<Point> corners) {
    return polyline(corners, true);
}

// The arrange tools: a guide line and the shapes placed against it, or the shapes' new order.
std::optional<Drawing> arrangeToolDrawing(std::string_view name) {
    // std::less<> lets the table be searched with a string_view without building a string for it.
    static const std::map<std::string, std::function<Drawing()>, std::less<>> drawings = {
        {"AlignLeft",
         [] {
             // Both bars start at x = 3, on the guide. The other align pictures work the same way,
             // with the shared edge or middle on the line.
             return Drawing{{guideLine(3, 2, 3, 22)}, {rect(3, 4, 15, 6), rect(3, 14, 9, 6)}};
         }},
        {"AlignHorizontalCenter",
         [] {
             // The middles meet on the guide: 4 + 16 / 2 and 8 + 8 / 2 are both 12.
             return Drawing{{guideLine(12, 2, 12, 22)}, {rect(4, 4, 16, 6), rect(8, 14, 8, 6)}};
         }},
        {"AlignRight",
         [] {
             return Drawing{{guideLine(21, 2, 21, 22)}, {rect(6, 4, 15, 6), rect(12, 14, 9, 6)}};
         }},
        {"AlignTop",
         [] {
             return Drawing{{guideLine(2, 3, 22, 3)}, {rect(4, 3, 6, 15), rect(14, 3, 6, 9)}};
         }},
        {"AlignVertical",
         [] {
             return Drawing{{guideLine(2, 12, 22, 12)}, {rect(4, 4, 6, 16), rect(14, 8, 6, 8)}};
         }},
        {"AlignBottom",
         [] {
             return Drawing{{guideLine(2, 21, 22, 21)}, {rect(4, 6, 6, 15), rect(14, 12, 6, 9)}};
         }},
        {"DistributLeftEdges",
         [] {
             // The left edges are 7 points apart, at 3, 10 and 17, each on a guide. The bars
             // differ in width, so the gaps between them do not match and the even spacing shows
             // at the edges.
             return Drawing{{guideLine(3, 2, 3, 22), guideLine(10, 2, 10, 22), guideLine(17, 2, 17, 22)},
                            {rect(3, 6, 5, 12), rect(10, 8, 3, 8), rect(17, 5, 5, 14)}};
         }},
        {"DistributCentersAcross",
         [] {
             // The middles fall on the guides: 3 + 2, 10 + 2 and 17 + 2 give 5, 12 and 19.
             return Drawing{{guideLine(5, 2, 5, 22), guideLine(12, 2, 12, 22), guideLine(19, 2, 19, 22)},
                            {rect(3, 6, 4, 12), rect(10, 8, 4, 8), rect(17, 5, 4, 14)}};
         }},
        {"DistributRightEdges",
         [] {
             // Here the right edges meet the guides: 2 + 5, 11 + 3 and 16 + 5 give 7, 14 and 21.
             return Drawing{{guideLine(7, 2, 7, 22), guideLine(14, 2, 14, 22), guideLine(21, 2, 21, 22)},
                            {rect(2, 6, 5, 12), rect(11, 8, 3, 8), rect(16, 5, 5, 14)}};
         }},
        {"DistributeTops",
         [] {
             return Drawing{{guideLine(2, 3, 22, 3), guideLine(2, 10, 22, 10), guideLine(2, 17, 22, 17)},
                            {rect(6, 3, 12, 5), rect(8, 10, 8, 3), rect(5, 17, 14, 5)}};
         }},
        {"DistributeCentersDown",
         [] {
             return Drawing{{guideLine(2, 5, 22, 5), guideLine(2, 12, 22, 12), guideLine(2, 19, 22, 19)},
                            {rect(6, 3, 12, 4), rect(8, 10, 8, 4), rect(5, 17, 14, 4)}};
         }},
        {"DistributeBottoms",
         [] {
             // The bottoms land on the guides at 7, 14 and 21, as y grows downwards and an edge is
             // y plus the height.
             return Drawing{{guideLine(2, 7, 22, 7), guideLine(2, 14, 22, 14), guideLine(2, 21, 22, 21)},
                            {rect(6, 2, 12, 5), rect(8, 11, 8, 3), rect(5, 16, 14, 5)}};
         }},
        {"FlipHorizontal",
         [] {
             // The filled triangle is the shape before the flip and the outlined one its image,
             // with x replaced by 24 - x: 10 becomes 14 and 3 becomes 21.
             return Drawing{{guideLine(12, 2, 12, 22), closedCorners({{14, 6}, {21, 18}, {14, 18}})},
                            {closedCorners({{10, 6}, {3, 18}, {10, 18}})}};
         }},
        {"FlipVertical",
         [] {
             return Drawing{{guideLine(2, 12, 22, 12), closedCorners({{6, 14}, {18, 21}, {18, 14}})},
                            {closedCorners({{6, 10}, {18, 3}, {18, 10}})}};
         }},
        {"FlipMirror",
         [] {
             // The mirror runs along x + y = 24, so (x, y) goes to (24 - y, 24 - x): the corner
             // (11, 4) lands at (20, 13).
             return Drawing{{guideLine(2, 22, 22, 2), closedCorners({{13, 20}, {20, 20}, {20, 13}})},
                            {closedCorners({{4, 4}, {11, 4}, {4, 11}})}};
         }},
        {"Flip90Clockwise",
         [] {
             return Drawing{{arc(8, 180, 450, false)}, {closedCorners({{12, 1}, {17, 4}, {12, 7}})}};
         }},
        {"Flip90CounterClockwise",
         [] {
             return Drawing{{arc(8, 90, 360, false)}, {closedCorners({{12, 1}, {7, 4}, {12, 7}})}};
         }},
        {"FlipReversePath",
         [] {
             return Drawing{{polyline({{20, 20}, {4, 20}, {20, 6}, {6, 6}}, false)},
                            {closedCorners({{3, 6}, {8, 3}, {8, 9}})}};
         }},
        {"SendFront",
         [] {
             return Drawing{{rect(3, 3, 12, 12)}, {rect(9, 9, 12, 12)}};
         }},
        {"SendBack",
         [] {
             return Drawing{{rect(9, 9, 12, 12)}, {rect(3, 3, 12, 12)}};
         }},
        {"SendForward",
         [] {
             // The filled square overlaps both outlined ones by 6 points, which places it between
             // them.
             return Drawing{{rect(3, 3, 10, 10), rect(11, 11, 10, 10)}, {rect(7, 7, 10, 10)}};
         }},
        {"SendBackward",
         [] {
             return Drawing{{rect(7, 7, 10, 10)}, {rect(3, 3, 10, 10), rect(11, 11, 10, 10)}};
         }},
    };
    const auto found = drawings.find(name);
    if (found == drawings.end())
        return std::nullopt;
    return found->second();
}

// Looks the name up from the most particular source to the most general. The order matters where a
// name is known to several: VLDWallTool has a drawing here and is also a picture of the Technical
// palette, and the drawing here is used.
Drawing drawingNamed(std::string_view name) {
    static const std::map<std::string, std::function<Drawing()>, std::less<>> drawings = {
        {"VLDArrow",
         [] {
             return Drawing{{}, {arrowHead()}};
         }},
        {"VLDArrowEnclose",
         [] {
             return Drawing{{rect(3, 3, 18, 18)}, {arrowHead()}};
         }},
        {"VLDNodeArrow",
         [] {
             return Drawing{{arrowHead(), rect(16, 3, 4, 4)}, {}};
         }},
        {"VLDHandTool",
         [] {
             return Drawing{{BezierPath::pathWithRoundedRect(platform::makeRect(6, 8, 12, 12), 4, 4),
                             polyline({{8, 8}, {8, 3}}, false), polyline({{11, 8}, {11, 2}}, false),
                             polyline({{14, 8}, {14, 3}}, false)},
                            {}};
         }},
        {"VLDRotateTool",
         [] {
             return Drawing{{arc(8, 200, 120, false)}, {polyline({{6, 17}, {10, 21}, {2, 21}}, true)}};
         }},
        {"VLDTapeTool",
         [] {
             return Drawing{{rect(2, 9, 20, 6), polyline({{6, 9}, {6, 12}}, false),
                             polyline({{10, 9}, {10, 12}}, false), polyline({{14, 9}, {14, 12}}, false),
                             polyline({{18, 9}, {18, 12}}, false)},
                            {}};
         }},
        {"VLDKnifeTool",
         [] {
             return Drawing{{polyline({{3, 21}, {9, 15}}, false)},
                            {polyline({{9, 15}, {21, 3}, {13, 17}}, true)}};
         }},
        {"VLDInsertButton",
         [] {
             // The filled square is centred on (12, 12), the point where the two halves of the
             // curve meet.
             return Drawing{{curve(true)}, {rect(10, 10, 4, 4)}};
         }},
        {"VLDSquareTool",
         [] {
             return Drawing{{rect(5, 5, 14, 14)}, {}};
         }},
        {"VLDRectangleTool",
         [] {
             return Drawing{{rect(3, 7, 18, 10)}, {}};
         }},
        {"VLDRadiusRect",
         [] {
             return Drawing{{BezierPath::pathWithRoundedRect(platform::makeRect(3, 6, 18, 12), 4, 4)}, {}};
         }},
        {"VLDCircleTool",
         [] {
             return Drawing{{oval(4, 4, 16, 16)}, {}};
         }},
        {"VLDOvalTool",
         [] {
             return Drawing{{oval(2, 7, 20, 10)}, {}};
         }},
        {"VLDArcTool",
         [] {
             return Drawing{{arc(8, 180, 0, false)}, {}};
         }},
        {"VLDPieTool",
         [] {
             return Drawing{{arc(9, 30, 300, true)}, {}};
         }},
        {"VLDCorner",
         [] {
             // The arc begins at (4, 12), where the line ends, so the two separate paths look like
             // one bent line.
             return Drawing{{polyline({{4, 20}, {4, 12}}, false), arc(8, 180, 270, false)}, {}};
         }},
        {"VLDLineTool",
         [] {
             return Drawing{{polyline({{4, 20}, {20, 4}}, false)}, {}};
         }},
        {"VLDPathTool",
         [] {
             return Drawing{{polyline({{3, 19}, {9, 6}, {15, 16}, {21, 4}}, false)}, {}};
         }},
        {"VLDBezierTool",
         [] {
             return Drawing{{curve(false)}, {}};
         }},
        {"VLDContinousBezierTool",
         [] {
             return Drawing{{curve(true)}, {}};
         }},
        {"VLDPencilTool",
         [] {
             return Drawing{{polyline({{4, 20}, {18, 6}, {20, 8}, {6, 22}}, true)}, {}};
         }},
        {"VLDBrushForTabletPanel",
         [] {
             return Drawing{{curve(true)}, {oval(16, 14, 6, 6)}};
         }},
        {"VLDTextTool",
         [] {
             return Drawing{{polyline({{5, 5}, {19, 5}}, false), polyline({{12, 5}, {12, 20}}, false)}, {}};
         }},
        {"VLDSpiralTool",
         [] {
             return Drawing{{spiral()}, {}};
         }},
        {"VLDSilhouetteTool",
         [] {
             return Drawing{{}, {oval(7, 3, 10, 10), oval(4, 13, 16, 9)}};
         }},
        {"VLDRotatedRect",
         [] {
             return Drawing{{polyline({{12, 3}, {21, 12}, {12, 21}, {3, 12}}, true)}, {}};
         }},
        {"VLDRotatedOval",
         [] {
             return Drawing{{polyline({{5, 19}, {19, 5}}, false), oval(4, 8, 16, 8)}, {}};
         }},
        {"VLDWallTool",
         [] {
             // Two walls meeting at a corner.
             return Drawing{
                 {polyline({{3, 21}, {3, 3}, {21, 3}}, false), polyline({{9, 21}, {9, 9}, {21, 9}}, false)},
                 {}};
         }},
        {"VLDRoundedRect",
         [] {
             return Drawing{{BezierPath::pathWithRoundedRect(platform::makeRect(3, 6, 18, 12), 6, 6)}, {}};
         }},
        {"VLDDiamond",
         [] {
             // The same corners as VLDRotatedRect above, so the two cells look alike; a change to
             // one does not reach the other.
             return Drawing{{polyline({{12, 3}, {21, 12}, {12, 21}, {3, 12}}, true)}, {}};
         }},
        {"VLDBiLengthOctagon",
         [] {
             return Drawing{
                 {polyline({{7, 6}, {17, 6}, {21, 10}, {21, 14}, {17, 18}, {7, 18}, {3, 14}, {3, 10}}, true)},
                 {}};
         }},
        {"VLDEquilateralPolygonTool",
         [] {
             return Drawing{{regularPolygon(6, 9, 0)}, {}};
         }},
        {"VLDPolygonTool",
         [] {
             return Drawing{{polyline({{3, 18}, {8, 4}, {20, 8}, {16, 20}}, true)}, {}};
         }},
        {"VLDConnector",
         [] {
             // A square glued to a circle: the line runs between their connection points.
             return Drawing{{rect(2, 13, 8, 8), oval(14, 3, 8, 8), polyline({{10, 17}, {18, 11}}, false)},
                            {rect(8.5, 15.5, 3, 3), rect(16.5, 9.5, 3, 3)}};
         }},
        {"VLDOrthPathTech",
         [] {
             return Drawing{{polyline({{3, 21}, {3, 12}, {12, 12}, {12, 3}, {21, 3}}, false)}, {}};
         }},
        {"VLDOrthRadiusPath",
         [] {
             // The same steps with rounded corners.
             Path path = BezierPath::path();
             // Follows the steps of VLDOrthPathTech, but each corner is replaced by a curve that
             // starts 4 points before it and ends 4 points after: (3, 12) gives way to the curve
             // from (3, 16) to (7, 12).
             path->moveTo({3, 21});
             path->lineTo({3, 16});
             path->curveTo({7, 12}, {3, 14}, {5, 12});
             path->lineTo({8, 12});
             path->curveTo({12, 8}, {10, 12}, {12, 10});
             path->lineTo({12, 7});
             path->curveTo({16, 3}, {12, 5}, {14, 3});
             path->lineTo({21, 3});
             return Drawing{{path}, {}};
         }},
        {"VLDOrthConn",
         [] {
             // A square and a circle joined by a route of right angles.
             return Drawing{
                 {rect(2, 14, 8, 8), oval(14, 2, 8, 8), polyline({{10, 18}, {18, 18}, {18, 10}}, false)},
                 {rect(8.5, 16.5, 3, 3), rect(16.5, 8.5, 3, 3)}};
         }},
        {"VLDEdgeResizeCursor",
         [] {
             // A bar, the drawer's edge, with an arrow head on each side: the edge is dragged sideways.
             return Drawing{
                 {polyline({{12, 4}, {12, 20}}, false), polyline({{3, 12}, {21, 12}}, false)},
                 {polyline({{2, 12}, {7, 8}, {7, 16}}, true), polyline({{22, 12}, {17, 8}, {17, 16}}, true)}};
         }},
        {"VLDConnectorCursor",
         [] {
             // The pointer's tip is the hot spot, two points down from the corner (three on this grid);
             // the short connector beside it tells the tool apart.
             return Drawing{
                 {polyline({{9, 21}, {21, 12}}, false)},
                 {polyline({{0, 3}, {11, 7}, {6, 9}, {4, 14}}, true), rect(7, 19, 4, 4), oval(19, 10, 4, 4)}};
         }},
        {"vldPencilCursor",
         [] {
             // A pencil leaning right; its point, the hot spot, at the lower left.
             return Drawing{{polyline({{7, 15}, {17, 5}, {20, 8}, {10, 18}}, true)},
                            {polyline({{4.5, 21}, {6, 14.5}, {10.5, 19}}, true)}};
         }},
        {"VLDBoundsCursor",
         [] {
             // A cross whose centre, the hot spot, is the corner of the rectangle it opens.
             return Drawing{{polyline({{6, 1}, {6, 11}}, false), polyline({{1, 6}, {11, 6}}, false),
                             rect(10, 10, 11, 11)},
                            {}};
         }},
        {"VLDFullDim",
         [] {
             // The third argument is the unit vector perpendicular to the line from (6, 21) to
             // (20, 9), worked out by hand. If an end point moves, it has to be worked out again.
             return dimensionArt({6, 21}, {20, 9}, {-0.6508, -0.7593}, false);
         }},
        {"VLDExtDim",
         [] {
             return dimensionArt({8, 21}, {16, 12}, {-0.7474, -0.6644}, true);
         }},
        {"VLDUpDim",
         [] {
             return dimensionArt({4, 20}, {20, 20}, {0, -1}, false);
         }},
        {"VLDDownDim",
         [] {
             return dimensionArt({4, 4}, {20, 4}, {0, 1}, false);
         }},
        {"VLDLeftDim",
         [] {
             return dimensionArt({20, 4}, {20, 20}, {-1, 0}, false);
         }},
        {"VLDRightDim",
         [] {
             return dimensionArt({4, 4}, {4, 20}, {1, 0}, false);
         }},
        {"VLDUpExtDim",
         [] {
             return dimensionArt({8, 20}, {16, 20}, {0, -1}, true);
         }},
        {"VLDDownExtDim",
         [] {
             return dimensionArt({8, 4}, {16, 4}, {0, 1}, true);
         }},
        {"VLDLeftExtDim",
         [] {
             return dimensionArt({20, 8}, {20, 16}, {-1, 0}, true);
         }},
        {"VLDRightExtDim",
         [] {
             return dimensionArt({4, 8}, {4, 16}, {1, 0}, true);
         }},
        {"ZoomDragActionTool",
         [] {
             return Drawing{{oval(3, 3, 13, 13), polyline({{14, 14}, {21, 21}}, false), rect(6, 6, 7, 7)},
                            {}};
         }},
        {"ZoomSelectActionTool",
         [] {
             return Drawing{{oval(3, 3, 13, 13), polyline({{14, 14}, {21, 21}}, false)}, {rect(7, 7, 5, 5)}};
         }},
        {"ZoomInActionTool",
         [] {
             return Drawing{{oval(3, 3, 13, 13), polyline({{14, 14}, {21, 21}}, false),
                             polyline({{6, 9.5}, {13, 9.5}}, false), polyline({{9.5, 6}, {9.5, 13}}, false)},
                            {}};
         }},
        {"ZoomOutActionTool",
         [] {
             return Drawing{{oval(3, 3, 13, 13), polyline({{14, 14}, {21, 21}}, false),
                             polyline({{6, 9.5}, {13, 9.5}}, false)},
                            {}};
         }},
        {"ZoomDocActionTool",
         [] {
             return Drawing{{rect(3, 3, 18, 18), rect(7, 7, 10, 10)}, {}};
         }},
        {"Zoom100ActionTool",
         [] {
             return Drawing{{rect(5, 5, 14, 14)}, {rect(9, 9, 6, 6)}};
         }},
        {"ZoomCalibrateActionTool",
         [] {
             return Drawing{{polyline({{3, 12}, {21, 12}}, false), polyline({{3, 8}, {3, 16}}, false),
                             polyline({{21, 8}, {21, 16}}, false)},
                            {}};
         }},
        {"ZoomInteractiveActionTool",
         [] {
             return Drawing{{oval(3, 3, 13, 13), polyline({{14, 14}, {21, 21}}, false),
                             polyline({{6, 12}, {9.5, 6}, {13, 12}}, false)},
                            {}};
         }},
        {"RectangleTouchActionTool",
         [] {
             return Drawing{{rect(3, 3, 14, 14), oval(12, 12, 9, 9)}, {}};
         }},
        {"RectangleIncludeActionTool",
         [] {
             return Drawing{{rect(3, 3, 18, 18)}, {oval(8, 8, 8, 8)}};
         }},
        {"FreeTouchActionTool",
         [] {
             return Drawing{{curve(true), oval(12, 12, 9, 9)}, {}};
         }},
        {"FreeIncludeActionTool",
         [] {
             return Drawing{{oval(2, 4, 20, 16)}, {oval(9, 9, 6, 6)}};
         }},
        {"TopPickActionTool",
         [] {
             return Drawing{{rect(8, 8, 13, 13)}, {rect(3, 3, 13, 13)}};
         }},
        {"BottomPickActionTool",
         [] {
             return Drawing{{rect(3, 3, 13, 13)}, {rect(8, 8, 13, 13)}};
         }},
        {"VLDLayerPlusButton",
         [] {
             return Drawing{{rect(5, 11, 14, 2), rect(11, 5, 2, 14)}, {}};
         }},
        {"VLDLayerMinusButton",
         [] {
             return Drawing{{rect(5, 11, 14, 2)}, {}};
         }},
    };
    // The two sizes of this button share one drawing; toolArtworkNamed chooses the smaller side by
    // name.
    if (name == kReturnToListArt || name == kSmallReturnToListArt)
        return returnToListArt();
    const auto found = drawings.find(name);
    if (found != drawings.end())
        return found->second();
    // This also covers the outlines built by chart classes, since chartShapeDrawing passes on the
    // names it does not know.
    if (std::optional<Drawing> chart = chartShapeDrawing(name))
        return *chart;
    if (std::optional<Drawing> tool = arrangeToolDrawing(name))
        return *tool;
    if (std::optional<Drawing> technical = technicalToolDrawing(name))
        return *technical;
    // Comes last because it builds a whole graphic just to take its outline. The grid cells
    // VLDGridTechButton and VLDHexGridTechButton get their pictures this way.
    if (std::optional<Drawing> outline = creationClassDrawing(name))
        return *outline;
    // A dot 6 points wide in the middle of the cell, for a name nothing above can draw.
    return Drawing{{}, {oval(9, 9, 6, 6)}};
}

} // namespace

// Draws a new image on each call and keeps nothing between calls. Null means that the bitmap or
// its context could not be made, not that the name is unknown.
Ref<platform::Image> toolArtworkNamed(std::string_view name) {
    // The ending of the name decides the size, so a picture for a cursor must end in exactly
    // "Cursor", capital included.
    const bool cursor = name.ends_with("Cursor");
    // The small return button sits in cells under 38 points; it is drawn at the cursors' size.
    const double side = cursor || name == kSmallReturnToListArt ? kCursorSide : kToolSide;
    // A tool picture is 48 pixels for 24 points, a cursor 32 for 16.
    const int pixels = static_cast<int>(side * kPixelsPerPoint);
    Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        pixels, pixels, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
    if (!bitmap)
        return nullptr;
    // The size in points differs from the pixel count, which is what gives the picture two pixels
    // to the point.
    bitmap->setSize({side, side});
    {
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        if (!context)
            return nullptr;
        // The drawings are made on a 24-point square; cursors shrink them to their size.
        context->concatenate(platform::AffineTransform::scaling(side / kToolSide, side / kToolSide));
        // One ink serves both passes, so a stroke cannot be told apart where it crosses a filled
        // shape.
        const Ref<const platform::Color> ink = platform::Color::calibratedWhite(0.15);
        Drawing drawing = drawingNamed(name);
        for (const Path& path : drawing.filled)
            context->fillPath(*path, *ink);
        for (const Path& path : drawing.stroked) {
            // The width is written into the path itself, which is why the drawings must hand out
            // paths that nothing else uses.
            path->setLineWidth(kLineWidth);
            context->strokePath(*path, *ink);
        }
        // The drawing is flushed, and the context released at the end of this block, before the
        // bitmap goes into the image.
        context->flushGraphics();
    }
    Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    image->setSize({side, side});
    return image;
}
