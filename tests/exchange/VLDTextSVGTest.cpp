// Text areas, their tab leaders and the text along paths in SVG: the element trees they write, and where
// an independent renderer puts the written lines.

#include "exchange/svg/writer/VLDTextSVG.h"
#include "TempFolder.h"

#include "annotations/VLDAnnoContainer.h"
#include "annotations/VLDAnnotation.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "exchange/export/VLDExport.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGEmbeddedFonts.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDSVGWriter.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDProgramFonts.h"
#include "shapes/VLDBezier.h"
#include "text/VLDLabelElement.h"
#include "text/VLDLabelSequence.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaTurn.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/Shadow.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"

#include "SVGRenderChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using platform::AttributedString;
using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

using Names = std::vector<std::string>;

// The font, size and colour shared by the tests below. The size is part of several expected
// values: font-size "20", a 10 percent outline of 2 points, and the descender used for the turned
// run.
platform::TextAttributes plain(double size = 20) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", size));
    attributes.set(platform::kForegroundColorAttributeName, Color::black());
    return attributes;
}

// The default box starts at x 10, the number from which the first test works out where a line
// begins.
Ref<VLDTextArea> textArea(const std::string& text, const Rect& box = platform::makeRect(10, 20, 300, 120)) {
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContents(platform::make<AttributedString>(std::string_view(text), plain()));
    area->setHiddenBounds(box);
    return area;
}

// A copy of area's text with attributes added over range.
void addOver(VLDTextArea& area, platform::Range range,
             const std::function<void(platform::TextAttributes&)>& edit) {
    // The attributes are read at the first character of the range and then set over all of it. A
    // range across several runs so becomes one run, based on the first. The area gets a new string
    // instead of an edit in place, and the characters do not change.
    const Ref<platform::MutableAttributedString> text = area.vldContents()->mutableCopy();
    platform::TextAttributes attributes = text->attributesAtIndex(range.location);
    edit(attributes);
    text->setAttributes(attributes, range);
    area.setVLDContents(text);
}

// The result is null when the graphic has nothing to write, so callers assert it before use.
Ref<VLDXMLElement> write(VLDGraphic& graphic, const SVGWriteContext& context, const std::string& tag = "T") {
    SVGGraphicPaint paint;
    paint.tag = tag;
    return svgRepresentation(graphic, paint, context);
}

std::string value(const VLDXMLElement& element, const char* name) {
    return element.attributeValueWithName(name).value_or("<none>");
}

double number(const VLDXMLElement& element, const char* name) {
    return std::stod(value(element, name));
}

std::string textOf(const VLDXMLElement& element) {
    const auto* text = dynamic_cast<const VLDXMLTextElement*>(&element);
    return text && text->text() ? *text->text() : "";
}

// Searches depth first, starting with root itself. The pointer is borrowed from the tree, so the
// caller has to keep the root alive while using it.
const VLDXMLElement* findID(const VLDXMLElement& root, const std::string& id) {
    if (root.attributeValueWithName("id") == id)
        return &root;
    for (const Ref<VLDXMLElement>& child : root.children())
        if (const VLDXMLElement* found = findID(*child, id))
            return found;
    return nullptr;
}

// Appends in document order, root included, and does not clear what found already holds.
void collect(const VLDXMLElement& root, const std::string& name, std::vector<const VLDXMLElement*>& found) {
    if (root.name() == name)
        found.push_back(&root);
    for (const Ref<VLDXMLElement>& child : root.children())
        collect(*child, name, found);
}

// Since root is included, asking a group for "g" also returns the group itself. The tab leader
// test counts on that.
std::vector<const VLDXMLElement*> all(const VLDXMLElement& root, const std::string& name) {
    std::vector<const VLDXMLElement*> found;
    collect(root, name, found);
    return found;
}

// A stop at position with a leader of type over the whole text, its stops also in the text's paragraph
// style, as the tab panel sets them.
Ref<VLDTabLeader> setLeaderTab(VLDTextArea& area, double position, std::int32_t type) {
    // The text's length does not change below, so one value serves the tab set's range and the
    // paragraph style's range.
    const std::size_t length = area.vldContents()->length();
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    const Ref<VLDTabStop> stop = VLDTabStop::initDefaultDefault();
    stop->setPositionTabStop(position);
    const Ref<VLDTabLeader> leader = platform::make<VLDTabLeader>();
    leader->setOnLeader(true);
    leader->setTypeLeader(type);
    leader->setWeightLeader(0.1);
    stop->setLeaderTabStop(leader);
    // The stop has to be in the tab set before loadToParagraphStyle copies the stops into the
    // style that lays out the text.
    tabs->setStopsTab({stop});
    tabs->setRangeTab(platform::makeRange(0, length));
    // The layout reads its tab stops from the paragraph style, while the leaders come from the
    // area's tab sets. Both are set, so that the gap opened by the tab and the leader drawn across
    // it agree.
    const Ref<platform::MutableAttributedString> styled = area.vldContents()->mutableCopy();
    const Ref<platform::MutableParagraphStyle> style =
        platform::ParagraphStyle::defaultParagraphStyle()->mutableCopy();
    tabs->loadToParagraphStyle(*style);
    styled->addAttribute(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style),
                         platform::makeRange(0, length));
    area.setVLDContents(styled);
    area.setTabs({tabs});
    // Returned so that a test can go on changing the leader after the area has taken the tabs, as
    // the dots, the zero weight and the alternate colours do.
    return leader;
}

// Returns a style and leaves the graphic as it is; the caller sets it. With fill and line both off
// a text area has no box to write, so write() returns the text alone.
Ref<const VLDGraphicStyle> styleWith(const VLDGraphic& graphic, bool fill, bool line) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
    style->setDrawsFill(fill);
    style->setDrawsLine(line);
    style->setFillColor(Color::calibratedRGB(0.9, 0.9, 0.5));
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// A write context that writes text as text, and one that writes it as outlines.
std::array<SVGWriteContext, 2> textAndOutlineContexts() {
    // The first context keeps its default font setting, which writes text elements. The order
    // matters only for the trace messages.
    std::array<SVGWriteContext, 2> contexts;
    contexts[1].svgFont = VLDExport::kSVGFontOutline;
    return contexts;
}

} // namespace

// ---- Lines and runs

TEST(TextAreaSVG, EachLaidOutLineIsOnePositionedRun) {
    struct Case {
        const char* text;
        std::size_t runs;
    };
    // Runs are counted, not lines: the empty line in "First\n\nThird" has no characters to write,
    // so three lines give two runs. The y positions still have to grow.
    for (const Case& c : {Case{"One line", 1}, Case{"First\nSecond", 2}, Case{"First\n\nThird", 2}}) {
        SCOPED_TRACE(c.text);
        const Ref<VLDTextArea> area = textArea(c.text);
        area->setGraphicStyle(styleWith(*area, false, false));
        SVGWriteContext context;
        const Ref<VLDXMLElement> text = write(*area, context);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->name(), "text");
        EXPECT_EQ(value(*text, "id"), "T");
        // The font stands on the text element, where the runs inherit it. That is what allows the
        // runs below to carry x and y and nothing else.
        EXPECT_EQ(value(*text, "font-family"), "DejaVu Sans");
        EXPECT_EQ(value(*text, "font-size"), "20");
        EXPECT_EQ(value(*text, "font-weight"), "normal");
        EXPECT_NE(value(*text, "style").find("stroke:none"), std::string::npos);
        EXPECT_FALSE(text->attributeValueWithName("x")) << "the element itself is not placed";
        ASSERT_EQ(text->children().size(), c.runs);
        double lastY = 0;
        for (const Ref<VLDXMLElement>& run : text->children()) {
            EXPECT_EQ(run->name(), "tspan");
            EXPECT_EQ(run->attributeNames(), (Names{"x", "y"}))
                << "a run like its text writes its place only";
            EXPECT_NEAR(number(*run, "x"), 10 + area->lineFragmentPadding(), 1);
            EXPECT_GT(number(*run, "y"), lastY);
            lastY = number(*run, "y");
        }
        // The text after the last newline. For "One line" rfind gives npos, and npos + 1 wraps
        // round to 0, so the whole string is compared; for "First\n\nThird" it gives 6 and the
        // comparison starts at 7.
        EXPECT_EQ(textOf(*text->children().back()),
                  std::string(c.text).substr(std::string(c.text).rfind('\n') + 1));
    }
}

