/*
 * Reads short SVG texts with markers into graphics and checks where the marker copies stand, how
 * they turn and scale, which paint they take and in what order they are drawn. Many of the tests
 * build their text with probeMarker and readMarked and then measure the result with copies, which
 * reads position, angle and scale back out of the drawn paths. Tests of paint, clipping and order
 * look at the styles, layers and groups themselves. The error code is generally asserted first,
 * since a refused file leaves nothing worth measuring.
 */
#include "SVGReadFixture.h"

#include "model/VLDCrop.h"

#include <gtest/gtest.h>

#include <cmath>

using svgread::readSVG;

namespace {

// A marker content whose first point shows where the copy stands and whose second (2 units along x) its
// turn and scale; the box does not clip it.
std::string probeMarker(const std::string& id, const std::string& attributes) {
    // The attributes are pasted in after id and overflow, so a caller must repeat neither: XML
    // allows an attribute once on an element. Values go in single quotes, like the ones here.
    return "<marker id='" + id + "' overflow='visible' " + attributes + "><path d='M0 0 L2 0'/></marker>";
}

// The markers stand before the shape, so they are known when the shape refers to them. A test that
// needs the other order writes its whole text for readSVG itself.
svgread::Read readMarked(const std::string& markers, const std::string& shape, double pixelScale = 1.0) {
    return readSVG("<svg width='400' height='400'><defs>" + markers + "</defs>" + shape + "</svg>",
                   pixelScale);
}

struct Copy {
    platform::Point at;
    // In (-180, 180], as atan2 gives it. With y running down the page, a positive angle turns
    // clockwise, so a copy pointing down has 90.
    double degrees = 0;
    // The drawn length over the 2 units of the probe's line, so 1 means the content at its own
    // size.
    double scale = 0;
};

// The marker copies after the marked path, in drawing order.
std::vector<Copy> copies(const svgread::Read& read) {
    std::vector<Copy> out;
    const auto paths = read.paths();
    // Starts at 1 because the first path is the marked shape itself. This holds only while that
    // shape is drawn as one path below its markers; a file without paths gives an empty list.
    for (std::size_t i = 1; i < paths.size(); ++i) {
        // Elements 0 and 1 are the move and the line, so the marker's content has to begin with
        // these two.
        const platform::Point a = paths[i]->bezPath()->elementEndPoint(0);
        const platform::Point b = paths[i]->bezPath()->elementEndPoint(1);
        // A line drawn from (100, 0) to (100, 6) gives 90 degrees and 6 / 2 = scale 3.
        out.push_back(
            {a, std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI, std::hypot(b.x - a.x, b.y - a.y) / 2});
    }
    return out;
}

} // namespace

