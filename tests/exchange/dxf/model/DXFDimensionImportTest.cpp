/*
 * Checks how DXF dimensions become live dimensions of the drawing, and when the geometry of their
 * block stands in for them. The first tests build dimensions straight from points and a style, so
 * sides, sizes and fitting are checked without a file. The later ones assemble a small DXF text or
 * load a fixture, import and crosslink it, then look at the graphics of a layer or at the
 * DIMENSION entity itself. Graphics and entities are passed about as raw pointers owned by the
 * drawing, so a test must hold its drawing in a Ref for as long as it uses them.
 */
#include "exchange/DXFDrawing.h"

#include "annotations/VLDConnectionTarget.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDExternalDimension.h"
#include "annotations/VLDSideDimensions.h"
#include "attributes/VLDArrow.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFAlignedDimension.h"
#include "exchange/dxf/model/DXFDimStyleRecord.h"
#include "exchange/dxf/model/DXFDimStyleTable.h"
#include "exchange/dxf/model/DXFDimensionEntity.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFLinearDimension.h"
#include "exchange/dxf/model/DXFTablesSection.h"
#include "exchange/svg/reader/VLDSVGImportText.h"
#include "foundation/VLDColorComparison.h"
#include "model/VLDGroup.h"
#include "shapes/VLDLine.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"

#include "DXFImportedDrawing.h"
#include "DXFTestPairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// Walks the layers in drawing order and keeps the order of the graphics in each. A lone DXF layer
// is shown as Paper, so a search for "A", the layer of the entities in dimensionFile, accepts the
// paper layer as well; other names must match exactly. An unknown name gives an empty list, which
// must not be indexed.
std::vector<VLDGraphic*> graphicsOfLayer(const DXFDrawing& drawing, const std::string& name) {
    std::vector<VLDGraphic*> found;
    for (const Ref<VLDLayer>& layer : drawing.vldLayers())
        if (layer->layerName() == name || (name == "A" && layer->layerName() == VLDLayer::kPaperLayerName))
            for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
                found.push_back(graphic.get());
    return found;
}

// Reads a DIMSTYLE table with the single record "S" through the real table parser. The variables
// are spliced into that record as they stand, so they must be whole pairs of a group code line and
// a value line, each line ended by a newline; a half pair would shift every pair behind it.
Ref<DXFDimStyleRecord> dimStyle(const std::string& variables) {
    const DXFLinePairList pairs =
        dxfPairs("0\nTABLE\n2\nDIMSTYLE\n5\nA\n70\n1\n0\nDIMSTYLE\n2\nS\n" + variables + "0\nENDTAB\n");
    std::size_t mark = 0;
    const Ref<DXFDimStyleTable> table = platform::make<DXFDimStyleTable>(pairs, &mark);
    const Ref<DXFDimStyleRecord> record = table->dimStyleRecords().front();
    // The record's sizes depend on the unit scale of a header, so it is linked to a default one
    // before use. Expected sizes must then be computed with the scale of a default
    // DXFHeaderSection too.
    record->crosslinkWithHeader(*platform::make<DXFHeaderSection>(), nullptr, nullptr, {});
    return record;
}

// A curve element of a bezier path carries three points, hence the room for three although only
// the first is returned. For a move or a line that first point is the element's end point.
Point pathPoint(const VLDGraphic& graphic, int index) {
    Point points[3];
    graphic.bezPath()->elementAt(index, points);
    return points[0];
}

// Measures the text with the same function the tests' expected slides are built on, so no font
// metrics are written into the tests. The dimension must have an annotation text.
double textWidth(const VLDFullDimension& dimension) {
    return svgMeasureAttributedString(*dimension.dimension()->annotateText()).width;
}

