/*
 * Small DXF texts are built in memory, opened through DXFDrawing, and the resulting graphics are
 * checked for class, extent, closure, stroke and fill. The first tests share one path: lwPolyline
 * or a literal gives the entities, graphicsOf wraps them in sections and returns what lands on the
 * layer, and near and endsClosed judge the outline. Polylines too short or with unmatched
 * coordinates must give no graphic. The width tests use a fixture drawing for strokes and tapered
 * bands, then literals for widths out of range.
 */
#include "exchange/DXFDrawing.h"

#include "DXFImportedDrawing.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDEquilateralPolygon.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// An empty bulge writes no code 42 at all, while 0.0 writes an explicit zero; the table in the
// first test needs both forms. A bulge is the tangent of a quarter of the arc's angle, so the arc
// stands bulge times half the chord away from it: 0.5 on a chord of 4 gives a depth of 1.
struct Vertex {
    double x, y;
    std::optional<double> bulge;
};

// std::to_string keeps six decimals, so a gap of 0.0001 survives as 0.000100, but the corners of
// the hexagon are rounded to about a millionth. Comparisons with computed corners need a tolerance
// wider than that.
std::string lwPolyline(const std::vector<Vertex>& vertices, bool closed) {
    std::string text = "0\nLWPOLYLINE\n8\nA\n90\n" + std::to_string(vertices.size()) + "\n70\n" +
                       (closed ? "1" : "0") + "\n";
    for (const Vertex& v : vertices) {
        text += "10\n" + std::to_string(v.x) + "\n20\n" + std::to_string(v.y) + "\n";
        // Code 42 has to follow the coordinates of its own vertex and come before the next code
        // 10, because it applies to the segment that starts at that vertex.
        if (v.bulge)
            text += "42\n" + std::to_string(*v.bulge) + "\n";
    }
    return text;
}

// The corners lie on a circle of radius 5 around (10, 10), starting at (15, 10) and going
// counterclockwise in DXF's upward y. With repeatFirst the list has seven entries, the last equal
// to the first.
std::vector<Vertex> hexagon(bool repeatFirst) {
    std::vector<Vertex> corners;
    for (int k = 0; k < 6; ++k)
        corners.push_back({10 + 5 * std::cos(k * M_PI / 3), 10 + 5 * std::sin(k * M_PI / 3), std::nullopt});
    if (repeatFirst)
        corners.push_back(corners.front());
    return corners;
}

// The graphics of layer A of a drawing holding entities, after an optional header.
std::vector<Ref<VLDGraphic>> graphicsOf(const std::string& entities, const std::string& release = "",
                                        double* scale = nullptr) {
    std::string text;
    // Without a release the HEADER section is left out entirely, so those drawings are read with
    // whatever the program assumes when no header is given.
    if (!release.empty())
        text += "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" + release + "\n0\nENDSEC\n";
    text += "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
    Ref<const platform::ErrorInfo> error;
    const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(platform::PlistData(text.begin(), text.end()),
                                                                0, &error, DXFDrawing::kExportRevision);
    // gtest's ASSERT macros cannot be used in a function that returns a value, so the failure is
    // recorded here and the empty return follows separately. The record matters to the malformed
    // cases: they expect an empty result, and a drawing that failed to open must not pass for one.
    EXPECT_TRUE(drawing) << (error ? error->recoverySuggestion() : "");
    if (!drawing)
        return {};
    drawing->crosslinkDXFInformation();
    // The scale is written only once the drawing has opened, so a caller has to set its variable
    // beforehand.
    if (scale)
        *scale = drawing->dxfHeader()->autocadUnitScale();
    // The vector is returned by value because the drawing goes out of scope here; callers work
    // with the Refs it holds.
    return drawing->vldLayers().front()->layerGraphics();
}

bool near(const platform::Rect& a, const platform::Rect& b) {
    // Arcs are drawn with cubics, whose bounds stand a little outside the circle.
    constexpr double kTolerance = 1e-3;
    // The tolerance applies to the numbers as passed in, after any scaling by the caller, and
    // separately to each of origin x, origin y, width and height.
    return std::fabs(a.origin.x - b.origin.x) < kTolerance &&
           std::fabs(a.origin.y - b.origin.y) < kTolerance &&
           std::fabs(a.size.width - b.size.width) < kTolerance &&
           std::fabs(a.size.height - b.size.height) < kTolerance;
}

