// The DXF output of text graphics, bubbles, annotations and gradient fills.
#include "exchange/dxf/output/VLDTextAreaDXF.h"

#include "annotations/AnnotationText.h"
#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFFontStyleRecord.h"
#include "exchange/dxf/model/DXFGradient.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFHatchEntity.h"
#include "exchange/dxf/model/DXFMTextEntity.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFTestPairs.h"
#include "exchange/dxf/model/DXFTextEntity.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "exchange/dxf/output/DXFOutputTestLayers.h"
#include "exchange/dxf/output/VLDAnnotationDXF.h"
#include "exchange/dxf/output/VLDGradientFillDXF.h"
#include "exchange/dxf/output/VLDGraphicDXF.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDScale.h"
#include "shapes/VLDBezier.h"
#include "text/VLDCloudTextBubble.h"
#include "text/VLDRoundedTextBubble.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaBoxChanges.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaTurn.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

constexpr double kHalfTurn = std::numbers::pi;

// Parses a minimal STYLE table with the single record Standard, which the outputs in these tests
// write their texts against. The fixed index 0 relies on that record having been read, and the
// cast to a reference throws std::bad_cast if it is of another type, so a broken setup stops the
// test here.
Ref<DXFStyleTable> styleTable() {
    const DXFLinePairList pairs = dxfPairs("0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nStandard\n0\nENDTAB\n");
    std::size_t mark = 0;
    const Ref<DXFStyleTable> styles = platform::make<DXFStyleTable>(pairs, &mark);
    dynamic_cast<DXFFontStyleRecord&>(*styles->styleRecords()[0]).setFromNSAttributes(nullptr, nullptr);
    return styles;
}

// Starts from the shared default style but changes a mutable one made from it, so the shared
// default stays as other tests expect it. The fill is yellow whether or not it draws, which gives
// the mask case a colour to write.
Ref<const VLDGraphicStyle> look(bool line, bool fill) {
    const Ref<VLDMutableGraphicStyle> made =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    made->setDrawsLine(line);
    made->setDrawsFill(fill);
    made->setFillColor(platform::Color::calibratedRGB(1, 1, 0));
    return VLDGraphicStyle::withGraphicStyle(*made);
}

// Puts a text graphic of the wanted class on the layer, in a box at (20, 30) that is 100 wide and
// 40 high. The width is where the 110 expected for code 41 comes from. It draws neither line nor
// fill until a test sets another style, and each graphic made here carries the same tag A1, even
// when several share a layer.
template <typename Text> Ref<Text> textOn(const Ref<VLDLayer>& layer, const std::string& text) {
    const Ref<Text> area = platform::make<Text>();
    VLDTextAreaBoxChanges(*area).setBoundsTextArea(platform::makeRect(20, 30, 100, 40));
    area->setVLDContents(annotationText(text));
    area->setGraphicStyle(look(false, false));
    area->setGraphicTagString("000000A1");
    area->setGraphicTag(0xA1);
    layer->addGraphic(area);
    return area;
}

// The entities one graphic was written as, with kinds running parallel to them: kinds[i] is the
// type of entities[i], or "?" when it has none.
struct TextWritten {
    std::vector<Ref<DXFEntity>> entities;
    std::vector<std::string> kinds;
    // The handle the graphic's own tag was given.
    std::string graphicHandle;
};

// Runs the export for one graphic at a time. Each call of of() gets a fresh DXFOutput, but the
// registry and the style table live as long as this object, so graphics written one after another
// draw on the same handles. The constructor starts the registry before an output can use it.
struct TextExport {
    TextExport() { registry.startHandleRegistry(); }
    TextWritten of(VLDGraphic& graphic) {
        DXFOutput output(registry, nullptr, styles.get());
        dxfLayerGraphicEntities(graphic, output);
        // Braces evaluate their parts from left to right, so the entities are taken out first and
        // the handle is looked up after the graphic has been written.
        TextWritten written{output.takeEntities(), {}, output.handleTextForTag(graphic.graphicTagString())};
        for (const Ref<DXFEntity>& entity : written.entities) {
            // The tests look at an entity through its line pairs, so these are loaded before
            // pairValues is used on it.
            entity->loadEntityLinePairs();
            written.kinds.push_back(entity->entityType().value_or("?"));
        }
        return written;
    }
    DXFHandleRegistry registry;
    Ref<DXFStyleTable> styles = styleTable();
};