TEST(SVGMarkerImport, StartMidAndEndMarkersStandAtEveryVertexOfThePath) {
    struct Case {
        const char* shape;
        // In drawing order, since the copies are compared with these by index.
        std::vector<platform::Point> at;
    };
    // Mid markers leave out the first and the last vertex, so five polyline points give three
    // copies. The path with the close has the vertices (0,0), (10,0), (10,10), (0,0), (50,50) and
    // (60,50), of which the inner four are marked. The polygon's end marker stands at (0,0)
    // because its closing vertex is the last. The polygon and the rect give no stroke and are
    // marked all the same.
    const Case cases[] = {
        {"<path d='M0 0 L100 0 L100 50' stroke='black' marker-start='url(#s)' marker-mid='url(#s)' "
         "marker-end='url(#s)'/>",
         {{0, 0}, {100, 0}, {100, 50}}},
        {"<polyline points='0 0 10 0 10 10 20 10 20 20' stroke='black' marker-mid='url(#s)'/>",
         {{10, 0}, {10, 10}, {20, 10}}},
        // A close is a vertex of its own, back at its subpath's start; a new subpath's move is one too.
        {"<path d='M0 0 L10 0 L10 10 Z M50 50 L60 50' stroke='black' marker-mid='url(#s)'/>",
         {{10, 0}, {10, 10}, {0, 0}, {50, 50}}},
        {"<polygon points='0 0 10 0 10 10' marker-end='url(#s)'/>", {{0, 0}}},
        {"<line x1='5' y1='5' x2='30' y2='5' stroke='black' marker-start='url(#s)'/>", {{5, 5}}},
        // Every shape is marked, at the vertices of the outline it draws.
        {"<rect x='3' y='4' width='10' height='10' marker-start='url(#s)'/>", {{3, 4}}},
        {"<g marker-end='url(#s)'><path d='M0 0 L20 0' stroke='black'/></g>", {{20, 0}}},
        {"<path d='M0 0 L20 0' stroke='black' style='marker-end: url(#s)'/>", {{20, 0}}},
        // A circle's outline, for its markers, starts at its right and runs through its bottom, left and top.
        {"<circle cx='50' cy='50' r='10' stroke='black' marker-start='url(#s)' marker-end='url(#s)'/>",
         {{60, 50}, {60, 50}}},
        {"<ellipse cx='50' cy='50' rx='20' ry='10' stroke='black' marker-mid='url(#s)'/>",
         {{50, 60}, {30, 50}, {50, 40}, {70, 50}}},
        // "marker" is a shorthand of style rules, in a sheet or a style attribute; as an attribute it is nothing.
        {"<style>path { marker: url(#s) }</style><path d='M0 0 L20 0' stroke='black'/>", {{0, 0}, {20, 0}}},
        {"<path d='M0 0 L20 0' stroke='black' style='marker: url(#s)'/>", {{0, 0}, {20, 0}}},
        {"<path d='M0 0 L20 0' stroke='black' marker='url(#s)'/>", {}},
        // Markers sized by the stroke vanish with a stroke of no width.
        {"<path d='M0 0 L20 0' stroke='black' stroke-width='0' marker-end='url(#s)'/>", {}},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readMarked(probeMarker("s", ""), c.shape);
        ASSERT_EQ(read.errorCode(), 0) << c.shape;
        const std::vector<Copy> placed = copies(read);
        // Must stop the test on a mismatch, or the loop below would index past the end of the
        // expected points. It is also the whole check for the cases that expect no copies.
        ASSERT_EQ(placed.size(), c.at.size()) << c.shape;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_NEAR(placed[i].at.x, c.at[i].x, 1e-6) << c.shape << " #" << i;
            EXPECT_NEAR(placed[i].at.y, c.at[i].y, 1e-6) << c.shape << " #" << i;
        }
    }
}

