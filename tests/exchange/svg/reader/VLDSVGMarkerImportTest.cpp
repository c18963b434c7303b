#include "SVGReadFixture.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"

#include <gtest/gtest.h>

#include <cmath>

using svgread::readSVG;

namespace {

const std::string kTriangle = "<path d='M0 0 L10 5 L0 10 Z'/>";

svgread::Read readMarked(const std::string& markers, const std::string& shape, double pixelScale = 1.0) {
    return readSVG("<svg width='400' height='400'><defs>" + markers + "</defs>" + shape + "</svg>",
                   pixelScale);
}

// The marked path: the drawing's first path graphic.
const VLDBezier* host(const svgread::Read& read) {
    const auto paths = read.paths();
    return paths.empty() ? nullptr : paths.front();
}

} // namespace

TEST(SVGMarkerImport, EndMarkersBecomeArrowShapesTurnedForTheirEnd) {
    const std::string marker = "<marker id='m' refX='0' refY='5'>" + kTriangle + "</marker>";
    struct Case {
        const char* property;
        bool front;
    };
    for (const Case c : {Case{"marker-end", false}, Case{"marker-start", true}}) {
        const svgread::Read read = readMarked(marker, std::string("<path d='M0 0 L100 0' stroke='black' ") +
                                                          c.property + "='url(#m)'/>");
        ASSERT_EQ(read.errorCode(), 0) << c.property;
        const VLDBezier* path = host(read);
        ASSERT_NE(path, nullptr) << c.property;
        const auto arrow = path->arrow();
        ASSERT_TRUE(arrow) << c.property;
        EXPECT_EQ(arrow->arrowAtFrontEnd(), c.front) << c.property;
        EXPECT_EQ(arrow->arrowAtBackEnd(), !c.front) << c.property;
        const auto shape = c.front ? arrow->startArrowShape() : arrow->endArrowShape();
        ASSERT_TRUE(shape && shape->arrowShapePath()) << c.property;
        EXPECT_TRUE(shape->onArrowShape()) << c.property;
        // Turned about its first point when it stands at the start.
        const platform::Rect bounds = shape->arrowShapePath()->bounds();
        EXPECT_NEAR(bounds.origin.x, c.front ? -10 : 0, 1e-9) << c.property;
        EXPECT_NEAR(shape->referenceVector().y, c.front ? -5 : 5, 1e-9) << c.property;
    }
}

TEST(SVGMarkerImport, EndShapesScaleWithTheViewBoxAndTheLineWidth) {
    struct Case {
        const char* marker;
        const char* stroke;
        double pixelScale;
        double scale;
    };
    const Case cases[] = {
        // b / 10 × the viewBox scale × the line width over the pixel scale.
        {"markerWidth='6' markerHeight='6' viewBox='0 0 10 10'", "1", 1, 0.6},
        // Without a viewBox the content keeps its own units, whatever the marker's size.
        {"markerWidth='6' markerHeight='6'", "1", 1, 1},
        {"markerWidth='6' markerHeight='6' viewBox='0 0 10 10'", "2.5", 0.8, 0.8 * 0.6 * 2.5},
        {"markerUnits='userSpaceOnUse'", "7", 1, 1},
    };
    for (const Case& c : cases) {
        const svgread::Read read =
            readMarked(std::string("<marker id='m' ") + c.marker + ">" + kTriangle + "</marker>",
                       std::string("<path d='M0 0 L100 0' stroke='black' stroke-width='") + c.stroke +
                           "' marker-end='url(#m)'/>",
                       c.pixelScale);
        ASSERT_EQ(read.errorCode(), 0) << c.marker;
        const VLDBezier* path = host(read);
        ASSERT_TRUE(path && path->arrow() && path->arrow()->endArrowShape()) << c.marker;
        const auto& transform = path->arrow()->endArrowShape()->arrowShapeTransform();
        ASSERT_TRUE(transform) << c.marker;
        EXPECT_NEAR(transform->m11, c.scale, 1e-9) << c.marker;
        EXPECT_NEAR(transform->m22, c.scale, 1e-9) << c.marker;
    }
}

