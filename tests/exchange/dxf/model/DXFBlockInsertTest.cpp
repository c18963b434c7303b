/*
 * Checks how the INSERT entities of a DXF file turn into grouped graphics on the layers of a
 * drawing. Text builders make blocks, lines and inserts, insertDrawingOf wraps them in sections,
 * imports them and cross-links the result, and the tests then walk from layer to group to member.
 * They cover grouping by layer, placement, scale and turn, colour and layer taken from the insert,
 * and inserts that loop or multiply. The layer-zero test reads a fixture instead of built text.
 */
#include "exchange/DXFDrawing.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFImportedDrawing.h"
#include "exchange/dxf/model/DXFInsertBudget.h"
#include "exchange/dxf/model/DXFInsertEntity.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// The entities must be whole pairs ending in a newline, or an empty string, because the ENDBLK
// pair follows directly.
std::string blockText(const std::string& name, const std::string& entities, double baseX = 0,
                      double baseY = 0) {
    return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n" + std::to_string(baseX) + "\n20\n" +
           std::to_string(baseY) + "\n30\n0\n3\n" + name + "\n" + entities + "0\nENDBLK\n8\n0\n";
}

// An empty color leaves out group 62, so the line takes the colour of its layer. "0" writes
// BYBLOCK, the colour of the insert that places the line.
std::string blockLine(const std::string& layer, double x0, double y0, double x1, double y1,
                      const std::string& color = "") {
    return "0\nLINE\n8\n" + layer + "\n" + (color.empty() ? "" : "62\n" + color + "\n") + "10\n" +
           std::to_string(x0) + "\n20\n" + std::to_string(y0) + "\n11\n" + std::to_string(x1) + "\n21\n" +
           std::to_string(y1) + "\n";
}

// The insert lies on layer A. The text in more is appended as raw pairs, such as groups 41 and 42
// for the scales or 50 for the turn, and has to end in a newline.
std::string insertText(const std::string& name, double x, double y, const std::string& more = "") {
    return "0\nINSERT\n8\nA\n2\n" + name + "\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) +
           "\n" + more;
}

// A failed import records a failure and returns null, but EXPECT does not stop the test, so
// callers assert the result before they use it.
Ref<DXFDrawing> insertDrawingOf(const std::string& blocks, const std::string& entities) {
    const std::string text = "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                             entities + "0\nENDSEC\n0\nEOF\n";
    Ref<const platform::ErrorInfo> error;
    const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(platform::PlistData(text.begin(), text.end()),
                                                                0, &error, DXFDrawing::kExportRevision);
    EXPECT_TRUE(drawing) << (error ? error->recoverySuggestion() : "");
    if (drawing)
        drawing->crosslinkDXFInformation();
    return drawing;
}

// Gives null when no layer has the name. The pointer is borrowed, so the drawing has to be kept
// while it is used.
const VLDLayer* insertLayerNamed(const DXFDrawing& drawing, const std::string& name) {
    for (const Ref<VLDLayer>& layer : drawing.vldLayers())
        if (layer->layerName() == name)
            return layer.get();
    return nullptr;
}

// Every path point of a graphic as the drawing shows it.
std::vector<Point> insertPathPoints(const VLDGraphic& graphic) {
    std::vector<Point> points;
    const Ref<platform::BezierPath> path = graphic.bezPath();
    for (int i = 0; path && i < path->elementCount(); ++i) {
        std::array<Point, 3> p{};
        // A closing element adds no point. Of the others the first point is kept, which is enough
        // for the moves and lines drawn here.
        if (path->elementAt(i, p) != platform::PathElement::closePath)
            points.push_back(p[0]);
    }
    return points;
}

// Gives null for a graphic that is not a group; the fan-out walk relies on this to tell lines from
// groups.
const VLDGroup* insertGroup(const VLDGraphic& graphic) {
    return dynamic_cast<const VLDGroup*>(&graphic);
}