// The four points are the two extension line origins, a point on the dimension line and the text
// point. Y grows downwards here: a dimension line at y 30 gives a bottom dimension and one at y
// -30 a top one.
TEST(DXFLiveDimension, SidesPathsPositionsAndSizes) {
    const Ref<DXFDimStyleRecord> style = dimStyle("44\n0.25\n");
    const Ref<const DXFHeaderSection> header = platform::make<DXFHeaderSection>();
    const double overhang = style->dimOverhangVLD();
    ASSERT_GT(overhang, 0);
    DXFLinearDimension bottom({0, 0}, {100, 0}, {100, 30}, {50, 30}, style.get(), header.get());
    ASSERT_TRUE(dynamic_cast<VLDBottomDimension*>(bottom.vldDimension()));
    // A bottom dimension runs from right to left, so its path starts at the second origin, while
    // the top dimension below starts at the first. Code that glues or labels by path index depends
    // on this direction.
    EXPECT_EQ(pathPoint(*bottom.vldDimension(), 0), (Point{100, 0}));
    EXPECT_EQ(pathPoint(*bottom.vldDimension(), 1), (Point{0, 0}));
    EXPECT_DOUBLE_EQ(bottom.vldDimension()->dimension()->annotatePosition(), 50);
    // The size reaches from the origins to the dimension line, 30 points away, and on by the
    // style's overhang past it. The earlier check that the overhang is above zero keeps this sum
    // from passing with the overhang left out.
    EXPECT_DOUBLE_EQ(bottom.vldDimension()->dimensionSize(), overhang + 30);
    DXFLinearDimension top({0, 0}, {100, 0}, {100, -30}, {50, -30}, style.get(), header.get());
    ASSERT_TRUE(dynamic_cast<VLDTopDimension*>(top.vldDimension()));
    EXPECT_EQ(pathPoint(*top.vldDimension(), 0), (Point{0, 0}));
    EXPECT_EQ(pathPoint(*top.vldDimension(), 1), (Point{100, 0}));
    EXPECT_DOUBLE_EQ(top.vldDimension()->dimensionSize(), overhang + 30);
    // Off both axes of both extension lines' origins: no dimension, the entity keeps its block.
    DXFLinearDimension off({0, 0}, {100, 0}, {100.01, 30}, {50, 30}, style.get(), header.get());
    // The x of 100.01 equals neither origin's x (0 or 100) and the y of 30 equals neither origin's
    // y (0), so a miss of a hundredth of a point is already enough to refuse the dimension.
    EXPECT_EQ(off.vldDimension(), nullptr);
    DXFLinearDimension left({0, 0}, {0, 100}, {-30, 100}, {-30, 50}, style.get(), header.get());
    EXPECT_TRUE(dynamic_cast<VLDLeftDimension*>(left.vldDimension()));
    // Aligned: a dimension line point 5 points from the second extension line gives none.
    DXFAlignedDimension close({0, 0}, {100, 100}, {103, 96}, {50, 50}, style.get(), header.get());
    EXPECT_EQ(close.vldDimension(), nullptr);
    // From the second origin this point lies at (10, -10), which is square to the measured
    // direction (100, 100): 10 * 100 - 10 * 100 = 0. The dimension line therefore runs parallel to
    // the measured one.
    DXFAlignedDimension along({0, 0}, {100, 100}, {110, 90}, {60, 40}, style.get(), header.get());
    EXPECT_TRUE(along.vldDimension());
}

// Tests the fitting rule on plain numbers, without a style, a font or a drawing, so that its
// limits can be hit exactly.
TEST(DXFLiveDimension, FitChecksAsATable) {
    struct Case {
        double arrowSize, span, t, w;
        std::int32_t option;
        bool suppress;
        DXFDimensionFit::Outcome outcome;
        bool textInside;
    };
    using Fit = DXFDimensionFit;
    // The rows agree with a need of t plus four arrow sizes. With arrows of 3 and a text of 20
    // that is 20 + 4 * 3 = 32, which fits a span of 32 but not one of 31.9. In the last row 5 + 4
    // * 5 = 25 fits into 30 although w is 40, so t and w must not be swapped.
    const Case cases[] = {
        {3, 32, 20, 20, 0, false, Fit::kFits, false},
        {3, 31.9, 20, 20, 0, false, Fit::kExternal, true},
        {10, 30, 10, 10, 0, false, Fit::kExternal, false},
        {5, 30, 15, 15, 0, false, Fit::kExternal, true},
        {5, 30, 40, 40, 2, false, Fit::kTextOutside, false},
        {5, 30, 15, 15, 0, true, Fit::kNoArrowheads, false},
        {5, 30, 40, 40, 0, true, Fit::kExternal, false},
        // A left dimension measures its text's height across the span.
        {5, 30, 5, 40, 0, false, Fit::kFits, false},
    };
    for (const Case& c : cases) {
        const Fit fit = Fit::check(c.arrowSize, c.span, c.t, c.w, c.option, c.suppress);
        EXPECT_EQ(fit.outcome, c.outcome) << c.arrowSize << " " << c.span << " " << c.w;
        // The textInside column only counts for external outcomes; in the other rows it is a
        // filler and is not compared.
        if (fit.outcome == Fit::kExternal) {
            EXPECT_EQ(fit.textInside, c.textInside) << c.arrowSize << " " << c.span << " " << c.w;
        }
    }
}

