/*
 * Checks DXF entity records in both directions: text read into entities and turned into graphics,
 * and graphics written back as pairs. For reading, a record's text becomes pairs, then an entity
 * list, then one entity, which is cross-linked with a shared set of layers, a line type and an
 * inch header before its graphic is asked for. Bounds, radii and positions are checked in file
 * units without that cross-link, while graphics are in points, 72 to the inch. For writing, an
 * entity is built from a graphic, its colour, revision or line type is set, and only then are its
 * pairs loaded and compared as text.
 */
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFArcEntity.h"
#include "exchange/dxf/model/DXFCircleEntity.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFEllipseEntity.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFLayer.h"
#include "exchange/dxf/model/DXFLayerTable.h"
#include "exchange/dxf/model/DXFLineEntity.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFTraceEntity.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFTestPairs.h"
#include "exchange/dxf/model/DXFTestRecords.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRotatedOval.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <gtest/gtest.h>

#include <numbers>

using platform::Ref;

namespace {

constexpr double kPi = std::numbers::pi;

// Wraps the records in an ENTITIES section and reads it from the first pair on, with mark as the
// reading position. The block test below builds its list without a mark instead, and gets a
// different section name.
Ref<DXFEntities> entitiesOf(const std::string& records) {
    const DXFLinePairList pairs = dxfPairs("0\nSECTION\n2\nENTITIES\n" + records + "0\nENDSEC\n");
    std::size_t mark = 0;
    return platform::make<DXFEntities>(pairs, &mark);
}

// The one record of the text.
Ref<DXFEntity> entityOf(const std::string& record) {
    const Ref<DXFEntities> list = entitiesOf(record);
    // An EXPECT, because the ASSERT macros return without a value and so can't be used in a
    // function that returns one. An empty list gives null, which callers must check before use.
    EXPECT_EQ(list->dxfEntities().size(), 1u) << record;
    return list->dxfEntities().empty() ? nullptr : list->dxfEntities()[0];
}

// A header in inches (72 points a unit) over the drawing from (-100, -100) to (100, 100).
Ref<DXFHeaderSection> inchHeader() {
    const DXFLinePairList pairs = dxfPairs("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n");
    std::size_t mark = 0;
    Ref<DXFHeaderSection> header = platform::make<DXFHeaderSection>(pairs, &mark);
    // makeRect takes an origin and a size, so 200 from -100 reaches 100.
    header->crosslinkHeaderWithEntityBounds({platform::makeRect(-100, -100, 200, 200)});
    return header;
}

// Three layers for the colour and line type tests: Walls has colour 30 and dashes, Doors has
// colour 4 and no line type, and Hidden has -6, the negative number by which DXF marks a layer as
// switched off. The 70 pair says 2, yet the rows that expect 6 for Hidden need the third layer to
// be read too. Walls must stay first, as a record without a layer pair is expected to get its
// colour.
Ref<DXFLayerTable> layers() {
    const DXFLinePairList pairs =
        dxfPairs("0\nTABLE\n2\nLAYER\n70\n2\n0\nLAYER\n2\nWalls\n62\n30\n6\nDASHED"
                 "\n0\nLAYER\n2\nDoors\n62\n4\n0\nLAYER\n2\nHidden\n62\n-6\n0\nENDTAB\n");
    std::size_t mark = 0;
    return platform::make<DXFLayerTable>(pairs, &mark);
}

// Cross-links the record with the layers above, a DASHED line type and the inch header.
void crosslink(DXFEntity& entity) {
    // One dash of 0.5 and one gap of 0.5 make up the pattern length of 1. The second LTYPE name
    // marks where the first record ends.
    const DXFLinePairList pairs =
        dxfPairs("0\nLTYPE\n2\nDASHED\n73\n2\n40\n1\n49\n0.5\n49\n-0.5\n0\nLTYPE\n");
    std::size_t mark = 0;
    const Ref<DXFLType> dashed = platform::make<DXFLType>(pairs, &mark);
    // The header and the layer table are temporaries, and the line type goes out of scope on
    // return. Whatever an entity needs later for its graphic must be kept alive or copied by the
    // entity.
    entity.crosslinkWithLineTypes({dashed}, *inchHeader(), layers()->dxfLayers());
}

TEST(DXFEntities, NamesPickTheirRecordClassesWithoutRegardToCase) {
    const Ref<DXFEntities> list =
        entitiesOf("0\nline\n10\n0\n20\n0\n0\nSOLID\n10\n1\n20\n1\n0\nTRACE\n10\n1\n20\n1\n"
                   "0\n3DLINE\n10\n0\n20\n0\n0\nWIPEOUT\n8\n0\n0\nELLIPSE\n10\n0\n20\n0\n");
    const auto& entities = list->dxfEntities();
    // Stops the test on a wrong count, as the lines below index into the list.
    ASSERT_EQ(entities.size(), 6u);
    EXPECT_TRUE(dynamic_cast<DXFLineEntity*>(entities[0].get()));
    EXPECT_TRUE(dynamic_cast<DXFTraceEntity*>(entities[1].get()));
    EXPECT_TRUE(dynamic_cast<DXFTraceEntity*>(entities[2].get()));
    EXPECT_TRUE(dynamic_cast<DXFLineEntity*>(entities[3].get()));
    // The exact type is compared here because a dynamic_cast to DXFEntity would succeed for every
    // record class.
    const DXFEntity& unknown = *entities[4];
    EXPECT_EQ(typeid(unknown), typeid(DXFEntity));
    EXPECT_FALSE(entities[4]->vldGraphicWithZone()) << "an unknown name makes no graphic";
    EXPECT_EQ(list->nameSection(), "EntitiesSection");
}

TEST(DXFEntities, EmptyListsBlockListsAndNamesWithoutPairs) {
    EXPECT_TRUE(entitiesOf("")->dxfEntities().empty());
    // The two records are the LINE and the ENDBLK itself: the closing record is kept in the list,
    // and the LINE after it is not read.
    const Ref<DXFEntities> block = platform::make<DXFEntities>(
        dxfPairs("0\nLINE\n10\n1\n20\n1\n0\nENDBLK\n5\n1F\n8\n0\n0\nLINE\n10\n2\n20\n2\n"));
    ASSERT_EQ(block->dxfEntities().size(), 2u) << "the list stops after ENDBLK";
    EXPECT_EQ(block->nameSection(), "BlockEntities");
    // CIRCLE is followed at once by the next name, so it has no pairs and makes no record. The
    // POINT then sits at index 1, shown by its x of 3.
    const Ref<DXFEntities> gap = entitiesOf("0\nLINE\n10\n1\n20\n1\n0\nCIRCLE\n0\nPOINT\n10\n3\n20\n4\n");
    ASSERT_EQ(gap->dxfEntities().size(), 2u) << "a name without pairs is passed over, not the end";
    EXPECT_EQ(gap->dxfEntities()[1]->xPosition(), 3);
}

// A row's number is the colour index expected after cross-linking. A colour in the record wins
// over its layer's, a layer name matches in any case (doors finds Doors), and a switched-off layer
// gives its number without the sign, so -6 becomes 6. A record with no layer pair gets 30 from
// Walls, whereas one naming an unknown layer gets the foreground colour.
TEST(DXFEntity, ColorsFromTheRecordOrItsLayer) {
    const struct {
        const char* record;
        std::uint64_t number;
    } rows[] = {
        {"0\nLINE\n62\n5\n8\nDoors\n", 5},
        // BYLAYER written out is the layer's colour, as if none were written.
        {"0\nLINE\n8\nDoors\n62\n256\n", 4},
        {"0\nLINE\n8\nHidden\n62\n256\n", 6},
        {"0\nLINE\n8\ndoors\n", 4},
        // No layer, or BYBLOCK outside a block: the foreground colour, 7 in the file, black (0) here.
        {"0\nLINE\n8\nNowhere\n", 0},
        {"0\nLINE\n8\nDoors\n62\n0\n", 0},
        {"0\nLINE\n10\n0\n", 30},
        {"0\nLINE\n8\nHidden\n", 6},
        {"0\nLINE\n8\nWalls\n62\n7\n", 0},
    };
    for (const auto& row : rows) {
        // The end point is added after the row's own pairs, so the order of 62 and 8 within a row
        // stays as written.
        const Ref<DXFEntity> entity = entityOf(std::string(row.record) + "11\n1\n21\n1\n");
        ASSERT_TRUE(entity);
        crosslink(*entity);
        EXPECT_EQ(entity->dxfColor()->dxfColorIndex(), row.number) << row.record;
        EXPECT_EQ(entity->dxfColor()->dxfColorState(), DXFColorStateNative) << row.record;
    }
}

TEST(DXFEntity, LineTypesAndLineWeightsOfTheRecord) {
    const struct {
        const char* record;
        bool dashed;
        double width;
    } rows[] = {
        {"0\nLINE\n8\nWalls\n370\n25\n", true, 0.7086614173},
        {"0\nLINE\n8\nWalls\n6\nbylayer\n370\n-1\n", true, -1},
        {"0\nLINE\n8\nDoors\n", false, 1},
        {"0\nLINE\n8\nDoors\n6\nDASHED\n", true, 1},
        {"0\nLINE\n8\nWalls\n6\nBYBLOCK\n", false, 1},
        {"0\nLINE\n8\nWalls\n6\ndashed\n", false, 1},
    };
    for (const auto& row : rows) {
        const Ref<DXFEntity> entity = entityOf(std::string(row.record) + "10\n0\n20\n0\n11\n1\n21\n1\n");
        ASSERT_TRUE(entity);
        crosslink(*entity);
        const Ref<VLDGraphic> graphic = entity->vldGraphicWithZone();
        ASSERT_TRUE(graphic);
        // The graphic just made is also the one the entity holds, not a second one.
        EXPECT_EQ(graphic.get(), entity->vldGraphic());
        EXPECT_EQ(graphic->dashPattern()->dash(), row.dashed) << row.record;
        // Taken from a fresh VLDLine, so the row keeps holding if the default width changes.
        const double untouched = platform::make<VLDLine>()->graphicStyle()->lineWidth();
        EXPECT_NEAR(graphic->graphicStyle()->lineWidth(), row.width < 0 ? untouched : row.width, 1e-9)
            << row.record;
        EXPECT_FALSE(graphic->arrow() && graphic->arrow()->arrowAtFrontEnd());
    }
}

// Graphics drawn alike share one style; one that differs in colour or width never takes another's.
TEST(DXFEntity, GraphicsDrawnAlikeShareOneStyle) {
    // Doors and Hidden draw solid lines (Walls dashes them), so the first two look alike on two layers.
    const char* records[] = {"0\nLINE\n8\nDoors\n62\n5\n370\n25\n", "0\nLINE\n8\nHidden\n62\n5\n370\n25\n",
                             "0\nLINE\n8\nWalls\n62\n1\n370\n25\n", "0\nLINE\n8\nWalls\n62\n5\n370\n50\n"};
    // Keeps all four graphics alive until the end. The checks compare addresses, and a freed style
    // could otherwise have its address used again by a later one.
    std::vector<Ref<VLDGraphic>> graphics;
    for (const char* record : records) {
        const Ref<DXFEntity> entity = entityOf(std::string(record) + "10\n0\n20\n0\n11\n1\n21\n1\n");
        ASSERT_TRUE(entity);
        crosslink(*entity);
        graphics.push_back(entity->vldGraphicWithZone());
        ASSERT_TRUE(graphics.back()) << record;
    }
    // Pointers are compared, not values. Each record was cross-linked with its own new layer table
    // and header, so the sharing must reach beyond a single cross-link.
    EXPECT_EQ(graphics[0]->graphicStyle().get(), graphics[1]->graphicStyle().get());
    EXPECT_EQ(graphics[0]->arrow().get(), graphics[1]->arrow().get());
    EXPECT_FALSE(
        graphics[2]->graphicStyle()->lineColor()->isEqual(*graphics[0]->graphicStyle()->lineColor()));
    // Weight 50 against 25, so exactly twice the width.
    EXPECT_NEAR(graphics[3]->graphicStyle()->lineWidth(), 2 * graphics[0]->graphicStyle()->lineWidth(), 1e-9);
    // A dashed line ends its dashes with butt caps; a solid one drawn alike otherwise keeps its own style.
    EXPECT_NE(graphics[2]->graphicStyle()->lineCapStyle(), graphics[0]->graphicStyle()->lineCapStyle());
}

// A graphic to export, with a line width in points. Its tag 2A is what the records below write as
// their handle in the 5 pair. The style is changed in a mutable copy, so the shared default stays
// as it is.
Ref<VLDGraphic> exportedLine(double width) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsLine(true);
    style->setLineWidth(width);
    Ref<VLDBezier> graphic =
        platform::make<VLDBezier>(VLDGraphicStyle::withGraphicStyle(*style), nullptr, nullptr);
    graphic->setGraphicTagString("2A");
    return graphic;
}