TEST(TextAreaSVG, RunsInsideALineFlowAfterTheFirstAndATabStartsANewPlace) {
    const Ref<VLDTextArea> area = textArea("one two three");
    area->setGraphicStyle(styleWith(*area, false, false));
    // The range is the word "two", which splits the line into "one ", "two" and " three".
    addOver(*area, platform::makeRange(4, 3), [](platform::TextAttributes& a) {
        a.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans-Bold", 20));
    });
    SVGWriteContext context;
    Ref<VLDXMLElement> text = write(*area, context);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->children().size(), 3u);
    // Only the start of the line is placed. The bold run writes the one attribute in which it
    // differs from the text element, and the last run, plain again, writes none. The viewer sets
    // both after the run before them.
    EXPECT_EQ(text->children()[0]->attributeNames(), (Names{"x", "y"}));
    EXPECT_EQ(text->children()[1]->attributeNames(), (Names{"font-weight"}));
    EXPECT_EQ(value(*text->children()[1], "font-weight"), "bold");
    EXPECT_TRUE(text->children()[2]->attributeNames().empty());
    EXPECT_EQ(textOf(*text->children()[2]), " three");
    // Written without white space between the runs, which a viewer would draw as spaces.
    const std::string xml = text->xmlString(context);
    // White space between two tspans is content in SVG, so indenting the output here would move
    // the words apart.
    EXPECT_NE(xml.find("</tspan><tspan"), std::string::npos) << xml;

    // The tab stays at the end of the run it closes, and the text after it gets a position of its
    // own, because a viewer has no tab stops with which to reproduce the gap.
    const Ref<VLDTextArea> tabbed = textArea("Item\tPrice");
    tabbed->setGraphicStyle(styleWith(*tabbed, false, false));
    text = write(*tabbed, context);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->children().size(), 2u);
    EXPECT_EQ(textOf(*text->children()[0]), "Item\t");
    EXPECT_EQ(textOf(*text->children()[1]), "Price");
    // The expected place is taken from the area's own drawing layout: the layout's origin, plus
    // the line's, plus the glyph's within the line. Character 5 is the P of "Price", behind four
    // letters and the tab.
    double expected = 0;
    tabbed->withDrawingLayout(
        tabbed->vldContents(), [&](platform::LayoutManager& layout, platform::TextContainer&) {
            expected = tabbed->layoutBounds().origin.x + layout.lineFragmentRectForGlyphAtIndex(5).origin.x +
                       layout.locationForGlyphAtIndex(layout.glyphIndexForCharacterAtIndex(5)).x;
        });
    EXPECT_NEAR(number(*text->children()[1], "x"), expected, 0.01);
    EXPECT_EQ(value(*text->children()[1], "y"), value(*text->children()[0], "y"));
}

TEST(TextAreaSVG, TinyProfilesWriteOneTextElementPerRun) {
    SVGWriteContext context;
    // In this profile a line cannot be built from positioned tspans, as the empty children below
    // show. Each run becomes a text element with its own x and y, and several of them are held
    // together by a group.
    context.profile = kSVGProfileTiny12;
    const Ref<VLDTextArea> two = textArea("First\nSecond");
    two->setGraphicStyle(styleWith(*two, false, false));
    const Ref<VLDXMLElement> group = write(*two, context);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "g");
    EXPECT_EQ(value(*group, "id"), "text_group_T");
    ASSERT_EQ(group->children().size(), 2u);
    for (const Ref<VLDXMLElement>& text : group->children()) {
        EXPECT_EQ(text->name(), "text");
        EXPECT_EQ(value(*text, "id"), "T");
        EXPECT_TRUE(text->children().empty());
        EXPECT_TRUE(text->attributeValueWithName("x"));
    }
    // A run inside a line starts its element where it is drawn, not at the line's start.
    const Ref<VLDTextArea> styled = textArea("one two three");
    styled->setGraphicStyle(styleWith(*styled, false, false));
    addOver(*styled, platform::makeRange(4, 3), [](platform::TextAttributes& a) {
        a.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans-Bold", 20));
    });
    const Ref<VLDXMLElement> runs = write(*styled, context);
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->children().size(), 3u);
    // Character 4 is the first letter of "two". Inside a text element this run would need no
    // place; standing alone it has to state the one the layout gives it.
    double expected = 0;
    styled->withDrawingLayout(
        styled->vldContents(), [&](platform::LayoutManager& layout, platform::TextContainer&) {
            expected = styled->layoutBounds().origin.x + layout.lineFragmentRectForGlyphAtIndex(4).origin.x +
                       layout.locationForGlyphAtIndex(layout.glyphIndexForCharacterAtIndex(4)).x;
        });
    EXPECT_NEAR(number(*runs->children()[1], "x"), expected, 0.01);
    // The third run starts to the right of the second, and the second shares its baseline with the
    // first, so the split has not broken the line.
    EXPECT_GT(number(*runs->children()[2], "x"), expected);
    EXPECT_EQ(value(*runs->children()[1], "y"), value(*runs->children()[0], "y"));

    // A single run needs no group: its text element is returned directly and holds the characters
    // itself.
    const Ref<VLDTextArea> one = textArea("Alone");
    one->setGraphicStyle(styleWith(*one, false, false));
    const Ref<VLDXMLElement> single = write(*one, context);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->name(), "text");
    EXPECT_TRUE(single->children().empty());
    EXPECT_EQ(textOf(*single), "Alone");
}

TEST(TextAreaSVG, ShadowsBecomeFilters) {
    // Runs with different text shadows go into separate elements, each with its filter.
    const Ref<VLDTextArea> area = textArea("Shade dark");
    area->setGraphicStyle(styleWith(*area, false, false));
    // The ranges (0, 5) and (5, 5) cover all ten characters between them. No run without a shadow
    // is left over, so exactly two elements are expected.
    addOver(*area, platform::makeRange(0, 5), [](platform::TextAttributes& a) {
        a.set(platform::kShadowAttributeName,
              Ref<const platform::Shadow>(platform::Shadow::shadow({2, -2}, 3, Color::black())));
    });
    addOver(*area, platform::makeRange(5, 5), [](platform::TextAttributes& a) {
        a.set(platform::kShadowAttributeName,
              Ref<const platform::Shadow>(platform::Shadow::shadow({4, -4}, 1, Color::black())));
    });
    SVGWriteContext context;
    const Ref<VLDXMLElement> group = write(*area, context);
    ASSERT_TRUE(group);
    EXPECT_EQ(value(*group, "id"), "text_group_T");
    ASSERT_EQ(group->children().size(), 2u);
    EXPECT_NE(value(*group->children()[0], "filter"), value(*group->children()[1], "filter"));
    // With 0 as the last allowed position, rfind tests whether the value starts with the text.
    for (const Ref<VLDXMLElement>& text : group->children())
        EXPECT_EQ(value(*text, "filter").rfind("url(#", 0), 0u);

    // A bitmap shadow of the graphic and no text shadow: one filter on the text.
    const Ref<VLDTextArea> plainText = textArea("Plain");
    plainText->setGraphicStyle(styleWith(*plainText, false, false));
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(VLDShadow());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodBitmap);
    plainText->setGraphicShadow(VLDShadow::withShadow(*shadow));
    // A context of its own, since the filters gather in the context's definitions: with the first
    // one the count below would include the filters of the two runs.
    SVGWriteContext second;
    const Ref<VLDXMLElement> text = write(*plainText, second);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->name(), "text");
    EXPECT_EQ(value(*text, "filter").rfind("url(#", 0), 0u);
    EXPECT_EQ(all(second.getSVGDefs(), "filter").size(), 1u);
}