// The values of one code among an entity's pairs, in order.
std::vector<std::string> pairValues(const DXFEntity& entity, std::int64_t code) {
    std::vector<std::string> found;
    for (const Ref<DXFLinePair>& pair : entity.linePairsBase())
        if (pair->codeLinePair() == code)
            found.push_back(pair->stringLinePair());
    return found;
}

// Gives the first value of the code, or NaN when the entity has none. NaN fails EXPECT_NEAR and
// EXPECT_GT alike, so a missing pair shows up as a failure where a default of 0 could pass by
// chance.
double pairNumber(const DXFEntity& entity, std::int64_t code) {
    const std::vector<std::string> found = pairValues(entity, code);
    return found.empty() ? std::nan("") : std::stod(found.front());
}

using Kinds = std::vector<std::string>;

} // namespace

// The expected position is worked out from the area's own glyph measures and font instead of fixed
// numbers, so the test doesn't depend on the metrics of the font that annotationText picks.
TEST(DXFTextOutput, ATextGraphicWritesOneMTextHangingFromItsFirstLine) {
    TextExport out;
    const Ref<VLDLayer> layer = dxfPointLayer();
    const Ref<VLDTextArea> area = textOn<VLDTextArea>(layer, "Plan");
    const TextWritten written = out.of(*area);
    ASSERT_EQ(written.kinds, (Kinds{"MTEXT"}));
    const DXFEntity& mtext = *written.entities[0];
    // One point per unit with y growing down: DXF's y is the canvas y mirrored.
    Point glyph;
    VLDTextAreaGlyphMeasures(*area).firstGlyphLocation(&glyph, nullptr, nullptr);
    // A string from the same helper that made the area's text stands in for it here, so both have
    // the same font attributes.
    const Ref<const platform::Font> font = annotationText("P")->attributesAtIndex(0).font();
    // The height the reader makes the same font size of again, so texts keep their size round trips;
    // CAD readers hang the first line's capitals that far below the insertion point.
    const double height = std::min(font->pointSize(), font->ascender()) / DXFTextEntity::kHeightToFontSize;
    const platform::Rect layout = area->layoutBounds();
    EXPECT_NEAR(pairNumber(mtext, 10), layout.origin.x + glyph.x, 1e-6);
    // Taking the height off moves up on a canvas whose y grows down, and the minus sign mirrors
    // the result. If the origin and glyph summed to 50 and the height were 10, the insertion point
    // would be at -(50 - 10) = -40.
    EXPECT_NEAR(pairNumber(mtext, 20), -(layout.origin.y + glyph.y - height), 1e-6);
    EXPECT_NEAR(pairNumber(mtext, 41), 110, 1e-6) << "the box is 1.1 times the graphic's width";
    EXPECT_NEAR(pairNumber(mtext, 40), height, 1e-6);
    EXPECT_EQ(pairValues(mtext, 1), (std::vector<std::string>{"Plan"}));
    EXPECT_EQ(pairValues(mtext, 5), (std::vector<std::string>{written.graphicHandle}))
        << "the MTEXT takes the graphic's handle";
    // Giving the MTEXT a handle must not rewrite the tag that the graphic itself keeps.
    EXPECT_EQ(area->graphicTagString(), "000000A1");
}

TEST(DXFTextOutput, EmptyTextWritesNothingButABubbleStillItsOutline) {
    TextExport out;
    const Ref<VLDLayer> layer = dxfPointLayer();
    EXPECT_TRUE(out.of(*textOn<VLDTextArea>(layer, "")).kinds.empty());
    const Ref<VLDRoundedTextBubble> bubble = textOn<VLDRoundedTextBubble>(layer, "");
    // textOn leaves line and fill off, so the line is switched on here to give the bubble an
    // outline to write. With empty text that outline is the one entity left.
    bubble->setGraphicStyle(look(true, false));
    const TextWritten written = out.of(*bubble);
    ASSERT_EQ(written.kinds.size(), 1u);
    EXPECT_NE(written.kinds[0], "MTEXT");
}

