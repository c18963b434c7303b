/*
 * Reads small DXF layer tables into layer objects and checks the opposite direction too, where
 * program layers are appended to a table as new records. Each test supplies just the LAYER
 * records, or none, and a helper puts the table header and the ENDTAB around them. The export
 * tests note how many pairs the table holds before the call and compare just the pairs added after
 * that point. An export takes its handles from a registry, which the tests start first.
 */
#include "exchange/dxf/model/DXFLayerTable.h"

#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFLayer.h"
#include "exchange/dxf/model/DXFTestPairs.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// The header pairs stand ahead of the records, so even an empty argument gives a table with one
// record, the nameless header at index 0. The first layer is therefore at index 1.
Ref<DXFLayerTable> layerTable(const std::string& records) {
    const DXFLinePairList pairs =
        dxfPairs("0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n2\n" + records + "0\nENDTAB\n");
    std::size_t mark = 0;
    return platform::make<DXFLayerTable>(pairs, &mark);
}

// The first layer has the 370 and 390 pairs and the second lacks them, so an export shows which of
// the two served as master.
const char* const kTwoLayers = "0\nLAYER\n5\n10\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n370\n-3\n390\nF\n"
                               "0\nlayer\n5\n11\n2\nWalls\n70\n5\n62\n-3\n6\nDASHED\n";

TEST(DXFLayerTable, TheHeaderIsAFirstNamelessRecordBeforeEachLayer) {
    const Ref<DXFLayerTable> table = layerTable(kTwoLayers);
    const auto& layers = table->dxfLayers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_FALSE(layers[0]->nameDXFLayer());
    EXPECT_EQ(layers[1]->nameDXFLayer(), "0");
    EXPECT_EQ(layers[2]->nameDXFLayer(), "Walls") << "a record's type compares without regard to case";
    EXPECT_EQ(table->masterLayer(), layers[1].get());
}

TEST(DXFLayerTable, FlagsColorAndLineTypeOfARecord) {
    // In group 70, bit 1 sets frozen and bit 4 sets locked: 5 sets both, 2 sets neither. A
    // negative colour turns the layer off and keeps its sign, and a colour too large for 32 bits
    // is held at INT32_MAX. Absent pairs give 0 and CONTINUOUS.
    const struct {
        const char* pairs;
        bool frozen, locked, off;
        std::int64_t color;
        const char* lineType;
    } rows[] = {
        {"70\n5\n62\n-3\n6\nDASHED\n", true, true, true, -3, "DASHED"},
        {"70\n2\n62\n3\n", false, false, false, 3, "CONTINUOUS"},
        {"70\n4\n", false, true, false, 0, "CONTINUOUS"},
        {"62\n99999999999999999999\n", false, false, false, INT32_MAX, "CONTINUOUS"},
    };
    for (const auto& row : rows) {
        const Ref<DXFLayerTable> table = layerTable(std::string("0\nLAYER\n2\nL\n") + row.pairs);
        ASSERT_EQ(table->dxfLayers().size(), 2u) << row.pairs;
        const DXFLayer& layer = *table->dxfLayers()[1];
        EXPECT_EQ(layer.frozenDXFLayer(), row.frozen) << row.pairs;
        EXPECT_EQ(layer.lockedDXFLayer(), row.locked) << row.pairs;
        EXPECT_EQ(layer.offDXFLayer(), row.off) << row.pairs;
        EXPECT_EQ(layer.colorNumberDXFLayer(), row.color) << row.pairs;
        EXPECT_EQ(layer.lineTypeNameDXFLayer(), row.lineType) << row.pairs;
    }
}

TEST(DXFLayerTable, TablesWithoutRecordsGiveNone) {
    // The last text claims one record in group 70 but goes on with a LINE, which must not become a
    // layer.
    for (const char* text : {"0\nTABLE\n2\nLAYER\n0\nENDTAB\n", "0\nTABLE\n2\nLAYER\n70\n0\n0\nENDTAB\n",
                             "0\nTABLE\n2\nLAYER\n5\n2\n70\n1\n0\nLINE\n8\n0\n0\nENDTAB\n"}) {
        const DXFLinePairList pairs = dxfPairs(text);
        std::size_t mark = 0;
        const Ref<DXFLayerTable> table = platform::make<DXFLayerTable>(pairs, &mark);
        EXPECT_LE(table->dxfLayers().size(), 1u) << text;
        for (const Ref<DXFLayer>& layer : table->dxfLayers())
            EXPECT_FALSE(layer->nameDXFLayer()) << text;
    }
}