// A marker is found by its id, the first of an id holding it, among any number of others; one known before
// its use is read once, one further down takes the second pass.
TEST(SVGMarkerImport, MarkersAreFoundByIdAndKnownOnesReadInOnePass) {
    // Each marker's content is as long as its number says, so the copy's scale tells which one stands.
    const auto numbered = [](const std::string& id, int length) {
        // Twice the number, because copies halves the length: marker m30 draws a line to 60 and
        // measures as scale 30.
        return "<marker id='" + id + "' overflow='visible'><path d='M0 0 L" + std::to_string(2 * length) +
               " 0'/></marker>";
    };
    // Ids such as m3 and m30 share a beginning, so a lookup that took a common prefix for a match
    // would show as scale 3 in place of 30.
    std::string many;
    for (int i = 1; i <= 30; ++i)
        many += numbered("m" + std::to_string(i), i);
    const auto marked = [](const std::string& id) {
        return "<path d='M0 0 L20 0' stroke='black' marker-end='url(#" + id + ")'/>";
    };
    struct Case {
        const char* name;
        std::string text;
        int passes;
        double scale;
    };
    // The two markers named m measure 4 and 7, so a scale of 4 shows that the later one does not
    // replace the first. In the last case the reference comes before the definition, which costs a
    // second pass.
    const Case cases[] = {
        {"the first of many", "<defs>" + many + "</defs>" + marked("m1"), 1, 1},
        {"the last of many", "<defs>" + many + "</defs>" + marked("m30"), 1, 30},
        {"the first of one id", "<defs>" + numbered("m", 4) + numbered("m", 7) + "</defs>" + marked("m"), 1,
         4},
        {"a marker further down", marked("m") + "<defs>" + numbered("m", 5) + "</defs>", 2, 5},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readSVG("<svg width='400' height='400'>" + c.text + "</svg>", 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        EXPECT_EQ(read.passes, c.passes) << c.name;
        const std::vector<Copy> placed = copies(read);
        ASSERT_EQ(placed.size(), 1u) << c.name;
        EXPECT_NEAR(placed[0].scale, c.scale, 1e-6) << c.name;
    }
}

// Along this path the start heads at 0 degrees and the end at 90, so the middle gets (0 + 90) / 2
// = 45. With auto-start-reverse only the start is turned round, 0 + 180, while the end stays at
// 90. A fixed angle ignores the path's direction: -45deg stands at the end, where the path itself
// heads at 90.
TEST(SVGMarkerImport, OrientTurnsTheCopyAlongThePathOrByItsAngle) {
    struct Case {
        const char* orient;
        const char* property;
        double degrees;
    };
    // The path runs right, then down: its inner vertex turns halfway, to 45 degrees.
    const Case cases[] = {
        {"", "marker-mid", 0},
        {"orient='auto'", "marker-mid", 45},
        {"orient='auto'", "marker-start", 0},
        {"orient='auto'", "marker-end", 90},
        {"orient='auto-start-reverse'", "marker-start", 180},
        {"orient='auto-start-reverse'", "marker-end", 90},
        {"orient='30'", "marker-mid", 30},
        {"orient='-45deg'", "marker-end", -45},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readMarked(probeMarker("m", c.orient),
                                              std::string("<path d='M0 0 L100 0 L100 100' stroke='black' ") +
                                                  c.property + "='url(#m)'/>");
        ASSERT_EQ(read.errorCode(), 0) << c.orient << " " << c.property;
        const std::vector<Copy> placed = copies(read);
        ASSERT_EQ(placed.size(), 1u) << c.orient << " " << c.property;
        // The remainder folds the difference into -180 to 180, so a copy measured at -180 still
        // matches an expected 180: -360 becomes 0.
        EXPECT_NEAR(std::remainder(placed[0].degrees - c.degrees, 360), 0, 1e-6)
            << c.orient << " " << c.property;
    }
}

TEST(SVGMarkerImport, TheContentScalesWithTheStrokeTheViewBoxAndThePathsTransform) {
    struct Case {
        const char* marker;
        const char* path;
        double pixelScale;
        double scale;
    };
    // The factors multiply: a stroke of 3 at a pixel scale of 0.8 gives 2.4, and a stroke of 2
    // under scale(2) gives 4. User space units leave the stroke's width out. A view box adds the
    // marker's size over its own: 6 / 3 = 2, and for the 6 by 3 marker the smaller of 6 / 3 and 3
    // / 3, which is 1.
    const Case cases[] = {
        {"", "stroke-width='1'", 1, 1},
        {"", "stroke-width='3'", 1, 3},
        {"", "stroke-width='3'", 0.8, 0.8 * 3},
        {"markerUnits='userSpaceOnUse'", "stroke-width='3'", 1, 1},
        {"markerWidth='6' markerHeight='6' viewBox='0 0 3 3'", "stroke-width='1'", 1, 2},
        // A viewBox of another shape is fitted whole: the smaller ratio.
        {"markerWidth='6' markerHeight='3' viewBox='0 0 3 3'", "stroke-width='1'", 1, 1},
        {"", "stroke-width='2' transform='scale(2)'", 1, 4},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readMarked(
            probeMarker("m", c.marker),
            std::string("<path d='M0 0 L100 0' stroke='black' marker-end='url(#m)' ") + c.path + "/>",
            c.pixelScale);
        ASSERT_EQ(read.errorCode(), 0) << c.marker << " " << c.path;
        const std::vector<Copy> placed = copies(read);
        ASSERT_EQ(placed.size(), 1u) << c.marker << " " << c.path;
        EXPECT_NEAR(placed[0].scale, c.scale, 1e-6) << c.marker << " " << c.path;
    }
}

TEST(SVGMarkerImport, TheContentsStrokesScaleWithTheContent) {
    struct Case {
        const char* marker;
        const char* path;
        double lineWidth;
    };
    // The content's stroke names no width, so it is 1 unit wide and the expected width is simply
    // the factor by which the content is scaled.
    const Case cases[] = {
        {"", "stroke-width='3'", 3},
        {"markerUnits='userSpaceOnUse'", "stroke-width='3'", 1},
        {"markerWidth='6' markerHeight='6' viewBox='0 0 3 3'", "stroke-width='1'", 2},
    };
    for (const Case& c : cases) {
        // Names the case in any failure below, so the checks need not repeat it.
        SCOPED_TRACE(testing::Message() << c.marker << " " << c.path);
        const svgread::Read read = readMarked(
            std::string("<marker id='m' overflow='visible' ") + c.marker +
                "><path d='M0 0 L2 0' fill='none' stroke='blue'/></marker>",
            std::string("<path d='M0 0 L100 0' stroke='black' marker-end='url(#m)' ") + c.path + "/>");
        ASSERT_EQ(read.errorCode(), 0);
        const auto paths = read.paths();
        ASSERT_EQ(paths.size(), 2u);
        EXPECT_NEAR(paths[1]->graphicStyle()->lineWidth(), c.lineWidth, 1e-6);
    }
}

TEST(SVGMarkerImport, ContentThatNamesWhatComesLaterIsReadTheSecondTime) {
    const svgread::Read read =
        readSVG("<svg width='400' height='400'><defs><marker id='m' overflow='visible'><use href='#later'/>"
                "</marker></defs><path d='M0 0 L100 0' stroke='black' marker-end='url(#m)'/>"
                "<defs><path id='later' d='M0 0 L2 0' stroke='blue'/></defs></svg>",
                1.0);
    ASSERT_EQ(read.errorCode(), 0);
    // The marker itself is known before its use, but the element its content refers to is not, and
    // that alone must bring on the second pass. Without it the copy would be empty.
    EXPECT_EQ(read.passes, 2);
    const std::vector<Copy> placed = copies(read);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed[0].at.x, 100, 1e-6);
}