TEST(SVGMarkerImport, TheMarkersOwnLineWidensAsItsShapeDoes) {
    // Line width 2 in the drawing at 0.8 pixels a point: the marker's line grows by 2.5, as its shape does;
    // in user space neither grows with the path's line.
    struct Case {
        const char* marker;
        double width;
    };
    const Case cases[] = {
        {"<marker id='m'><path d='M0 0 L10 5 L0 10 Z' stroke='red' stroke-width='1'/></marker>", 0.8 * 2.5},
        {"<marker id='m' markerWidth='6' markerHeight='6' viewBox='0 0 3 3'>"
         "<path d='M0 0 L10 5 L0 10 Z' stroke='red' stroke-width='1'/></marker>",
         0.8 * 2 * 2.5},
        {"<marker id='m' markerUnits='userSpaceOnUse'>"
         "<path d='M0 0 L10 5 L0 10 Z' stroke='red' stroke-width='1'/></marker>",
         0.8},
    };
    for (const Case& c : cases) {
        const svgread::Read read = readMarked(
            c.marker, "<path d='M0 0 L100 0' stroke='black' stroke-width='2.5' marker-end='url(#m)'/>", 0.8);
        ASSERT_EQ(read.errorCode(), 0) << c.marker;
        const VLDBezier* path = host(read);
        ASSERT_TRUE(path && path->arrow() && path->arrow()->arrowGraphicStyle()) << c.marker;
        EXPECT_NEAR(path->graphicStyle()->lineWidth(), 2, 1e-9) << c.marker;
        EXPECT_NEAR(path->arrow()->arrowGraphicStyle()->lineWidth(), c.width, 1e-9) << c.marker;
    }
}

TEST(SVGMarkerImport, EndsOfDifferentColoursGiveASecondArrowOnAnInvisibleCopy) {
    const svgread::Read read =
        readMarked("<marker id='a'><path d='M0 0 L10 5 L0 10 Z' fill='red'/></marker>"
                   "<marker id='b'><path d='M0 0 L10 5 L0 10 Z' fill='blue'/></marker>",
                   "<path d='M0 0 L100 0' stroke='black' marker-start='url(#a)' "
                   "marker-end='url(#b)'/>");
    ASSERT_EQ(read.errorCode(), 0);
    const auto paths = read.paths();
    ASSERT_EQ(paths.size(), 2u);
    ASSERT_TRUE(paths[0]->arrow() && paths[1]->arrow());
    EXPECT_TRUE(paths[0]->arrow()->arrowAtFrontEnd());
    EXPECT_FALSE(paths[0]->arrow()->arrowAtBackEnd());
    EXPECT_TRUE(paths[1]->arrow()->arrowAtBackEnd());
    EXPECT_FALSE(paths[1]->graphicStyle()->drawsLine());
    EXPECT_FALSE(paths[1]->graphicStyle()->drawsFill());
    EXPECT_EQ(svgread::rgba(paths[1]->arrow()->arrowGraphicStyle()->fillColor()),
              (std::vector<double>{0, 0, 1, 1}));

    // Ends of one style share one arrow.
    const svgread::Read same = readMarked("<marker id='a'>" + kTriangle + "</marker>",
                                          "<path d='M0 0 L100 0' stroke='black' marker-start='url(#a)' "
                                          "marker-end='url(#a)'/>");
    ASSERT_EQ(same.paths().size(), 1u);
    EXPECT_TRUE(same.paths()[0]->arrow()->arrowAtFrontEnd() && same.paths()[0]->arrow()->arrowAtBackEnd());
}