TEST(DXFLayerTable, ThePlaceholderRecordIsPaper) {
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    const DXFLayer paper(registry);
    EXPECT_EQ(paper.nameDXFLayer(), "Paper");
    EXPECT_EQ(paper.colorNumberDXFLayer(), 0);
    EXPECT_EQ(paper.lineTypeNameDXFLayer(), "CONTINUOUS");
    EXPECT_FALSE(paper.offDXFLayer() || paper.frozenDXFLayer() || paper.lockedDXFLayer());
}

Ref<VLDLayer> programLayer(const char* name, const char* tag, std::int32_t state, bool locked) {
    Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setLayerName(std::string(name));
    layer->setLayerTagString(std::string(tag));
    layer->setLayerState(state);
    layer->setLayerLock(locked);
    return layer;
}

TEST(DXFLayerTable, ExportedLayersShareTheMastersFurtherPairs) {
    // An off layer negates the colour, 7 becoming -7, and a lock writes 4 in group 70. The active
    // state writes the same pairs as the on state.
    const struct {
        std::int32_t state;
        bool locked;
        const char* pairs;
    } rows[] = {
        {VLDLayer::kLayerStateOn, false, "2\nA\n70\n0\n62\n7\n"},
        {VLDLayer::kLayerStateActive, false, "2\nA\n70\n0\n62\n7\n"},
        {VLDLayer::kLayerStateOff, false, "2\nA\n70\n0\n62\n-7\n"},
        {VLDLayer::kLayerStateOn, true, "2\nA\n70\n4\n62\n7\n"},
    };
    for (const auto& row : rows) {
        // A new table and registry for each row keep the layer count at four and the first handle
        // at 60000.
        const Ref<DXFLayerTable> table = layerTable(kTwoLayers);
        const std::size_t before = table->linePairsTable().size();
        DXFHandleRegistry registry;
        registry.startHandleRegistry();
        table->exportLayers({programLayer("A", "3F", row.state, row.locked)}, registry);
        // The handle is the registry's, not the layer's tag, which a template record may already use.
        EXPECT_EQ(dxfWrittenPairs(table->linePairsTable(), before),
                  std::string("0\nLAYER\n5\n60000\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n") +
                      row.pairs + "6\nCONTINUOUS\n370\n-3\n390\nF\n");
        ASSERT_EQ(table->dxfLayers().size(), 4u);
        // The written pairs don't tell active from on, so the new layer object has to carry that
        // state itself.
        EXPECT_EQ(table->dxfLayers()[3]->activeDXFLayer(), row.state == VLDLayer::kLayerStateActive);
    }
}

TEST(DXFLayerTable, WithoutALayerNamedZeroTheLastRecordIsTheMaster) {
    const Ref<DXFLayerTable> table =
        layerTable("0\nLAYER\n2\nFirst\n62\n1\n6\nONE\n0\nLAYER\n2\nLast\n62\n2\n6\nTWO\n");
    EXPECT_EQ(table->masterLayer()->nameDXFLayer(), "Last");
    // With no layer records the master falls back to the header, whose own handle, subclass and
    // count pairs must not reach the new layer.
    const Ref<DXFLayerTable> empty = layerTable("");
    const std::size_t before = empty->linePairsTable().size();
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    empty->exportLayers({programLayer("A", "3F", VLDLayer::kLayerStateOn, false)}, registry);
    EXPECT_EQ(
        dxfWrittenPairs(empty->linePairsTable(), before),
        "0\nLAYER\n5\n60000\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nA\n70\n0\n62\n7\n"
        "330\n0\n")
        << "the header record is the only one, so its owner pair is shared";
}

} // namespace