TEST(TextAreaSVG, AVectorShadowIsAShadowColouredCopyUnderTheText) {
    const Ref<VLDTextArea> area = textArea("Cast\tshade");
    // The box is filled and the text has a leader, so that the copy can be seen to take in the
    // leader and the text but not the box.
    area->setGraphicStyle(styleWith(*area, true, false));
    setLeaderTab(*area, 200, kTabLeaderSolid);
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(VLDShadow());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodVector);
    // Pure blue, to tell the copy from the original text, which plain() makes black.
    shadow->setShadowColor(Color::calibratedRGB(0, 0, 1));
    area->setGraphicShadow(VLDShadow::withShadow(*shadow));
    SVGWriteContext context;
    SVGGraphicPaint paint;
    paint.tag = "T";
    // Called through svgRepresentationCallTop0, whose result holds the shadow copy and then the
    // graphic's usual group, T_textGroup.
    const Ref<VLDXMLElement> group = svgRepresentationCallTop0(*area, paint, context);
    ASSERT_TRUE(group);
    EXPECT_EQ(value(*group, "id"), "T_shadowGroup");
    ASSERT_EQ(group->children().size(), 2u);
    const VLDXMLElement& copy = *group->children()[0];
    EXPECT_EQ(value(copy, "id"), "text_leader_shadow_T_shadow") << "the leaders and the text, no box";
    EXPECT_TRUE(copy.attributeValueWithName("transform"));
    // The box would be a path, while the text and its solid leader are not. No path in the copy
    // therefore means no box.
    EXPECT_TRUE(all(copy, "path").empty());
    const std::string xml = copy.xmlString(context);
    const std::vector<const VLDXMLElement*> texts = all(copy, "text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(value(*texts[0], "style").find("#0000FF"), std::string::npos) << xml;
    EXPECT_EQ(value(*group->children()[1], "id"), "T_textGroup");
}

TEST(TextAreaSVG, BoxTurnAndOutlines) {
    SVGWriteContext context;
    const Ref<VLDTextArea> filled = textArea("Boxed");
    filled->setGraphicStyle(styleWith(*filled, true, false));
    Ref<VLDXMLElement> group = write(*filled, context);
    ASSERT_TRUE(group);
    EXPECT_EQ(value(*group, "id"), "T_textGroup");
    ASSERT_EQ(group->children().size(), 2u);
    // The box comes first, so the text is painted over it.
    EXPECT_EQ(group->children()[0]->name(), "path");
    EXPECT_EQ(value(*group->children()[0], "id"), "T_textRect");
    EXPECT_EQ(group->children()[1]->name(), "text");

    struct Turn {
        double radians;
        bool written;
    };
    // 0.015 radians is about 0.86 degrees, and a turn that small is left out. 0.5 radians, about
    // 28.6 degrees, has to be written.
    for (const Turn t : {Turn{0.015, false}, Turn{0.5, true}}) {
        SCOPED_TRACE(t.radians);
        const Ref<VLDTextArea> turned = textArea("Turned");
        turned->setGraphicStyle(styleWith(*turned, false, false));
        turned->setRotationRadians(t.radians);
        const Ref<VLDXMLElement> text = write(*turned, context);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->attributeValueWithName("transform").has_value(), t.written);
        if (!t.written)
            continue;
        double m[6];
        ASSERT_EQ(std::sscanf(value(*text, "transform").c_str(), "matrix(%lf,%lf,%lf,%lf,%lf,%lf)", &m[0],
                              &m[1], &m[2], &m[3], &m[4], &m[5]),
                  6);
        const platform::Point c = VLDTextAreaTurn(*turned).centerTextArea();
        // Applies the matrix to the centre: x' = m0·x + m2·y + m4, and y' likewise. The centre of
        // a rotation is the one point it leaves in place, so both results must equal the input.
        // The cosine below then fixes the amount of the turn, about 0.878.
        EXPECT_NEAR(m[0] * c.x + m[2] * c.y + m[4], c.x, 0.01) << "turned about its centre";
        EXPECT_NEAR(m[1] * c.x + m[3] * c.y + m[5], c.y, 0.01);
        EXPECT_NEAR(m[0], std::cos(0.5), 1e-3);
    }

    SVGWriteContext outlines;
    outlines.svgFont = VLDExport::kSVGFontOutline;
    const Ref<VLDTextArea> led = textArea("A\tB");
    led->setGraphicStyle(styleWith(*led, false, false));
    setLeaderTab(*led, 200, kTabLeaderSolid);
    group = write(*led, outlines);
    ASSERT_TRUE(group);
    // Written as outlines, the letters become paths and no text element may remain. A viewer then
    // needs no font.
    EXPECT_TRUE(all(*group, "text").empty());
    EXPECT_GE(all(*group, "path").size(), 1u);
    EXPECT_TRUE(findID(*group, "T_TextLineLeaders")) << "the leaders go with the outlines";
    // The filled area from the start of the test is written again, now as outlines.
    group = write(*filled, outlines);
    ASSERT_TRUE(group);
    EXPECT_EQ(value(*group->children().front(), "id"), "T_textRect") << "the box under the outlines";
}

// An empty text area draws its box, so its SVG has the box too, as text or as outlines; without a box it
// writes nothing.
TEST(TextAreaSVG, AnEmptyTextWritesItsBoxAlone) {
    // The array returned by the call lives until the loop ends, so the reference to a context
    // inside it stays valid.
    for (const SVGWriteContext& context : textAndOutlineContexts()) {
        SCOPED_TRACE(context.svgFont);
        const Ref<VLDTextArea> framed = textArea("");
        framed->setGraphicStyle(styleWith(*framed, false, true));
        const Ref<VLDXMLElement> group = write(*framed, context);
        ASSERT_TRUE(group);
        // The group is kept even though the box is its only member, so the box is found at the
        // same place as in an area with text.
        ASSERT_EQ(group->children().size(), 1u);
        EXPECT_EQ(value(*group->children()[0], "id"), "T_textRect");
        EXPECT_TRUE(all(*group, "text").empty());

        const Ref<VLDTextArea> bare = textArea("");
        bare->setGraphicStyle(styleWith(*bare, false, false));
        // Null is the answer for a graphic without anything to write; callers of svgRepresentation
        // have to expect it.
        EXPECT_FALSE(write(*bare, context));
    }
}

// Drawing puts the hatch lines over the box's fill, under its line and the text.
TEST(TextAreaSVG, AHatchedBoxWritesItsFillHatchAndLineBeforeTheText) {
    // Four combinations: text or outlines, each with and without a line. The line decides whether
    // the box is written in one piece or two.
    for (const SVGWriteContext& context : textAndOutlineContexts())
        for (const bool line : {true, false}) {
            SCOPED_TRACE(std::to_string(context.svgFont) + (line ? " with a line" : " without a line"));
            const Ref<VLDTextArea> area = textArea("Hatched");
            area->setGraphicStyle(styleWith(*area, true, line));
            Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
            hatch->setOnHatch(true);
            area->setGraphicHatch(VLDHatch::withHatch(*hatch));
            SVGGraphicPaint paint;
            paint.tag = "T";
            // The hatch is looked for in the result of svgRepresentationCallTop0, among the direct
            // children of the group, in paint order.
            const Ref<VLDXMLElement> group = svgRepresentationCallTop0(*area, paint, context);
            ASSERT_TRUE(group);
            std::vector<std::string> ids;
            for (const Ref<VLDXMLElement>& child : group->children())
                ids.push_back(value(*child, "id"));
            // The box, the hatch, the line if there is one, and at least one element for the text.
            // Asserted because the ids are read by index next.
            ASSERT_GE(ids.size(), line ? 4u : 3u) << group->xmlString(context);
            EXPECT_EQ(ids[0], "T_textRect");
            EXPECT_EQ(ids[1], "T_hatch");
            // Looks for a stroke with a colour, so "stroke:none" is accepted.
            EXPECT_EQ(value(*group->children()[0], "style").find("stroke:#"), std::string::npos)
                << "the fill alone under the hatch";
            if (line) {
                // The box is split when it has a line: its fill goes under the hatch and its line
                // over it. The second piece must have no fill, or it would cover the hatch lines.
                EXPECT_EQ(ids[2], "T_textRect_line");
                EXPECT_NE(value(*group->children()[2], "style").find("fill:none"), std::string::npos);
            }
            // Counts over all children, because the hatch could otherwise be written a second time
            // with the box's line or the text.
            EXPECT_EQ(std::count(ids.begin(), ids.end(), "T_hatch"), 1) << "one hatch";
            EXPECT_FALSE(all(*group, context.svgFont == VLDExport::kSVGFontOutline ? "path" : "text").empty())
                << "the text follows";
        }
}

