// A text turned into other graphics: glyph paths grouped with the box, a join with the glyphs cut out of
// it, or a line or rectangle carrying the text.

#include "text/VLDTextArea.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDGraphicStyle.h"
#include "model/VLDGroup.h"
#include "model/VLDJoin.h"
#include "shapes/PathAnnotation.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "text/VLDTextAreaConversion.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include "TestTempPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// The box spans x 100 to 300 and y 50 to 110. Here y grows down the page, so the origin is the top
// left corner and a smaller y is higher up.
const platform::Rect kBox = platform::makeRect(100, 50, 200, 60);

// A text in the box, 20-point sans, black, with an optional stroke width; the box draws nothing unless
// filled.
Ref<VLDTextArea> textArea(std::string_view words, std::optional<double> strokeWidth = {},
                          bool filled = false) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", 20));
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
    // Without a width neither stroke attribute is set, so the text has no stroke colour either.
    if (strokeWidth) {
        attributes.set(platform::kStrokeWidthAttributeName, *strokeWidth);
        attributes.set(platform::kStrokeColorAttributeName, platform::Color::gray());
    }
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setVLDContents(platform::make<platform::AttributedString>(words, attributes));
    text->setHiddenBounds(kBox);
    // The text's style is changed through a mutable copy, which takes effect only once it is set
    // back on the text below.
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*text->graphicStyle());
    style->setDrawsFill(filled);
    style->setDrawsLine(false);
    text->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    // Validation comes last, after the contents, box and style have been set.
    text->makeBoundsValid();
    return text;
}

// The group stays owned by the Ref in the passed vector, so the returned reference is good only
// while that vector lives. A temporary vector will do when the reference is used within the same
// full expression, as in the bar and rotation tests.
VLDGroup& onlyGroup(const Graphics& graphics) {
    EXPECT_EQ(graphics.size(), 1u);
    auto* group = dynamic_cast<VLDGroup*>(graphics.front().get());
    EXPECT_NE(group, nullptr);
    return *group;
}

} // namespace

TEST(VLDTextAreaConversion, OnlyTheConvertibleClassesAreAccepted) {
    const Ref<VLDTextArea> text = textArea("Hi");
    for (std::string_view accepted : {"VLDLine", "VLDBezier", "VLDContinuousBezier", "VLDJoin", "VLDImage"})
        EXPECT_TRUE(text->acceptsConvertToClass(accepted)) << accepted;
    // VLDRectangle is refused here, yet the last conversion test gets a rectangle from
    // convertToClass. Acceptance and conversion are separate answers, and a change to one need not
    // show in the other.
    for (std::string_view refused : {"VLDRectangle", "VLDOval", "VLDPolygon"})
        EXPECT_FALSE(text->acceptsConvertToClass(refused)) << refused;
}

TEST(VLDTextAreaConversion, BlanksGiveNoGlyphsAndNoGroup) {
    // The box is filled on purpose. A box that draws would lead a group, so an empty result shows
    // that having no glyphs is enough to stop the group and the join.
    const Ref<VLDTextArea> text = textArea("   ", {}, true);
    EXPECT_TRUE(VLDTextAreaConversion(*text).convertToBezierClass(VLDBezier::kClassName).empty());
    EXPECT_TRUE(text->convertToClass(VLDBezier::kClassName).empty());
    EXPECT_TRUE(text->convertToClass(VLDJoin::kClassName).empty());
}

TEST(VLDTextAreaConversion, EachGlyphIsACurvedPathInsideTheBoxBetweenTheBlanks) {
    const Ref<VLDTextArea> text = textArea("H l");
    const Graphics glyphs = VLDTextAreaConversion(*text).convertToBezierClass(VLDBezier::kClassName);
    ASSERT_EQ(glyphs.size(), 2u) << "the space draws nothing";
    // It starts at the box's left edge, x 100, and then holds the right edge of the last glyph.
    // Each path must begin at or past it, which checks both the reading order and that neighbours
    // do not overlap.
    double previousRight = kBox.origin.x;
    for (const Ref<VLDGraphic>& glyph : glyphs) {
        const platform::BezierPath& path = *glyph->bezPath();
        for (int i = 0; i < path.elementCount(); ++i)
            EXPECT_NE(path.elementAt(i), platform::PathElement::lineTo) << "straight edges become curves";
        const platform::Rect r = path.bounds();
        EXPECT_TRUE(platform::containsRect(kBox, r));
        // Upright: the glyph stands on its baseline in the top line, not mirrored below it.
        EXPECT_LT(r.origin.y, kBox.origin.y + 25);
        // This rules out an outline that is empty or squashed flat, which would still pass the
        // containment check.
        EXPECT_GT(r.size.height, 10);
        EXPECT_GE(r.origin.x, previousRight);
        previousRight = r.origin.x + r.size.width;
    }
}