TEST(DXFLiveDimension, WhatDoesNotFitIsPlacedAsTheStyleSays) {
    const Ref<const DXFHeaderSection> header = platform::make<DXFHeaderSection>();
    // Arrowheads of 10 points cannot fit a span of 30: the external twin, text outside.
    const Ref<DXFDimStyleRecord> big = dimStyle("41\n10\n");
    // The dimension line lies 20 above the origins, so the top side is chosen first and its
    // external class then replaces the ordinary top dimension.
    DXFLinearDimension top({0, 0}, {30, 0}, {30, -20}, {15, -20}, big.get(), header.get());
    auto* external = dynamic_cast<VLDTopExternalDim*>(top.vldDimension());
    ASSERT_TRUE(external);
    // Position 0 puts the text at the start of the path, and the negative slide moves it on
    // outwards: past the external arrow, then half the text's own width because the slide applies
    // to its centre, then a gap of 3.
    EXPECT_DOUBLE_EQ(external->dimension()->annotatePosition(), 0);
    EXPECT_NEAR(external->dimension()->annotateSlide(),
                -(external->arrowLengthExternalDimension() + textWidth(*external) / 2 + 3), 1e-9);
    // Group 289 with the value 2 asks for the text to move out before the arrowheads, and the text
    // height of 20 in group 140 makes the text too large for the span of 10. The heads are small
    // enough to stay inside.
    const Ref<DXFDimStyleRecord> textFirst = dimStyle("41\n1\n289\n2\n140\n20\n");
    DXFLinearDimension kept({0, 0}, {10, 0}, {10, 20}, {5, 20}, textFirst.get(), header.get());
    DXFLinearDimension right({0, 0}, {0, 30}, {20, 30}, {20, 15}, big.get(), header.get());
    ASSERT_TRUE(right.vldDimension());
    EXPECT_TRUE(dynamic_cast<VLDRightExternalDim*>(right.vldDimension()));
    // Text first keeps the dimension and slides its text out of the span.
    ASSERT_TRUE(kept.vldDimension());
    ASSERT_TRUE(dynamic_cast<VLDBottomDimension*>(kept.vldDimension()));
    EXPECT_DOUBLE_EQ(kept.vldDimension()->dimension()->annotatePosition(), 0);
    // Unlike the external case above, the slide has no arrow length in it, because the arrowheads
    // stay between the extension lines: half the text width and the gap of 3 are enough.
    EXPECT_NEAR(kept.vldDimension()->dimension()->annotateSlide(), -(textWidth(*kept.vldDimension()) / 2 + 3),
                1e-9);
}

// A drawing of one LINE (handle 1F) and one DIMENSION (handle 2A) of the pairs given, its block "*D1" a
// single line, with the objects given.
std::string dimensionFile(const std::string& dimensionPairs, const std::string& objects = "",
                          const std::string& blockEntities = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n") {
    // The style's arrows and text are tiny, so a dimension over 100 units fits and is not turned
    // into an external one. The given pairs come last in the DIMENSION, which lets callers end
    // them with extended data; they must be whole pairs, since the next line opens a new section.
    return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nDIMSTYLE\n5\nA\n70\n1\n0\nDIMSTYLE\n105\n27\n2\nS\n41\n0.01\n"
           "140\n0.1\n0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\n*D1\n70\n1\n10\n0\n20\n0\n3\n*D1\n" +
           blockEntities +
           "0\nENDBLK\n8\n0\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n1F\n8\nA\n10\n0\n20\n0\n11\n100\n21\n0\n"
           "0\nDIMENSION\n5\n2A\n8\nA\n2\n*D1\n3\nS\n" +
           dimensionPairs + "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n" + objects + "0\nENDSEC\n0\nEOF\n";
}

// Groups 10 and 20 give the dimension line point (100, -20), 11 and 21 the text point, 13 and 23
// the first origin (0, 0), 14 and 24 the second (100, 0). The dimension line point shares its x
// with the second origin, as a live linear dimension needs.
const std::string kLinearPoints = "10\n100\n20\n-20\n11\n50\n21\n-20\n13\n0\n23\n0\n14\n100\n24\n0\n";