// The box's line is drawn dashed as the text's dash pattern says; the text itself takes no dashes.
TEST(TextAreaSVG, ADashedBoxLineKeepsItsDashes) {
    for (const SVGWriteContext& context : textAndOutlineContexts()) {
        SCOPED_TRACE(context.svgFont);
        const Ref<VLDTextArea> area = textArea("Dashed");
        area->setGraphicStyle(styleWith(*area, true, true));
        Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*area->dashPattern());
        dash->setDash(true);
        dash->setPatternDash({6, 3});
        area->setDashPattern(VLDDashPattern::withDashPattern(*dash));
        const Ref<VLDXMLElement> group = write(*area, context);
        ASSERT_TRUE(group);
        ASSERT_FALSE(group->children().empty());
        EXPECT_EQ(value(*group->children()[0], "id"), "T_textRect");
        EXPECT_NE(value(*group->children()[0], "style").find("stroke-dasharray:6,3"), std::string::npos)
            << value(*group->children()[0], "style");
        // Compares the whole XML of the later children, so a dash declaration on a nested run
        // would be noticed as well.
        for (std::size_t i = 1; i < group->children().size(); ++i)
            EXPECT_EQ(group->children()[i]->xmlString(context).find("dasharray"), std::string::npos);
    }
}

TEST(TextAreaSVG, TheGlyphsOfTheTextAreRecordedForEmbeddedFonts) {
    const Ref<VLDTextArea> area = textArea("Hello");
    area->setGraphicStyle(styleWith(*area, false, false));
    // The context holds a plain pointer to the collection, so the collection has to outlive the
    // write.
    VLDSVGEmbeddedFontCollection fonts;
    SVGWriteContext context;
    context.embeddedFonts = &fonts;
    context.svgGlyphs = VLDExport::kSVGGlyphsOnlyUsed;
    // The glyphs are recorded as a side effect of writing the text. The font elements can only be
    // asked for afterwards.
    ASSERT_TRUE(write(*area, context));
    const auto elements = fonts.embeddedFontElements();
    ASSERT_TRUE(elements);
    const std::vector<const VLDXMLElement*> glyphs = all(*elements->back(), "glyph");
    // Five letters, of which the l occurs twice, make four different glyphs. With all glyphs of
    // the font embedded the number would be far higher.
    ASSERT_EQ(glyphs.size(), 4u) << "H, e, l, o once each";
    EXPECT_NE(glyphs[0]->xmlString(context).find("unicode=\"H\""), std::string::npos)
        << glyphs[0]->xmlString(context);
}

// ---- Attributes of one run

TEST(TextSpanSVG, AttributesWriteWhatDiffersFromTheParent) {
    // Names and values are parallel lists: the value at an index belongs to the name at the same
    // index. The same shape is used for what the span writes.
    const Names parentNames{"font-family", "font-size", "font-weight", "font-style"};
    const Names parentValues{"DejaVu Sans", "20", "normal", "normal"};
    struct Case {
        const char* name;
        std::function<void(VLDTSpan&)> edit;
        std::int32_t profile;
        Names expected;
        std::function<void(const Names&, const Names&)> more;
    };
    // Finds the style by its place in the names and gives the value at that index, or an empty
    // text when no style was written.
    const auto style = [](const Names& n, const Names& v) {
        const auto at = std::find(n.begin(), n.end(), "style");
        return at == n.end() ? std::string() : v[static_cast<std::size_t>(at - n.begin())];
    };
    // The expected names are compared in order, so the table also fixes where an attribute goes:
    // decoration and style before the position, the default font after it. In Tiny 1.2 an outlined
    // run writes no style, while in 1.1 it does.
    const std::vector<Case> cases = {
        {"like its parent", [](VLDTSpan&) {}, kSVGProfile11, {"x", "y"}, nullptr},
        {"underline and strike",
         [](VLDTSpan& s) {
             // Underline and strike are both set, yet one text-decoration is written and it says
             // "underline".
             s.attributesTSpan->set(platform::kUnderlineStyleAttributeName, 1);
             s.attributesTSpan->set(platform::kStrikethroughStyleAttributeName, 1);
         },
         kSVGProfile11,
         {"text-decoration", "x", "y"},
         [](const Names&, const Names& v) { EXPECT_EQ(v[0], "underline"); }},
        {"outlined in 1.1",
         [](VLDTSpan& s) { s.attributesTSpan->set(platform::kStrokeWidthAttributeName, 10.0); },
         kSVGProfile11,
         {"style", "x", "y"},
         [&](const Names& n, const Names& v) {
             // An outlined run is stroked in the text's own colour, the black set by plain(), and
             // left unfilled. The stroke width attribute is a percentage of the font size.
             EXPECT_NE(style(n, v).find("fill:none"), std::string::npos) << style(n, v);
             EXPECT_NE(style(n, v).find("stroke:#000000"), std::string::npos) << style(n, v);
             EXPECT_NE(style(n, v).find("stroke-width:2"), std::string::npos)
                 << "10 % of 20 points: " << style(n, v);
         }},
        {"outlined in Tiny 1.2",
         [](VLDTSpan& s) { s.attributesTSpan->set(platform::kStrokeWidthAttributeName, 5.0); },
         kSVGProfileTiny12,
         {"x", "y"},
         nullptr},
        {"without a font",
         [](VLDTSpan& s) { s.attributesTSpan->remove(platform::kFontAttributeName); },
         kSVGProfile11,
         {"x", "y", "font-family", "font-size"},
         [](const Names&, const Names& v) {
             // The position takes the first two places, so the family and size of the default font
             // are at 2 and 3.
             EXPECT_EQ(v[2], defaultFont()->familyName());
             EXPECT_EQ(v[3], svgNumber(defaultFont()->pointSize()));
         }},
    };
    // A parent in a family and size no font here has: the span's own font is always written.
    const Names otherValues{"Parent Family", "99", "normal", "normal"};
    // Each case starts from a span that matches its parent except for the position, so whatever
    // else is written comes from the case's edit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLDTSpan span;
        span.range = platform::makeRange(0, 3);
        span.attributesTSpan = plain();
        span.positionAppliesTSpan = true;
        span.rawActualLayoutManagerStartPoint = {12, 34};
        c.edit(span);
        SVGWriteContext context;
        context.profile = c.profile;
        // The parent fills in black without a line, as the plain black span does. That match is
        // why the unedited span writes no style. The context keeps a plain pointer to it, so
        // parent has to stay alive until the span is written.
        const Ref<VLDMutableGraphicStyle> parent =
            VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
        parent->setDrawsFill(true);
        parent->setDrawsLine(false);
        parent->setFillColor(Color::black());
        context.svgParentStyle = parent.get();
        Names names, values;
        // A style to work in, passed separately so that the parent's is not touched.
        const Ref<VLDMutableGraphicStyle> work = VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
        // The case is recognised by its name. Renaming it in the table without renaming it here
        // would give it the ordinary parent, whose font could then hide the attributes the case
        // expects.
        const bool fontless = std::string(c.name) == "without a font";
        span.tSpanLoadAttributeNames(names, values, &parentNames, fontless ? &otherValues : &parentValues,
                                     *work, context);
        EXPECT_EQ(names, c.expected);
        // Cases without further checks hold an empty function, and calling that would throw.
        if (c.more)
            c.more(names, values);
    }
}