// The first two cases put the threshold between 0.01 and 0.02 radians: below it no direction is
// written, above it codes 11 and 21 hold a direction vector. For the quarter turn that vector
// points along (0, -1), whose atan2 is -pi/2, the negated angle of the canvas.
TEST(DXFTextOutput, TurnsBeyondTheThresholdWriteTheirDirection) {
    const struct Case {
        double radians;
        bool turned;
    } cases[] = {{0.01, false}, {0.02, true}, {kHalfTurn / 2, true}};
    for (const Case& row : cases) {
        TextExport out;
        const Ref<VLDLayer> layer = dxfPointLayer();
        const Ref<VLDTextArea> area = textOn<VLDTextArea>(layer, "Turned");
        area->setRotationRadians(row.radians);
        const TextWritten written = out.of(*area);
        ASSERT_EQ(written.kinds, (Kinds{"MTEXT"})) << row.radians;
        const DXFEntity& mtext = *written.entities[0];
        EXPECT_EQ(pairValues(mtext, 11).size(), row.turned ? 1u : 0u) << row.radians;
        // Without a code 11 pair pairNumber gives NaN, and the angle worked out below would fail
        // for a row that is right.
        if (!row.turned)
            continue;
        // A clockwise turn on the canvas is a clockwise one in DXF too, whose angles count the other way.
        EXPECT_NEAR(std::atan2(pairNumber(mtext, 21), pairNumber(mtext, 11)), -row.radians, 1e-9)
            << row.radians;
        // The top-left of the first line turns about the box's centre with the text.
        const Point c = VLDTextAreaTurn(*area).centerTextArea();
        // The same text in the same box, left unturned, shows where the insertion point would have
        // been. The minus sign on code 20 brings y back to the canvas, where the centre c is
        // measured. The two values come from two graphics, which agree because textOn places them
        // alike.
        const Point unturned{pairNumber(*out.of(*textOn<VLDTextArea>(layer, "Turned")).entities[0], 10),
                             -pairNumber(*out.of(*textOn<VLDTextArea>(layer, "Turned")).entities[0], 20)};
        const Point turned{pairNumber(mtext, 10), -pairNumber(mtext, 20)};
        // A turn about c keeps the distance to c, so equal distances show that the point moved
        // with the box. The direction of the move is left to the angle check above.
        EXPECT_NEAR(std::hypot(turned.x - c.x, turned.y - c.y),
                    std::hypot(unturned.x - c.x, unturned.y - c.y), 1e-6)
            << row.radians;
    }
}

TEST(DXFTextOutput, AFilledBoxWithoutOutlineBecomesAMask) {
    const struct Case {
        bool line, fill, mask;
    } cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    // A fill alone gives a mask, while a line with the fill, or neither of them, gives none. In
    // each case one MTEXT is the whole output, so even the box that draws both adds no entity of
    // its own.
    for (const Case& row : cases) {
        TextExport out;
        const Ref<VLDLayer> layer = dxfPointLayer();
        const Ref<VLDTextArea> area = textOn<VLDTextArea>(layer, "Masked");
        area->setGraphicStyle(look(row.line, row.fill));
        const TextWritten written = out.of(*area);
        ASSERT_EQ(written.kinds, (Kinds{"MTEXT"}));
        // Code 90 switches the mask on, and codes 63 and 45 carry its colour and its size relative
        // to the text. An unmasked text must have neither 90 nor 63, which is why an empty list
        // and a count of 0 are expected.
        EXPECT_EQ(pairValues(*written.entities[0], 90),
                  row.mask ? std::vector<std::string>{"1"} : std::vector<std::string>{})
            << row.line << row.fill;
        EXPECT_EQ(pairValues(*written.entities[0], 63).size(), row.mask ? 1u : 0u);
        if (row.mask) {
            EXPECT_NEAR(pairNumber(*written.entities[0], 45), 1.15, 1e-9);
        }
    }
}

// The cloud, its three small bubbles and then the text, each with a handle of its own.
TEST(DXFTextOutput, ACloudBubbleWritesFourOutlinesAndItsText) {
    TextExport out;
    const Ref<VLDLayer> layer = dxfPointLayer();
    const Ref<VLDCloudTextBubble> cloud = textOn<VLDCloudTextBubble>(layer, "Idea");
    cloud->setGraphicStyle(look(true, false));
    const TextWritten written = out.of(*cloud);
    ASSERT_EQ(written.kinds.size(), 5u);
    EXPECT_EQ(written.kinds.back(), "MTEXT");
    // The set drops duplicates, so five members mean five different handles. An entity without a
    // handle makes at(0) throw, which fails the test as well.
    std::set<std::string> handles;
    for (const Ref<DXFEntity>& entity : written.entities)
        handles.insert(pairValues(*entity, 5).at(0));
    EXPECT_EQ(handles.size(), 5u);
    // The graphic's own handle goes to the text, the last entity, and not to the cloud's outline
    // that comes first.
    EXPECT_EQ(pairValues(*written.entities.back(), 5).at(0), written.graphicHandle);
}