// A character no font covers becomes the box it shows as: a frame between its neighbours, open in the
// middle; a tab still gives nothing.
TEST(VLDTextAreaConversion, AMissingCharacterBecomesItsBoxAndATabNothing) {
    // U+E000 is a private use code point, to which Unicode assigns no character. Four characters
    // go in and three paths must come out: the H, the box and the l.
    const Ref<VLDTextArea> text = textArea("H\uE000\tl");
    const Graphics glyphs = VLDTextAreaConversion(*text).convertToBezierClass(VLDBezier::kClassName);
    ASSERT_EQ(glyphs.size(), 3u);
    const platform::Rect h = glyphs[0]->bezPath()->bounds();
    const platform::BezierPath& box = *glyphs[1]->bezPath();
    const platform::Rect r = box.bounds();
    // Strict comparisons with both neighbours show that the box has an advance width of its own
    // and is not drawn over the H or the l.
    EXPECT_GT(r.origin.x, h.origin.x + h.size.width);
    EXPECT_LT(r.origin.x + r.size.width, glyphs[2]->bezPath()->bounds().origin.x);
    EXPECT_GT(r.size.width, 5);
    EXPECT_NEAR(r.size.height, h.size.height, 1.5) << "as tall as a capital";
    EXPECT_NEAR(r.origin.y + r.size.height, h.origin.y + h.size.height, 1) << "on the baseline";
    // The centre lies in the hole of the frame, so the path has to keep an inner contour as well
    // as an outer one.
    EXPECT_FALSE(box.containsPoint({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}));
    // A point 0.3 in from the left edge at mid height lies in the frame's side, so that side must
    // be thicker than 0.3.
    EXPECT_TRUE(box.containsPoint({r.origin.x + 0.3, r.origin.y + r.size.height / 2}));
}

// Overlines have no glyph of their own: each bar comes after the glyphs as a filled path in its run's
// colour, above the letters it covers, one per line.
TEST(VLDTextAreaConversion, OverlineBarsFollowTheGlyphsAsFilledPaths) {
    const Ref<VLDTextArea> text = textArea("Hi Hi");
    const Ref<VLDRangeArray> overlines = platform::make<VLDRangeArray>();
    // Location 0 and length 2 cover the first "Hi" and leave out the space and the second word.
    overlines->addRange(platform::makeRange(0, 2));
    text->setOverlineRanges(overlines);
    const Graphics made = VLDTextAreaConversion(*text).convertToBezierClass(VLDBezier::kClassName);
    // The count is asserted because the lines below index the first three paths and take the last
    // one as the bar.
    ASSERT_EQ(made.size(), 5u) << "four glyphs and one bar";
    const platform::Rect bar = made.back()->bezPath()->bounds();
    const platform::Rect firstH = made[0]->bezPath()->bounds();
    const platform::Rect i = made[1]->bezPath()->bounds();
    const platform::Rect secondH = made[2]->bezPath()->bounds();
    EXPECT_LT(bar.origin.y + bar.size.height, firstH.origin.y) << "above the glyphs";
    // The thickness follows the font: 0.095 of the 20-point size is 1.9.
    EXPECT_NEAR(bar.size.height, 20 * 0.095, 1e-6);
    EXPECT_NEAR(bar.origin.x, firstH.origin.x, 0.5);
    // The bar ends with the "i" and not after the space, which together with the left edge fixes
    // its length to the overlined letters.
    EXPECT_NEAR(bar.origin.x + bar.size.width, i.origin.x + i.size.width, 0.5);
    EXPECT_LT(bar.origin.x + bar.size.width, secondH.origin.x) << "only the overlined word";
    // The bar is a filled shape and no stroked line, so its colour is the fill colour, taken from
    // the run's black foreground.
    const VLDGraphicStyle& style = *made.back()->graphicStyle();
    EXPECT_TRUE(style.drawsFill());
    EXPECT_FALSE(style.drawsLine());
    EXPECT_TRUE(style.fillColor()->isEqual(*platform::Color::black()));

    // The group and the join take the bar as well.
    EXPECT_EQ(onlyGroup(text->convertToClass(VLDBezier::kClassName)).groupArray().size(), 5u);
}