TEST(TextSpanSVG, ATurnedRunStandsOnItsTurnedCornerAndDxDyRepeat) {
    VLDTSpan span;
    span.range = platform::makeRange(0, 1);
    span.attributesTSpan = plain();
    span.positionAppliesTSpan = true;
    span.rotationApplies = true;
    // A quarter turn makes the expected values simple: the cosine drops out and the sine is 1.
    span.rotationDegrees = 90;
    span.rectTSpan = platform::makeRect(100, 50, 12, 30);
    SVGWriteContext context;
    Names names, values;
    const Ref<VLDMutableGraphicStyle> work = VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
    // Without parent lists there is nothing to inherit.
    span.tSpanLoadAttributeNames(names, values, nullptr, nullptr, *work, context);
    // Looks a value up by name and reads it as a number. The name has to be among those written.
    const auto at = [&](const char* name) {
        return std::stod(
            values[static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin())]);
    };
    // The bottom-left corner raised by the descender, (100, 80 + d), turned a quarter about (100, 50).
    const double d = platform::Font::withName("DejaVuSans", 20)->descender();
    EXPECT_NEAR(at("rotate"), 90, 1e-9);
    // Seen from the corner (100, 50) the point lies at (0, 30 + d). With y downward a quarter turn
    // takes that to (-(30 + d), 0), hence an x to the left of 100 and a y of exactly 50.
    EXPECT_NEAR(at("x"), 100 - (30 + d), 1e-3);
    EXPECT_NEAR(at("y"), 50, 1e-3);

    Names n, v;
    // Setting the same name twice acts differently by name: dx is added again, since relative
    // moves follow one another, while x is replaced, since a run has one place. Four calls so
    // leave three entries, with x at its second value.
    setInheritableSVGAttribute("dx", "1", n, v, nullptr, nullptr);
    setInheritableSVGAttribute("dx", "2", n, v, nullptr, nullptr);
    setInheritableSVGAttribute("x", "1", n, v, nullptr, nullptr);
    setInheritableSVGAttribute("x", "2", n, v, nullptr, nullptr);
    EXPECT_EQ(n, (Names{"dx", "dx", "x"}));
    EXPECT_EQ(v, (Names{"1", "2", "2"}));
}

