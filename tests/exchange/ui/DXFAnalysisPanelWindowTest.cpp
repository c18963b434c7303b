/*
 * Runs the DXF analysis sheet with its real Qt dialog and checks that edits made in the widgets
 * reach the panel, the layer and the graphics. The fixture builds a document with one rectangle on
 * its active layer, then starts the panel, which asks the hooks for its window; the hooks remember
 * that window so the tests can reach its dialog. Widgets are looked up by object name, so those
 * names are part of what is tested.
 */
#include "exchange/ui/DXFAnalysisPanelWindow.h"

#include "document/DocumentFakes.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "exchange/dxf/analysis/AnalysisFixtures.h"
#include "exchange/dxf/analysis/DXFAnalysisPanel.h"
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"
#include "foundation/VLDScale.h"
#include "platform/qt/QtTestApplication.h"
#include "shapes/VLDRectangle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// The sheet with its real dialog, which has no drawing window to sit on.
class QtAnalysisHooks : public FakeAnalysisHooks {
public:
    std::unique_ptr<DXFAnalysisSheetWindow> makeSheetWindow(DXFAnalysisPanel& panel) override {
        auto window = std::make_unique<DXFAnalysisPanelWindow>(panel, nullptr);
        // A plain pointer beside the unique_ptr handed to the caller: it owns nothing and is valid
        // only while the caller keeps the window.
        shown = window.get();
        return window;
    }
    DXFAnalysisPanelWindow* shown = nullptr;
};

class DXFAnalysisPanelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because Qt allows no widget before the application object exists.
        testApplication();
        rectangle->bezCreateWithRect(platform::makeRect(100, 50, 400, 200));
        const Ref<VLDLayer> layer = namedLayer("Lines");
        layer->addGraphic(rectangle);
        layer->setVLDScale(platform::make<VLDScale>());
        document = documentWithLayers({layer});
        document->setActiveLayer(layer.get());
        document->setVLDPrintInfo(platform::make<VLDPrintInfo>());
        document->vldPrintInfo()->setPrinterName(std::string(kAnyPrinterName));
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        panel = platform::make<DXFAnalysisPanel>(document.get());
        document->setDXFAnalysisSheet(panel);
        ASSERT_TRUE(panel->runDXFAnalysisPanelWithBoundsAnalysis(platform::make<VLDBoundsAnalysis>(
            document->layerGraphics().graphicsForAllLayersIncludeGuides(false))));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use shown
        // and its dialog without checking them again.
        ASSERT_TRUE(hooks.shown && hooks.shown->dialog());
    }
    // Gives null when no child has both this name and this widget type. Most callers use the
    // result at once, so the name has to match the dialog's.
    template <typename Widget> Widget* control(const char* name) {
        return hooks.shown->dialog()->findChild<Widget*>(QString::fromLatin1(name));
    }
    void type(const char* field, const QString& text) {
        QLineEdit* edit = control<QLineEdit>(field);
        edit->setText(text);
        // setText clears the modified flag and sends no editingFinished, so both are supplied by
        // hand to imitate a user who typed and left the field.
        edit->setModified(true);
        Q_EMIT edit->editingFinished();
    }

    FakeDocumentAppHooks services;
    // Declared before the document and the panel, so it is destroyed after the fixture has let go
    // of both.
    QtAnalysisHooks hooks;
    Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    Ref<VLDDocument> document;
    Ref<DXFAnalysisPanel> panel;
};

TEST_F(DXFAnalysisPanelWindowTest, ShowsTheSheetsControlsAndPassesFinishedEditsOn) {
    EXPECT_TRUE(hooks.shown->dialog()->isVisible());
    ASSERT_TRUE(control<QWidget>("dxfAnalysisView"));
    EXPECT_EQ(control<QWidget>("dxfAnalysisView")->size(), QSize(560, 420));
    EXPECT_EQ(control<QComboBox>("textEncodingDXFAnalysis")->count(), 4);
    type("scaleAfterDXFAnalysis", QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(panel->drawingScale()->scaleScale(), 100);
    EXPECT_EQ(control<QLineEdit>("scaleBeforeDXFAnalysis")->text(), QStringLiteral("1"));
    EXPECT_EQ(control<QComboBox>("scaleDXFAnalysis")->currentText().toStdString(),
              VLDScale::nameFromScale(100));
    // Text that is no number changes nothing and shows the value again.
    type("scaleAfterDXFAnalysis", QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(panel->drawingScale()->scaleScale(), 100);
    EXPECT_EQ(control<QLineEdit>("scaleAfterDXFAnalysis")->text().left(3), QStringLiteral("100"));
    // A spin box reports a change only when the value differs from the one it shows.
    control<QSpinBox>("nAcrossPagesDXFAnalysis")->setValue(2);
    EXPECT_EQ(panel->pagesSpec()->pagesAcross(), 2);
}

TEST_F(DXFAnalysisPanelWindowTest, AdjustAppliesAndHidesTheDialog) {
    type("scaleAfterDXFAnalysis", QStringLiteral("2"));
    control<QPushButton>("dxfAdjust")->click();
    EXPECT_FALSE(hooks.shown->dialog()->isVisible());
    EXPECT_DOUBLE_EQ(document->activeLayer()->vldScale()->scaleScale(), 2);
    // At scale 2 the rectangle's width of 400 becomes 400 / 2 = 200.
    EXPECT_NEAR(rectangle->hiddenBounds().size.width, 200, 1e-9);
}

TEST_F(DXFAnalysisPanelWindowTest, EscapeAcceptsTheDrawingAsRead) {
    // QDialog calls reject when Escape is pressed, so this takes the same path without a key
    // event.
    hooks.shown->dialog()->reject();
    EXPECT_FALSE(hooks.shown->dialog()->isVisible());
    EXPECT_EQ(panel->graphicDocument(), nullptr);
    EXPECT_EQ(rectangle->hiddenBounds(), platform::makeRect(100, 50, 400, 200));
}

} // namespace