TEST(SVGMarkerImport, MidMarkersDrawAtEveryInnerVertexAlongTheMeanDirection) {
    const std::string marker =
        "<marker id='m' refX='5' refY='5' markerWidth='10' markerHeight='10' "
        "viewBox='0 0 10 10'><rect width='10' height='2'/></marker>"
        "<marker id='f' refX='5' refY='5' orient='30'><rect width='10' height='2'/></marker>";
    struct Case {
        const char* shape;
        std::size_t mids;
        // The direction the first mid graphic is turned to.
        double degrees;
    };
    const Case cases[] = {
        {"<polyline points='0 0 10 0 10 10 20 10 20 20' stroke='black' marker-mid='url(#m)'/>", 3, 45},
        {"<path d='M0 0 L10 0 L20 0' stroke='black' marker-mid='url(#m)'/>", 1, 0},
        {"<path d='M0 0 L10 0 L10 10 Z' stroke='black' marker-mid='url(#m)'/>", 1, 45},
        {"<g marker-mid='url(#m)'><path d='M0 0 L10 0 L20 0' stroke='black'/></g>", 1, 0},
        {"<path d='M0 0 L10 0 L20 0' stroke='black' style='marker-mid: url(#m)'/>", 1, 0},
        // A fixed orientation turns every marker alike, whatever the path does.
        {"<path d='M0 0 L10 0 L10 20' stroke='black' marker-mid='url(#f)'/>", 1, 30},
    };
    for (const Case& c : cases) {
        // A rectangle beside it keeps the marked path's group from being taken for a layer.
        const svgread::Read read =
            readMarked(marker, std::string(c.shape) + "<rect x='300' width='5' height='5'/>");
        ASSERT_EQ(read.errorCode(), 0) << c.shape;
        const auto paths = read.paths();
        ASSERT_EQ(paths.size(), c.mids + 2) << c.shape;
        // The path and what its markers draw stay together in one group.
        ASSERT_EQ(read.layers.size(), 1u) << c.shape;
        ASSERT_EQ(read.layers[0]->layerGraphics().size(), 2u) << c.shape;
        EXPECT_NE(dynamic_cast<const VLDGroup*>(read.layers[0]->layerGraphics()[0].get()), nullptr)
            << c.shape;
        // The mid graphic's first corner, turned about the vertex, shows its direction.
        std::vector<platform::Point> points;
        for (int i = 0; i < 2; ++i) {
            platform::Point p;
            paths[1]->bezPath()->elementAt(i, &p);
            points.push_back(p);
        }
        const double angle = std::atan2(points[1].y - points[0].y, points[1].x - points[0].x) * 180 / M_PI;
        EXPECT_NEAR(angle, c.degrees, 1e-6) << c.shape;
    }
}

TEST(SVGMarkerImport, MidMarkersOnHugePolylinesStopAtTheGraphicsCap) {
    std::string points;
    for (int i = 0; i < 2000; ++i)
        points += std::to_string(i) + " " + std::to_string(i % 2) + " ";
    VLDSVGReadSettings settings;
    settings.maxGraphics = 500;
    const svgread::Read read =
        readSVG("<svg width='400' height='400'><marker id='m'>" + kTriangle + "</marker><polyline points='" +
                    points + "' stroke='black' marker-mid='url(#m)'/></svg>",
                1.0, settings);
    EXPECT_EQ(read.errorCode(), 25);
}

TEST(SVGMarkerImport, BadMarkerAttributesAreRefused) {
    for (const char* attributes : {"markerWidth='6px'", "markerUnits='pixels'", "orient=''", "viewBox=''"}) {
        const svgread::Read read =
            readMarked(std::string("<marker id='m' ") + attributes + ">" + kTriangle + "</marker>",
                       "<rect width='5' height='5'/>");
        EXPECT_NE(read.errorCode(), 0) << attributes;
    }
}

TEST(SVGMarkerImport, EndMarkersOfAFixedAngleArePlacedAsGraphics) {
    const svgread::Read read =
        readMarked("<marker id='f' orient='-45deg'><rect width='10' height='2'/></marker>",
                   "<path d='M0 0 L100 0' stroke='black' marker-start='url(#f)' marker-end='url(#f)'/>"
                   "<rect x='300' width='5' height='5'/>");
    ASSERT_EQ(read.errorCode(), 0);
    const auto paths = read.paths();
    // The path without an arrow, then one graphic at each end.
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_FALSE(paths[0]->arrow() &&
                 (paths[0]->arrow()->arrowAtFrontEnd() || paths[0]->arrow()->arrowAtBackEnd()));
    for (std::size_t i : {1u, 2u}) {
        platform::Point a, b;
        paths[i]->bezPath()->elementAt(0, &a);
        paths[i]->bezPath()->elementAt(1, &b);
        EXPECT_NEAR(std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI, -45, 1e-6) << i;
        EXPECT_NEAR(a.x, i == 1 ? 0 : 100, 1e-6) << i;
    }
}