TEST(TextSpanSVG, SplittingAtRunsAndOverlines) {
    const Ref<platform::MutableAttributedString> text =
        platform::make<platform::MutableAttributedString>(std::string_view("abcdefghij"), plain());
    // Red over characters 3 and 4 cuts the line into the ranges (0, 3), (3, 2) and (5, 5).
    text->addAttribute(platform::kForegroundColorAttributeName, Color::calibratedRGB(1, 0, 0),
                       platform::makeRange(3, 2));
    VLDTSpan line;
    line.range = platform::makeRange(0, 10);
    line.positionAppliesTSpan = true;
    const std::vector<VLDTSpan> runs = splitTSpansByAttributeRuns({line}, *text);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].range, platform::makeRange(3, 2));
    // Only the first part keeps the line's position; the later ones flow after it. Their
    // rectangles are still worked out, so a writer that must place each run by itself can do so.
    EXPECT_TRUE(runs[0].positionAppliesTSpan);
    EXPECT_FALSE(runs[1].positionAppliesTSpan);
    EXPECT_GT(runs[1].rectTSpan.origin.x, runs[0].rectTSpan.origin.x);

    // Each expected entry is a range and whether it is overlined. The overlines are cut to the
    // span: (8, 5) would reach to 13, but the line ends at 10, so (8, 2) is left. One lying wholly
    // outside, such as (20, 2), changes nothing.
    struct Case {
        const char* name;
        std::vector<platform::Range> overlines;
        std::vector<std::pair<platform::Range, bool>> expected;
    };
    const auto r = platform::makeRange;
    const std::vector<Case> cases = {
        {"apart", {r(20, 2)}, {{r(0, 10), false}}},
        {"equal", {r(0, 10)}, {{r(0, 10), true}}},
        {"inside", {r(2, 3)}, {{r(0, 2), false}, {r(2, 3), true}, {r(5, 5), false}}},
        {"over the end", {r(8, 5)}, {{r(0, 8), false}, {r(8, 2), true}}},
        {"two",
         {r(1, 1), r(4, 2)},
         {{r(0, 1), false}, {r(1, 1), true}, {r(2, 2), false}, {r(4, 2), true}, {r(6, 4), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<VLDTSpan> split = splitTSpansAtOverlines({line}, c.overlines);
        ASSERT_EQ(split.size(), c.expected.size());
        for (std::size_t i = 0; i < split.size(); ++i) {
            EXPECT_EQ(split[i].range, c.expected[i].first) << i;
            EXPECT_EQ(split[i].overline, c.expected[i].second) << i;
            // As with the attribute runs, a split must not repeat the position on the later parts.
            EXPECT_EQ(split[i].positionAppliesTSpan, i == 0) << i;
        }
    }
}

// ---- Tab leaders

TEST(TabLeaderSVG, LeadersAreDotsOrLinesAcrossTheTabsGap) {
    // Writes an area with one leader and returns its leader group, or null when no leader was
    // written. The edit is applied to the leader already set on the area.
    const auto leaders = [](const std::function<void(VLDTabLeader&)>& edit,
                            const std::string& string = "A\tB") {
        const Ref<VLDTextArea> area = textArea(string);
        area->setGraphicStyle(styleWith(*area, false, false));
        edit(*setLeaderTab(*area, 200, kTabLeaderSolid));
        SVGWriteContext context;
        const Ref<VLDXMLElement> written = write(*area, context);
        // The tree in written is released when the lambda returns. Retaining the group found
        // inside it keeps that part alive for the caller; the cast is needed because findID hands
        // out const pointers.
        return written ? findID(*written, "T_TextLineLeaders")
                             ? Ref<VLDXMLElement>::retaining(
                                   const_cast<VLDXMLElement*>(findID(*written, "T_TextLineLeaders")))
                             : nullptr
                       : nullptr;
    };
    // Dots: circles two diameters apart, the first half a diameter in.
    Ref<VLDXMLElement> group = leaders([](VLDTabLeader& l) { l.setTypeLeader(kTabLeaderDots); });
    ASSERT_TRUE(group);
    std::vector<const VLDXMLElement*> dots = all(*group, "circle");
    ASSERT_GE(dots.size(), 3u);
    // The spacing is tested between centres: two diameters from one to the next, so the gap
    // between two dots is as wide as a dot.
    const double diameter = 2 * number(*dots[0], "r");
    EXPECT_NEAR(number(*dots[1], "cx") - number(*dots[0], "cx"), 2 * diameter, 1e-3);
    // The search includes the group it starts from. The three are nested: all leaders, then one
    // text line, then one tab, which holds the dots directly.
    ASSERT_EQ(all(*group, "g").size(), 3u) << "leaders, the line, the tab's dots";
    EXPECT_EQ(all(*group, "g")[2]->children().size(), dots.size());

    // Solid: one line left to right; dashed: right to left with its dashes.
    group = leaders([](VLDTabLeader&) {});
    ASSERT_TRUE(group);
    std::vector<const VLDXMLElement*> lines = all(*group, "line");
    ASSERT_EQ(lines.size(), 1u);
    // The direction is part of the result: a solid leader has x1 on the left, and a dashed one is
    // turned round below. Dashes are counted from the start of a line, so they begin at the end
    // next to the following text.
    EXPECT_LT(number(*lines[0], "x1"), number(*lines[0], "x2"));
    group = leaders([](VLDTabLeader& l) {
        const Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(VLDDashPattern());
        dash->setDash(true);
        dash->setPatternDash({4, 2});
        l.setDashPatternLeader(VLDDashPattern::withDashPattern(*dash));
    });
    ASSERT_TRUE(group);
    lines = all(*group, "line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(number(*lines[0], "x1"), number(*lines[0], "x2"));
    EXPECT_NE(value(*lines[0], "style").find("stroke-dasharray"), std::string::npos);

    // Tab sets over no part of the text lead nothing.
    for (const platform::Range range :
         {platform::makeRange(platform::kNotFound, 0), platform::makeRange(40, 5)}) {
        // The text has three characters. The first range is the "not found" one and the second
        // starts at 40, far behind the end, so neither covers the tab.
        const Ref<VLDTextArea> area = textArea("A\tB");
        setLeaderTab(*area, 200, kTabLeaderSolid);
        area->tabs().front()->setRangeTab(range);
        SVGWriteContext context;
        const Ref<VLDXMLElement> written = write(*area, context);
        // The text has to be written all the same; only its leaders are missing.
        ASSERT_TRUE(written);
        EXPECT_FALSE(findID(*written, "T_TextLineLeaders"));
    }
    // A tab that opens no more than 5 points gets none.
    EXPECT_FALSE(leaders([](VLDTabLeader&) {}, "AAAAAAAAAAAAAAAAAA\tB"));
}

TEST(TabLeaderSVG, AZeroWeightIsWrittenThinWithoutChangingTheDrawing) {
    const Ref<VLDTextArea> area = textArea("A\tB");
    area->setGraphicStyle(styleWith(*area, false, false));
    const Ref<VLDTabLeader> leader = setLeaderTab(*area, 200, kTabLeaderSolid);
    leader->setWeightLeader(0);
    // The line's style is prepared in work, which lets the test read the width that was used.
    const Ref<VLDMutableGraphicStyle> work = VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
    SVGWriteContext context;
    const Ref<VLDXMLElement> line =
        svgDrawLeaderLineInRect(*leader, platform::makeRect(0, 0, 100, 20), *Color::black(), 4, true,
                                std::string("L"), *work, context);
    ASSERT_TRUE(line);
    // A weight of 0 is written as 0.015 of the rectangle's height of 20, which is 0.3. The raised
    // weight may show up in the work style but not in the leader, which belongs to the drawing.
    EXPECT_NEAR(work->lineWidth(), 0.015 * 20, 1e-9);
    EXPECT_EQ(leader->weightLeader(), 0) << "the drawing's leader keeps its weight";
    // The same rule for a complete write of the area, after the direct call above.
    EXPECT_TRUE(write(*area, context));
    EXPECT_EQ(leader->weightLeader(), 0);
}

TEST(TabLeaderSVG, AlternateColoursChangeFromLineToLine) {
    // Three lines with a tab each, all led by the one leader, are the fewest that show a colour
    // changing and coming back.
    const Ref<VLDTextArea> area = textArea("A\tB\nC\tD\nE\tF");
    area->setGraphicStyle(styleWith(*area, false, false));
    const Ref<VLDTabLeader> leader = setLeaderTab(*area, 200, kTabLeaderSolid);
    // Must be off, or the leader would take the text's colour and the red set next would not be
    // used.
    leader->setColorFromTextLeader(false);
    leader->setColorLeader(Color::calibratedRGB(1, 0, 0));
    leader->setUseAlternateColorLeader(true);
    SVGWriteContext context;
    const Ref<VLDXMLElement> written = write(*area, context);
    ASSERT_TRUE(written);
    const VLDXMLElement* group = findID(*written, "T_TextLineLeaders");
    ASSERT_TRUE(group);
    ASSERT_EQ(group->children().size(), 3u);
    // Joins the styles of the line and of its row, so the comparison holds wherever the colour is
    // written. A row without a line makes at() throw and fails the test.
    const auto colour = [](const VLDXMLElement& row) {
        const std::vector<const VLDXMLElement*> lines = all(row, "line");
        return value(*lines.at(0), "style") + "|" + value(row, "style");
    };
    EXPECT_NE(colour(*group->children()[0]), colour(*group->children()[1]));
    EXPECT_EQ(colour(*group->children()[0]), colour(*group->children()[2]));
}

TEST(TabLeaderSVG, DotsStopAtTenThousand) {
    std::vector<Ref<VLDXMLElement>> dots;
    // Dots of diameter 1, set two apart, would number 500 million over this length. The limit
    // keeps the list at 10000.
    svgAddDots(dots, {0, 0}, {1e9, 0}, 1, "L");
    EXPECT_EQ(dots.size(), 10000u);
    dots.clear();
    // With a diameter of 2 the first centre is at 1 and the step is 4, so the centres are 1, 5 and
    // 9. The last one lies exactly on the end point and still counts.
    svgAddDots(dots, {0, 5}, {9, 5}, 2, "L");
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(value(*dots[0], "cx"), "1");
    EXPECT_EQ(value(*dots[2], "cx"), "9");
}

// ---- Text along paths

namespace {

// A curve that rises to an arch, with a text along it, ready to be written. The format decides
// whether the text stands as one block or follows the contour letter by letter.
struct AnnotatedPath {
    AnnotatedPath(std::int32_t format, const std::string& text = "Hello", double angle = 0) {
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({20, 100});
        path->curveTo({300, 100}, {100, 20}, {220, 20});
        host->setBezPath(path);
        annotation->setAnnotateText(platform::make<AttributedString>(std::string_view(text), plain(14)));
        annotation->setAnnotationShow(VLDAnnotation::kShowShow);
        annotation->setAnnotationFormat(format);
        annotation->setAnnotateAngle(angle);
        host->setAnnotation(annotation);
        // Comes last because it lays the text out from the settings made above. A test that
        // changes the annotation later has to build it again.
        annotation->buildAnnotationForPath(*host, VLDColorModification::noColorMod());
    }
    // These initialisers run before the constructor's body, so host and annotation exist when it
    // uses them.
    Ref<VLDBezier> host = platform::make<VLDBezier>();
    Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
};

} // namespace

TEST(AnnotationSVG, ThePathAndItsTextGoTogether) {
    // The block format, unturned: one group holds the path and then the text, both named after the
    // graphic's tag.
    AnnotatedPath block(VLDAnnotation::kFormatBox);
    SVGWriteContext context;
    Ref<VLDXMLElement> group = write(*block.host, context, "P");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "g");
    EXPECT_EQ(value(*group, "id"), "P_annotation");
    ASSERT_EQ(group->children().size(), 2u);
    EXPECT_EQ(group->children()[0]->name(), "path");
    EXPECT_EQ(value(*group->children()[1], "id"), "P_annotation_text");
    EXPECT_FALSE(group->children()[1]->attributeValueWithName("transform")) << "an unturned block";

    // Under this profile the text along the path is left out and the path is returned without a
    // group.
    SVGWriteContext tiny;
    tiny.profile = kSVGProfileTiny12;
    const Ref<VLDXMLElement> alone = write(*block.host, tiny, "P");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->name(), "path");

    // A turn of 1.4 is too small to be written and 30 is not; the 1.5 below merely tells the two
    // cases apart.
    for (const double angle : {1.4, 30.0}) {
        AnnotatedPath turned(VLDAnnotation::kFormatBox, "Hello", angle);
        group = write(*turned.host, context, "P");
        ASSERT_TRUE(group);
        EXPECT_EQ(group->children().back()->attributeValueWithName("transform").has_value(), angle > 1.5)
            << angle;
    }

    // Along the contour the five letters of "Hello" become five runs in one text element. Each
    // needs its own place and angle, since no two neighbours can be assumed to share a baseline.
    AnnotatedPath contour(VLDAnnotation::kFormatContour);
    group = write(*contour.host, context, "P");
    ASSERT_TRUE(group);
    const std::vector<const VLDXMLElement*> texts = all(*group, "text");
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0]->children().size(), 5u);
    for (const Ref<VLDXMLElement>& letter : texts[0]->children())
        for (const char* name : {"rotate", "x", "y"})
            EXPECT_TRUE(letter->attributeValueWithName(name)) << name;
}