TEST(DXFBlockInsert, BlocksBecomeGroupsOnTheLayersOfTheirEntities) {
    const Ref<DXFDrawing> oneLine =
        insertDrawingOf(blockText("L", blockLine("A", 0, 0, 1, 0)), insertText("L", 0, 0));
    ASSERT_TRUE(oneLine);
    ASSERT_EQ(oneLine->vldLayers().front()->layerGraphics().size(), 1u);
    const VLDGroup* group = insertGroup(*oneLine->vldLayers().front()->layerGraphics()[0]);
    ASSERT_TRUE(group) << "a block of one LINE is a group";
    ASSERT_EQ(group->groupArray().size(), 1u);
    EXPECT_EQ(group->groupArray()[0]->className(), "VLDLine");

    // The drawn line lies on the same layer as the insert, so a count of one shows that the insert
    // added nothing. Note the lookup by "Paper" where A is the sole drawn layer; the tests that
    // look for A by name draw on a second layer too.
    const Ref<DXFDrawing> empty =
        insertDrawingOf(blockText("E", ""), insertText("E", 0, 0) + blockLine("A", 0, 0, 1, 1));
    ASSERT_TRUE(empty);
    EXPECT_EQ(insertLayerNamed(*empty, "Paper")->layerGraphics().size(), 1u)
        << "an empty block gives nothing";

    // One insert gives one group for each layer its block draws on: A gets a group of one line, B
    // a group of two.
    const Ref<DXFDrawing> twoLayers = insertDrawingOf(
        blockText("AB", blockLine("A", 0, 0, 1, 0) + blockLine("B", 0, 0, 0, 1) + blockLine("B", 1, 1, 2, 2)),
        insertText("AB", 0, 0));
    ASSERT_TRUE(twoLayers);
    const VLDLayer* a = insertLayerNamed(*twoLayers, "A");
    const VLDLayer* b = insertLayerNamed(*twoLayers, "B");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->layerGraphics().size(), 1u);
    ASSERT_EQ(b->layerGraphics().size(), 1u);
    EXPECT_EQ(insertGroup(*a->layerGraphics()[0])->groupArray().size(), 1u);
    EXPECT_EQ(insertGroup(*b->layerGraphics()[0])->groupArray().size(), 2u);
}

