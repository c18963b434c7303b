// Drawing of path graphics in its order of steps, with its shadows, fills and dashes; hit tests; the
// rubber-band outline. Set VELONMAR_TEST_PICTURES to a folder to keep the drawn pictures for a look.

#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/CubicBezier.h"
#include "platform/GradientPaint.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/Shadow.h"

#include "model/GraphicFakes.h"
#include "platform/DrawingTestSupport.h"
#include "shapes/PathBrushReadHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

Ref<VLDBezier> styledPath(const std::vector<Point>& points, bool closed, bool fill, bool line,
                          double lineWidth) {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    // Comes before the style is read, since the style below starts from what the graphic holds at
    // that point.
    bezier->loadNullProperties();
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path->lineTo(points[i]);
    if (closed)
        path->closePath();
    bezier->setBezPath(path);
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*bezier->graphicStyle());
    style->setDrawsFill(fill);
    style->setDrawsLine(line);
    style->setLineWidth(lineWidth);
    style->setFillColor(Color::calibratedRGB(1, 0.8, 0.2));
    style->setLineColor(Color::calibratedRGB(0, 0, 0));
    bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return bezier;
}

// The corners run along the x axis first, and closing adds the fourth side. The line reaches half
// its width beyond the corners: a square at 20 with side 60 and line width 2 covers 19 to 81.
Ref<VLDBezier> styledSquare(bool fill, bool line, double lineWidth, double x = 0, double y = 0,
                            double side = 100) {
    return styledPath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, true, fill, line,
                      lineWidth);
}

using ShadowEdit = std::function<void(VLDMutableShadow&)>;

// Gives the graphic a shadow with fixed base values; method picks the bitmap or the vector kind.
// At 315 degrees a drop of 6 shifts it by 6 · cos 45°, about 4.24, along each axis. An edge
// fraction of 1 is a hard edge. The values are set afresh on every call, so a second call
// overrides what an earlier edit changed among them.
void giveShadow(VLDBezier& bezier, std::int32_t method, const ShadowEdit& edit = {}) {
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*bezier.graphicShadow());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(method);
    shadow->setShadowColor(Color::calibratedRGB(0.1, 0.2, 0.8, 1));
    shadow->setShadowAngleDegrees(315);
    shadow->setShadowDrop(6);
    shadow->setShadowBlurRadius(2);
    shadow->setBloomFraction(1);
    shadow->setEdgeFraction(1);
    // edit comes after the base values, so it can override any of them, and before the shadow goes
    // to the graphic. An empty function tests false and is skipped, since calling it would throw.
    if (edit)
        edit(*shadow);
    bezier.setGraphicShadow(VLDShadow::withShadow(*shadow));
}

void giveGradient(VLDBezier& bezier) {
    bezier.setGradientFill(VLDGradientFill::withGradientFill(
        *VLDMutableGradientFill::withGradientFill(*bezier.gradientFill(), kGradientVertical)));
}

void giveHatch(VLDBezier& bezier) {
    const Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    hatch->setOnHatch(true);
    bezier.setGraphicHatch(VLDHatch::withHatch(*hatch));
}

void givePattern(VLDBezier& bezier) {
    const Ref<VLDMutablePattern> pattern =
        VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    pattern->setPatternFill(true);
    bezier.setGraphicPattern(VLDPattern::withPattern(*pattern));
}

void giveDashes(VLDBezier& bezier, std::vector<double> lengths) {
    const Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*bezier.dashPattern());
    // The lengths take turns as painted and blank: {12, 6} paints 12, leaves 6 blank and starts
    // again.
    dash->setDash(true);
    dash->setPatternDash(std::move(lengths));
    bezier.setDashPattern(VLDDashPattern::withDashPattern(*dash));
}

void giveEndArrow(VLDBezier& bezier) {
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowAtBackEnd(true);
    arrow->setArrowSize(12);
    bezier.setArrow(VLDArrow::withArrow(*arrow));
}

// A recording context that reduces its calls to their kinds: "save", "restore", "shadow", "clip",
// "fill", "stroke", and what the graphic's brush drew. Painting done while a shadow is in force is
// marked "*", and a run of the same painting step (the bands of a gradient, the rings of a soft edge) is
// one step.
class StepContext : public platform::RecordingGraphicsContext {
public:
    static Ref<StepContext> context() { return platform::make<StepContext>(); }