// The path store follows a close with a move, so the close is looked for anywhere.
bool endsClosed(const platform::BezierPath& path) {
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i) == platform::PathElement::closePath)
            return true;
    return false;
}

// A repeated first vertex is dropped where four corners remain, giving a rectangle, yet a fifth
// vertex 0.02 away stays a corner. The hexagon that repeats its first vertex is expected as an
// ordinary polygon, not an equilateral one. For arcs, bulge 1 on a chord of 2 reaches 1 below it,
// so a height of 2 becomes 3. Bulge -0.5 on a chord of 4 rises 1 above a chord lying at y 0, hence
// the origin at -1.
TEST(DXFPolyLine, ClosedOutlinesBecomeShapesAndBulgesArcs) {
    const platform::Rect noBounds{};
    const struct Case {
        const char* what;
        std::string entities;
        std::string release;
        std::string_view className;
        // Given in DXF units with y running down; the loop multiplies them by the drawing's scale
        // before comparing.
        platform::Rect bounds; // noBounds: not checked
        // This is the state of the finished path, not the flag in the entity: the AC1006 row is
        // written as open and must come out closed.
        bool closed;
    } cases[] = {
        {"a closed 4 by 2 outline", lwPolyline({{0, 0, {}}, {4, 0, {}}, {4, 2, {}}, {0, 2, {}}}, true), "",
         "VLDRectangle", platform::makeRect(0, 0, 4, 2), true},
        {"a closed 4 by 4 outline", lwPolyline({{0, 0, {}}, {4, 0, {}}, {4, 4, {}}, {0, 4, {}}}, true), "",
         "VLDSquare", platform::makeRect(0, 0, 4, 4), true},
        {"started on a vertical side", lwPolyline({{0, 0, {}}, {0, 2, {}}, {4, 2, {}}, {4, 0, {}}}, true), "",
         "VLDRectangle", platform::makeRect(0, 0, 4, 2), true},
        {"listed from the right", lwPolyline({{4, 0, {}}, {4, 2, {}}, {0, 2, {}}, {0, 0, {}}}, true), "",
         "VLDRectangle", platform::makeRect(0, 0, 4, 2), true},
        {"a fifth vertex repeating the first",
         lwPolyline({{0, 0, {}}, {4, 0, {}}, {4, 2, {}}, {0, 2, {}}, {0, 0, {}}}, true), "", "VLDRectangle",
         platform::makeRect(0, 0, 4, 2), true},
        {"a fifth vertex 0.02 away",
         lwPolyline({{0, 0, {}}, {4, 0, {}}, {4, 2, {}}, {0, 2, {}}, {0.02, 0, {}}}, true), "", "VLDPolygon",
         noBounds, true},
        {"all bulges 0 count as none", lwPolyline({{0, 0, 0.0}, {4, 0, 0.0}, {4, 2, 0.0}, {0, 2, 0.0}}, true),
         "", "VLDRectangle", platform::makeRect(0, 0, 4, 2), true},
        {"a regular hexagon", lwPolyline(hexagon(false), true), "", "VLDEquilateralPolygon", noBounds, true},
        {"a hexagon repeating its first vertex", lwPolyline(hexagon(true), true), "", "VLDPolygon", noBounds,
         true},
        {"a closed irregular outline", lwPolyline({{0, 0, {}}, {4, 0, {}}, {1, 3, {}}}, true), "",
         "VLDPolygon", platform::makeRect(0, 0, 4, 3), true},
        {"an open outline", lwPolyline({{0, 0, {}}, {4, 0, {}}, {1, 3, {}}}, false), "", "VLDPath",
         platform::makeRect(0, 0, 4, 3), false},
        {"a closed outline of two vertices", lwPolyline({{0, 0, {}}, {4, 3, {}}}, true), "", "VLDPath",
         platform::makeRect(0, 0, 4, 3), true},
        // The half circle below the chord in DXF's upward y lies below it on the drawing too.
        {"bulge 1 on the first vertex", lwPolyline({{0, 0, 1.0}, {2, 0, {}}, {2, 2, {}}}, false), "",
         "VLDBezier", platform::makeRect(0, 0, 2, 3), false},
        {"bulge 0.5 on two vertices: an arc 0.25 chords deep", lwPolyline({{0, 0, 0.5}, {4, 0, {}}}, false),
         "", "VLDBezier", platform::makeRect(0, 0, 4, 1), false},
        {"a negative bulge turns the other way", lwPolyline({{0, 0, -0.5}, {4, 0, {}}}, false), "",
         "VLDBezier", platform::makeRect(0, -1, 4, 1), false},
        {"an AC1006 outline ending at its start closes",
         lwPolyline({{0, 0, {}}, {4, 0, {}}, {4, 2, {}}, {0, 2, {}}, {0.0001, 0, {}}}, false), "AC1006",
         "VLDRectangle", platform::makeRect(0, 0, 4, 2), true},
        {"a later release keeps it open",
         lwPolyline({{0, 0, {}}, {4, 0, {}}, {4, 2, {}}, {0, 2, {}}, {0.0001, 0, {}}}, false), "AC1015",
         "VLDPath", noBounds, false},
        {"a POLYLINE with a stray LINE among its vertices",
         "0\nPOLYLINE\n8\nA\n66\n1\n10\n0\n20\n0\n70\n0\n0\nVERTEX\n8\nA\n10\n0\n20\n0\n"
         "0\nLINE\n8\nA\n10\n9\n20\n9\n11\n8\n21\n8\n0\nVERTEX\n8\nA\n10\n4\n20\n3\n0\nSEQEND\n8\nA\n",
         "", "VLDPath", platform::makeRect(0, 0, 4, 3), false},
        {"a closed POLYLINE with a bulged vertex",
         "0\nPOLYLINE\n8\nA\n10\n0\n20\n0\n70\n1\n0\nVERTEX\n8\nA\n10\n0\n20\n0\n42\n1\n0\nVERTEX\n8\nA\n10\n"
         "2\n20\n0\n"
         "0\nVERTEX\n8\nA\n10\n2\n20\n2\n0\nSEQEND\n8\nA\n",
         "", "VLDBezier", platform::makeRect(0, 0, 2, 3), true},
    };
    for (const Case& row : cases) {
        // Reset for each row, since graphicsOf leaves it alone when a drawing does not open.
        double scale = 1;
        const std::vector<Ref<VLDGraphic>> graphics = graphicsOf(row.entities, row.release, &scale);
        ASSERT_EQ(graphics.size(), 1u) << row.what;
        const VLDGraphic& graphic = *graphics[0];
        EXPECT_EQ(graphic.className(), row.className) << row.what;
        const Ref<platform::BezierPath> path = graphic.bezPath();
        ASSERT_TRUE(path) << row.what;
        const platform::Rect scaled =
            platform::makeRect(row.bounds.origin.x * scale, row.bounds.origin.y * scale,
                               row.bounds.size.width * scale, row.bounds.size.height * scale);
        // An all-zero rectangle marks a row without an expected extent. The test is made on the
        // unscaled bounds, so a row that really expected an empty rectangle at the origin would be
        // skipped too.
        if (!near(row.bounds, noBounds)) {
            EXPECT_TRUE(near(path->bounds(), scaled))
                << row.what << ": " << path->bounds().origin.x << " " << path->bounds().origin.y << " "
                << path->bounds().size.width << " " << path->bounds().size.height;
        }
        EXPECT_EQ(endsClosed(*path), row.closed) << row.what;
    }
}