TEST(DXFBlockInsert, InsertsPlaceScaleAndTurnTheirBlocks) {
    // A drawn reference line fixes where DXF points fall on the drawing.
    const std::string reference = blockLine("R", 10, 5, 30, 25);
    // Inside this lambda insertText is the string parameter and hides the function of that name.
    // The first member of the first group on A is read back into DXF coordinates, so that the rows
    // below can be written in DXF units.
    const auto placed = [&](const std::string& blocks, const std::string& insertText) {
        const Ref<DXFDrawing> drawing = insertDrawingOf(blocks, reference + insertText);
        EXPECT_TRUE(drawing);
        const Ref<DXFHeaderSection> header = drawing->dxfHeader();
        const VLDGraphic& graphic = *insertLayerNamed(*drawing, "A")->layerGraphics().at(0);
        const VLDGroup* group = insertGroup(graphic);
        std::vector<Point> shown = insertPathPoints(*group->groupArray().at(0));
        std::vector<Point> dxf;
        for (const Point& p : shown) {
            const double k = header->autocadUnitScale();
            const platform::Rect& extent = header->drawingBounds();
            // Undoes the import: divide by the unit scale k, flip y, then add the origin of the
            // bounds. With bounds at (10, 5) and 20 high, a shown point (0, 20k) reads back as
            // (10, 20 - 20 + 5), which is (10, 5).
            dxf.push_back({p.x / k + extent.origin.x, extent.size.height - p.y / k + extent.origin.y});
        }
        return std::make_pair(dxf, graphic.className());
    };
    // The base point is taken off first, then the scale applies, then the insertion point is
    // added. In the last row the line (2, 3) to (3, 3) becomes (0, 0) to (1, 0), doubled (0, 0) to
    // (2, 0), and lands at (10, 5) to (12, 5). Scaling before taking off the base would start it
    // at (12, 8).
    const struct Case {
        const char* what;
        std::string blocks, insert;
        Point from, to;
    } cases[] = {
        {"moved to the insertion point",
         blockText("L", blockLine("A", 0, 0, 1, 0)),
         insertText("L", 10, 5),
         {10, 5},
         {11, 5}},
        {"scaled by 41 and 42",
         blockText("L", blockLine("A", 0, 0, 1, 0)),
         insertText("L", 10, 5, "41\n2\n42\n2\n"),
         {10, 5},
         {12, 5}},
        {"the base point at the insertion point",
         blockText("L", blockLine("A", 2, 3, 3, 3), 2, 3),
         insertText("L", 10, 5),
         {10, 5},
         {11, 5}},
        {"scaled about the base point",
         blockText("L", blockLine("A", 2, 3, 3, 3), 2, 3),
         insertText("L", 10, 5, "41\n2\n42\n2\n"),
         {10, 5},
         {12, 5}},
    };
    for (const Case& row : cases) {
        const auto [points, kind] = placed(row.blocks, row.insert);
        // An assert and not an expect, because the checks after it index both points.
        ASSERT_EQ(points.size(), 2u) << row.what;
        EXPECT_NEAR(points[0].x, row.from.x, 1e-6) << row.what;
        EXPECT_NEAR(points[0].y, row.from.y, 1e-6) << row.what;
        EXPECT_NEAR(points[1].x, row.to.x, 1e-6) << row.what;
        EXPECT_NEAR(points[1].y, row.to.y, 1e-6) << row.what;
    }

    const Ref<DXFDrawing> turned = insertDrawingOf(blockText("L", blockLine("A", 0, 0, 1, 0)),
                                                   reference + insertText("L", 10, 5, "50\n90\n") +
                                                       insertText("L", 10, 5, "50\n0.005\n"));
    ASSERT_TRUE(turned);
    // The records keep the order of the file: index 0 is the reference line, 1 the quarter turn
    // and 2 the tiny one.
    const auto& records = turned->dxfEntities()->dxfEntities();
    const auto* quarter = dynamic_cast<const DXFInsertEntity*>(records[1].get());
    const auto* tiny = dynamic_cast<const DXFInsertEntity*>(records[2].get());
    ASSERT_TRUE(quarter && tiny);
    // DXF counts angles counter-clockwise with y up, while y runs down on the drawing, so 90
    // degrees is held as 360 - 90 = 270, or three halves of pi. The tiny angle is compared exactly
    // because it has to become zero and not just a small number.
    EXPECT_NEAR(quarter->rotationAngleInsert(), 3 * std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(tiny->rotationAngleInsert(), 0);
    const VLDLayer& a = *insertLayerNamed(*turned, "A");
    ASSERT_EQ(a.layerGraphics().size(), 2u);
    const auto* frame = dynamic_cast<const VLDFreeTransformInteractive*>(a.layerGraphics()[0].get());
    ASSERT_TRUE(frame) << "a turned block shows inside a free-transform group";
    // Turned a quarter counter-clockwise in DXF, the line runs from (10, 5) up to (10, 6): on the drawing
    // its bounds are one unit tall and no wider than a line.
    const platform::Rect shown = frame->hiddenBounds();
    // The block's line is one DXF unit long and k is the size of that unit on the drawing, so k is
    // the height to expect.
    const double k = turned->dxfHeader()->autocadUnitScale();
    EXPECT_NEAR(shown.size.height, k, 1e-6);
    EXPECT_NEAR(shown.size.width, 0, 1e-6);
    EXPECT_TRUE(insertGroup(*a.layerGraphics()[1]) &&
                !dynamic_cast<const VLDFreeTransformInteractive*>(a.layerGraphics()[1].get()))
        << "0.005 degrees is no turn";
}

TEST(DXFBlockInsert, EachInsertGivesByBlockEntitiesItsOwnColour) {
    // The block's line has colour 0, BYBLOCK, and both inserts place the same block. Number 1 has
    // to give red and 3 green, so the members of one insert must not share a style with those of
    // the other.
    const Ref<DXFDrawing> drawing = insertDrawingOf(
        blockText("C", blockLine("A", 0, 0, 1, 0, "0")),
        blockLine("R", 0, 0, 1, 1) + insertText("C", 0, 0, "62\n1\n") + insertText("C", 5, 0, "62\n3\n"));
    ASSERT_TRUE(drawing);
    const VLDLayer& a = *insertLayerNamed(*drawing, "A");
    ASSERT_EQ(a.layerGraphics().size(), 2u);
    // Looks one level down, at the style of the group's first member.
    const auto colorOf = [](const VLDGraphic& graphic) {
        const Ref<const platform::Color> color =
            insertGroup(graphic)->groupArray().at(0)->graphicStyle()->lineColor();
        return std::array{std::lround(color->redComponent() * 255),
                          std::lround(color->greenComponent() * 255),
                          std::lround(color->blueComponent() * 255)};
    };
    EXPECT_EQ(colorOf(*a.layerGraphics()[0]), (std::array<long, 3>{255, 0, 0}));
    EXPECT_EQ(colorOf(*a.layerGraphics()[1]), (std::array<long, 3>{0, 255, 0}));

    // A BYBLOCK insert inside a block hands on the colour its own insert gives it.
    const Ref<DXFDrawing> nested =
        insertDrawingOf(blockText("C", blockLine("A", 0, 0, 1, 0, "0")) +
                            blockText("N", "0\nINSERT\n8\nA\n62\n0\n2\nC\n10\n0\n20\n0\n"),
                        blockLine("R", 0, 0, 1, 1) + insertText("N", 0, 0, "62\n5\n"));
    ASSERT_TRUE(nested);
    // The first member of this group comes from the insert of C inside N. Blue, number 5, is given
    // on the insert of N alone, so it has to pass through the inner BYBLOCK insert to show here.
    const VLDGraphic& outer = *insertLayerNamed(*nested, "A")->layerGraphics().at(0);
    ASSERT_TRUE(insertGroup(outer));
    EXPECT_EQ(colorOf(outer), (std::array<long, 3>{0, 0, 255}));
}

// ezdxf-block-layer-zero.dxf (make-ezdxf-block-layer-zero.py): a block's entities on layer 0 lie on the
// layer of the insert placing them, nested inserts on layer 0 too, and drawn BYLAYER they take that
// layer's colour and line type; entities on a layer of their own keep it.
TEST(DXFBlockInsert, LayerZeroEntitiesTakeTheInsertsLayer) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-block-layer-zero.dxf"));
    ASSERT_TRUE(drawing);
    const VLDLayer* frame = insertLayerNamed(*drawing, "Frame");
    const VLDLayer* fixed = insertLayerNamed(*drawing, "Fixed");
    const VLDLayer* zero = insertLayerNamed(*drawing, "0");
    ASSERT_TRUE(frame && fixed);
    // Layer 0 may be missing or be there without graphics; both mean that the block's entities
    // have moved away from it.
    EXPECT_TRUE(!zero || zero->layerGraphics().empty()) << "nothing of the block stays on layer 0";
    ASSERT_EQ(frame->layerGraphics().size(), 1u);
    ASSERT_EQ(fixed->layerGraphics().size(), 1u);
    const VLDGroup* title = insertGroup(*frame->layerGraphics()[0]);
    ASSERT_TRUE(title);
    ASSERT_EQ(title->groupArray().size(), 2u) << "the frame line and the nested mark";
    // Reads the style of the graphic itself, so it has to be given a line and not the group around
    // it.
    const auto rgb = [](const VLDGraphic& graphic) {
        const Ref<const platform::Color> color = graphic.graphicStyle()->lineColor();
        return std::array{std::lround(color->redComponent() * 255),
                          std::lround(color->greenComponent() * 255),
                          std::lround(color->blueComponent() * 255)};
    };
    const VLDGraphic& line = *title->groupArray()[0];
    EXPECT_EQ(rgb(line), (std::array<long, 3>{255, 0, 0})) << "the insert's layer is red";
    EXPECT_TRUE(line.dashPattern()->dash()) << "and dashed";
    const VLDGroup* mark = insertGroup(*title->groupArray()[1]);
    ASSERT_TRUE(mark && !mark->groupArray().empty());
    EXPECT_EQ(rgb(*mark->groupArray()[0]), (std::array<long, 3>{255, 0, 0}))
        << "a nested insert on layer 0 hands the layer on";
    const VLDGroup* own = insertGroup(*fixed->layerGraphics()[0]);
    ASSERT_TRUE(own && own->groupArray().size() == 1u);
    // Green and undashed, unlike the line on Frame: an entity with a layer of its own takes
    // neither colour nor line type from the insert.
    EXPECT_EQ(rgb(*own->groupArray()[0]), (std::array<long, 3>{0, 255, 0}));
    EXPECT_FALSE(own->groupArray()[0]->dashPattern()->dash());
}