namespace {

// A straight host from (10, 50) to (210, 50) carrying text in format.
struct Annotated {
    // Path, style and tag are set on the host, and text, format and width on the annotation,
    // before the two are joined. The build comes last because it lays the annotation out along the
    // finished path; what it leaves behind is what the tests export.
    Annotated(std::int32_t format, const std::string& text) {
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({10, 50});
        path->lineTo({210, 50});
        host->setBezPath(path);
        host->setGraphicStyle(look(true, false));
        host->setGraphicTagString("000000B2");
        host->setGraphicTag(0xB2);
        layer->addGraphic(host);
        annotation->setAnnotateText(annotationText(text));
        annotation->setAnnotationShow(VLDAnnotation::kShowShow);
        annotation->setAnnotationFormat(format);
        // The Along test expects 1.1 times this width in code 41: 150 * 1.1 = 165.
        annotation->setAnnotateWidth(150);
        host->setAnnotation(annotation);
        annotation->buildAnnotationForPath(*host, VLDColorModification::noColorMod());
    }
    Ref<VLDLayer> layer = dxfPointLayer();
    Ref<VLDBezier> host = platform::make<VLDBezier>();
    Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
};

} // namespace

TEST(DXFAnnotationOutput, AlongWritesOneLevelMTextAfterItsHost) {
    TextExport out;
    Annotated along(VLDAnnotation::kFormatAlong, "Along the wall");
    const TextWritten written = out.of(*along.host);
    ASSERT_EQ(written.kinds, (Kinds{"LWPOLYLINE", "MTEXT"}));
    const DXFEntity& mtext = *written.entities[1];
    // The host runs from left to right, so its angle is 0, and as with an unturned text area no
    // direction pair is written.
    EXPECT_TRUE(pairValues(mtext, 11).empty()) << "a left-to-right path writes angle 0";
    EXPECT_EQ(pairValues(mtext, 1), (std::vector<std::string>{"Along the wall"}));
    // At the start of the path, the box hanging from its anchor there as the canvas draws it.
    EXPECT_NEAR(pairNumber(mtext, 10), 10, 3);
    // The path starts at (10, 50), which mirrors to y = -50. The tolerance of 3 leaves room for
    // how the box sits at its anchor.
    EXPECT_NEAR(pairNumber(mtext, 20), -50, 3);
    EXPECT_NEAR(pairNumber(mtext, 41), 165, 1e-6) << "1.1 times the annotation's width";
    EXPECT_NE(pairValues(mtext, 5), pairValues(*written.entities[0], 5))
        << "the MTEXT has a handle of its own";
}

// The contour format breaks the text into runs, here one for each of the five letters, and each
// run becomes an MTEXT placed by itself.
TEST(DXFAnnotationOutput, ContourWritesOneMTextPerRunWithFreshHandles) {
    TextExport out;
    Annotated contour(VLDAnnotation::kFormatContour, "abcde");
    // Checked before the export, so that a layout giving another number of runs is told apart from
    // an export that loses or adds one.
    ASSERT_EQ(contour.annotation->textStores().size(), 5u);
    const TextWritten written = out.of(*contour.host);
    ASSERT_EQ(written.kinds, (Kinds{"LWPOLYLINE", "MTEXT", "MTEXT", "MTEXT", "MTEXT", "MTEXT"}));
    std::set<std::string> handles;
    std::string letters;
    // Lies far left of the path, so the first run passes the comparison. From then on each run
    // must lie to the right of the one before it.
    double lastX = -1e9;
    for (const Ref<DXFEntity>& entity : written.entities) {
        handles.insert(pairValues(*entity, 5).at(0));
        // The host's polyline comes through this loop too. Its handle counts towards the six, but
        // it has no text or place among the runs.
        if (entity->entityType() != "MTEXT")
            continue;
        letters += pairValues(*entity, 1).at(0);
        EXPECT_GT(pairNumber(*entity, 10), lastX) << "runs follow the path";
        lastX = pairNumber(*entity, 10);
    }
    EXPECT_EQ(letters, "abcde");
    EXPECT_EQ(handles.size(), 6u);
    // The runs need handles that no graphic owns. Making them must leave the host's tag alone,
    // both as text and as a number.
    EXPECT_EQ(contour.host->graphicTagString(), "000000B2");
    EXPECT_EQ(contour.host->graphicTag(), 0xB2u);
}