// The expected radius and coordinates are plain DXF numbers, so this test relies on a drawing
// without a header having a scale of 1.
TEST(DXFPolyLine, RegularPolygonsKeepTheirSidesAndBulgedOutlinesTheirStraightSegments) {
    const std::vector<Ref<VLDGraphic>> hexagons = graphicsOf(lwPolyline(hexagon(false), true));
    ASSERT_EQ(hexagons.size(), 1u);
    const auto* polygon = dynamic_cast<const VLDEquilateralPolygon*>(hexagons[0].get());
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->sidesStellate(), 6);
    EXPECT_NEAR(polygon->radiusStellate(), 5, 1e-4);

    const std::vector<Ref<VLDGraphic>> bulged =
        graphicsOf(lwPolyline({{0, 0, 1.0}, {2, 0, {}}, {2, 2, {}}}, false));
    ASSERT_EQ(bulged.size(), 1u);
    // The outline is open, so its last element is the straight side and not a close. That side
    // runs from (2, 0) up to (2, 2) in the file; with y turned over about the top at 2 it runs
    // from y 2 down to y 0, passing control points at about 1.333 and 0.667.
    const Ref<platform::BezierPath> path = bulged[0]->bezPath();
    std::array<platform::Point, 3> points{};
    ASSERT_EQ(path->elementAt(path->elementCount() - 1, points), platform::PathElement::curveTo)
        << "the straight side is a cubic";
    // From (2, 2) to (2, 0) on the drawing, control points at the thirds.
    EXPECT_NEAR(points[0].y, 2 - 2.0 / 3, 1e-9);
    EXPECT_NEAR(points[1].y, 2 - 4.0 / 3, 1e-9);
    EXPECT_NEAR(points[2].y, 0, 1e-9);
}