    std::vector<std::string> steps;
    // Holds a reference to each colour, so that it can still be read once the drawing is over.
    // Gradient fills are not entered here.
    std::vector<Ref<const Color>> fillColors;
    // Counts strokes one by one, including those that add() merges into one step.
    int strokes = 0;

    void add(const std::string& step) {
        // Merges a step into an equal one just before it, so 16 ring strokes read as one "stroke".
        // Saves and restores are exempt, so their pairing can still be read from the list.
        if (steps.empty() || steps.back() != step || step == "save" || step == "restore")
            steps.push_back(step);
    }
    void saveGraphicsState() override {
        RecordingGraphicsContext::saveGraphicsState();
        add("save");
    }
    void restoreGraphicsState() override {
        RecordingGraphicsContext::restoreGraphicsState();
        add("restore");
    }
    void setShadow(const platform::Shadow* shadow) override {
        // The base class is told first, because shadow() is answered from its state. Save and
        // restore are passed on to it as well, which is what ends the "*" after a restore.
        RecordingGraphicsContext::setShadow(shadow);
        add(shadow ? "shadow" : "shadow none");
    }
    // Overriding this one would hide the base class's other clipToPath overloads, so the
    // using-declaration below brings them back.
    void clipToPath(const BezierPath& path, platform::WindingRule rule) override {
        RecordingGraphicsContext::clipToPath(path, rule);
        add("clip");
    }
    using RecordingGraphicsContext::clipToPath;
    void fillPath(const BezierPath& path, const Color& color) override {
        RecordingGraphicsContext::fillPath(path, color);
        fillColors.push_back(Ref<const Color>::retaining(&color));
        // Asks whether a shadow is in force at this moment, so the same fill is "fill*" between
        // the shadow's save and restore and "fill" after them.
        add(shadow() ? "fill*" : "fill");
    }
    void fillPathWithGradient(const BezierPath& path, const platform::GradientPaint& paint) override {
        RecordingGraphicsContext::fillPathWithGradient(path, paint);
        add(shadow() ? "gradient*" : "gradient");
    }
    void strokePath(const BezierPath& path, const Color& color) override {
        RecordingGraphicsContext::strokePath(path, color);
        ++strokes;
        add(shadow() ? "stroke*" : "stroke");
    }
};

// A brush whose artwork is the square (0, 0)–(10, 10) wherever the path runs.
class SquareBrush : public PathBrush {
public:
    explicit SquareBrush(bool isOn = true) : on(isOn) {}
    bool brushIsOn() const override { return on; }
    void applyBrushWithBezier(platform::GraphicsContext& context, const BezierPath&,
                              const VLDGraphicStyle&) const override {
        // The cast is not checked, so a graphic with this brush switched on must be drawn into a
        // StepContext and nothing else.
        static_cast<StepContext&>(context).add("brush");
    }
    Rect brushBoundsWithBezier(const BezierPath&) const override { return platform::makeRect(0, 0, 10, 10); }
    bool pathContainsPoint(const BezierPath&, Point point) const override {
        return platform::pointInRect(point, platform::makeRect(0, 0, 10, 10));
    }
    bool pathPointIsClose(const BezierPath& path, Point point, double tolerance) const override {
        // Negative insets grow the square: a tolerance of 2 makes it reach from -2 to 12, so (11,
        // 5) is close and (50, 50) is not.
        return platform::pointInRect(
            point, platform::insetRect(brushBoundsWithBezier(path), -tolerance, -tolerance));
    }
    std::string_view className() const override { return "SquareBrush"; }
    bool targetMatches(const VLDArchiveHash&) const override { return false; }
    unsigned hashIndex() const override { return 0; }
    platform::PlistValue immutablePropertyList() const override {
        platform::PlistDictionary list;
        // Written as YES whatever the brush's state; the reader in the brush test goes by the
        // presence of the entry and not by this value.
        list.set("BrushOn", platform::PlistValue::string("YES"));
        return platform::PlistValue::dictionary(std::move(list));
    }
    bool on;
};