// Each case still expects the host's polyline, so what is checked is that the annotation adds
// nothing, not that the export as a whole stays empty. The hidden one was built while shown and is
// hidden only afterwards, so the setting has to be honoured at export.
TEST(DXFAnnotationOutput, HiddenOrEmptyAnnotationsWriteNothing) {
    TextExport out;
    Annotated empty(VLDAnnotation::kFormatAlong, "");
    EXPECT_EQ(out.of(*empty.host).kinds, (Kinds{"LWPOLYLINE"}));
    Annotated hidden(VLDAnnotation::kFormatContour, "abc");
    hidden.annotation->setAnnotationShow(VLDAnnotation::kShowHide);
    EXPECT_EQ(out.of(*hidden.host).kinds, (Kinds{"LWPOLYLINE"}));
}

// The linear rows show how the layer's axes decide the angle. A vertical gradient gives 3/2 pi
// where y grows down and pi/2 where it grows up, and a horizontal one turns from 0 to pi when x
// grows left. NaN in the angle column marks a row whose angle isn't checked. The last row shows
// that a type without a counterpart gets shape 0 and still writes a gradient.
TEST(DXFGradientOutput, TypesGiveShapesAnglesAndCentring) {
    const struct Case {
        const char* what;
        std::int32_t type;
        bool yDown, xRight;
        double radius;
        double angle;
        double centring;
        std::int32_t shape;
    } cases[] = {
        {"Horizontal, x growing right", kGradientHorizontal, true, true, 0, 0, 0, kDXFGradientLinear},
        {"Horizontal, x growing left", kGradientHorizontal, true, false, 0, kHalfTurn, 0, kDXFGradientLinear},
        {"Vertical, y growing down", kGradientVertical, true, true, 0, 3 * kHalfTurn / 2, 0,
         kDXFGradientLinear},
        {"Vertical, y growing up", kGradientVertical, false, true, 0, kHalfTurn / 2, 0, kDXFGradientLinear},
        {"Spot of radius 150", kGradientSpot, true, true, 150, std::nan(""), 1, kDXFGradientSpherical},
        {"Spot of radius 2", kGradientSpot, true, true, 2, 0, 0, kDXFGradientSpherical},
        {"Conical of radius 50", kGradientConical, true, true, 50, std::nan(""), 0.5,
         kDXFGradientHemispherical},
        {"another type", kGradientRectangle, true, true, 50, 0, 0, 0},
    };
    for (const Case& row : cases) {
        const Ref<VLDMutableGradientFill> fill =
            VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), row.type);
        // The radius matters to the centring of the round types: a spot of 150 gives 1 and a spot
        // of 2 gives 0, with the same shape for both.
        fill->setGradientRadius(row.radius);
        fill->setStartGradientColor(platform::Color::calibratedRGB(1, 0, 0));
        fill->setEndGradientColor(platform::Color::calibratedRGB(0, 0, 1));
        const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        DXFHandleRegistry registry;
        registry.startHandleRegistry();
        DXFHatchEntity hatch(*graphic, nullptr, 0, registry);
        // The layer is passed for its axis directions, which come from the row.
        loadDXFHatch(*fill, hatch, *dxfPointLayer(row.yDown, row.xRight));
        hatch.loadEntityLinePairs();
        EXPECT_EQ(pairValues(hatch, 450), (std::vector<std::string>{"1"})) << row.what;
        EXPECT_EQ(hatch.hatchPatternName(), "SOLID,_O") << row.what;
        // NaN never compares as near anything, so rows that leave the angle open have to skip this
        // check.
        if (!std::isnan(row.angle)) {
            EXPECT_NEAR(pairNumber(hatch, 460), row.angle, 1e-9) << row.what;
        }
        EXPECT_NEAR(pairNumber(hatch, 461), row.centring, 1e-9) << row.what;
        EXPECT_EQ(hatch.shapeHatchGradient(), row.shape) << row.what;
        // The colours in order: red first, then blue.
        EXPECT_EQ(pairValues(hatch, 421), (std::vector<std::string>{"16711680", "255"})) << row.what;
    }
}