// One vertex makes no segment, and three x values against two y values cannot be paired. In both
// cases the whole entity has to go; a shortened outline from the pairs that do match would fail
// the test.
TEST(DXFPolyLine, MalformedPolylinesGiveNothing) {
    const struct Case {
        const char* what;
        std::string entities;
    } cases[] = {
        {"one vertex", lwPolyline({{1, 1, {}}}, false)},
        {"more x than y values", "0\nLWPOLYLINE\n8\nA\n10\n0\n20\n0\n10\n4\n10\n5\n20\n1\n"},
        {"a POLYLINE of one vertex",
         "0\nPOLYLINE\n8\nA\n10\n0\n20\n0\n0\nVERTEX\n8\nA\n10\n0\n20\n0\n0\nSEQEND\n"},
    };
    for (const Case& row : cases)
        EXPECT_TRUE(graphicsOf(row.entities).empty()) << row.what;
}

} // namespace

namespace {

// The graphics of the layer called name.
std::vector<Ref<VLDGraphic>> layerGraphicsNamed(const DXFDrawing& drawing, const std::string& name) {
    for (const Ref<VLDLayer>& layer : drawing.vldLayers())
        if (layer->layerName() == name)
            return layer->layerGraphics();
    // The failure does not stop the test by itself. The empty result then fails the caller's size
    // assertion, which keeps it from indexing into missing graphics.
    ADD_FAILURE() << "no layer " << name;
    return {};
}

} // namespace