TEST(AnnotationSVG, AVectorShadowIsARecolouredCopyBeforeTheText) {
    AnnotatedPath block(VLDAnnotation::kFormatBox);
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(VLDShadow());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodVector);
    shadow->setShadowColor(Color::calibratedRGB(0, 0, 1));
    block.annotation->setAnnotationShadow(VLDShadow::withShadow(*shadow));
    // The constructor has already built the annotation, so it is built again for the shadow to
    // take part.
    block.annotation->buildAnnotationForPath(*block.host, VLDColorModification::noColorMod());
    SVGWriteContext context;
    const Ref<VLDXMLElement> group = write(*block.host, context, "P");
    ASSERT_TRUE(group);
    // The path, the shadow copy and the text, in paint order: the shadow falls on the path and
    // stays under the letters.
    ASSERT_EQ(group->children().size(), 3u);
    const VLDXMLElement& copy = *group->children()[1];
    // The copy is wrapped. The outer element carries the id and the one inside it carries the
    // transform.
    EXPECT_EQ(value(copy, "id"), "P_annotation_shadow_transform");
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_TRUE(copy.children()[0]->attributeValueWithName("transform"));
    EXPECT_NE(copy.children()[0]->xmlString(context).find("#0000FF"), std::string::npos)
        << copy.children()[0]->xmlString(context);
    EXPECT_EQ(value(*group->children()[2], "id"), "P_annotation_text");
}

// ---- Bad input

TEST(TextAreaSVG, CharactersXMLCannotCarryAreDropped) {
    // The literal is broken after each escape because a hexadecimal escape takes in all
    // hexadecimal digits that follow: "\x01b" would be one character and not a control character
    // and a b.
    std::u16string text = u"a\x01"
                          "b\x0B"
                          "c";
    // Half of a surrogate pair cannot be spelled in a literal, so it is added as a number. A high
    // half stands before a d here and a low half ends the text, so both kinds occur without their
    // partner.
    text.push_back(static_cast<char16_t>(0xD800));
    text += u"d\tz";
    text.push_back(static_cast<char16_t>(0xDC00));
    // The control characters and the lone halves vanish without a replacement, while the tab
    // stays, since XML allows it.
    EXPECT_EQ(svgXMLCharacters(text), "abcd\tz");

    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContents(
        platform::make<AttributedString>(u"bell\x07 & <tag>" + std::u16string(1, 0xDFFF), plain()));
    area->setHiddenBounds(platform::makeRect(0, 0, 300, 80));
    const std::string svg = svgDocumentForGraphics({area}, platform::makeRect(0, 0, 300, 80), kSVGProfile11);
    // Through the whole writer the bell character is gone and the space after it remains, and the
    // markup characters are escaped.
    EXPECT_NE(svg.find("bell &amp; &lt;tag&gt;"), std::string::npos) << svg;
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / "velonmar-text-controls.svg";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before another program reads it.
    std::ofstream(file) << svg;
    // The check by xmllint is an extra and runs only where the tool is found; the text checks
    // above hold without it.
    if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0) << svg;
    }
    // Reached even when the check fails, since an expectation does not end the test.
    std::filesystem::remove(file);
}

// ---- Label lines

namespace {

// A label line from start to end, a label every interval, its control string in the text's font and
// paragraph alignment.
Ref<VLDLabelText> labelLine(platform::Point start, platform::Point end, double interval, double orient,
                            platform::TextAlignment alignment, const char* control) {
    const Ref<VLDLabelText> labels = platform::make<VLDLabelText>();
    labels->setStartLabelPoint(start);
    labels->setEndLabelPoint(end);
    labels->setIntervalTicker(interval);
    labels->setTickOrient(orient);
    auto paragraph = platform::make<platform::MutableParagraphStyle>();
    paragraph->setAlignment(alignment);
    platform::TextAttributes attributes = plain();
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(paragraph));
    labels->setVLDContents(platform::make<AttributedString>(std::string_view(control), attributes));
    // The sequence depends on the points, the interval and the control string set above. It is
    // discarded first, and the bounds are worked out from the new settings.
    labels->invalidateLabelSequence();
    labels->generateHiddenBounds();
    return labels;
}

platform::Point applyMatrix(const std::string& transform, platform::Point p, double* turn) {
    // Maps p by the written matrix and reports the matrix's angle through turn. An expectation is
    // used because an assertion cannot return from a function with a result. The zeros give the
    // values a defined state if the text does not parse.
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    EXPECT_EQ(std::sscanf(transform.c_str(), "matrix(%lf,%lf,%lf,%lf,%lf,%lf)", &a, &b, &c, &d, &e, &f), 6)
        << transform;
    *turn = std::atan2(b, a);
    return {a * p.x + c * p.y + e, b * p.x + d * p.y + f};
}

} // namespace

TEST(LabelsSVG, EachLabelIsATextTurnedAndMovedOntoItsAnchor) {
    struct Case {
        const char* name;
        double orient;
        platform::TextAlignment alignment;
    };
    for (const Case& c : {Case{"level, left", 0, platform::TextAlignment::left},
                          Case{"turned, right", std::numbers::pi / 6, platform::TextAlignment::right}}) {
        SCOPED_TRACE(c.name);
        // «8», «9», «10»: unequal widths, so right alignment moves the narrow ones.
        const Ref<VLDLabelText> labels = labelLine({20, 30}, {45, 30}, 10, c.orient, c.alignment, "8:1");
        const auto& elements = labels->labelSequence()->labelElements();
        // The line is 25 long with a label every 10, so the labels stand at 0, 10 and 20. The
        // control string "8:1" makes them 8, 9 and 10.
        ASSERT_EQ(elements.size(), 3u);
        SVGWriteContext context;
        const Ref<VLDXMLElement> group = write(*labels, context, "L");
        ASSERT_TRUE(group);
        EXPECT_EQ(group->name(), "g");
        EXPECT_EQ(group->attributeNames(), (Names{"id"}));
        EXPECT_EQ(value(*group, "id"), "labels_L");
        ASSERT_EQ(group->children().size(), 3u);
        // The unit vector along a label's text. The checks below split offsets into a part along
        // it and a part across it, so the same limits serve for the level and the turned case.
        const platform::Point u{std::cos(c.orient), std::sin(c.orient)};
        std::vector<double> rightEnds;
        for (std::size_t k = 0; k < 3; ++k) {
            const VLDXMLElement& text = *group->children()[k];
            EXPECT_EQ(text.name(), "text");
            EXPECT_EQ(value(text, "id"), "line_L_" + std::to_string(k));
            ASSERT_FALSE(text.children().empty());
            const VLDXMLElement& run = *text.children().front();
            EXPECT_EQ(textOf(run), std::vector<std::string>({"8", "9", "10"})[k]);
            EXPECT_EQ(value(run, "style").find("fill:none"), std::string::npos)
                << "the label's box never paints";
            double turn = 0;
            // The run's position is in the label's own coordinates. Only the text element's
            // transform brings it onto the page, where it can be compared with the anchor.
            const platform::Point start =
                applyMatrix(value(text, "transform"), {number(run, "x"), number(run, "y")}, &turn);
            EXPECT_NEAR(turn, c.orient, 1e-6);
            // The baseline start lies on the label's own direction from its anchor, one ascent down.
            const platform::Point anchor = elements[k]->pointLabelElement();
            const platform::Point rel{start.x - anchor.x, start.y - anchor.y};
            EXPECT_NEAR(rel.x * u.x + rel.y * u.y, 0, 0.05) << "label " << k;
            // The part of the offset across the text, positive downward: for a level label u is
            // (1, 0) and this is simply rel.y.
            const double down = -rel.x * u.y + rel.y * u.x;
            EXPECT_GT(down, 10);
            EXPECT_LT(down, elements[k]->size().height);
            // Where the label ends along its direction, less its place on the line.
            rightEnds.push_back((start.x - 10.0 * k) * u.x + start.y * u.y + elements[k]->size().width);
        }
        // The 10 taken off per label above removes the step from one anchor to the next. What is
        // left is where a label ends relative to its anchor, and right alignment makes that equal
        // for the narrow 8 and 9 and the wider 10.
        if (c.alignment == platform::TextAlignment::right) {
            EXPECT_NEAR(rightEnds[0], rightEnds[2], 0.05) << "right ends line up";
            EXPECT_NEAR(rightEnds[1], rightEnds[2], 0.05);
        }
    }
}

