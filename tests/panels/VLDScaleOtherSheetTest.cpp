/*
 * Exercises the scale design sheet by calling its action methods as a user's edits would and
 * reading the outcome from its sheetState. A fixture method builds the drawing, attaches the
 * sheet, fills it and picks its units, and has to run before other sheet calls in a test. From
 * there a ratio, paper size or project size goes in, and the derived fields are compared as
 * numbers, as formatted text or both. The last test carries the result on to the layer's scale,
 * its square and the undo manager.
 */
#include "panels/VLDScaleOtherSheet.h"

#include "document/DocumentFakes.h"
#include "document/LayerFakes.h"
#include "document/LayerShape.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDScalePanel.h"

#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>

using platform::Ref;

namespace {

// The pop-up actions take a title rather than an index. The lookup result is dereferenced
// unchecked, so the index must be one that has a name.
std::string designUnitName(std::int32_t index) {
    return *VLDUnits::unitNameFromIndex(index, true);
}

// A one-layer drawing in feet holding a 10-point square, and its design sheet with the paper side in
// inches and the project side in feet.
class ScaleDesignSheet : public ::testing::Test {
protected:
    // The units are picked after the sheet is filled, so the expected numbers rest on inches and
    // feet whatever the filling chose. Beeps are reset last, which lets a test count just its own.
    // A test may call this repeatedly: the document and layer are new each time, while the sheet
    // and the square are reused.
    void open(double factor) {
        Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
        document = documentWithLayers({layer});
        document->setActiveLayer(layer.get());
        layer->addGraphic(square);
        Ref<VLDScale> scale = platform::make<VLDScale>();
        scale->setUnits(VLDUnits::feet());
        scale->setScaleScale(factor);
        layer->setVLDScale(scale);
        sheet->setInspectingDocument(document.get());
        sheet->fillFromDocument();
        sheet->unitsPrintAndDisplayScaleDesignPopupAction(designUnitName(VLDUnits::kInches));
        sheet->unitsProjectMeasurementScaleDesignPopupAction(designUnitName(VLDUnits::kFeet));
        platform::Sound::resetBeepCount();
    }
    // The shared panel controller does not belong to the fixture, so its document is cleared along
    // with the sheet's before the fixture lets go of the drawing.
    void TearDown() override {
        sheet->setInspectingDocument(nullptr);
        VLDScalePanel::sharedPanelController().setInspectingDocument(nullptr);
    }
    VLDLayer& layer() const { return *document->activeLayer(); }
    const VLDScaleOtherSheetState& state() const { return sheet->sheetState(); }

    Ref<VLDDocument> document;
    Ref<LayerShape> square = layerShape(platform::makeRect(0, 0, 10, 10));
    Ref<VLDScaleOtherSheet> sheet = platform::make<VLDScaleOtherSheet>();
};

} // namespace

TEST_F(ScaleDesignSheet, TheRatioShowsOneOnTheSmallerSide) {
    struct Case {
        double factor;
        const char* first;
        const char* second;
    };
    // A factor below 1 is shown inverted: 0.25 becomes 1 / 0.25 = 4 on the first side against 1.0
    // on the second.
    const Case cases[] = {{48, "1.0", "48"}, {0.25, "4", "1.0"}, {1, "1.0", "1.0"}};
    for (const Case& c : cases) {
        open(c.factor);
        EXPECT_EQ(state().scale.text, c.first) << c.factor;
        EXPECT_EQ(state().scaleTo.text, c.second) << c.factor;
    }
}

TEST_F(ScaleDesignSheet, PaperLengthsGiveTheProjectLengthsTheyStandFor) {
    open(120);
    EXPECT_EQ(state().paperMeasurement.text, "1.0");
    // At 1 : 120 one inch of paper stands for 120 inches, which is 10 feet; two inches give 20.
    // The same arithmetic makes 240 / 12 = 20 feet for one inch after the ratio changes below.
    EXPECT_NEAR(state().projectMeasurement.value, 10, 1e-9);
    sheet->measurementPrintAndDisplayScaleDesignTextAction(2);
    EXPECT_NEAR(state().projectMeasurement.value, 20, 1e-9);
    EXPECT_EQ(state().projectMeasurement.text, "20.000");
    // The ratio decides again from one paper unit.
    sheet->scaletoDesignTextAction(240);
    EXPECT_EQ(state().paperMeasurement.text, "1.0");
    EXPECT_NEAR(state().projectMeasurement.value, 20, 1e-9);
    EXPECT_TRUE(state().applyHighlighted);
    // The project width of 10 feet needs 1 inch of paper at 1 : 120.
    sheet->scaletoDesignTextAction(120);
    sheet->widthProjectMeasurementScaleDesignTextAction(10);
    EXPECT_NEAR(state().requiredWidth.value, 1, 1e-9);
    EXPECT_FALSE(state().applyHighlighted);
}