TEST(VLDTextAreaConversion, AStrokeWidthGivesALineScaledByThePointSize) {
    struct Case {
        double strokeWidth;
        bool fill;
        bool line;
    };
    // The width is a percentage of the point size: 3 percent of 20 points is a line of 0.6. The
    // sign picks the drawing: -3 fills and strokes, 3 strokes only. A width as small as 0.0005
    // counts as no stroke, so the glyph is just filled.
    for (const Case& c : {Case{-3, true, true}, Case{3, false, true}, Case{0.0005, true, false}}) {
        const Graphics glyphs =
            VLDTextAreaConversion(*textArea("H", c.strokeWidth)).convertToBezierClass(VLDBezier::kClassName);
        ASSERT_EQ(glyphs.size(), 1u);
        const VLDGraphicStyle& style = *glyphs.front()->graphicStyle();
        EXPECT_EQ(style.drawsFill(), c.fill) << c.strokeWidth;
        EXPECT_EQ(style.drawsLine(), c.line) << c.strokeWidth;
        // Line width and colour are compared only where a line is drawn. The expected 0.6 is the
        // same for -3 and 3, so the sign must not reach the width.
        if (c.line) {
            EXPECT_NEAR(style.lineWidth(), 0.6, 1e-9) << c.strokeWidth;
            EXPECT_TRUE(style.lineColor()->isEqual(*platform::Color::gray())) << c.strokeWidth;
        }
    }
}

TEST(VLDTextAreaConversion, TheGroupLeadsWithTheBoxOnlyWhenTheBoxDraws) {
    // The count comes from the glyph conversion itself, so the test does not depend on how many
    // paths a letter such as "i" is made of.
    const std::size_t glyphCount =
        VLDTextAreaConversion(*textArea("Hi")).convertToBezierClass(VLDBezier::kClassName).size();
    const Graphics plain = textArea("Hi")->convertToClass(VLDBezier::kClassName);
    VLDGroup& bare = onlyGroup(plain);
    EXPECT_EQ(bare.groupArray().size(), glyphCount);
    EXPECT_EQ(bare.groupEdit(), kGroupEditFixed);

    const Graphics filled = textArea("Hi", {}, true)->convertToClass(VLDBezier::kClassName);
    VLDGroup& boxed = onlyGroup(filled);
    // The filled box adds exactly one member, and the next checks want it at the front of the list
    // as a plain rectangle with the text's own box.
    ASSERT_EQ(boxed.groupArray().size(), glyphCount + 1);
    EXPECT_EQ(boxed.groupArray().front()->className(), VLDRectangle::kClassName);
    EXPECT_EQ(boxed.groupArray().front()->hiddenBounds(), kBox);
}

TEST(VLDTextAreaConversion, OnlyARotationPastTheTurnLimitTurnsTheGroup) {
    // The unrotated group's bounds serve as the reference for both angles below.
    const platform::Rect upright =
        onlyGroup(textArea("Hi", {}, true)->convertToClass("VLDBezier")).hiddenBounds();
    struct Case {
        double radians;
        bool turned;
    };
    // 0.01 radians is about 0.57 degrees and 0.02 about 1.15 degrees, so the turn limit lies
    // between them.
    for (const Case& c : {Case{0.01, false}, Case{0.02, true}}) {
        const Ref<VLDTextArea> text = textArea("Hi", {}, true);
        text->setRotateRadiansText(c.radians);
        const platform::Rect r = onlyGroup(text->convertToClass("VLDBezier")).hiddenBounds();
        // The comparison is exact: under the limit the bounds must be identical to the upright
        // ones, not merely close.
        EXPECT_EQ(r != upright, c.turned) << c.radians;
    }
}

