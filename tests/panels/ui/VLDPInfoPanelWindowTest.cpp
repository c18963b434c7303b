/*
 * Tests the page setup window against a document whose print settings and page layout are known
 * beforehand. The fixture registers a printer, names it in the document's settings, hands the
 * document to the window and syncs once. One test then reads the filled controls and requires that
 * filling them made no undo step; the other works the controls and reads the document and the page
 * preview. The window refers to the run loop, so the loop has to outlive it.
 */
#include "panels/ui/VLDPInfoPanelWindow.h"

#include "document/DocumentFakes.h"
#include "document/PrinterFakes.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "foundation/ui/QtApplicationEnvironment.h"
#include "panels/VLDPageView.h"

#include "platform/RunLoop.h"
#include "platform/UndoManager.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

class PageSetupWindowTest : public PrintingTest {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        // The margins are held in points but shown in the locale's unit, so the millimetre check
        // below depends on this.
        useMetricLocale(true);
        addPrinter("Office", {kLetterPaper, kA4Paper}, true);
        document = documentWithLayers({});
        Ref<VLDPrintInfo> print = platform::make<VLDPrintInfo>();
        print->setPrinterName("Office");
        print->setPaperName("A4");
        print->setLeftMargin(18);
        print->setRightMargin(18);
        print->setTopMargin(18);
        // The bottom margin differs from the other three, so a field wired to the wrong side would
        // show.
        print->setBottomMargin(40);
        document->setVLDPrintInfo(print);
        Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        // Three pages across and one down make three pages, hence "of 3" and a stepper that goes
        // up to 4.
        pages->setPagesAcross(3);
        pages->setPagesDown(1);
        document->setPagesSpec(pages);
        window.setInspectedDocument(document.get());
        window.syncPanel();
    }

    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
    // Declared before the window, which takes it by reference, and so destroyed after it.
    platform::RunLoop loop;
    VLDPInfoPanelWindow window{loop};
};

} // namespace

TEST_F(PageSetupWindowTest, ASyncFillsTheControlsWithoutEditing) {
    EXPECT_EQ(window.printerNamePopup()->currentText(), QStringLiteral("Office"));
    EXPECT_EQ(window.paperNamePopup()->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(window.paperNamePopup()->itemText(0), QStringLiteral("Custom"));
    EXPECT_EQ(window.orientationNamePopup()->currentText(), QStringLiteral("Portrait"));
    EXPECT_DOUBLE_EQ(window.scaleFactorTextField()->value(), 100);
    EXPECT_EQ(window.scaleFactorSlider()->value(), 100);
    // 40 points are 40 / 72 * 25.4 = 14.11 mm; the tolerance leaves room for a field that rounds
    // to one decimal.
    EXPECT_NEAR(window.marginTextField(VLDPInfoPanel::MarginSide::bottom)->value(), 14.1, 0.05)
        << "40 pt in mm";
    EXPECT_TRUE(window.marginTextField(VLDPInfoPanel::MarginSide::left)->isEnabled());
    EXPECT_TRUE(window.previewPageNumberStepper()->isEnabled());
    EXPECT_EQ(window.previewPageNumberStepper()->maximum(), 4) << "one step past the last page, to wrap";
    EXPECT_EQ(window.pageOfTextField()->text(), QStringLiteral("of 3"));
    // Filling a spin box from code emits valueChanged just as typing does, so a sync that let
    // those signals through would leave an undo step here.
    EXPECT_FALSE(document->undoManager()->canUndo()) << "showing the settings edits nothing";
}

TEST_F(PageSetupWindowTest, TheUsersEditsChangeTheDrawingsSettings) {
    Q_EMIT window.orientationNamePopup()->textActivated(QStringLiteral("Landscape"));
    EXPECT_EQ(document->vldPrintInfo()->orientation(), 1);
    // The field is in percent and the setting is a factor: 250 is stored as 2.5.
    window.scaleFactorTextField()->setValue(250);
    EXPECT_DOUBLE_EQ(document->vldPrintInfo()->printScalingFactor(), 2.5);
    window.previewPageNumberStepper()->setValue(4);
    EXPECT_EQ(document->vldPrintInfo()->previewPageNumber(), 1) << "past the last page wraps to the first";
    EXPECT_TRUE(document->undoManager()->canUndo());

    // The preview shows the A4 paper turned to landscape, at the common scale of small papers.
    window.syncPanel();
    const VLDPageView& preview = window.pageView();
    const platform::Rect paper = preview.paperRect();
    // A4 is taller than it is wide, so a greater width proves that the sheet was turned.
    EXPECT_GT(paper.size.width, paper.size.height);
    EXPECT_DOUBLE_EQ(paper.origin.x, VLDPageView::kPaperOffset);
    const platform::Rect page = preview.pageRect();
    EXPECT_LT(page.size.width, paper.size.width) << "the margins of a system printer";
}