TEST(SVGMarkerImport, AUseOfAMarkedShapePlacesItsMarkersWithTheUsesContextPaint) {
    const svgread::Read read = readSVG(
        "<svg width='400' height='400'><defs><marker id='m' overflow='visible'>"
        "<path d='M0 0 L2 0 L2 2 Z' fill='context-fill'/></marker>"
        "<path id='p' d='M0 0 L100 0' stroke='black' fill='context-fill' marker-end='url(#m)'/></defs>"
        "<use href='#p' x='10' fill='#0000ff'/></svg>",
        1.0);
    ASSERT_EQ(read.errorCode(), 0);
    const std::vector<Copy> placed = copies(read);
    ASSERT_EQ(placed.size(), 1u);
    // The path ends at 100 and the use moves it by 10, so its marker has to move along with it.
    EXPECT_NEAR(placed[0].at.x, 110, 1e-6);
    // The blue travels two steps: the marker's context-fill asks for the path's fill, which is
    // itself context-fill and so passes the question on to the use.
    EXPECT_EQ(svgread::rgba(read.paths()[1]->graphicStyle()->fillColor()), (std::vector<double>{0, 0, 1, 1}));
}

TEST(SVGMarkerImport, EveryGraphicOfTheMarkerIsCopiedAndClippedToItsBoxUnlessItOverflows) {
    const std::string content = "<rect width='2' height='2' fill='red'/><rect x='1' width='8' height='2'/>";
    struct Case {
        const char* attributes;
        bool cropped;
    };
    // The content reaches from x = 0 to 9, beyond the marker's default box but inside one of 10 by
    // 10. So the last case needs no crop although it does not let its content overflow.
    for (const Case c :
         {Case{"", true}, Case{"overflow='visible'", false}, Case{"style='overflow:auto'", false},
          Case{"overflow='inherit'", false}, Case{"markerWidth='10' markerHeight='10'", false}}) {
        // The rect after the path shows where the group ends: it must hold the path and its one
        // marker, two graphics and not three.
        const svgread::Read read =
            readMarked(std::string("<marker id='m' ") + c.attributes + ">" + content + "</marker>",
                       "<path d='M0 0 L100 0' stroke='black' marker-end='url(#m)'/>"
                       "<rect x='300' width='5' height='5'/>");
        ASSERT_EQ(read.errorCode(), 0) << c.attributes;
        // The path and what its markers draw stay together in one group.
        ASSERT_EQ(read.layers.size(), 1u) << c.attributes;
        const auto* group = dynamic_cast<const VLDGroup*>(read.layers[0]->layerGraphics()[0].get());
        ASSERT_NE(group, nullptr) << c.attributes;
        ASSERT_EQ(group->groupArray().size(), 2u) << c.attributes;
        const VLDGraphic* marker = group->groupArray()[1].get();
        const auto* crop = dynamic_cast<const VLDCrop*>(marker);
        EXPECT_EQ(crop != nullptr, c.cropped) << c.attributes;
        // A crop wraps the copy, so the copy is the crop's first child when there is one and the
        // marker graphic itself otherwise. Either way it has to hold both rects of the content.
        const auto* copy = dynamic_cast<const VLDGroup*>(crop ? crop->groupArray()[0].get() : marker);
        ASSERT_NE(copy, nullptr) << c.attributes;
        EXPECT_EQ(copy->groupArray().size(), 2u) << c.attributes;
    }
}

