#include "document/DocumentOpeningFixtures.h"
#include "exchange/dxf/analysis/AnalysisFixtures.h"
#include "exchange/dxf/analysis/DXFAnalysisPanel.h"
#include "exchange/dxf/analysis/DXFAnalysisView.h"
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kTwoLines = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
                                       "0\nSECTION\n2\nENTITIES\n"
                                       "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n300\n21\n100\n"
                                       "0\nLINE\n8\nWalls\n10\n0\n20\n100\n11\n300\n21\n0\n"
                                       "0\nENDSEC\n0\nEOF\n";

class DXFAnalysisOpeningTest : public DocumentOpeningTest {
protected:
    FakeAnalysisHooks hooks;
};

TEST_F(DXFAnalysisOpeningTest, AnOpenedDXFShowsTheSheetWithTheAnalysisOfAllLayers) {
    writeFile(scratch / "Plan.dxf", kTwoLines);
    const platform::Ref<VLDDocument> document = open(scratch / "Plan.dxf", kDocumentTypeDXF);
    ASSERT_TRUE(document);
    loadFully(*document);
    advance(*document, 0.1);
    ASSERT_EQ(hooks.events, (std::vector<std::string>{"begin"}));
    ASSERT_TRUE(hooks.lastPanel);
    DXFAnalysisPanel& panel = *hooks.lastPanel;
    EXPECT_EQ(panel.graphicDocument(), document.get());
    // 300 × 100 mm: 45 × 15 cells, each line counting along its diagonal.
    EXPECT_EQ(panel.boundsAnalysis()->binsAcross(), 45u);
    EXPECT_EQ(panel.boundsAnalysis()->binsDown(), 15u);
    EXPECT_EQ(panel.panelState().unitTitle, *VLDUnits::unitNameFromIndex(VLDUnits::kMillimeters, true));
    panel.dxfAcceptAction();
    EXPECT_EQ(hooks.events.back(), "end");
}

} // namespace
