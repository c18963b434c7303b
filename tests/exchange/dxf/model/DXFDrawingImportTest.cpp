/*
 * Imports small DXF texts and checks the layers, colours and line types that result. Each test
 * passes its text through importedDrawing, which reads and crosslinks it, finds layers by name and
 * reduces a graphic to its rounded colour and whether it is dashed. The texts cover inheritance
 * from layer records, values of the entity's own, layer names that differ only in case, and
 * numbers out of range.
 */
#include "exchange/DXFDrawing.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "shapes/VLDBezier.h"

#include "platform/Color.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Ref;

namespace {

// A refused text is recorded as a failure with the reader's own suggestion, but the test runs on
// and gets null, so callers assert the result before using it. Crosslinking comes after reading
// and before any layer is looked at.
Ref<DXFDrawing> importedDrawing(const std::string& text) {
    Ref<const platform::ErrorInfo> error;
    const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(platform::PlistData(text.begin(), text.end()),
                                                                0, &error, DXFDrawing::kExportRevision);
    EXPECT_TRUE(drawing) << (error ? error->recoverySuggestion() : "");
    if (drawing)
        drawing->crosslinkDXFInformation();
    return drawing;
}

// The layer Walls has colour 30 and the line type DASHED; Hidden has -5, whose minus sign switches
// the layer off. No record is named "walls", only an entity. The second LINE gives its colour
// before its layer, which checks that the order of these pairs does not matter.
const char* const kStyledDrawing =
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nLTYPE\n5\n5\n70\n2\n"
    "0\nLTYPE\n2\nCONTINUOUS\n70\n0\n73\n0\n40\n0\n"
    "0\nLTYPE\n2\nDASHED\n70\n0\n72\n65\n73\n2\n40\n15\n49\n10\n49\n-5\n0\nENDTAB\n"
    "0\nTABLE\n2\nLAYER\n5\n2\n70\n2\n"
    "0\nLAYER\n2\nWalls\n70\n0\n62\n30\n6\nDASHED\n"
    "0\nLAYER\n2\nHidden\n70\n0\n62\n-5\n0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nWalls\n10\n0\n20\n0\n11\n10\n21\n0\n"
    "0\nLINE\n62\n133\n8\nHidden\n10\n0\n20\n0\n11\n10\n21\n0\n"
    "0\nLINE\n8\nwalls\n62\n3\n420\n255\n6\nCONTINUOUS\n10\n0\n20\n0\n11\n10\n21\n0\n"
    "0\nLINE\n8\nHidden\n6\nDASHED\n10\n0\n20\n0\n11\n10\n21\n0\n"
    "0\nLINE\n8\nHidden\n62\n7\n6\nBYLAYER\n10\n0\n20\n0\n11\n10\n21\n0\n"
    "0\nENDSEC\n0\nEOF\n";

// The name must match with its case. If none does, the failure is recorded and the first layer is
// returned, only so that the reference is valid; the drawing must have at least one layer.
const VLDLayer& layerNamed(const DXFDrawing& drawing, const std::string& name) {
    for (const Ref<VLDLayer>& layer : drawing.vldLayers())
        if (layer->layerName() == name)
            return *layer;
    ADD_FAILURE() << "no layer " << name;
    return *drawing.vldLayers().front();
}

struct Shown {
    int red, green, blue;
    bool dashed;
};

// Colour parts are rounded to 0 to 255 so that they can be compared exactly. A graphic counts as
// dashed only if it has a pattern and that pattern is switched on, so a missing one reads as a
// solid line.
Shown shown(const VLDGraphic& graphic) {
    const Ref<const platform::Color> color = graphic.graphicStyle()->lineColor();
    const auto byte = [](double c) { return static_cast<int>(std::lround(c * 255)); };
    const Ref<const VLDDashPattern> dashes = graphic.dashPattern();
    return {byte(color->redComponent()), byte(color->greenComponent()), byte(color->blueComponent()),
            dashes && dashes->dash()};
}

TEST(DXFDrawingImport, EntitiesShowTheColorIndexTrueColorsAndLineTypesOfTheirRecords) {
    const Ref<DXFDrawing> drawing = importedDrawing(kStyledDrawing);
    ASSERT_TRUE(drawing);
    const auto& all = drawing->vldLayers();
    ASSERT_EQ(all.size(), 4u) << "two records of the table, the layer only an entity names, and Paper";
    // The layers stand in reverse: the one only an entity names comes first, then the table's
    // records from last to first, then Paper.
    EXPECT_EQ(all[0]->layerName(), "walls") << "layer names match with their case";
    EXPECT_EQ(all[1]->layerName(), "Hidden");
    EXPECT_EQ(all[1]->layerState(), VLDLayer::kLayerStateOff);
    EXPECT_EQ(all[2]->layerName(), "Walls");
    EXPECT_EQ(all[3]->layerName(), "Paper");
    // This order is Walls, Hidden, walls, unlike that of the list above, so the indexes of the two
    // must not be mixed.
    const std::array<const VLDLayer*, 3> layers{
        &layerNamed(*drawing, "Walls"), &layerNamed(*drawing, "Hidden"), &layerNamed(*drawing, "walls")};

    ASSERT_EQ(layers[0]->layerGraphics().size(), 1u);
    const Shown byLayer = shown(*layers[0]->layerGraphics()[0]);
    EXPECT_EQ((std::array{byLayer.red, byLayer.green, byLayer.blue}), (std::array{255, 127, 0}))
        << "colour 30 of the layer";
    EXPECT_TRUE(byLayer.dashed) << "the layer's line type";

    // The three lines keep their order in the file: one with colour 133, one with its own DASHED,
    // and one with colour 7 and BYLAYER.
    ASSERT_EQ(layers[1]->layerGraphics().size(), 3u);
    const Shown own = shown(*layers[1]->layerGraphics()[0]);
    EXPECT_EQ((std::array{own.red, own.green, own.blue}), (std::array{102, 204, 204}))
        << "a number read first";
    EXPECT_FALSE(own.dashed);
    EXPECT_TRUE(shown(*layers[1]->layerGraphics()[1]).dashed) << "a line type of its own";
    // Colour number 7 stands for the foreground, which is black here.
    const Shown foreground = shown(*layers[1]->layerGraphics()[2]);
    EXPECT_EQ((std::array{foreground.red, foreground.green, foreground.blue}), (std::array{0, 0, 0}));
    EXPECT_FALSE(foreground.dashed) << "BYLAYER on a layer without a line type";

    ASSERT_EQ(layers[2]->layerGraphics().size(), 1u);
    // Group 420 packs red, green and blue into one number with blue in the lowest byte, so 255 is
    // pure blue.
    const Shown trueColor = shown(*layers[2]->layerGraphics()[0]);
    EXPECT_EQ((std::array{trueColor.red, trueColor.green, trueColor.blue}), (std::array{0, 0, 255}))
        << "the true colour wins over number 3";
    EXPECT_FALSE(trueColor.dashed);
}

// An entity takes the colour of the first layer record whose name matches its own in any case, and one
// without a layer name that of the first record, wherever those records stand in the table.
TEST(DXFDrawingImport, EntitiesTakeTheColourOfTheFirstRecordMatchingTheirLayerInAnyCase) {
    const Ref<DXFDrawing> drawing =
        importedDrawing("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n3\n"
                        "0\nLAYER\n2\nWalls\n70\n0\n62\n1\n0\nLAYER\n2\nWALLS\n70\n0\n62\n3\n"
                        "0\nLAYER\n2\nDoors\n70\n0\n62\n5\n0\nENDTAB\n0\nENDSEC\n"
                        "0\nSECTION\n2\nENTITIES\n"
                        "0\nLINE\n8\nwalls\n10\n0\n20\n0\n11\n1\n21\n0\n"
                        "0\nLINE\n8\nWALLS\n10\n0\n20\n0\n11\n1\n21\n0\n"
                        "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n"
                        "0\nLINE\n8\ndoors\n10\n0\n20\n0\n11\n1\n21\n0\n"
                        "0\nENDSEC\n0\nEOF\n");
    ASSERT_TRUE(drawing);
    // The record WALLS has colour 3, green, yet no row expects green, as Walls stands before it
    // and matches in any case. Case still separates the layers themselves, so "walls" and "WALLS"
    // hold one line each, and the line without a layer name lands on "0".
    const struct Case {
        const char* layer;
        std::array<int, 3> color;
    } cases[] = {{"walls", {255, 0, 0}}, {"WALLS", {255, 0, 0}}, {"0", {255, 0, 0}}, {"doors", {0, 0, 255}}};
    for (const Case& row : cases) {
        const VLDLayer& layer = layerNamed(*drawing, row.layer);
        ASSERT_EQ(layer.layerGraphics().size(), 1u) << row.layer;
        const Shown look = shown(*layer.layerGraphics()[0]);
        EXPECT_EQ((std::array{look.red, look.green, look.blue}), row.color) << row.layer;
    }
}

TEST(DXFDrawingImport, DashLengthsStayInDrawingUnitsBesideTheGeometry) {
    const Ref<DXFDrawing> drawing = importedDrawing(kStyledDrawing);
    ASSERT_TRUE(drawing);
    const Ref<const VLDDashPattern> dashes = layerNamed(*drawing, "Walls").layerGraphics()[0]->dashPattern();
    ASSERT_TRUE(dashes);
    // The file gives 10 and -5, the minus sign marking a gap. The pattern keeps the bare lengths,
    // in turn dash and gap, and they are not multiplied by the unit scale.
    EXPECT_EQ(dashes->patternDash(), (std::vector<double>{10, 5}));
    EXPECT_EQ(dashes->nameDash(), "DASHED");
}

TEST(DXFDrawingImport, HostileTableValuesGiveDefaults) {
    // The line type claims a billion lengths but brings three, the first LAYER table is empty, and
    // the layer's colour number is too large for an integer. Some literals break in the middle of
    // a value and are joined again by the compiler, so they must be edited together.
    const Ref<DXFDrawing> drawing = importedDrawing(
        "0\nSECTION\n2\nTABLES\n"
        "0\nTABLE\n2\nLTYPE\n70\n1\n0\nLTYPE\n2\nHUGE\n73\n1000000000\n40\n1\n49\n1e400\n49\n-"
        "1\n49\n2\n0\nENDTAB\n"
        "0\nTABLE\n2\nLAYER\n0\nENDTAB\n"
        "0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nX\n62\n99999999999999999999999\n6\nHUGE\n0\nENDTAB\n0\nENDSE"
        "C\n"
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nX\n420\n-1\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n");
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->vldLayers().size(), 1u) << "one DXF layer becomes Paper";
    ASSERT_EQ(drawing->vldLayers()[0]->layerGraphics().size(), 1u);
    const VLDGraphic& line = *drawing->vldLayers()[0]->layerGraphics()[0];
    const Shown look = shown(line);
    // Neither the entity's true colour of -1 nor the layer's number can be used, and the line
    // falls back to black.
    EXPECT_EQ((std::array{look.red, look.green, look.blue}), (std::array{0, 0, 0}));
    ASSERT_TRUE(look.dashed);
    // 1e400 is too large for a double and becomes 1, -1 loses its sign, and 2 stays. The length of
    // the pattern follows the values read, not the count claimed in group 73.
    EXPECT_EQ(line.dashPattern()->patternDash(), (std::vector<double>{1, 1, 2}))
        << "the three lengths read, a number out of range as a dot";
}

} // namespace