// Gives the first DIMENSION of the ENTITIES section, or null if it has none.
DXFDimensionEntity* dimensionEntity(const DXFDrawing& drawing) {
    for (const Ref<DXFEntity>& entity : drawing.dxfEntities()->dxfEntities())
        if (auto* dimension = dynamic_cast<DXFDimensionEntity*>(entity.get()))
            return dimension;
    return nullptr;
}

TEST(DXFDimensionEntity, TypesChooseLiveDimensionOrBlock) {
    struct Case {
        const char* name;
        std::string pairs;
        bool live;
    };
    // The low part of group 70 is the type and 32 is a flag on top, so 32 is a rotated dimension
    // and 33 = 32 + 1 an aligned one. The angular row brings all its points and still falls back,
    // so there it is the type that decides. In the row with x 60 the point meets neither 0 nor
    // 100, so the type alone is not enough either.
    const Case cases[] = {
        {"rotated, block bit set", "70\n32\n" + kLinearPoints, true},
        {"aligned", "70\n33\n" + kLinearPoints, true},
        {"type 7", "70\n7\n" + kLinearPoints, false},
        {"no type", kLinearPoints, false},
        {"ordinate", "70\n6\n" + kLinearPoints, false},
        {"angular", "70\n2\n" + kLinearPoints + "15\n1\n25\n1\n16\n2\n26\n2\n", false},
        {"rotated, point neither above nor beside",
         "70\n0\n10\n60\n20\n-20\n11\n50\n21\n-20\n13\n0\n23\n0\n14\n100\n24\n0\n", false},
        {"rotated lacking its text point", "70\n0\n10\n100\n20\n-20\n13\n0\n23\n0\n14\n100\n24\n0\n", false},
    };
    for (const Case& c : cases) {
        const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dimensionFile(c.pairs));
        ASSERT_TRUE(drawing) << c.name;
        const std::vector<VLDGraphic*> graphics = graphicsOfLayer(*drawing, "A");
        ASSERT_EQ(graphics.size(), 2u) << c.name;
        EXPECT_EQ(dynamic_cast<VLDFullDimension*>(graphics[1]) != nullptr, c.live) << c.name;
        if (!c.live) {
            EXPECT_TRUE(dynamic_cast<VLDLine*>(graphics[1]) || dynamic_cast<VLDGroup*>(graphics[1]))
                << c.name;
        }
    }
}

TEST(DXFDimensionEntity, UserTextStandsBeforeTheMeasurement) {
    struct Case {
        const char* userText;
        bool replaces;
    };
    const Case cases[] = {{" ", false}, {"<>", false}, {"Ab", true}};
    // The same dimension without a user text supplies the expected measurement, so the test does
    // not depend on how the number is formatted.
    const Ref<DXFDrawing> plain = crosslinkedDXFDrawing(dimensionFile("70\n32\n" + kLinearPoints));
    const std::string measured = dynamic_cast<VLDFullDimension*>(graphicsOfLayer(*plain, "A")[1])
                                     ->dimension()
                                     ->annotateText()
                                     ->utf8String();
    for (const Case& c : cases) {
        const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(
            dimensionFile("70\n32\n1\n" + std::string(c.userText) + "\n" + kLinearPoints));
        auto* dimension = dynamic_cast<VLDFullDimension*>(graphicsOfLayer(*drawing, "A")[1]);
        ASSERT_TRUE(dimension) << c.userText;
        const std::string text = dimension->dimension()->annotateText()->utf8String();
        if (!c.replaces) {
            EXPECT_EQ(text, measured) << c.userText;
            continue;
        }
        // A match of rfind at position 0 means that the text starts with "Ab". The measurement
        // then follows these two characters, which is why its range begins at 2; a wrong start
        // would let a new measurement overwrite the user's text.
        EXPECT_EQ(text.rfind("Ab", 0), 0u) << text;
        EXPECT_EQ(dimension->dimension()->dimensionForm(), VLDDimension::kFormNothing);
        EXPECT_EQ(dimension->dimension()->dimensionRange().location, 2u);
    }
}