TEST(DXFEntity, ExportedRecordsWriteTheirPairsInDXFOrder) {
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    // Two points are 2 / 72 * 2540 = 70.6 hundredths of a millimetre, written as 70. A width of 72
    // points would be 2540 and is held at 211, the heaviest weight DXF has. R12 gets no weight
    // pair at all. The colour 16711680 is 255 * 65536, full red with no green or blue.
    const struct {
        double width;
        std::int32_t revision;
        const char* weight;
        // R12 knows colour numbers only: red is number 1.
        const char* colour;
    } rows[] = {{2, kDXFRevisionDefault, "370\n70\n", "420\n16711680\n"},
                {72, kDXFRevisionDefault, "370\n211\n", "420\n16711680\n"},
                {2, kDXFRevisionR12, "", "62\n1\n"}};
    for (const auto& row : rows) {
        const Ref<VLDGraphic> graphic = exportedLine(row.width);
        const Ref<DXFLineEntity> line = platform::make<DXFLineEntity>(*graphic, 1, 2, 3, 4, registry);
        line->setDXFColor(DXFColor::withNSColor(*platform::Color::calibratedRGB(1, 0, 0)));
        line->setDXFExportRevision(row.revision);
        // Only this reactor is expected between the braces; the null one added next must leave no
        // pair.
        line->addReactor(platform::make<DXFHandleLinePair>(330, "1F", nullptr));
        line->addReactor(nullptr);
        // Colour, revision and reactors have to be set before this call, which makes the pairs
        // that are compared. Apart from colour and weight, the expected pairs are the same in
        // every row.
        line->loadEntityLinePairs();
        EXPECT_EQ(
            dxfWrittenPairs(line->linePairsBase()),
            std::string("0\nLINE\n5\n2A\n102\n{ACAD_REACTORS\n330\n1F\n102\n}\n100\nAcDbEntity\n8\n0\n") +
                row.colour + row.weight + "100\nAcDbLine\n10\n1\n20\n2\n30\n0\n11\n3\n21\n4\n31\n0\n");
    }
    const DXFLinePairList typePairs = dxfPairs("0\nLTYPE\n2\nDASHED\n70\n0\n0\nLTYPE\n");
    std::size_t mark = 0;
    const Ref<DXFLType> lineType = platform::make<DXFLType>(typePairs, &mark);
    // No colour and no revision are set here, so the expected text has no colour pair but does
    // have a weight: 1 point is 35.3 hundredths of a millimetre, written as 35.
    const Ref<DXFCircleEntity> circle = platform::make<DXFCircleEntity>(*exportedLine(1), 5, 6, 7, registry);
    circle->setNameAndLineType(lineType);
    circle->loadEntityLinePairs();
    EXPECT_EQ(
        dxfWrittenPairs(circle->linePairsBase()),
        "0\nCIRCLE\n5\n2A\n100\nAcDbEntity\n8\n0\n6\nDASHED\n370\n35\n100\nAcDbCircle\n10\n5\n20\n6\n30\n0\n"
        "40\n7\n")
        << "the line type once, and no ByBlock after it";
    // Centre (1, 2), long axis to (3, 0) from it, ratio 0.5 and a full turn, whose end is written
    // with twelve significant digits. Being R12, it writes no weight for the 0.25 width.
    const Ref<DXFEllipseEntity> ellipse =
        platform::make<DXFEllipseEntity>(*exportedLine(0.25), 1, 2, 3, 0, 0.5, 0, 2 * kPi, registry);
    ellipse->setDXFExportRevision(kDXFRevisionR12);
    ellipse->loadEntityLinePairs();
    EXPECT_EQ(dxfWrittenPairs(ellipse->linePairsBase()),
              "0\nELLIPSE\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbEllipse\n10\n1\n20\n2\n30\n0\n11\n3\n21\n0"
              "\n40\n0.5\n"
              "41\n0\n42\n6.28318530718\n");
}