// Characters that would end a line, a code or the file's value early are written so that the text reads
// back as it was.
TEST(DXFTextOutput, HostileCharactersAreWrittenAsCodes) {
    TextExport out;
    const Ref<VLDLayer> layer = dxfPointLayer();
    const Ref<VLDTextArea> area = textOn<VLDTextArea>(layer, "x");
    // The length 12 is given because the text holds a zero character: without it the string would
    // end after the "a" and the other characters would never be tested.
    area->setVLDContents(platform::make<platform::AttributedString>(std::u16string(u"a\0b\nc{d}\\e\rf", 12)));
    const TextWritten written = out.of(*area);
    ASSERT_EQ(written.kinds, (Kinds{"MTEXT"}));
    const std::vector<std::string> text = pairValues(*written.entities[0], 1);
    // The text is short enough for a single code 1 pair, so the searches below see the whole of
    // it.
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].find('\n'), std::string::npos);
    EXPECT_EQ(text[0].find('\r'), std::string::npos);
    EXPECT_EQ(text[0].find('\0'), std::string::npos);
    // The line break must come out as the two characters \P, the paragraph code of MTEXT.
    EXPECT_NE(text[0].find("\\P"), std::string::npos);
    // Braces group formatting in MTEXT and a backslash starts a code, so the literal ones need a
    // backslash in front. Otherwise "{d}" would lose its braces and "\e" would be taken for a
    // code.
    EXPECT_NE(text[0].find("\\{d\\}"), std::string::npos);
    EXPECT_NE(text[0].find("\\\\e"), std::string::npos);
}

// A dimension's text box is written before its text when its style draws, grown around the text by 1.3
// voids and half its line.
TEST(DXFAnnotationOutput, ADimensionBoxThatDrawsComesBeforeItsText) {
    for (const bool stroked : {true, false}) {
        TextExport out;
        const Ref<VLDLayer> layer = dxfPointLayer();
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({10, 50});
        path->lineTo({210, 50});
        const Ref<VLDBezier> host = platform::make<VLDBezier>();
        host->setBezPath(path);
        layer->addGraphic(host);
        const Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
        dimension->setAnnotateText(annotationText("12.5"));
        dimension->setAnnotationShow(VLDAnnotation::kShowShow);
        dimension->setAnnotationFormat(VLDAnnotation::kFormatDimension);
        // With the fill off, the line switch alone decides whether the box draws at all.
        const Ref<VLDMutableGraphicStyle> box =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        box->setDrawsLine(stroked);
        box->setDrawsFill(false);
        box->setLineWidth(2);
        dimension->setDimensionBoxStyle(VLDGraphicStyle::withGraphicStyle(*box));
        dimension->setDimensionVoid(3);
        host->setAnnotation(dimension);
        dimension->buildAnnotationForPath(*host, VLDColorModification::noColorMod());
        // The annotation is written directly instead of through TextExport::of, so the host's own
        // polyline isn't in this output. The LWPOLYLINE expected below is therefore the text box
        // and can't be mistaken for the host.
        DXFOutput output(out.registry, nullptr, out.styles.get());
        dxfAnnotationEntities(*dimension, *host, output);
        std::vector<std::string> kinds;
        for (const Ref<DXFEntity>& entity : output.entities())
            kinds.push_back(entity->entityType().value_or("?"));
        if (!stroked) {
            EXPECT_EQ(kinds, (Kinds{"MTEXT"}));
            continue;
        }
        ASSERT_EQ(kinds, (Kinds{"LWPOLYLINE", "MTEXT"}));
        DXFEntity& outline = *output.entities()[0];
        // TextExport::of would have loaded the pairs, but this output didn't pass through it.
        outline.loadEntityLinePairs();
        const platform::Rect text = dimension->exactEnclosingRect();
        const double margin = 3 * 1.3 + 1;
        double left = 1e9, right = -1e9;
        // A polyline repeats code 10 for each vertex, so the smallest and the largest value are
        // its left and right edges, whatever corner it starts from.
        for (const std::string& x : pairValues(outline, 10)) {
            left = std::min(left, std::stod(x));
            right = std::max(right, std::stod(x));
        }
        EXPECT_NEAR(left, text.origin.x - margin, 1e-6);
        EXPECT_NEAR(right, text.origin.x + text.size.width + margin, 1e-6);
    }
}
