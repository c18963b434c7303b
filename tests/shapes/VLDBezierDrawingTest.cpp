#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDColorModification.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/Shadow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

Ref<VLDBezier> squareBezier(bool fill, bool line, double lineWidth) {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    bezier->loadNullProperties();
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo({0, 0});
    path->lineTo({100, 0});
    path->lineTo({100, 100});
    path->lineTo({0, 100});
    path->closePath();
    bezier->setBezPath(path);
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*bezier->graphicStyle());
    style->setDrawsFill(fill);
    style->setDrawsLine(line);
    style->setLineWidth(lineWidth);
    bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return bezier;
}

void giveBitmapShadow(VLDBezier& bezier) {
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*bezier.graphicShadow());
    shadow->loadFromNSShadow(*platform::Shadow::shadow({3, -3}, 2, platform::Color::black()));
    bezier.setGraphicShadow(VLDShadow::withShadow(*shadow));
}

// The log reduced to the kinds of step: "save", "restore", "shadow", "shadow none", "fill", "stroke",
// and the notes of the painters.
std::vector<std::string> steps(const platform::RecordingGraphicsContext& context) {
    std::vector<std::string> kinds;
    for (const std::string& entry : context.log()) {
        if (entry.starts_with("shadow none"))
            kinds.push_back("shadow none");
        else if (entry.starts_with("note "))
            kinds.push_back(entry.substr(5));
        else
            kinds.push_back(entry.substr(0, entry.find(' ')));
    }
    return kinds;
}

class PainterScope {
public:
    PainterScope() {
        VLDPathPainters painters;
        painters.gradient = [](platform::GraphicsContext& context, const VLDGradientFill&,
                               const BezierPath&) {
            static_cast<platform::RecordingGraphicsContext&>(context).note("gradient");
        };
        setPathPainters(std::move(painters));
    }
    ~PainterScope() { setPathPainters({}); }
};

} // namespace

TEST(VLDBezierDrawing, StepsFollowTheShadowRules) {
    const VLDColorModification normal;
    const platform::Rect everywhere = platform::makeRect(-1000, -1000, 2000, 2000);
    {
        // Filled and stroked with a bitmap shadow: the fill casts it, the stroke does not.
        const Ref<VLDBezier> bezier = squareBezier(true, true, 2);
        giveBitmapShadow(*bezier);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        bezier->drawWithRect(*context, everywhere, normal);
        const std::vector<std::string> expected = {"save",   "shadow", "fill",   "restore",
                                                   "stroke", "save",   "shadow", "restore"};
        EXPECT_EQ(steps(*context), expected);
    }
    {
        // A gradient: a white under-fill casts the shadow, the gradient paints without it.
        const PainterScope painters;
        const Ref<VLDBezier> bezier = squareBezier(true, false, 1);
        giveBitmapShadow(*bezier);
        bezier->setGradientFill(VLDGradientFill::withGradientFill(
            *VLDMutableGradientFill::withGradientFill(*bezier->gradientFill(), kGradientVertical)));
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        bezier->drawWithRect(*context, everywhere, normal);
        const std::vector<std::string> expected = {"save", "shadow", "fill", "restore", "gradient"};
        EXPECT_EQ(steps(*context), expected);
        EXPECT_NE(context->log()[2].find("rgba(1, 1, 1, 1)"), std::string::npos) << context->log()[2];
    }
    {
        // Unfilled: the stroke itself casts the shadow.
        const Ref<VLDBezier> bezier = squareBezier(false, true, 2);
        giveBitmapShadow(*bezier);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        bezier->drawWithRect(*context, everywhere, normal);
        const std::vector<std::string> expected = {"save", "shadow", "stroke", "restore"};
        EXPECT_EQ(steps(*context), expected);
    }
    {
        // A shadow outside the redrawn rect is not cast; a lone move draws nothing.
        const Ref<VLDBezier> bezier = squareBezier(true, true, 2);
        giveBitmapShadow(*bezier);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        bezier->drawWithRect(*context, platform::makeRect(500, 500, 10, 10), normal);
        const std::vector<std::string> expected = {"fill", "stroke"};
        EXPECT_EQ(steps(*context), expected);
        context->clearLog();
        const Ref<BezierPath> lone = BezierPath::path();
        lone->moveTo({5, 5});
        bezier->setBezPath(lone);
        bezier->drawWithRect(*context, everywhere, normal);
        EXPECT_TRUE(context->log().empty());
    }
}

TEST(VLDBezierDrawing, StrictHitTestReachesHalfTheLineWidthAndTheTolerance) {
    struct Case {
        bool fill;
        double lineWidth;
        double tolerance;
        Point point;
        bool hit;
    };
    const Case cases[] = {
        {false, 10, 2, {-7, 50}, true},    // 7 from the left side: within 5 + 2
        {false, 10, 2, {-7.5, 50}, false}, // beyond it
        {false, 10, 2, {50, 50}, false},   // the middle of an unfilled square
        {true, 10, 2, {50, 50}, true},     // the middle of a filled one
        {false, 10, 2, {107, 50}, true},   // beyond the right edge of the path's bounds
    };
    for (const Case& c : cases) {
        const Ref<VLDBezier> bezier = squareBezier(c.fill, true, c.lineWidth);
        EXPECT_EQ(bezier->graphicHitPoint(c.point, c.tolerance), c.hit) << c.point.x << "," << c.point.y;
    }
}

TEST(VLDBezierDrawing, InsideTestAndContentMetrics) {
    const Ref<VLDBezier> square = squareBezier(true, true, 1);
    EXPECT_TRUE(square->containsPoint({50, 50}));
    EXPECT_FALSE(square->containsPoint({150, 50}));
    EXPECT_EQ(square->primaryContentMetric(), 1);
    EXPECT_NEAR(square->metricForContent(0), 400, 1e-9);
    EXPECT_NEAR(square->metricForContent(1), 10000, 1e-6);
    EXPECT_EQ(square->metricForContent(2), 0);

    const Ref<BezierPath> open = BezierPath::path();
    open->moveTo({0, 0});
    open->lineTo({10, 0});
    open->lineTo({10, 10});
    square->setBezPath(open);
    EXPECT_EQ(square->primaryContentMetric(), 0);
    EXPECT_NEAR(square->metricForContent(1), 50, 1e-6);
}