// Takes one record the whole way to its graphic and checks the graphic's class. No record, no
// graphic or another class gives null along with a failed expectation, so callers assert before
// using the result.
template <typename Kind> Ref<Kind> converted(const std::string& record) {
    const Ref<DXFEntity> entity = entityOf(record);
    if (!entity)
        return nullptr;
    crosslink(*entity);
    Ref<VLDGraphic> graphic = entity->vldGraphicWithZone();
    // The result needs its own hold on the graphic, as the local reference ends with this
    // function.
    Ref<Kind> kind = Ref<Kind>::retaining(dynamic_cast<Kind*>(graphic.get()));
    EXPECT_TRUE(kind) << record;
    return kind;
}

// The y axis is turned over between file and drawing, so 90 degrees in the file becomes -90, that
// is 270 degrees or 3 * pi / 2. Radius 2 in inches gives 144 points.
TEST(DXFBasicEntities, ArcsRunCounterClockwiseBetweenMirroredAngles) {
    const Ref<VLDArc> arc = converted<VLDArc>("0\nARC\n10\n0\n20\n0\n40\n2\n50\n0\n51\n90\n");
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->startAngleArc(), 0);
    EXPECT_NEAR(arc->endAngleArc(), 3 * kPi / 2, 1e-12);
    EXPECT_FALSE(arc->clockwiseArc());
    EXPECT_NEAR(arc->radiusArc(), 144, 1e-9);
}

