/*
 * Checks how the size of a graphic's handles follows the zoom. A half width in screen points is
 * read from a zoom table, turned into drawing units and scaled by a size factor, while a base kept
 * by the caller decides whether a later zoom differs enough to replace the metrics. The last tests
 * read the same numbers from a controller, which takes them over in setDocumentViewZoom.
 */
#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "window/VLDHandleMetrics.h"

#include "platform/View.h"

#include <cmath>

namespace {

TEST(HandleMetrics, BaseHalfWidthFollowsTheZoomTable) {
    struct Case {
        double zoom;
        double screenPoints;
    };
    // Between two table entries the width runs in a straight line: 62.5 is halfway from 25 to 100
    // and gives 2.5, and 10000 is two thirds of the way from 6000 to 12000, so 8 + 2/3 * 2 = 9
    // 1/3. Just past 48000 it jumps from 12 to 13 and stays there.
    const Case cases[] = {
        {1, 2},      {24.9, 2},   {25, 2},       {62.5, 2.5}, {100, 3},    {250, 3.5},
        {400, 4},    {1000, 5},   {2000, 6},     {3000, 7},   {6000, 8},   {10000, 9 + 1.0 / 3},
        {12000, 10}, {24000, 11}, {36000, 11.5}, {48000, 12}, {48001, 13}, {1e6, 13},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(baseHalfHandleWidth(c.zoom), c.screenPoints, 1e-9) << "zoom " << c.zoom;
}

TEST(HandleMetrics, ComputedMetricsInDrawingUnits) {
    struct Case {
        const char* name;
        double zoom;
        double sizeFactor;
        VLDHandleMetrics expected;
    };
    // At size factor 1 the hit distance is four base widths (4 * 3 = 12, 4 * 8 = 32) and the
    // bounds add two screen points (3 + 2 = 5, 8 + 8 = 16). Other factors scale the width and
    // bounds directly but have their own rule for the hit distance.
    const Case cases[] = {
        {"actual size", 100, 1, {3.45, 12, 5}},
        {"quarter size: 2 screen points are 8 drawing units", 25, 1, {8 * 1.15, 32, 8 + 8}},
        {"large theme handles hit within one and a half handles",
         100,
         3,
         {3 * 1.15 * 3, 1.5 * 3 * 1.15 * 3, 15}},
        {"medium theme handles hit within two handles", 100, 2, {3 * 1.15 * 2, 2 * 3 * 1.15 * 2, 10}},
        {"tiny theme handles hit twice as far", 100, 0.5, {3 * 1.15 * 0.5, 2 * 12 * 0.5, 2.5}},
    };
    for (const Case& c : cases) {
        std::optional<VLDHandleMetricsBase> base;
        VLDHandleMetrics metrics;
        EXPECT_TRUE(computeHandleMetrics(c.zoom, c.sizeFactor, &base, &metrics)) << c.name;
        EXPECT_NEAR(metrics.halfHandleWidth, c.expected.halfHandleWidth, 1e-9) << c.name;
        EXPECT_NEAR(metrics.hitDistance, c.expected.hitDistance, 1e-9) << c.name;
        EXPECT_NEAR(metrics.halfHandleBoundsWidth, c.expected.halfHandleBoundsWidth, 1e-9) << c.name;
    }
}

TEST(HandleMetrics, ValuesAreKeptWhileTheChangeStaysUnderATenth) {
    std::optional<VLDHandleMetricsBase> base;
    VLDHandleMetrics metrics;
    // The first call finds no base, so it fills both outputs that the later calls are compared
    // with.
    computeHandleMetrics(100, 1, &base, &metrics);
    // At 92 % the half width is 3.145 drawing units, within a tenth of 3.
    EXPECT_FALSE(computeHandleMetrics(92, 1, &base, &metrics));
    EXPECT_NEAR(metrics.halfHandleWidth, 3.45, 1e-9);
    EXPECT_NEAR(metrics.hitDistance, 12, 1e-9);
    // Kept values do not grow by being kept.
    EXPECT_FALSE(computeHandleMetrics(100, 1, &base, &metrics));
    EXPECT_NEAR(metrics.halfHandleWidth, 3.45, 1e-9);
    // At 80 % it is 2.7333 screen points, 3.4167 drawing units: more than a tenth away.
    EXPECT_TRUE(computeHandleMetrics(80, 1, &base, &metrics));
    EXPECT_NEAR(metrics.halfHandleWidth, (3 - 20.0 / 75) / 0.8 * 1.15, 1e-9);
}

TEST(HandleMetrics, ThinnestLineIsAThirdOfAScreenPixel) {
    // At 200 % on a 144 dpi screen a drawing unit spans four pixels, so 0.3 / 4 = 0.075.
    EXPECT_NEAR(minimumLineWidth(100, 72), 0.3, 1e-12);
    EXPECT_NEAR(minimumLineWidth(200, 144), 0.075, 1e-12);
    EXPECT_NEAR(minimumLineWidth(0, 72), 0.3, 1e-12) << "no zoom: the screen's own scale";
}

class ControllerMetrics : public WindowFixture {};

TEST_F(ControllerMetrics, ConstructionValuesHoldUntilTheFirstZoom) {
    EXPECT_EQ(controller->graphicHalfHandleWidth(), 4);
    EXPECT_EQ(controller->graphicHitDistance(), 16);
    EXPECT_EQ(controller->graphicHalfHandleBoundsWidth(), 5);
    controller->setDocumentViewZoom();
    EXPECT_NEAR(controller->graphicHalfHandleWidth(), 3.45, 1e-9);
    EXPECT_NEAR(controller->graphicHitDistance(), 12, 1e-9);
    EXPECT_NEAR(controller->graphicHalfHandleBoundsWidth(), 5, 1e-9);
}

TEST_F(ControllerMetrics, MinimumLineWidthAppliesOnlyWhileADrawingViewDraws) {
    controller->setDocumentViewZoom();
    EXPECT_EQ(controller->minLineWidth(), 0) << "printing and exporting draw with no focus view";
    {
        platform::View other;
        const platform::View::FocusScope focus(&other);
        EXPECT_EQ(controller->minLineWidth(), 0) << "another view draws";
    }
    const platform::View::FocusScope focus(controller->documentView());
    EXPECT_NEAR(controller->minLineWidth(), 0.3, 1e-12);
}

} // namespace