TEST(VLDTextAreaConversion, AJoinAlwaysHasTheBoxAndCutsTheGlyphsOutEvenOdd) {
    // The box here draws nothing, and a group would leave it out. A join still needs it, because
    // the box is the area the glyphs are cut from.
    const Graphics made = textArea("Hi")->convertToClass(VLDJoin::kClassName);
    ASSERT_EQ(made.size(), 1u);
    auto* join = dynamic_cast<VLDJoin*>(made.front().get());
    ASSERT_NE(join, nullptr);
    // At least the box, the "H" and the "i" must be there before the members are looked at one by
    // one.
    ASSERT_GE(join->groupArray().size(), 3u);
    EXPECT_EQ(join->groupArray().front()->className(), VLDRectangle::kClassName);
    // The loop starts at 1 to pass over the box. The glyph members draw no fill of their own,
    // since the filling is done by the join.
    for (std::size_t i = 1; i < join->groupArray().size(); ++i)
        EXPECT_FALSE(join->groupArray()[i]->graphicStyle()->drawsFill()) << i;
    EXPECT_TRUE(join->graphicStyle()->drawsFill());
    EXPECT_FALSE(join->graphicStyle()->drawsLine());
    // Under the even-odd rule a point in the box alone is enclosed once and filled, while a point
    // in both box and glyph is enclosed twice and left empty. That is what makes the letters
    // holes.
    EXPECT_EQ(join->graphicStyle()->vldWindingRule(), 1u);
}

TEST(VLDTextAreaConversion, ALineOrRectangleCarriesTheText) {
    const Ref<VLDTextArea> text = textArea("carried");
    const Graphics lines = text->convertToClass(VLDLine::kClassName);
    ASSERT_EQ(lines.size(), 1u);
    const auto* line = dynamic_cast<VLDLine*>(lines.front().get());
    ASSERT_NE(line, nullptr);
    const platform::BezierPath& path = *line->bezPath();
    // The two end points should be (100, 50) and (300, 50), which is the top edge from left to
    // right.
    const platform::Point ends[2] = {path.elementEndPoint(0), path.elementEndPoint(1)};
    EXPECT_EQ(ends[0], kBox.origin) << "along the top edge";
    EXPECT_EQ(ends[1], (platform::Point{kBox.origin.x + kBox.size.width, kBox.origin.y}));
    // The line is only a carrier: it holds the text as an annotation and must not show a stroke
    // the text never had.
    EXPECT_FALSE(line->graphicStyle()->drawsLine());
    ASSERT_TRUE(line->annotation());
    EXPECT_EQ(line->annotation()->annotateText()->utf8String(), "carried");

    // The same text is converted again after the line was made, so a conversion has to leave its
    // source's box and words as they were.
    for (std::string_view className : {VLDRectangle::kClassName, VLDRotatedRect::kClassName}) {
        const Graphics made = text->convertToClass(className);
        ASSERT_EQ(made.size(), 1u) << className;
        EXPECT_EQ(made.front()->className(), className);
        EXPECT_EQ(made.front()->hiddenBounds(), kBox) << className;
        // Both kinds of rectangle are reached as VLDBezier, which gives access to the annotation.
        const auto* carrier = dynamic_cast<VLDBezier*>(made.front().get());
        ASSERT_TRUE(carrier && carrier->annotation()) << className;
        EXPECT_EQ(carrier->annotation()->annotateText()->utf8String(), "carried");
    }
}

namespace {

// The on-curve points of an SVG path's data (moves, line ends and curve ends), as hb-view writes them.
std::vector<platform::Point> svgOnCurvePoints(const std::string& data) {
    std::vector<platform::Point> points;
    std::istringstream in(data);
    std::string token;
    char command = 0;
    std::vector<double> numbers;
    // Turns the numbers gathered since the last command into points, keeping the last pair of each
    // set. Twelve numbers after a C are two curves and give the pairs at indexes 4, 5 and 10, 11;
    // the control points are dropped. Any other command, such as Z, has arity 0 and gives none.
    const auto flush = [&] {
        const std::size_t arity = command == 'C' ? 6 : (command == 'M' || command == 'L') ? 2 : 0;
        for (std::size_t i = 0; arity > 0 && i + arity <= numbers.size(); i += arity)
            points.push_back({numbers[i + arity - 2], numbers[i + arity - 1]});
        numbers.clear();
    };
    // Tokens are split at white space, so a command letter has to stand apart from its numbers.
    // One letter may be followed by several sets of numbers, which is why they are collected until
    // the next letter.
    while (in >> token) {
        // The cast is needed because isalpha is undefined for negative values other than EOF,
        // which a plain char can hold.
        if (std::isalpha(static_cast<unsigned char>(token[0]))) {
            flush();
            command = token[0];
        } else {
            numbers.push_back(std::stod(token));
        }
    }
    // No letter follows the last command's numbers, so they have to be flushed here.
    flush();
    return points;
}

double nearestDistance(platform::Point p, const std::vector<platform::Point>& points) {
    // With an empty list the result stays infinite, so a tolerance check against it fails and
    // cannot pass by accident.
    double best = INFINITY;
    for (const platform::Point q : points)
        best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
    return best;
}

} // namespace