TEST(LabelsSVG, ALineWithoutLabelsWritesNothing) {
    SVGWriteContext context;
    // A line of length 1 is too short for the interval of 10 and gets no labels, so the result is
    // null and not an empty group.
    EXPECT_FALSE(write(*labelLine({20, 30}, {21, 30}, 10, 0, platform::TextAlignment::left, "1:1"), context));
}

// ---- Placement by an independent renderer

TEST(TextAreaSVG, AnIndependentRendererPutsEachLineWhereWeDo) {
    const std::optional<std::filesystem::path> renderer = svgrender::rendererPath();
    if (!renderer)
        GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin): placement not compared";
    const TempFolder scratch("text-svg");
    const std::filesystem::path& folder = scratch.path();
    // Capitals without descenders, so the last inked row of a line is its baseline and blank rows
    // separate the lines.
    const Ref<VLDTextArea> area = textArea("HHH\tHH\nEEEE\nHTH", platform::makeRect(8, 6, 140, 110));
    area->setGraphicStyle(styleWith(*area, false, false));
    // The range holds the second H after the tab, the newline and the first E. The bold run
    // therefore starts inside a word and goes on across a line break.
    addOver(*area, platform::makeRange(5, 3), [](platform::TextAttributes& a) {
        a.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans-Bold", 20));
    });
    const std::string svg = svgDocumentForGraphics(
        {area}, platform::makeRect(0, 0, svgrender::kWide, svgrender::kHigh), kSVGProfile11);
    const Ref<platform::BitmapImageRep> theirs = svgrender::renderSVG(*renderer, svg, folder, "lines");
    ASSERT_TRUE(theirs) << svg;
    const Ref<platform::BitmapImageRep> ours = svgrender::drawOurselves(*area, folder, "lines");
    // The rows that end each line's ink: the baselines of capitals without descenders.
    const auto baselines = [](const platform::BitmapImageRep& picture) {
        // Scans the rows from the top and notes the first blank row after each inked stretch. A
        // line counts only if a blank row follows it, so the text has to stay clear of the bottom
        // edge.
        std::vector<int> ends;
        bool inked = false;
        for (int y = 0; y < svgrender::kHigh; ++y) {
            bool any = false;
            for (int x = 0; x < svgrender::kWide && !any; ++x) {
                unsigned sample[5] = {};
                picture.getPixel(x, y, sample);
                // One sample darker than half is enough for the row, and the inner loop then
                // stops. Pale smoothed edges do not count as ink.
                any = sample[0] < 128;
            }
            if (inked && !any)
                ends.push_back(y);
            inked = any;
        }
        return ends;
    };
    const std::vector<int> mine = baselines(*ours);
    const std::vector<int> rendered = baselines(*theirs);
    // Checks our own picture first: if the three lines are not found there, the comparison would
    // say nothing about the SVG.
    ASSERT_EQ(mine.size(), 3u);
    ASSERT_EQ(rendered.size(), mine.size()) << "pictures in " << folder;
    for (std::size_t i = 0; i < mine.size(); ++i)
        EXPECT_LE(std::abs(mine[i] - rendered[i]), 1) << "line " << i << ", pictures in " << folder;
}

TEST(AnnotationSVG, AnIndependentRendererPutsABlockOfTextAlongThePathWhereWeDo) {
    const std::optional<std::filesystem::path> renderer = svgrender::rendererPath();
    if (!renderer)
        GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin): placement not compared";
    const TempFolder scratch("text-svg");
    const std::filesystem::path& folder = scratch.path();
    // Letters along the contour are left out: the renderer does not turn glyphs by "rotate".
    for (const double angle : {0.0, 20.0}) {
        SCOPED_TRACE(angle);
        // At 0 the block is written without a transform and at 20 with one, so both ways of
        // placing it are compared.
        AnnotatedPath annotated(VLDAnnotation::kFormatBox, "Along", angle);
        // The path unstroked: only the letters are compared.
        annotated.host->setGraphicStyle(styleWith(*annotated.host, false, false));
        const std::string name = "block-" + std::to_string(int(angle));
        const std::string svg = svgDocumentForGraphics(
            {annotated.host}, platform::makeRect(0, 0, svgrender::kWide, svgrender::kHigh), kSVGProfile11);
        const Ref<platform::BitmapImageRep> theirs = svgrender::renderSVG(*renderer, svg, folder, name);
        ASSERT_TRUE(theirs) << svg;
        const Ref<platform::BitmapImageRep> ours = svgrender::drawOurselves(*annotated.host, folder, name);
        // The middle of the ink.
        const auto centre = [](const platform::BitmapImageRep& picture) {
            // An average of the pixel places, weighted by darkness: a white pixel counts 0, a
            // black one 1, and a smoothed edge something in between. It so finds shifts smaller
            // than a pixel and does not depend on how edges are smoothed.
            double sx = 0, sy = 0, n = 0;
            for (int y = 0; y < svgrender::kHigh; ++y)
                for (int x = 0; x < svgrender::kWide; ++x) {
                    unsigned sample[5] = {};
                    picture.getPixel(x, y, sample);
                    const double ink = (255.0 - sample[0]) / 255.0;
                    sx += ink * x;
                    sy += ink * y;
                    n += ink;
                }
            // A blank picture would divide 0 by 0, and the resulting NaN fails both comparisons
            // below.
            return platform::Point{sx / n, sy / n};
        };
        const platform::Point mine = centre(*ours), rendered = centre(*theirs);
        EXPECT_NEAR(mine.x, rendered.x, 1) << "pictures in " << folder;
        EXPECT_NEAR(mine.y, rendered.y, 1) << "pictures in " << folder;
    }
}

TEST(LabelsSVG, AnIndependentRendererPutsTheLabelsWhereWeDo) {
    const std::optional<std::filesystem::path> renderer = svgrender::rendererPath();
    if (!renderer)
        GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin): placement not compared";
    const TempFolder scratch("labels-svg");
    const std::filesystem::path& folder = scratch.path();
    // A slanted line, turned labels and right alignment together, with labels of unequal width, so
    // a mistake in any one of the three moves a label.
    const Ref<VLDLabelText> labels =
        labelLine({20, 20}, {140, 100}, 40, std::numbers::pi / 6, platform::TextAlignment::right, "8:1");
    const std::string svg = svgDocumentForGraphics(
        {labels}, platform::makeRect(0, 0, svgrender::kWide, svgrender::kHigh), kSVGProfile11);
    const Ref<platform::BitmapImageRep> theirs = svgrender::renderSVG(*renderer, svg, folder, "labels");
    ASSERT_TRUE(theirs) << svg;
    const Ref<platform::BitmapImageRep> ours = svgrender::drawOurselves(*labels, folder, "labels");
    // Only the share of far-off pixels is judged, with a limit tighter than the 0.02 used for
    // dashes and shadows, because small labels ink little of the picture.
    const svgrender::Difference d = svgrender::compare(*ours, *theirs);
    // Turned glyphs smooth their edges differently; a misplaced label leaves two inked spots.
    EXPECT_LT(d.farFraction, 0.008) << "pictures in " << folder << "\n" << svg;
}