// Path graphics read brushes through reader while the scope lasts.
class BrushReaderScope : PathBrushReadHooks {
public:
    using Reader = std::function<Ref<const PathBrush>(const platform::PlistValue&, VLDArchiveStore*)>;
    // The member is filled before the body runs, so the hook is complete when it is installed.
    // What gets installed is this object's address, hence the deleted copies.
    explicit BrushReaderScope(Reader reader) : reader(std::move(reader)) { installPathBrushReadHooks(this); }
    // Leaves no reader installed rather than the one before, so scopes must not be nested.
    ~BrushReaderScope() override { installPathBrushReadHooks(nullptr); }
    BrushReaderScope(const BrushReaderScope&) = delete;
    BrushReaderScope& operator=(const BrushReaderScope&) = delete;

private:
    Ref<const PathBrush> readPathBrush(const platform::PlistValue& stored, VLDArchiveStore* store) override {
        return reader(stored, store);
    }
    Reader reader;
};

// A redrawn rect from -1000 to 1000 both ways, which takes in the graphics of these tests together
// with their shadows, so none of them is skipped as lying outside.
const Rect kEverywhere = platform::makeRect(-1000, -1000, 2000, 2000);

bool isWhite(const Color& color) {
    double rgba[4];
    return color.getRGBA(rgba) && rgba[0] == 1 && rgba[1] == 1 && rgba[2] == 1 && rgba[3] == 1;
}

} // namespace

