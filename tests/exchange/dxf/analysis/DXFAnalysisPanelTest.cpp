/*
 * Drives the DXF analysis sheet through the action methods behind its controls and checks what it
 * shows, what it keeps on working copies and what reaches the document. SetUp builds a document
 * with two layers, attaches the panel and starts it on a bounds analysis. The tests then call
 * actions, read the result through shown() and factor(), and end the sheet by accepting, adjusting
 * or choosing another encoding. The fake hooks record the start, the end and the effects of an
 * encoding change in order, so one event list tells whether the sheet is still running.
 */
#include "exchange/dxf/analysis/DXFAnalysisPanel.h"

#include "document/DocumentFakes.h"
#include "document/PrinterFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "exchange/dxf/analysis/AnalysisFixtures.h"
#include "exchange/dxf/analysis/DXFAnalysisHooks.h"
#include "exchange/dxf/analysis/DXFAnalysisView.h"
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"
#include "exchange/export/VLDExport.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "shapes/VLDRectangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// A drawing as a DXF reading leaves it: two layers in millimetres, a rectangle from (100, 50) to
// (500, 250), on the office printer's letter paper, with its sheet running.
class DXFAnalysisPanelTest : public PrintingTest {
protected:
    // Some table tests call this again for each row to get a fresh document and panel. The
    // rectangle and the hooks are fixture members and live on, so the rectangle is given its
    // bounds anew here, while recorded events pile up unless the test resets them.
    void SetUp() override {
        PrintingTest::SetUp();
        system.printerList.clear();
        addPrinter("Office", {kLetterPaper, kA4Paper}, true);
        rectangle->bezCreateWithRect(platform::makeRect(100, 50, 400, 200));
        const Ref<VLDLayer> lines = namedLayer("Lines");
        lines->addGraphic(rectangle);
        document = documentWithLayers({lines, namedLayer("Text")});
        document->setActiveLayer(lines.get());
        for (const Ref<VLDLayer>& layer : document->layers()) {
            // Each layer gets a scale object of its own, so the adjust test can tell whether both
            // layers were changed or just the active one.
            layer->setVLDScale(platform::make<VLDScale>());
            layer->vldScale()->setUnits(VLDUnits::mm());
        }
        document->setVLDPrintInfo(platform::make<VLDPrintInfo>());
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        document->vldPrintInfo()->setPrinterName(std::string("Office"));
        document->vldPrintInfo()->setPaperName(std::string("Letter"));
        document->vldPrintInfo()->setOrientation(VLDPrintInfo::kLandscape);
        // Scales, print info and pages spec are in place before the panel exists, because its
        // working copies are expected to start from them.
        panel = platform::make<DXFAnalysisPanel>(document.get());
        document->setDXFAnalysisSheet(panel);
        // The analysis takes the graphics of both layers without guides. A refused start ends
        // SetUp here, since later checks would have no running sheet to read.
        ASSERT_TRUE(panel->runDXFAnalysisPanelWithBoundsAnalysis(platform::make<VLDBoundsAnalysis>(
            document->layerGraphics().graphicsForAllLayersIncludeGuides(false))));
    }

    const DXFAnalysisPanelState& shown() const { return panel->panelState(); }
    // Reads the panel's working scale, not a layer's, so an edit is visible here before it is
    // applied to the document.
    double factor() const { return panel->drawingScale()->scaleScale(); }

    FakeDocumentAppHooks services;
    // Declared before the document and the panel, hence destroyed after them: the fakes are still
    // there while those two are torn down.
    FakeAnalysisHooks hooks;
    Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    Ref<VLDDocument> document;
    Ref<DXFAnalysisPanel> panel;
};

TEST_F(DXFAnalysisPanelTest, ShowsTheDrawingAsReadOnItsWorkingCopies) {
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"begin"}));
    EXPECT_FALSE(shown().electronicPrinter);
    EXPECT_EQ(shown().printerTitle, "Office");
    // The prepress entry heads the list, before the installed printers.
    EXPECT_EQ(shown().printerTitles.front(), kElectronicPrepressPrinterName);
    EXPECT_EQ(shown().paperTitle, "Letter");
    EXPECT_EQ(shown().orientationTitle, *VLDPrintInfo::orientationName(VLDPrintInfo::kLandscape, true));
    EXPECT_EQ(shown().unitTitle, *VLDUnits::unitNameFromIndex(VLDUnits::mm()->units(), true));
    EXPECT_EQ(shown().encodingTitle, *VLDExport::nameFromCSVStringEncoding(VLDExport::kEncodingASCII, true));
    // Compares addresses, not contents: an edit to a shared object would change the document
    // before the user accepts or adjusts.
    EXPECT_NE(panel->printInfo(), document->vldPrintInfo().get());
    EXPECT_NE(panel->drawingScale(), document->activeLayer()->vldScale().get());
    // Without a drag the shift is the drawing's corner.
    EXPECT_NEAR(panel->dxfAnalysisView().dxfShift().x, 100, 1e-9);
    EXPECT_NEAR(panel->dxfAnalysisView().dxfShift().y, 50, 1e-9);
}