TEST(DXFDimensionEntity, AssociationsGlueToTheirTargetsOnce) {
    const std::string assoc = "0\nDIMASSOC\n5\nFF\n330\n2A\n331\n1F\n331\n1F\n331\n99\n";
    // Of two associations naming the dimension, the last holds.
    const std::string stale = "0\nDIMASSOC\n5\nFE\n330\n2A\n331\n99\n";
    // The association is tried alone and behind the stale one. If the first association held
    // instead, the ends would look for handle 99 and stay unglued.
    for (const std::string& objects : {assoc, stale + assoc}) {
        const Ref<DXFDrawing> drawing =
            crosslinkedDXFDrawing(dimensionFile("70\n32\n" + kLinearPoints, objects));
        ASSERT_TRUE(drawing);
        DXFDimensionEntity* entity = dimensionEntity(*drawing);
        ASSERT_TRUE(entity);
        auto* dimension = dynamic_cast<VLDFullDimension*>(entity->vldGraphic());
        ASSERT_TRUE(dimension);
        const VLDGraphic* line = graphicsOfLayer(*drawing, "A")[0];
        EXPECT_EQ(dimension->connectionTargetRecord().targetGraphicOForSpot(0), line) << objects;
        EXPECT_EQ(dimension->connectionTargetRecord().targetGraphicOForSpot(1), line) << objects;
        // The connection is kept by tags, which both ends need once the drawing opens.
        EXPECT_EQ(dimension->connectionTargetRecord().targetGraphicTagStringForSpot(0),
                  line->graphicTagString());
    }
}

TEST(DXFDimensionEntity, OverridesStayWithTheirDimension) {
    // The overrides are extended data: a DSTYLE list in braces in which each variable is a 1070
    // pair with its group code, followed by a pair with its value. Here 271, the number of decimal
    // places, is set to 4.
    const std::string overrides =
        "1001\nACAD\n1000\nDSTYLE\n1002\n{\n1070\n271\n1070\n4\n1070\n140\n1002\n}\n";
    const Ref<DXFDrawing> drawing =
        crosslinkedDXFDrawing(dimensionFile("70\n32\n" + kLinearPoints + overrides));
    ASSERT_TRUE(drawing);
    DXFDimensionEntity* entity = dimensionEntity(*drawing);
    ASSERT_TRUE(entity);
    // The odd pair (140 without a value) is dropped; the shared style keeps no precision of its own.
    EXPECT_EQ(entity->overrideDimStyleDataLinePairs().size(), 3u);
    EXPECT_EQ(dynamic_cast<VLDFullDimension*>(entity->vldGraphic())->dimension()->dimensionPrecision(), 4);
    // The table is fetched from the drawing's own sections, because the check needs the shared
    // record "S" and not the dimension's view of it. Were the override written there, every other
    // dimension of that style would show four places.
    const DXFDimStyleTable* table = nullptr;
    for (const Ref<DXFSection>& section : drawing->sections())
        if (auto* tables = dynamic_cast<const DXFTablesSection*>(section.get()))
            table = tables->dxfDimStyleTable();
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->dimStyleRecordWithName("S")->hasPrecision());
}

TEST(DXFDimensionEntity, HostileDimensionsGiveDefaultsOrTheirBlock) {
    // A block whose dimension inserts it again ends; a type with no points and an unknown style too.
    const Ref<DXFDrawing> selfInsert = crosslinkedDXFDrawing(dimensionFile(
        "70\n2\n", "",
        "0\nINSERT\n8\n0\n2\n*D1\n10\n0\n20\n0\n0\nDIMENSION\n8\n0\n2\n*D1\n3\nX\n70\n6\n10\n0\n20\n0\n"));
    EXPECT_TRUE(selfInsert);
    std::string unknown = dimensionFile("70\n32\n" + kLinearPoints);
    // The search text includes the 70 behind the style name so that it finds the DIMENSION's
    // reference and not the table's record. Four characters are replaced, which leaves the 70 in
    // place, and the record "S" stays while nothing defines "Q".
    unknown.replace(unknown.find("3\nS\n70"), 4, "3\nQ\n");
    const Ref<DXFDrawing> unknownStyle = crosslinkedDXFDrawing(unknown);
    ASSERT_TRUE(unknownStyle);
    EXPECT_TRUE(dynamic_cast<VLDFullDimension*>(graphicsOfLayer(*unknownStyle, "A")[1]));
}