TEST(SVGMarkerImport, MarkersOnHugePolylinesStopAtTheGraphicsCap) {
    std::string points;
    // The points zigzag, 0 0, 1 1, 2 0 and so on, so no vertex repeats and none lies straight
    // between its neighbours.
    for (int i = 0; i < 2000; ++i)
        points += std::to_string(i) + " " + std::to_string(i % 2) + " ";
    VLDSVGReadSettings settings;
    // The text holds just one marker and one polyline, but the 1998 inner vertices would each take
    // a copy. The cap has to count the graphics that are made, not the elements that are read.
    settings.maxGraphics = 500;
    const svgread::Read read =
        readSVG("<svg width='400' height='400'><marker id='m'><path d='M0 0 L1 1'/></marker>"
                "<polyline points='" +
                    points + "' stroke='black' marker-mid='url(#m)'/></svg>",
                1.0, settings);
    // Going over the cap refuses the file with an error; it does not return a drawing cut short.
    EXPECT_EQ(read.errorCode(), 25);
}

TEST(SVGMarkerImport, AMarkerAttributeThatDoesNotReadIsLeftOutAndTheMarkerStillDraws) {
    for (const char* attributes : {"markerWidth='wide'", "markerUnits='pixels'", "orient=''", "viewBox=''",
                                   "refX='far'", "preserveAspectRatio='sideways'"}) {
        const svgread::Read read = readMarked(probeMarker("m", attributes),
                                              "<path d='M0 0 L100 0' stroke='black' marker-end='url(#m)'/>");
        EXPECT_EQ(read.errorCode(), 0) << attributes;
        EXPECT_EQ(copies(read).size(), 1u) << attributes;
        // Exactly one: the bad value must neither pass in silence nor be reported again for the
        // copy that is drawn.
        EXPECT_EQ(read.delegate->importWarnings().size(), 1u) << attributes;
    }
}