TEST(VLDBezierDrawing, StepsInTheirOrder) {
    struct Case {
        const char* name;
        std::function<void(VLDBezier&)> setUp;
        bool fill;
        bool line;
        bool outline;
        // The area to redraw. A shadow outside it is left out, while the case at (500, 500) still
        // fills and strokes the square at 0 to 100.
        Rect rect;
        std::vector<std::string> steps;
    };
    const auto bitmap = [](VLDBezier& b) { giveShadow(b, kShadowMethodBitmap); };
    // A bitmap shadow is set between a save and a restore, so what is painted inside that pair
    // casts it and what follows does not. A vector shadow is painted as shapes of its own, so it
    // leaves no "shadow" step and nothing starred; in the hard case its fill and the graphic's own
    // fill merge into one "fill".
    const Case cases[] = {
        // The fill casts the shadow; the stroke over it casts none, the arrowheads would cast theirs.
        {"fill and front stroke",
         bitmap,
         true,
         true,
         false,
         kEverywhere,
         {"save", "shadow", "fill*", "restore", "stroke", "save", "shadow", "restore"}},
        // A white under-fill casts the shadow; the gradient, filled once, casts none.
        {"gradient",
         [&](VLDBezier& b) {
             bitmap(b);
             giveGradient(b);
         },
         true,
         true,
         false,
         kEverywhere,
         {"save", "shadow", "fill*", "restore", "gradient", "stroke"}},
        // Unfilled, the stroke itself casts the shadow.
        {"stroke alone", bitmap, false, true, false, kEverywhere, {"save", "shadow", "stroke*", "restore"}},
        // A back stroke and the fill over it both paint under the pending shadow.
        {"back stroke",
         [&](VLDBezier& b) {
             bitmap(b);
             const Ref<VLDMutableGraphicStyle> style =
                 VLDMutableGraphicStyle::withGraphicStyle(*b.graphicStyle());
             style->setStrokePosition(kStrokePositionBack);
             b.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
         },
         true,
         true,
         false,
         kEverywhere,
         {"save", "shadow", "stroke*", "fill*", "restore"}},
        // A shadow outside the redrawn rect is not cast.
        {"shadow not redrawn",
         bitmap,
         true,
         true,
         false,
         platform::makeRect(500, 500, 10, 10),
         {"fill", "stroke"}},
        // A vector shadow draws its shape at once; a soft edge rings a solid core inside a clip.
        {"hard vector shadow",
         [](VLDBezier& b) { giveShadow(b, kShadowMethodVector); },
         true,
         true,
         false,
         kEverywhere,
         {"fill", "stroke"}},
        {"soft vector shadow",
         [](VLDBezier& b) {
             // At 0.6 the edge is soft: the rings come out as one "stroke" and the core as "fill",
             // both inside the clip and before the graphic's own fill and stroke.
             giveShadow(b, kShadowMethodVector, [](VLDMutableShadow& s) { s.setEdgeFraction(0.6); });
         },
         true,
         true,
         false,
         kEverywhere,
         {"save", "clip", "stroke", "fill", "restore", "fill", "stroke"}},
        // The hatch paints clipped to the path, after the fill and before the stroke.
        {"hatch",
         [](VLDBezier& b) { giveHatch(b); },
         true,
         true,
         false,
         kEverywhere,
         {"fill", "save", "clip", "stroke", "restore", "stroke"}},
        // The brush draws the graphic alone: no shadow, fill, gradient, stroke or arrowheads.
        {"brush",
         [&](VLDBezier& b) {
             // Each of these would add steps of its own without the brush, so the single "brush"
             // shows that they give way.
             bitmap(b);
             giveGradient(b);
             giveEndArrow(b);
             b.setBrush(platform::make<SquareBrush>());
         },
         true,
         true,
         false,
         kEverywhere,
         {"brush"}},
        // In outline drawing the brush, shadow and hatch are left out; the outline is stroked.
        {"outline",
         [&](VLDBezier& b) {
             bitmap(b);
             giveHatch(b);
             b.setBrush(platform::make<SquareBrush>());
         },
         true,
         true,
         true,
         kEverywhere,
         {"stroke"}},
    };
    for (const Case& c : cases) {
        const Ref<VLDBezier> bezier = styledSquare(c.fill, c.line, 2);
        c.setUp(*bezier);
        // The outline flag is set on a copy, so that it does not stick to what noColorMod()
        // answers to other callers.
        const Ref<VLDColorModification> modification = VLDColorModification::noColorMod().copy();
        modification->setOutlineColorMod(c.outline);
        const Ref<StepContext> context = StepContext::context();
        bezier->drawWithRect(*context, c.rect, *modification);
        EXPECT_EQ(context->steps, c.steps) << c.name;
    }

    // The under-fill of a gradient is white.
    const Ref<VLDBezier> gradient = styledSquare(true, false, 1);
    giveShadow(*gradient, kShadowMethodBitmap);
    giveGradient(*gradient);
    const Ref<StepContext> context = StepContext::context();
    gradient->drawWithRect(*context, kEverywhere, VLDColorModification::noColorMod());
    ASSERT_FALSE(context->fillColors.empty());
    EXPECT_TRUE(isWhite(*context->fillColors.front()));

    // A lone move draws nothing.
    const Ref<BezierPath> lone = BezierPath::path();
    lone->moveTo({5, 5});
    // The shadow and the gradient are still set, so the empty list shows that a path without a
    // segment stops these as well.
    gradient->setBezPath(lone);
    const Ref<StepContext> empty = StepContext::context();
    gradient->drawWithRect(*empty, kEverywhere, VLDColorModification::noColorMod());
    EXPECT_TRUE(empty->steps.empty());
}

TEST(VLDBezierDrawing, SoftEdgedVectorShadowRings) {
    // A soft edge of a path of few elements and a narrow edge gets 16 rings, stroked before the core.
    const Ref<VLDBezier> bezier = styledSquare(true, false, 1, 0, 0, 20);
    giveShadow(*bezier, kShadowMethodVector, [](VLDMutableShadow& s) { s.setEdgeFraction(0.9); });
    const Ref<StepContext> context = StepContext::context();
    bezier->drawWithRect(*context, kEverywhere, VLDColorModification::noColorMod());
    // The square is made without a line, so the strokes counted are the rings alone.
    EXPECT_EQ(context->strokes, 16);
    // At 0.96 the edge is hard: one fill of the shadow, no rings.
    giveShadow(*bezier, kShadowMethodVector, [](VLDMutableShadow& s) { s.setEdgeFraction(0.96); });
    const Ref<StepContext> hard = StepContext::context();
    bezier->drawWithRect(*hard, kEverywhere, VLDColorModification::noColorMod());
    EXPECT_EQ(hard->strokes, 0);
    // One fill is the hard shadow, the other the square over it.
    EXPECT_EQ(hard->fillColors.size(), 2u);
}