// The factor is "after" divided by "before": 1 : 100 gives 100, and 4 : 1 gives 0.25. Zero, values
// too near zero, values too large and NaN fall back to 1, while a negative number counts by its
// magnitude.
TEST_F(DXFAnalysisPanelTest, TheRatioFieldsSetAPositiveFiniteFactor) {
    const struct Case {
        const char* what;
        std::function<void(DXFAnalysisPanel&)> edit;
        double factor, before, after;
    } cases[] = {
        {"after 100", [](DXFAnalysisPanel& p) { p.scaleAfterDXFAnalysisAction(100); }, 100, 1, 100},
        {"before 4", [](DXFAnalysisPanel& p) { p.scaleBeforeDXFAnalysisAction(4); }, 0.25, 4, 1},
        {"after 0", [](DXFAnalysisPanel& p) { p.scaleAfterDXFAnalysisAction(0); }, 1, 1, 1},
        {"after tiny", [](DXFAnalysisPanel& p) { p.scaleAfterDXFAnalysisAction(1e-13); }, 1, 1, 1},
        {"after huge", [](DXFAnalysisPanel& p) { p.scaleAfterDXFAnalysisAction(1e13); }, 1, 1, 1},
        {"after not a number", [](DXFAnalysisPanel& p) { p.scaleAfterDXFAnalysisAction(std::nan("")); }, 1, 1,
         1},
        {"after negative, counted by its size",
         [](DXFAnalysisPanel& p) { p.scaleAfterDXFAnalysisAction(-5); }, 5, 1, 5},
        {"before negative, counted by its size",
         [](DXFAnalysisPanel& p) { p.scaleBeforeDXFAnalysisAction(-2); }, 0.5, 2, 1},
        {"before 4, then after 3",
         [](DXFAnalysisPanel& p) {
             // The second edit works with the "before" the first one left: 4 : 1 becomes 4 : 3, a
             // factor of 0.75, which is then shown as 1.333 : 1 and not as the two numbers typed.
             p.scaleBeforeDXFAnalysisAction(4);
             p.scaleAfterDXFAnalysisAction(3);
         },
         0.75, 1 / 0.75, 1},
    };
    for (const Case& row : cases) {
        // A fresh panel keeps the "before" of one row from entering the factor of the next.
        SetUp();
        row.edit(*panel);
        EXPECT_DOUBLE_EQ(factor(), row.factor) << row.what;
        EXPECT_NEAR(shown().scaleBefore, row.before, 1e-6) << row.what;
        EXPECT_DOUBLE_EQ(shown().scaleAfter, row.after) << row.what;
    }
}

// Small values get more decimals and large ones fewer, so that 0.00005 does not shrink to zeros.
// The rows share one panel because "before" stays at 1 and each edit replaces the last.
TEST_F(DXFAnalysisPanelTest, TheAfterFieldsDecimalsFollowItsValue) {
    const struct Case {
        double after;
        int decimals;
    } cases[] = {{0.00005, 11}, {0.005, 9}, {1, 8}, {10000, 8}, {50000, 6}};
    for (const Case& row : cases) {
        panel->scaleAfterDXFAnalysisAction(row.after);
        EXPECT_EQ(shown().scaleAfterDecimals, row.decimals) << row.after;
        const std::string& text = shown().scaleAfterText;
        // Counts the digits behind the decimal separator, which may be a point or a comma:
        // "1.00000000" has 10 characters with the point at index 1, so 10 - 1 - 1 = 8. A grouping
        // separator in the text would break this count.
        EXPECT_EQ(text.size() - text.find_first_of(".,") - 1, std::size_t(row.decimals)) << text;
    }
    // With another "before" the factor shows as 1 / f : 1.
    panel->scaleBeforeDXFAnalysisAction(4);
    // The "after" side then reads 1, so it has the eight decimals of the row for 1, no longer the
    // six of 50000.
    EXPECT_EQ(shown().scaleAfterDecimals, 8);
}