// ezdxf-wide-polylines.dxf (make-ezdxf-wide-polylines.py): widths drawn as ezdxf's drawing add-on
// draws them, one width as a stroke of it, varying widths as the filled band.
TEST(DXFPolyLine, WidthsAreDrawnAsWideStrokesOrFilledBands) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-wide-polylines.dxf"));
    ASSERT_TRUE(drawing);
    const DXFHeaderSection& header = *drawing->dxfHeader();
    // Factor from DXF units to the drawing's own units, needed for the line widths below; the
    // probe points are converted by the header instead.
    const double k = header.autocadUnitScale();
    const std::vector<Ref<VLDGraphic>> wide = layerGraphicsNamed(*drawing, "Wide");
    const std::vector<Ref<VLDGraphic>> old = layerGraphicsNamed(*drawing, "Old");
    ASSERT_EQ(wide.size(), 3u);
    ASSERT_EQ(old.size(), 2u);

    // The pointers here and in the probes are borrowed from wide and old, which must stay alive
    // and unchanged until both loops are done.
    const struct Stroked {
        const char* what;
        VLDGraphic* graphic;
        std::string_view className;
        double width; // DXF units
    } stroked[] = {{"constant width 43", wide[0].get(), "VLDPath", 0.5},
                   {"closed square of width 1", wide[2].get(), "VLDSquare", 1},
                   {"POLYLINE header widths", old[0].get(), "VLDPath", 1}};
    for (const Stroked& c : stroked) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.graphic->className(), c.className);
        const VLDGraphicStyle& style = *c.graphic->graphicStyle();
        EXPECT_TRUE(style.drawsLine());
        EXPECT_NEAR(style.lineWidth(), c.width * k, 1e-9);
        // Butt caps end the wide stroke flush with its end vertices; another cap would lengthen
        // the line by half its width at each end.
        EXPECT_EQ(style.lineCapStyle(), kLineCapButt);
    }

    // Points just inside and just outside an edge pin down the band's shape, which its extent
    // alone would not. At x 29 the taper's half width is 0.1, so 0.05 is in and 0.2 out. Halfway
    // from 0 to 3 the width is 1.5, so the edge lies at 20.75. The arc has centre (35, 20) and
    // radius 5, so its band spans y 14.5 to 15.5 at x 35; the probe at 24.9 would be covered if
    // the arc bowed the wrong way.
    const struct Probe {
        const char* what;
        VLDGraphic* graphic;
        double x, y; // DXF units
        bool covered;
    } probes[] = {
        // From width 2 at x 20 to nothing at x 30: half a width of 0.8 at x 22.
        {"taper, inside", wide[1].get(), 22, 0.7, true},
        {"taper, outside", wide[1].get(), 22, 0.9, false},
        {"taper, narrow end", wide[1].get(), 29, 0.05, true},
        {"taper, beyond the narrow end", wide[1].get(), 29, 0.2, false},
        // Vertex widths 0 to 3 over (20, 20)-(30, 20), then width 1 around the half circle of bulge 1 below
        // its chord to (40, 20).
        {"vertex taper, inside", old[1].get(), 25, 20.7, true},
        {"vertex taper, outside", old[1].get(), 25, 20.8, false},
        {"arc band, on the arc", old[1].get(), 35, 15.3, true},
        {"arc band, outside the arc", old[1].get(), 35, 14.4, false},
        {"arc band, the centre", old[1].get(), 35, 20, false},
        {"arc band, above the chord", old[1].get(), 35, 24.9, false},
    };
    for (const Probe& c : probes) {
        SCOPED_TRACE(c.what);
        const auto* band = dynamic_cast<VLDBezier*>(c.graphic);
        ASSERT_TRUE(band);
        EXPECT_TRUE(band->graphicStyle()->drawsFill());
        // The outline already includes the width, so a stroke on top of the fill would make the
        // band too wide.
        EXPECT_FALSE(band->graphicStyle()->drawsLine());
        // The header's conversion applies the scale and turns y over, putting the probe in the
        // same coordinates as the path.
        EXPECT_EQ(band->bezPath()->containsPoint(header.vldPointWithDXFX(c.x, c.y)), c.covered);
    }
}

// Each width is tried on two routes: as the constant width, code 43, of an LWPOLYLINE, and as the
// start width, code 40, of a POLYLINE whose end width is 0, which would otherwise be a taper. Both
// entities must still be drawn, as plain unfilled paths. The bound of 10 on the line width catches
// the huge value being taken over as a stroke.
TEST(DXFPolyLine, HostileWidthsDrawThePolylineWithoutThem) {
    for (const char* width : {"100000000", "-3"}) {
        SCOPED_TRACE(width);
        const std::vector<Ref<VLDGraphic>> graphics =
            graphicsOf(std::string("0\nLWPOLYLINE\n8\nA\n90\n2\n70\n0\n43\n") + width +
                       "\n10\n0\n20\n0\n10\n5\n20\n0\n0\nPOLYLINE\n8\nA\n66\n1\n40\n" + width +
                       "\n41\n0\n0\nVERTEX\n8\nA\n10\n0\n20\n0\n0\nVERTEX\n8\nA\n10\n5\n20\n0\n0\nSEQEND\n");
        ASSERT_EQ(graphics.size(), 2u);
        for (const Ref<VLDGraphic>& graphic : graphics) {
            EXPECT_EQ(graphic->className(), "VLDPath");
            EXPECT_LT(graphic->graphicStyle()->lineWidth(), 10) << "the ordinary stroke";
            EXPECT_FALSE(graphic->graphicStyle()->drawsFill());
        }
    }
}