TEST(DXFBasicEntities, EllipsesBecomeArcsRotatedOvalsOrOvals) {
    const std::string center = "0\nELLIPSE\n10\n0\n20\n0\n";
    // Start and end each miss the full turn by about 0.00005, and this still counts as a closed
    // ellipse. The next check starts at 0.001 and must be an arc, so the tolerance lies between
    // the two.
    EXPECT_FALSE(
        dynamic_cast<DXFEllipseEntity&>(*entityOf(center + "11\n5\n21\n0\n41\n0.00005\n42\n6.283135307\n"))
            .isArcEllipse());
    EXPECT_TRUE(converted<VLDArc>(center + "11\n5\n21\n0\n40\n0.5\n41\n0.001\n"));

    // The long axis points up with half length 5, and the ratio makes the other half 2.5, hence a
    // box 5 wide and 10 high. An upright ellipse becomes a plain oval, whose size is the same box
    // times 72.
    const Ref<DXFEntity> upright = entityOf(center + "11\n0\n21\n5\n40\n0.5\n");
    EXPECT_EQ(upright->dxfBounds(), platform::makeRect(-2.5, -5, 5, 10));
    const Ref<VLDOval> oval = converted<VLDOval>(center + "11\n0\n21\n5\n40\n0.5\n");
    ASSERT_TRUE(oval);
    EXPECT_NEAR(oval->bezPath()->bounds().size.width, 5 * 72, 1e-3);
    EXPECT_NEAR(oval->bezPath()->bounds().size.height, 10 * 72, 1e-3);
    // A long axis pointing left must give the same box as one pointing right; a negative component
    // may not turn the sizes negative.
    EXPECT_EQ(entityOf(center + "11\n-5\n21\n0\n40\n0.5\n")->dxfBounds(),
              entityOf(center + "11\n5\n21\n0\n40\n0.5\n")->dxfBounds());

    // The axis (3, 4) has length 5, so the oval is 10 by 5 units before scaling. Its angle
    // atan(4/3), about 0.927, is mirrored with the y axis to 2 * pi - 0.927, about 5.356.
    const Ref<VLDRotatedOval> turned = converted<VLDRotatedOval>(center + "11\n3\n21\n4\n40\n0.5\n");
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->widthRotatedRect(), 10 * 72, 1e-9);
    EXPECT_NEAR(turned->heightRotatedRect(), 5 * 72, 1e-9);
    EXPECT_NEAR(turned->angleRotatedRect(), 2 * kPi - std::atan(4.0 / 3), 1e-12);
}