TEST_F(ScaleDesignSheet, OtherUnitsConvertThePaperSizeAndKeepTheRatio) {
    open(120);
    sheet->widthPrintAndDisplayScaleDesignTextAction(2);
    sheet->heightPrintAndDisplayScaleDesignTextAction(3);
    sheet->unitsPrintAndDisplayScaleDesignPopupAction(designUnitName(VLDUnits::kMillimeters));
    // Two and three inches at 25.4 mm each. The ratio has no unit, so it stays at 1 : 120.
    EXPECT_NEAR(state().paperWidth.value, 50.8, 1e-9);
    EXPECT_NEAR(state().paperHeight.value, 76.2, 1e-9);
    EXPECT_EQ(state().scaleTo.text, "120");
    EXPECT_EQ(state().scale.text, "1.0");
}

TEST_F(ScaleDesignSheet, PrecisionsAreHeldToTheirRange) {
    struct Case {
        int typed;
        int held;
    };
    // Both precisions are clamped to 0 through 9. The entry of 5 has to come last, because the
    // check after the loop counts the decimals that it leaves in the project width.
    const Case cases[] = {{12, 9}, {-1, 0}, {5, 5}};
    open(120);
    for (const Case& c : cases) {
        sheet->precisionPrintAndDisplayAction(c.typed);
        sheet->precisionProjectMeasurementsAction(c.typed);
        EXPECT_EQ(state().paperPrecision, c.held) << c.typed;
        EXPECT_EQ(state().projectPrecision, c.held) << c.typed;
    }
    EXPECT_EQ(state().projectWidth.text.substr(state().projectWidth.text.find('.') + 1).size(), 5u);
}

TEST_F(ScaleDesignSheet, OtherReselectsTheCurrentScaleAndBeeps) {
    open(48);
    sheet->commonScalesScaleDesignTextAction(VLDScale::nameForUnnamedScale());
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    // The pop-up must go back to the title for 48, so that it does not keep showing the unnamed
    // entry beside an unchanged ratio.
    EXPECT_EQ(state().commonScaleTitle, VLDScale::nameFromScale(48));
    EXPECT_EQ(state().scaleTo.text, "48");
}

TEST_F(ScaleDesignSheet, AFirstRatioNumberOfZeroIsRefusedWithoutInfinities) {
    open(120);
    sheet->scaleScaleDesignTextAction(0);
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_EQ(state().scale.text, "1.0");
    EXPECT_EQ(state().scaleTo.text, "120");
    sheet->widthProjectMeasurementScaleDesignTextAction(0);
    sheet->precisionProjectMeasurementsAction(4);
    // A zero that got into the ratio would surface in the quotients, so both the numbers and their
    // text are searched for infinities and NaNs.
    for (const VLDScaleDesignField* field : {&state().requiredWidth, &state().availableWidth,
                                             &state().projectMeasurement, &state().paperWidth}) {
        EXPECT_TRUE(std::isfinite(field->value));
        EXPECT_EQ(field->text.find("inf"), std::string::npos);
        EXPECT_EQ(field->text.find("nan"), std::string::npos);
    }
}

TEST_F(ScaleDesignSheet, ApplyRescalesInOneUndoStepOrChangesNothingForTheSameFactor) {
    open(1);
    // This differs from 1 by a ten-millionth, which counts as the same factor. The exact
    // comparison below shows that the typed value is not stored, and no undo step is left behind.
    sheet->scaletoDesignTextAction(1.0000001);
    sheet->applyScaleDesignButtonAction();
    EXPECT_EQ(layer().vldScale()->scaleScale(), 1);
    EXPECT_FALSE(document->undoManager()->canUndo());

    sheet->scaletoDesignTextAction(48);
    sheet->rescaleGraphicsScaleDesignCheckboxAction(true);
    sheet->applyScaleDesignButtonAction();
    EXPECT_EQ(layer().vldScale()->scaleScale(), 48);
    EXPECT_EQ(layer().vldScale()->units()->units(), VLDUnits::kFeet);
    // With rescaling on, graphics shrink by old factor over new: 10 * 1 / 48. A single undo must
    // bring back both the factor and this width.
    EXPECT_NEAR(square->shape.size.width, 10.0 / 48, 1e-9);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Scale");
    document->undoManager()->undo();
    EXPECT_EQ(layer().vldScale()->scaleScale(), 1);
    EXPECT_NEAR(square->shape.size.width, 10, 1e-9);
}