// The limits of 5 and 1000 percent themselves are accepted, and -50 counts as 50. The slider
// follows the factor in use, so typing 4 puts it at 100.
TEST_F(DXFAnalysisPanelTest, PrintScalesOutsideTheirRangeCountAsOne) {
    const struct Case {
        double percent, factor;
    } cases[] = {{4, 1}, {1001, 1}, {250, 2.5}, {5, 0.05}, {1000, 10}, {-50, 0.5}};
    for (const Case& row : cases) {
        panel->printScaleDXFAnalysis(row.percent);
        EXPECT_DOUBLE_EQ(panel->printInfo()->printScalingFactor(), row.factor) << row.percent;
        EXPECT_DOUBLE_EQ(shown().printScaleSlider, row.factor * 100) << row.percent;
    }
}

// The printer's paper and the free page size are remembered separately, so switching printers in
// either direction brings back what was set there.
TEST_F(DXFAnalysisPanelTest, SwitchingToThePrepressPrinterAndBackRestoresThePaper) {
    const platform::Size paper = panel->printInfo()->paperSize();
    panel->printerDXFAnalysisAction(kElectronicPrepressPrinterName);
    EXPECT_TRUE(shown().electronicPrinter);
    // With a free page size the orientation follows from width and height, so it cannot be chosen.
    EXPECT_FALSE(shown().orientationEnabled);
    panel->widthPrepressPageDXFAnalysisAction(300);
    panel->heightPrepressPageDXFAnalysisAction(200);
    EXPECT_EQ(panel->printInfo()->paperSize(), (platform::Size{300, 200}));
    // Compares just the leading digits, leaving open how the field formats the rest.
    EXPECT_EQ(shown().prepressWidthText.substr(0, 3), "300");
    panel->printerDXFAnalysisAction("Office");
    EXPECT_FALSE(shown().electronicPrinter);
    EXPECT_EQ(shown().paperTitle, "Letter");
    EXPECT_EQ(panel->printInfo()->orientation(), VLDPrintInfo::kLandscape);
    EXPECT_EQ(panel->printInfo()->paperSize(), paper);
    // And the free page size comes back with the prepress printer.
    panel->printerDXFAnalysisAction(kElectronicPrepressPrinterName);
    EXPECT_EQ(panel->printInfo()->paperSize(), (platform::Size{300, 200}));
}

TEST_F(DXFAnalysisPanelTest, AFreePageSizeSetsOrientationAndFallsBackToLetter) {
    panel->printerDXFAnalysisAction(kElectronicPrepressPrinterName);
    panel->heightPrepressPageDXFAnalysisAction(400);
    panel->widthPrepressPageDXFAnalysisAction(900);
    // 900 wide against 400 high makes the page landscape, with no orientation action called.
    EXPECT_EQ(panel->printInfo()->orientation(), VLDPrintInfo::kLandscape);
    EXPECT_EQ(*panel->printInfo()->paperName(), "Custom");
    // Negative sides are no usable size. Once both are entered the page is Letter, 612 × 792
    // points, and being taller than wide it turns portrait.
    panel->widthPrepressPageDXFAnalysisAction(-1);
    panel->heightPrepressPageDXFAnalysisAction(-1);
    EXPECT_EQ(panel->printInfo()->paperSize(), (platform::Size{612, 792}));
    EXPECT_EQ(panel->printInfo()->orientation(), VLDPrintInfo::kPortrait);
    // The print scale enlarges the paper to keep the page.
    panel->printScaleDXFAnalysis(200);
    // The field gives the page as drawn: 100 points at 200 percent need 100 × 2 = 200 points of
    // paper.
    panel->widthPrepressPageDXFAnalysisAction(100);
    EXPECT_DOUBLE_EQ(panel->printInfo()->paperSize().width, 200);
}