TEST(SVGMarkerImport, PaintOrderPutsTheFillTheStrokeAndTheMarkersInTurn) {
    // Bottom first: F the fill alone, S the stroke alone, B both in one graphic, M a marker.
    struct Case {
        const char* order;
        const char* painted;
    };
    // Words left out follow in the usual order of fill, stroke, markers: "stroke" gives SFM and
    // "markers stroke" gives MSF. Fill and stroke stay one graphic only where the fill comes
    // directly before the stroke, and are split in two otherwise. A repeated or unknown word voids
    // the whole value, so "stroke fill fill" paints as normal and not stroke first.
    const Case cases[] = {
        {"normal", "BM"},
        {"fill", "BM"},
        {"stroke", "SFM"},
        {"markers", "MB"},
        {"markers stroke", "MSF"},
        {"fill markers stroke", "FMS"},
        {"stroke fill fill", "BM"},
        {"fill stroke markers x", "BM"},
        {"", "BM"},
    };
    for (const Case& c : cases) {
        const svgread::Read read =
            readMarked(probeMarker("m", ""), std::string("<path d='M0 0 L100 0 L100 100' "
                                                         "fill='green' stroke='blue' "
                                                         "marker-end='url(#m)' paint-order='") +
                                                 c.order + "'/>");
        ASSERT_EQ(read.errorCode(), 0) << c.order;
        std::string painted;
        for (const VLDBezier* path : read.paths()) {
            const auto& style = *path->graphicStyle();
            // Width tells the marker apart: its line is 2 units wide or less, the marked path 100.
            // The last branch also takes a path that paints nothing, so S means no more than not
            // filled.
            painted += path->bezPath()->bounds().size.width < 5 ? 'M'
                       : style.drawsFill() && style.drawsLine() ? 'B'
                       : style.drawsFill()                      ? 'F'
                                                                : 'S';
        }
        EXPECT_EQ(painted, c.painted) << c.order;
    }
}

TEST(SVGMarkerImport, ContextPaintTakesTheFillOrStrokeOfTheMarkedShapeOrTheUse) {
    // Fill and stroke are crossed over, so that taking the wrong one of the pair shows: the copy
    // must be filled with the shape's blue stroke and outlined with its green fill.
    const std::string marker = "<marker id='m' overflow='visible'><path d='M0 0 L2 0 L2 2 Z' "
                               "fill='context-stroke' stroke='context-fill'/></marker>";
    const auto rgbaOf = [](const platform::Ref<const platform::Color>& color) {
        return svgread::rgba(color);
    };
    const std::vector<double> blue{0, 0, 1, 1};
    const svgread::Read marked =
        readMarked(marker, "<path d='M0 0 L100 0' fill='#008000' stroke='#0000ff' marker-end='url(#m)'/>");
    ASSERT_EQ(marked.errorCode(), 0);
    ASSERT_EQ(marked.paths().size(), 2u);
    const auto& markerStyle = *marked.paths()[1]->graphicStyle();
    EXPECT_TRUE(markerStyle.drawsFill() && markerStyle.drawsLine());
    EXPECT_EQ(rgbaOf(markerStyle.fillColor()), blue);
    // The 80 in #008000 is 128 of 255, about 0.502.
    EXPECT_NEAR(markerStyle.lineColor()->greenComponent(), 128.0 / 255, 1e-3);

    // A use is the context of what it places; a shape drawn for no context paints none.
    const svgread::Read used =
        readSVG("<svg width='400' height='400'><defs><path id='p' d='M0 0 L9 0 L9 9 Z' "
                "fill='context-stroke' stroke='context-fill'/></defs>"
                "<use href='#p' fill='#0000ff' stroke='#008000'/>"
                "<rect width='5' height='5' fill='context-fill' stroke='context-stroke'/></svg>",
                1.0);
    ASSERT_EQ(used.errorCode(), 0);
    const auto paths = used.paths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_NEAR(paths[0]->graphicStyle()->fillColor()->greenComponent(), 128.0 / 255, 1e-3);
    EXPECT_EQ(rgbaOf(paths[0]->graphicStyle()->lineColor()), blue);
    // The rect is still among the paths, as the count of two shows, but it has neither fill nor
    // stroke.
    EXPECT_FALSE(paths[1]->graphicStyle()->drawsFill() || paths[1]->graphicStyle()->drawsLine());
}