// Our glyph outlines against hb-view's SVG of the same font and size: every on-curve point of each
// outline has its twin in the other. hb-view is a test tool only.
TEST(VLDTextAreaConversion, GlyphOutlinesMatchHarfBuzzsOutlinesOfTheSameFont) {
    const std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Both the tool and the font file are optional on a machine, so the test is skipped, not
    // failed, when either is absent.
    if (std::system("command -v hb-view >/dev/null 2>&1") != 0 || !std::filesystem::exists(fontFile))
        GTEST_SKIP() << "hb-view (libharfbuzz-bin) or DejaVu Sans is not installed";
    // Within a hundredth of a point: both sides read the same unhinted outlines.
    constexpr double kTolerance = 0.01;
    // One file serves all the letters: each run writes over it, and it is removed after the loop.
    const std::string svgFile = uniqueTempPath("glyph.svg");
    for (const char* letter : {"H", "g", "S", "@", "&", "8"}) {
        SCOPED_TRACE(letter);
        // The size of 20 matches the font in textArea. The single quotes matter for "&", which the
        // shell would otherwise read as an operator.
        const std::string command = "hb-view --output-format=svg --font-size=20 --margin=0 '" +
                                    fontFile.string() + "' '" + letter + "' -o '" + svgFile + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::stringstream read;
        read << std::ifstream(svgFile).rdbuf();
        std::smatch match;
        // The match holds iterators into this string, so the text needs a name and must live as
        // long as the match is used.
        const std::string svg = read.str();
        ASSERT_TRUE(std::regex_search(svg, match, std::regex("<symbol[^>]*>\\s*<path[^>]* d=\"([^\"]*)\"")));
        std::vector<platform::Point> theirs = svgOnCurvePoints(match[1].str());
        // Too few points would make the comparison mean little, and an empty list would let the
        // first loop below pass without checking anything.
        ASSERT_GT(theirs.size(), 3u);

        const Graphics glyphs =
            VLDTextAreaConversion(*textArea(letter)).convertToBezierClass(VLDBezier::kClassName);
        ASSERT_EQ(glyphs.size(), 1u);
        const platform::BezierPath& path = *glyphs.front()->bezPath();
        std::vector<platform::Point> ours;
        // A curve fills all three places, with its end point last. A move or a line uses only the
        // first.
        platform::Point element[3];
        // Straight edges are curves on our side, but a curve made from an edge still ends at the
        // same corner. Comparing only the on-curve points makes the two outlines comparable, and
        // closing elements add no point.
        for (int i = 0; i < path.elementCount(); ++i) {
            const platform::PathElement kind = path.elementAt(i, element);
            if (kind == platform::PathElement::moveTo || kind == platform::PathElement::lineTo)
                ours.push_back(element[0]);
            else if (kind == platform::PathElement::curveTo)
                ours.push_back(element[2]);
        }
        // The two sides place the glyph differently: both are compared from their points' top left.
        for (std::vector<platform::Point>* points : {&theirs, &ours}) {
            // Starting from infinity lets the first point set both values. Points (3, 7) and (5,
            // 2) give a least of (3, 2) and become (0, 5) and (2, 0).
            platform::Point least{INFINITY, INFINITY};
            for (const platform::Point p : *points)
                least = {std::min(least.x, p.x), std::min(least.y, p.y)};
            for (platform::Point& p : *points)
                p = {p.x - least.x, p.y - least.y};
        }
        // The check runs both ways, because one direction alone would miss surplus points on the
        // other side.
        for (const platform::Point p : theirs)
            EXPECT_LT(nearestDistance(p, ours), kTolerance) << "hb-view's point " << p.x << "," << p.y;
        for (const platform::Point p : ours)
            EXPECT_LT(nearestDistance(p, theirs), kTolerance) << "our point " << p.x << "," << p.y;
    }
    std::filesystem::remove(svgFile);
}