// Choosing the encoding already in use leaves the sheet running. Another choice is stored first,
// then the sheet ends and the drawing is reopened, so the new reading finds the stored value.
// ASCII is stored by removing the entry.
TEST_F(DXFAnalysisPanelTest, AnotherEncodingIsRecordedAndTheDrawingOpenedAgain) {
    const struct Case {
        std::uint64_t current, chosen;
        std::vector<std::string> events;
    } cases[] = {
        {VLDExport::kEncodingASCII, VLDExport::kEncodingASCII, {"begin"}},
        {VLDExport::kEncodingASCII,
         VLDExport::kEncodingWindowsLatin1,
         {"begin", "DXFImportTextEncoding=Western (Windows Latin 1)", "end", "reopen"}},
        {VLDExport::kEncodingShiftJIS,
         VLDExport::kEncodingASCII,
         {"begin", "DXFImportTextEncoding=(removed)", "end", "reopen"}},
    };
    for (const Case& row : cases) {
        SetUp();
        // Drops the events of earlier rows and of this SetUp, leaving the one "begin" the expected
        // lists start with. The current encoding is set after SetUp too, whatever the previous row
        // chose.
        hooks.events = {"begin"};
        hooks.encoding = row.current;
        panel->textEncodingDXFAnalysisAction(*VLDExport::nameFromCSVStringEncoding(row.chosen, true));
        EXPECT_EQ(hooks.events, row.events) << row.chosen;
        EXPECT_EQ(hooks.encoding, row.chosen);
        // The panel lets go of its document once it has ended, so a null document goes with a
        // changed encoding.
        EXPECT_EQ(panel->graphicDocument() == nullptr, row.current != row.chosen) << row.chosen;
    }
}

TEST_F(DXFAnalysisPanelTest, AcceptLeavesTheDrawingAsRead) {
    // A snapshot by value: comparing the print info object with itself later would hide a change
    // made in place.
    const platform::PlistValue printBefore = document->vldPrintInfo()->propertyListRepresentation();
    panel->scaleAfterDXFAnalysisAction(100);
    panel->nAcrossPagesDXFAnalysisAction(3);
    panel->dxfAcceptAction();
    EXPECT_EQ(hooks.events.back(), "end");
    EXPECT_EQ(panel->graphicDocument(), nullptr);
    EXPECT_EQ(rectangle->hiddenBounds(), platform::makeRect(100, 50, 400, 200));
    EXPECT_EQ(document->vldPrintInfo()->propertyListRepresentation(), printBefore);
    EXPECT_DOUBLE_EQ(document->activeLayer()->vldScale()->scaleScale(), 1);
    EXPECT_EQ(document->pagesSpec()->pagesAcross(), 1);
    // Once ended, the sheet changes nothing more.
    panel->dxfAdjustAction();
    // The working scale was set to 100 before the end. A sheet still active would have shrunk the
    // 400 × 200 rectangle to 4 × 2.
    EXPECT_EQ(rectangle->hiddenBounds(), platform::makeRect(100, 50, 400, 200));
}

// Scale, units and orientation are chosen by the titles the menus show, so the test also covers
// turning titles back into values.
TEST_F(DXFAnalysisPanelTest, AdjustAppliesTheWorkingCopiesAndFitsTheGraphicsToThePaper) {
    panel->scaleDXFAnalysisAction(VLDScale::nameFromScale(4));
    panel->unitsDXFAnalysisAction(*VLDUnits::unitNameFromIndex(VLDUnits::cm()->units(), true));
    panel->nAcrossPagesDXFAnalysisAction(2);
    panel->nDownPagesDXFAnalysisAction(3);
    panel->orientationDXFAnalysisAction(*VLDPrintInfo::orientationName(VLDPrintInfo::kPortrait, true));
    panel->printScaleDXFAnalysis(50);
    panel->dxfAdjustAction();
    EXPECT_EQ(hooks.events.back(), "end");
    // Goes through both layers, including the empty, inactive "Text": the one working scale must
    // reach them all.
    for (const Ref<VLDLayer>& layer : document->layers()) {
        EXPECT_DOUBLE_EQ(layer->vldScale()->scaleScale(), 4) << *layer->layerName();
        EXPECT_EQ(layer->vldScale()->units()->units(), VLDUnits::cm()->units()) << *layer->layerName();
    }
    EXPECT_EQ(document->pagesSpec()->pagesAcross(), 2);
    EXPECT_EQ(document->pagesSpec()->pagesDown(), 3);
    EXPECT_EQ(document->vldPrintInfo()->orientation(), VLDPrintInfo::kPortrait);
    EXPECT_DOUBLE_EQ(document->vldPrintInfo()->printScalingFactor(), 0.5);
    // Moved back by the drawing's corner, then scaled by a quarter.
    const platform::Rect moved = rectangle->hiddenBounds();
    // The corner goes to (100 - 100) / 4 = 0 and (50 - 50) / 4 = 0, and the size to 400 / 4 = 100
    // by 200 / 4 = 50. The new units and the print scale of 50 percent do not enter into it.
    EXPECT_NEAR(moved.origin.x, 0, 1e-9);
    EXPECT_NEAR(moved.origin.y, 0, 1e-9);
    EXPECT_NEAR(moved.size.width, 100, 1e-9);
    EXPECT_NEAR(moved.size.height, 50, 1e-9);
}

} // namespace