TEST(DXFDimensionEntity, PeerFileGivesLiveDimensionsAndBlocks) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-dimensions-dimassoc.dxf"));
    ASSERT_TRUE(drawing);
    const std::vector<VLDGraphic*> dims = graphicsOfLayer(*drawing, "Dims");
    ASSERT_EQ(dims.size(), 5u);
    EXPECT_TRUE(dynamic_cast<VLDBottomDimension*>(dims[0]));
    EXPECT_TRUE(dynamic_cast<VLDRightDimension*>(dims[1]));
    // The class name is compared because a dynamic_cast to VLDFullDimension would also accept the
    // bottom and right dimensions, which derive from it.
    EXPECT_EQ(std::string(dims[2]->className()), "VLDFullDimension");
    EXPECT_TRUE(dynamic_cast<VLDGroup*>(dims[3]));
    EXPECT_TRUE(dynamic_cast<VLDGroup*>(dims[4]));
    const std::vector<VLDGraphic*> lines = graphicsOfLayer(*drawing, "Lines");
    ASSERT_GE(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto* dimension = dynamic_cast<VLDFullDimension*>(dims[i]);
        // The dimensions and the lines are paired by their order in the file: dimension i measures
        // line i.
        EXPECT_EQ(dimension->connectionTargetRecord().targetGraphicOForSpot(0), lines[i]) << i;
        // The style's arrowheads: its block names "_OPEN30".
        EXPECT_EQ(dimension->arrow()->arrowForm(), kArrowFormLine) << i;
        EXPECT_DOUBLE_EQ(dimension->arrow()->arrowPitchInDegrees(), 150) << i;
        // DIMCLRE 5: the lines and the heads are blue.
        const platform::Color& line = *dimension->graphicStyle()->lineColor();
        EXPECT_TRUE(colorsMatchWithinTolerance(
            &line, dimension->arrow()->arrowGraphicStyle()->lineColor().get(), 1e-6))
            << i;
        EXPECT_GT(line.blueComponent(), 0.9) << i;
    }
}

// ezdxf-dimension-arrow-sizes.dxf (make-ezdxf-dimension-arrow-sizes.py): heads as ezdxf draws them, at
// DIMASZ times DIMSCALE, from the dimension's style or, for a style the drawing lacks, the header.
TEST(DXFDimensionEntity, HeadsTakeTheFilesArrowSizeTimesItsScale) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-dimension-arrow-sizes.dxf"));
    ASSERT_TRUE(drawing);
    // The file's sizes are in DXF units and the drawing's are not, so each expected size is
    // multiplied by the scale from this drawing's own header.
    const double k = drawing->dxfHeader()->autocadUnitScale();
    const std::vector<VLDGraphic*> dims = graphicsOfLayer(*drawing, "0");
    ASSERT_EQ(dims.size(), 4u);
    const struct {
        const char* style;
        double size; // DXF units
    } expected[] = {{"closed filled", 0.175},
                    {"architectural ticks", 0.175},
                    {"DIMSCALE 10", 1.75},
                    {"a style the drawing lacks", 0.175}};
    for (std::size_t i = 0; i < dims.size(); ++i) {
        SCOPED_TRACE(expected[i].style);
        auto* dimension = dynamic_cast<VLDFullDimension*>(dims[i]);
        ASSERT_TRUE(dimension);
        EXPECT_NEAR(dimension->arrow()->arrowSize(), expected[i].size * k, 1e-9);
    }
    EXPECT_EQ(dynamic_cast<VLDFullDimension*>(dims[1])->arrow()->arrowForm(), kArrowFormSlash);
    // DIMSCALE scales the style's other sizes alike; 0 (fit a viewport) scales nothing.
    const double inch = platform::make<DXFHeaderSection>()->autocadUnitScale();
    // With scale 10 the text height is 0.25 * 10 = 2.5 units. With scale 0 the factor is 1, as a
    // plain product would shrink every size to nothing.
    for (const auto& [scale, factor] : {std::pair{"10", 10.0}, std::pair{"0", 1.0}}) {
        const Ref<DXFDimStyleRecord> scaled =
            dimStyle(std::string("40\n") + scale + "\n41\n0.175\n140\n0.25\n44\n0.1\n42\n0.05\n");
        EXPECT_NEAR(scaled->arrowSizeVLD(), 0.175 * factor * inch, 1e-9) << scale;
        EXPECT_NEAR(scaled->vldPointSize(), 0.25 * factor * inch, 1e-9) << scale;
        EXPECT_NEAR(scaled->dimOverhangVLD(), 0.1 * factor * inch, 1e-9) << scale;
        EXPECT_NEAR(scaled->dimStandOffVLD(), 0.05 * factor * inch, 1e-9) << scale;
    }
}

} // namespace