TEST(DXFBlockInsert, CyclesAndFanOutEnd) {
    // S inserts itself; P inserts Q which inserts P.
    const Ref<DXFDrawing> cycles =
        insertDrawingOf(blockText("S", blockLine("A", 0, 0, 1, 0) + insertText("S", 1, 0)) +
                            blockText("P", blockLine("A", 0, 0, 1, 0) + insertText("Q", 0, 1)) +
                            blockText("Q", blockLine("A", 0, 0, 1, 0) + insertText("P", 1, 1)),
                        blockLine("R", 0, 0, 1, 1) + insertText("S", 0, 0) + insertText("P", 0, 0));
    ASSERT_TRUE(cycles);
    // Two inserts stand outside the blocks, and each gives one group on A. The main point is that
    // the import comes back at all; how deep a loop is followed before it ends is left open.
    EXPECT_EQ(insertLayerNamed(*cycles, "A")->layerGraphics().size(), 2u);

    // Ten inserts of the level below on each of seven levels: 10^7 lines if nothing stopped them.
    std::string blocks = blockText("B0", blockLine("A", 0, 0, 1, 0));
    // B1 holds ten inserts of B0, B2 ten of B1 and so on, so the lines grow tenfold with each
    // level: 10, 100, up to 10,000,000 for a single insert of B7.
    for (int level = 1; level <= 7; ++level) {
        std::string inserts;
        for (int i = 0; i < 10; ++i)
            inserts += insertText("B" + std::to_string(level - 1), i, 0);
        blocks += blockText("B" + std::to_string(level), inserts);
    }
    const Ref<DXFDrawing> fanOut =
        insertDrawingOf(blocks, blockLine("R", 0, 0, 1, 1) + insertText("B7", 0, 0));
    ASSERT_TRUE(fanOut);
    std::size_t lines = 0;
    // Graphics still to visit are kept on a stack of plain pointers instead of using recursion.
    // They stay valid because fanOut holds the drawing during the walk.
    std::vector<const VLDGraphic*> open{insertLayerNamed(*fanOut, "A")->layerGraphics().at(0).get()};
    while (!open.empty()) {
        const VLDGraphic* next = open.back();
        open.pop_back();
        // The else below belongs to this if, because the loop between them has no braces and no if
        // of its own. An if added inside the loop would take the else over and spoil the count, so
        // add braces first.
        if (const VLDGroup* group = insertGroup(*next))
            for (const Ref<VLDGraphic>& member : group->groupArray())
                open.push_back(member.get());
        else
            ++lines;
    }
    // The upper bound shows that the budget stopped the growth, the lower one that the import kept
    // some lines instead of dropping the insert altogether.
    EXPECT_LE(lines, DXFInsertBudget::kLeastInsertGraphics);
    EXPECT_GT(lines, 0u);
}

} // namespace