TEST(SVGMarkerImport, ContextPaintIsTheNearestPlacersAndPassesOnWhereThatOneTakesItsOwnContext) {
    const std::string definition = "<defs><path id='p' d='M0 0 L9 0 L9 9 Z' fill='context-stroke' "
                                   "stroke='context-fill'/></defs>";
    struct Case {
        const char* uses;
        // The last copy's fill and stroke: 'g' green, 'b' blue, '-' none.
        char fill, stroke;
    };
    // In the first case the path's fill asks for its use's stroke, green, and its stroke for that
    // use's fill, blue. Taking the outer use instead would give red and yellow. In the last case
    // the chain of references ends at a use that nothing places, so there is no paint to find.
    const Case cases[] = {
        // The use that places the path is its context, not the use that places that use.
        {"<use id='u' href='#p' fill='#0000ff' stroke='#008000'/><use href='#u' fill='#ffff00' stroke='#ff0000'/>",
         'g', 'b'},
        // A use that paints with its own context's paint hands the reference on to the use placing it.
        {"<use id='u' href='#p' fill='context-fill' stroke='context-stroke'/>"
         "<use href='#u' fill='#0000ff' stroke='#008000'/>",
         'g', 'b'},
        {"<use id='u' href='#p' fill='context-fill' stroke='context-stroke'/>", '-', '-'},
    };
    const auto colorOf = [](bool draws, const platform::Ref<const platform::Color>& color) {
        // Comes first because a style that does not draw may have no colour to look into.
        if (!draws || !color)
            return '-';
        // Yellow has full green and so reads as 'g' too. The first case still catches it, as it
        // expects 'b' for that stroke.
        return color->blueComponent() > 0.9 ? 'b' : color->greenComponent() > 0.4 ? 'g' : '?';
    };
    for (const Case& c : cases) {
        const svgread::Read read =
            readSVG(std::string("<svg width='400' height='400'>") + definition + c.uses + "</svg>", 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.uses;
        const auto paths = read.paths();
        ASSERT_FALSE(paths.empty()) << c.uses;
        // The last path is the one placed by the last use. In the cases with two uses, the first
        // use also draws a copy of its own, which comes earlier and is not checked.
        const VLDGraphicStyle& style = *paths.back()->graphicStyle();
        EXPECT_EQ(colorOf(style.drawsFill(), style.fillColor()), c.fill) << c.uses;
        EXPECT_EQ(colorOf(style.drawsLine(), style.lineColor()), c.stroke) << c.uses;
    }

    // A marker's content with markers of its own: their context paint comes from the outer marked shape.
    const svgread::Read nested = readMarked(
        "<marker id='inner' overflow='visible'><path d='M0 0 L2 0 L2 2 Z' fill='context-stroke'/></marker>"
        "<marker id='outer' overflow='visible'><path d='M0 0 L20 0' fill='none' stroke='context-fill' "
        "marker-end='url(#inner)'/></marker>",
        "<path d='M0 0 L100 0' fill='#008000' stroke='#0000ff' marker-end='url(#outer)'/>");
    ASSERT_EQ(nested.errorCode(), 0);
    const auto paths = nested.paths();
    // The marked path, the line of the outer marker and the triangle of the inner one, drawn in
    // that order, so the last path is the inner marker's.
    ASSERT_EQ(paths.size(), 3u);
    const VLDGraphicStyle& inner = *paths.back()->graphicStyle();
    // The inner fill asks for the stroke of the line it marks, which asks for the fill of the
    // outermost path: green. Going straight to the outermost path's stroke would give 'b'.
    EXPECT_EQ(colorOf(inner.drawsFill(), inner.fillColor()), 'g');
}