TEST(DXFBasicEntities, PointsCirclesTracesAndLinesWithoutTheirEnds) {
    const Ref<VLDCircle> point = converted<VLDCircle>("0\nPOINT\n10\n1\n20\n1\n");
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->bezPath()->bounds().size.width, 1.5, 1e-6) << "a dot to be seen";
    EXPECT_TRUE(point->graphicStyle()->drawsFill());
    EXPECT_FALSE(point->graphicStyle()->drawsLine());
    const Ref<DXFEntity> circle = entityOf("0\nCIRCLE\n10\n0\n20\n0\n40\n-2\n");
    // A negative radius is taken by its size, so the box around the circle keeps a positive width
    // and height.
    EXPECT_EQ(dynamic_cast<DXFCircleEntity&>(*circle).dxfRadius(), 2);
    EXPECT_EQ(circle->dxfBounds(), platform::makeRect(-2, -2, 4, 4));
    // The corners of a SOLID run 1, 2, 4, 3 around it: (1, 2), (5, 2), (1, 6), (5, 6) is a square.
    for (const char* name : {"SOLID", "TRACE"}) {
        const Ref<DXFEntity> trace = entityOf(std::string("0\n") + name +
                                              "\n10\n1\n20\n2\n11\n5\n21\n2\n12\n1\n22\n6\n13\n5\n23\n6\n");
        EXPECT_EQ(trace->dxfBounds(), platform::makeRect(1, 2, 4, 4)) << "every corner is drawn";
        crosslink(*trace);
        const Ref<VLDGraphic> area = trace->vldGraphicWithZone();
        ASSERT_TRUE(area) << name;
        EXPECT_TRUE(area->graphicStyle()->drawsFill()) << name;
        // The third point drawn is the file's fourth corner, (5, 6), and the fourth drawn is the
        // file's third. In file order the outline would cross itself.
        EXPECT_EQ(area->bezPath()->elementEndPoint(2), inchHeader()->vldPointWithDXFX(5, 6)) << name;
        EXPECT_EQ(area->bezPath()->elementEndPoint(3), inchHeader()->vldPointWithDXFX(1, 6)) << name;
    }
    const Ref<DXFEntity> triangle =
        entityOf("0\nSOLID\n10\n1\n20\n2\n11\n5\n21\n2\n12\n1\n22\n6\n13\n1\n23\n6\n");
    crosslink(*triangle);
    // The fourth corner repeats the third, so it is dropped: one move and two lines, then the
    // close and the move after it, make five.
    EXPECT_EQ(triangle->vldGraphicWithZone()->bezPath()->elementCount(), 5)
        << "three corners, the close and its move";
    // A 3DFACE is an outline; edges flagged invisible (70: 1 the first … 8 the fourth) are left out.
    const struct {
        const char* flags;
        int elements; // 0: no graphic
    } faces[] = {{"", 6}, {"70\n5\n", 4}, {"70\n15\n", 0}};
    for (const auto& face : faces) {
        const Ref<DXFEntity> outline = entityOf(std::string("0\n3DFACE\n") + face.flags +
                                                "10\n1\n20\n2\n11\n5\n21\n2\n12\n5\n22\n6\n13\n1\n23\n6\n");
        crosslink(*outline);
        const Ref<VLDGraphic> drawn = outline->vldGraphicWithZone();
        ASSERT_EQ(bool(drawn), face.elements > 0) << face.flags;
        if (!drawn)
            continue;
        EXPECT_FALSE(drawn->graphicStyle()->drawsFill()) << face.flags;
        EXPECT_EQ(drawn->bezPath()->elementCount(), face.elements) << face.flags;
    }
    const Ref<DXFEntity> open = entityOf("0\nLINE\n10\n1\n20\n1\n");
    // The record reports that it lacks information, yet it still converts: the end point it
    // doesn't have is taken as (0, 0).
    EXPECT_FALSE(open->informationFound());
    const Ref<VLDLine> line = converted<VLDLine>("0\nLINE\n10\n1\n20\n1\n");
    ASSERT_TRUE(line);
    // Room for the three points of a curve element; a line element has just its end point, in the
    // first place.
    platform::Point ends[3];
    line->bezPath()->elementAt(1, ends);
    EXPECT_EQ(ends[0], inchHeader()->vldPointWithDXFX(0, 0));
}

TEST(DXFBasicEntities, HostileValuesGiveDefaultsOrNoGraphic) {
    // The entity list leaves out records with numbers no drawing can use; the classes cope all the same.
    for (const char* ratio : {"0", "1e300", "-1", "nan"}) {
        const std::string record = std::string("0\nELLIPSE\n10\n0\n20\n0\n11\n5\n21\n0\n40\n") + ratio + "\n";
        const Ref<DXFEntity> ellipse = dxfRecordOf(record);
        crosslink(*ellipse);
        EXPECT_FALSE(ellipse->vldGraphicWithZone()) << ratio;
    }
    // Infinity, a number too large for a double and a value that is not a number all read as 0.
    const Ref<DXFEntity> infinite = dxfRecordOf("0\nCIRCLE\n10\ninf\n20\n1e999\n40\nnan\n");
    EXPECT_EQ(infinite->xPosition(), 0);
    EXPECT_EQ(infinite->yPosition(), 0);
    EXPECT_EQ(dynamic_cast<DXFCircleEntity&>(*infinite).dxfRadius(), 0);
}

} // namespace