TEST(VLDBezierDrawing, BitmapShadowOffsetFollowsTheZoomAndTheBlurDoesNot) {
    struct Case {
        double zoom;
        platform::DrawingTarget target;
        bool toImage;
        double offsetX;
    };
    const Case cases[] = {
        {100, platform::DrawingTarget::screen, false, 6},
        {200, platform::DrawingTarget::screen, false, 12},
        {50, platform::DrawingTarget::offscreen, true, 3},
        {200, platform::DrawingTarget::print, false, 6},
    };
    for (const Case& c : cases) {
        // Declared before the graphic, which is given its address, so that it is destroyed after
        // it.
        FakeDocument document;
        document.zoom = c.zoom;
        const Ref<VLDBezier> bezier = styledSquare(true, false, 1);
        giveShadow(*bezier, kShadowMethodBitmap, [](VLDMutableShadow& s) {
            // An angle of 0 puts the whole drop of 6 into x. On the screen and into an image the
            // offset follows the zoom, 6 · 200 / 100 = 12 and 6 · 50 / 100 = 3, while in print it
            // stays 6 at a zoom of 200. The blur is 4 in each case.
            s.setShadowAngleDegrees(0);
            s.setShadowBlurRadius(4);
        });
        bezier->setGraphicDocument(&document);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        context->setTarget(c.target);
        bezier->drawWithRect(*context, kEverywhere, VLDColorModification::noColorMod(), c.toImage);
        const std::string expected = "shadow offset {" + std::to_string(static_cast<int>(c.offsetX)) + ", ";
        ASSERT_GE(context->log().size(), 2u) << c.zoom;
        // rfind with position 0 can match at the very start alone, which makes it a test for a
        // prefix. Entry 1 is read because the save takes entry 0.
        EXPECT_EQ(context->log()[1].rfind(expected, 0), 0u) << context->log()[1];
        EXPECT_NE(context->log()[1].find("blur 4 "), std::string::npos) << context->log()[1];
    }
}

TEST(VLDBezierDrawing, ThinLinesKeepTheWindowsThinnestVisibleWidth) {
    const Ref<VLDBezier> bezier = styledSquare(false, true, 0.2);
    // Draws anew on each call, so it sees the document and minimum set between the calls. With no
    // fill and no shadow the last log entry is the stroke, and its text is returned as a copy
    // because the context ends with the call.
    const auto strokeWidth = [&] {
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        bezier->drawWithRect(*context, kEverywhere, VLDColorModification::noColorMod());
        return context->log().back();
    };
    // Without a window, half a point.
    EXPECT_NE(strokeWidth().find("width 0.5 "), std::string::npos) << strokeWidth();
    FakeDocument document;
    // The line is drawn at the larger of its own width and this minimum: 0.2 becomes 1.5, and with
    // a minimum of 0 it stays 0.2.
    document.controller.minimumLineWidth = 1.5;
    bezier->setGraphicDocument(&document);
    EXPECT_NE(strokeWidth().find("width 1.5 "), std::string::npos) << strokeWidth();
    // Printing: none.
    document.controller.minimumLineWidth = 0;
    EXPECT_NE(strokeWidth().find("width 0.2 "), std::string::npos) << strokeWidth();
}

TEST(VLDBezierDrawing, PicturesOfShadowsFillsAndDashes) {
    // Canvases are 120 × 120 points at 2 pixels per point; probes are in points.
    struct Case {
        const char* name;
        std::function<Ref<VLDBezier>()> make;
        // A point where the drawing shows, one where the page must stay clear.
        Point painted, clear;
    };
    // Its line ends at 80 + 1 = 81, so paint at x = 82 or 84 comes from the shadow, which is
    // shifted by about 4.24 for a drop of 6 and 7.07 for a drop of 10.
    const auto square = [] { return styledSquare(true, true, 2, 20, 20, 60); };
    const Case cases[] = {
        {"path-bitmap-shadow",
         [&] {
             Ref<VLDBezier> b = square();
             giveShadow(*b, kShadowMethodBitmap, [](VLDMutableShadow& s) { s.setShadowBlurRadius(4); });
             return b;
         },
         {84, 60},
         {110, 10}},
        {"path-hard-vector-shadow",
         [&] {
             Ref<VLDBezier> b = square();
             giveShadow(*b, kShadowMethodVector);
             return b;
         },
         {84, 60},
         {110, 10}},
        {"path-soft-vector-shadow",
         [&] {
             Ref<VLDBezier> b = square();
             giveShadow(*b, kShadowMethodVector, [](VLDMutableShadow& s) {
                 s.setEdgeFraction(0.7);
                 s.setShadowDrop(10);
             });
             return b;
         },
         {82, 60},
         {110, 10}},
        {"path-gradient-bitmap-shadow",
         [&] {
             Ref<VLDBezier> b = square();
             giveGradient(*b);
             giveShadow(*b, kShadowMethodBitmap, [](VLDMutableShadow& s) { s.setShadowBlurRadius(3); });
             return b;
         },
         {50, 75},
         {110, 10}},
        {"path-hatch",
         [&] {
             Ref<VLDBezier> b = square();
             giveHatch(*b);
             return b;
         },
         {50, 50},
         {110, 10}},
        {"path-pattern",
         [&] {
             Ref<VLDBezier> b = square();
             givePattern(*b);
             return b;
         },
         {50, 50},
         {110, 10}},
        {"path-dashed-line-arrow-shadow",
         [] {
             Ref<VLDBezier> b = styledPath({{10, 60}, {100, 60}}, false, false, true, 4);
             // The first dash runs from 10 to 22 and the gap from 22 to 28, so x = 14 is painted
             // and x = 25 clear. The shadow does not fill the gap at y = 60: a drop of 8 moves it
             // about 5.66 across the line, beyond the half width of 2.
             giveDashes(*b, {12, 6});
             giveEndArrow(*b);
             giveShadow(*b, kShadowMethodVector, [](VLDMutableShadow& s) { s.setShadowDrop(8); });
             return b;
         },
         {14, 60},
         {25, 60}},
    };
    for (const Case& c : cases) {
        // 240 pixels at a scale of 2 make 120 points, hence the factor 2 on the probes below.
        TestCanvas canvas(240, 240, 2);
        canvas.context->setTarget(platform::DrawingTarget::screen);
        c.make()->drawWithRect(*canvas.context, kEverywhere, VLDColorModification::noColorMod());
        canvas.keep(c.name);
        EXPECT_GT(canvas.alpha(int(c.painted.x * 2), int(c.painted.y * 2)), 100) << c.name;
        // The clear probe must be exactly blank, so a blur or shadow that spreads as far as the
        // probe fails here.
        EXPECT_EQ(canvas.alpha(int(c.clear.x * 2), int(c.clear.y * 2)), 0) << c.name;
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
    // The reach is half the line width plus the tolerance, 10 / 2 + 2 = 7, with the limit itself
    // included. The last case lies outside the path's bounds of 0 to 100, so any early test
    // against the bounds has to allow for the same 7. The middle is 50 from each side and is hit
    // through the fill.
    const Case cases[] = {
        {false, 10, 2, {-7, 50}, true},    // 7 from the left side: within 5 + 2
        {false, 10, 2, {-7.5, 50}, false}, // beyond it
        {false, 10, 2, {50, 50}, false},   // the middle of an unfilled square
        {true, 10, 2, {50, 50}, true},     // the middle of a filled one
        {false, 10, 2, {107, 50}, true},   // beyond the right edge of the path's bounds
    };
    for (const Case& c : cases) {
        const Ref<VLDBezier> bezier = styledSquare(c.fill, true, c.lineWidth);
        EXPECT_EQ(bezier->graphicHitPoint(c.point, c.tolerance), c.hit) << c.point.x << "," << c.point.y;
    }
}

TEST(VLDBezierDrawing, BrushTakesTheGraphicsPlace) {
    // The path at 50 to 150 and the brush's square at 0 to 10 do not overlap, so each answer below
    // shows which of the two was asked.
    const Ref<VLDBezier> bezier = styledSquare(true, true, 4, 50, 50, 100);
    giveEndArrow(*bezier);
    bezier->setBrush(platform::make<SquareBrush>());
    EXPECT_EQ(bezier->hiddenBounds(), platform::makeRect(0, 0, 10, 10));
    EXPECT_EQ(bezier->exactBounds(), platform::makeRect(0, 0, 10, 10));
    EXPECT_TRUE(bezier->containsPoint({5, 5}));
    EXPECT_FALSE(bezier->containsPoint({100, 100}));
    EXPECT_TRUE(bezier->graphicHitPoint({11, 5}, 2));
    EXPECT_FALSE(bezier->graphicHitPoint({50, 50}, 2));
    const Ref<VLDBezier> plain = styledSquare(true, true, 4, 50, 50, 100);
    giveEndArrow(*plain);
    EXPECT_EQ(bezier->graphicCount(), plain->graphicCount() + 1);
    const platform::PlistValue written = bezier->propertyListRepresentation();
    EXPECT_EQ(written["VlBezBrush"]["BrushOn"].stringValue(), "YES");
    EXPECT_TRUE(bezier->copy()->propertyListRepresentation()["VlBezBrush"].isDictionary());

    // Read back through the installed reader; a missing entry asks it for the factory brush (off here).
    const BrushReaderScope scope([](const platform::PlistValue& stored, VLDArchiveStore*) {
        // On when an entry was stored and off when not, so brushIsOn() tells which way the reader
        // was called.
        return Ref<const PathBrush>(platform::make<SquareBrush>(stored.isDictionary()));
    });
    const Ref<VLDBezier> read = platform::make<VLDBezier>();
    read->loadPropertyListRepresentation(written);
    EXPECT_TRUE(read->brushIsOn());
    // Loads into the same graphic, so the brush from the first load has to be replaced and not
    // kept.
    read->loadPropertyListRepresentation(plain->propertyListRepresentation());
    ASSERT_TRUE(read->brush());
    EXPECT_FALSE(read->brushIsOn());
}

TEST(VLDBezierDrawing, RubberBandOutlineFollowsThePath) {
    FakeDocument document;
    document.controller.halfHandleWidth = 2;
    struct Case {
        const char* name;
        std::function<void(BezierPath&)> build;
        // The outline's points in order; a null outline when absent is set.
        std::vector<Point> points;
        bool absent;
    };
    // Each element gives a point: in the closed triangle the close and the move that follows it
    // both stand at (0, 0), hence the two at the end.
    const Case cases[] = {
        {"closed triangle",
         [](BezierPath& p) {
             p.moveTo({0, 0});
             p.lineTo({30, 0});
             p.lineTo({0, 30});
             p.closePath();
         },
         {{0, 0}, {30, 0}, {0, 30}, {0, 0}, {0, 0}},
         false},
        // The last vertex within half a handle of the start: the figure is closed already.
        {"triangle ending at its start",
         [](BezierPath& p) {
             p.moveTo({0, 0});
             p.lineTo({30, 0});
             p.lineTo({0, 30});
             // (1, 1) is about 1.41 from the start, under the half handle of 2, so the close adds
             // no point and one (0, 0) follows instead of two.
             p.lineTo({1, 1});
             p.closePath();
         },
         {{0, 0}, {30, 0}, {0, 30}, {1, 1}, {0, 0}},
         false},
        {"open line",
         [](BezierPath& p) {
             p.appendPoints({{0, 0}, {10, 5}});
         },
         {{0, 0}, {10, 5}},
         false},
        {"lone move",
         [](BezierPath& p) {
             p.moveTo({3, 3});
         },
         {},
         true},
    };
    for (const Case& c : cases) {
        const Ref<VLDBezier> bezier = styledSquare(false, true, 1);
        bezier->setGraphicDocument(&document);
        const Ref<BezierPath> path = BezierPath::path();
        c.build(*path);
        bezier->setBezPath(path);
        bezier->invalidateBounds();
        const Ref<BezierPath>& outline = bezier->bezPathForRubberBandSelect();
        ASSERT_EQ(!outline, c.absent) << c.name;
        if (c.absent)
            continue;
        std::vector<Point> points;
        for (int i = 0; i < outline->elementCount(); ++i) {
            Point p[3];
            // The outline has no close element even for a closed path; the point of each element
            // is then read from p[0].
            EXPECT_NE(outline->elementAt(i, p), PathElement::closePath) << c.name;
            points.push_back(p[0]);
        }
        EXPECT_EQ(points, c.points) << c.name;
    }

    // A curve is followed by a polyline through points on it.
    const platform::CubicBezier cubic{{0, 0}, {0, 60}, {100, 60}, {100, 0}};
    const Ref<VLDBezier> curved = styledSquare(false, true, 1);
    const Ref<BezierPath> arc = BezierPath::path();
    arc->moveTo(cubic.p0);
    // curveTo takes the end point first and then the two controls, unlike the p0 to p3 order of
    // the cubic.
    arc->curveTo(cubic.p3, cubic.p1, cubic.p2);
    curved->setBezPath(arc);
    curved->invalidateBounds();
    const Ref<BezierPath>& outline = curved->bezPathForRubberBandSelect();
    ASSERT_GT(outline->elementCount(), 4);
    for (int i = 1; i < outline->elementCount(); ++i) {
        Point p[3];
        EXPECT_EQ(outline->elementAt(i, p), PathElement::lineTo);
        // Searches 20001 samples of the curve. The longest leg of the control polygon is 100, so
        // the curve moves at most 3 · 100 / 20000 = 0.015 between samples, and a point on it is
        // within 0.0075 of one, under the limit of 0.01.
        double nearest = 1e9;
        for (int k = 0; k <= 20000; ++k)
            nearest = std::min(nearest, distanceBetweenPoints(p[0], cubic.pointAt(k / 20000.0)));
        EXPECT_LT(nearest, 0.01) << i;
    }
}

TEST(VLDBezierDrawing, SeparatedShadowIsAPathGraphic) {
    const Ref<VLDBezier> bezier = styledPath({{0, 0}, {40, 10}}, false, false, true, 3);
    // The shadow is not switched on yet, so there is nothing to separate.
    EXPECT_TRUE(bezier->separateShadow().empty());
    giveShadow(*bezier, kShadowMethodVector, [](VLDMutableShadow& s) { s.setShadowLinewidthOverlap(2); });
    const std::vector<Ref<VLDGraphic>> made = bezier->separateShadow();
    ASSERT_EQ(made.size(), 1u);
    const std::vector<VLDBezier*> separated{dynamic_cast<VLDBezier*>(made[0].get())};
    ASSERT_NE(separated[0], nullptr);
    const Ref<BezierPath> path = bezier->bezPath();
    const Ref<const VLDGraphicStyle> style = bezier->graphicStyle();
    const VLDShadowHost host = bezier->shadowHost(*path, *style);
    EXPECT_EQ(*separated[0]->bezPath(), *bezier->graphicShadow()->shadowClipPathFromBezierPath(host));
    // The line width of 3 times the overlap of 2.
    EXPECT_EQ(separated[0]->graphicStyle()->lineWidth(), 6);
    EXPECT_FALSE(separated[0]->graphicStyle()->drawsFill());
}

TEST(VLDBezierDrawing, InsideTestAndContentMetrics) {
    const Ref<VLDBezier> square = styledSquare(true, true, 1);
    EXPECT_TRUE(square->containsPoint({50, 50}));
    EXPECT_FALSE(square->containsPoint({150, 50}));
    EXPECT_EQ(square->primaryContentMetric(), 1);
    // Metric 0 is the length of the outline, 4 · 100 = 400, and metric 1 the area, 100 · 100 =
    // 10000; the number after these gives 0.
    EXPECT_NEAR(square->metricForContent(0), 400, 1e-9);
    EXPECT_NEAR(square->metricForContent(1), 10000, 1e-6);
    EXPECT_EQ(square->metricForContent(2), 0);

    const Ref<BezierPath> open = BezierPath::path();
    open->moveTo({0, 0});
    open->lineTo({10, 0});
    open->lineTo({10, 10});
    square->setBezPath(open);
    // For the open path the primary metric is the length. The area is still answered as if the
    // path were closed: a triangle with legs of 10 has 10 · 10 / 2 = 50.
    EXPECT_EQ(square->primaryContentMetric(), 0);
    EXPECT_NEAR(square->metricForContent(1), 50, 1e-6);
}
