// The details drawer's label-text tab: the numbering series, its notation and printf format, and the
// label line's placement, each typed value one undo step.

#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDLayer.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "text/VLDLabelSequence.h"
#include "text/VLDLabelText.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsLabelTextTab.h"

#include "platform/AttributedString.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

using platform::Ref;

// A drawing in points with one selected label text from (40, 60) to (240, 60), the drawer open.
class GDetailsLabelTextTabTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        // With event grouping off, an undo group exists only where step() opens one, so one undo()
        // takes back exactly one action.
        document->undoManager()->setGroupsByEvent(false);
        VLDLayer& layer = *document->activeLayer();
        // The scale is changed on a copy and then handed back to the layer. In points a typed
        // "100" is 100 in the drawing's own coordinates, so the tests can compare typed numbers
        // with stored points directly.
        const Ref<VLDScale> scale = layer.layerScale()->copy();
        scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
        layer.setVLDScale(scale);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
        label = platform::make<VLDLabelText>();
        label->setHiddenBounds(platform::makeRect(40, 50, 200, 20));
        label->setStartLabelPoint({40, 60});
        label->setEndLabelPoint({240, 60});
        document->addGraphic(label);
        controller->documentView()->selectGraphic(label);
        drawer().syncGDetailsDrawer();
        // Placing and selecting the label may have registered undo actions. They are dropped here,
        // so a later canUndo() speaks only of the tab's own edits.
        undo().removeAllActions();
    }
    void TearDown() override {
        // The fixture's reference to the label is let go before the base class takes the window
        // and document down.
        label = nullptr;
        WindowFixture::TearDown();
    }
    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDGDetailsLabelTextTab& tab() { return drawer().labelTextTab(); }
    VLDLabelSequence& sequence() { return *label->labelSequence(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    // Wraps one action in its own undo group. Tests that expect canUndo() to stay false rely on a
    // group in which nothing was registered leaving nothing to undo.
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }

    Ref<VLDLabelText> label;
};

TEST_F(GDetailsLabelTextTabTest, ALabelTextShowsItsOwnTab) {
    EXPECT_EQ(drawer().detailsTabIdentifier(), "LabelText");
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kLabelTextTab);
    EXPECT_EQ(tab().lbTxtXTextField().stringValue(), "40.00");
}

TEST_F(GDetailsLabelTextTabTest, APrecisionIsHeldToItsRangeAndTheStepperGoesOneAbove) {
    struct Case {
        std::int64_t typed;
        std::int64_t stored;
    };
    // Precision is clamped to 0 through 14: 20 is stored as 14 and -3 as 0, while 5 passes
    // unchanged. The stepper's maximum follows the stored value and not the typed one, so it is
    // 15, 1 and 6 in turn.
    for (const Case c : {Case{20, 14}, Case{-3, 0}, Case{5, 5}}) {
        step([&] { tab().lblTxtPrecisionTextFieldAction(c.typed); });
        EXPECT_EQ(sequence().precisionLabelSequence(), c.stored) << c.typed;
        EXPECT_EQ(tab().lbTxtPrecisionStepperMaximum(), static_cast<double>(c.stored + 1)) << c.typed;
    }
    EXPECT_EQ(undo().undoActionName(), "Change Labels Precision");
    undo().undo();
    // The steps stored 14, 0 and 5 in that order, so one undo goes back to the 0 of the second
    // case.
    EXPECT_EQ(sequence().precisionLabelSequence(), 0);
}

TEST_F(GDetailsLabelTextTabTest, PrintfStartsFromTheFixedFormatAndBackIsNotInUse) {
    // The precision set here is what the printf format is built from later: 2 decimals in fixed
    // notation become "%.2f".
    step([&] { tab().lblTxtPrecisionTextFieldAction(2); });
    const std::string printfName = VLDLabelSequence::formLabelTextName(VLDLabelSequence::kFormPrintf, true);
    step([&] { tab().notationActionWithString(printfName); });
    EXPECT_EQ(sequence().formLabelText(), VLDLabelSequence::kFormPrintf);
    EXPECT_EQ(tab().lbTxtFormatStringTextField().stringValue(), "%.2f");
    EXPECT_TRUE(tab().formatFieldEnabled());
    EXPECT_FALSE(tab().lbTxtPrecisionStepper().enabled);
    EXPECT_EQ(undo().undoActionName(), "Change Label Format");
    // Only the notation is undone; the precision step is older and stays. Back in fixed notation
    // the format field is disabled and shows a placeholder instead of the format.
    undo().undo();
    EXPECT_EQ(sequence().formLabelText(), VLDLabelSequence::kFormFixed);
    EXPECT_FALSE(tab().formatFieldEnabled());
    EXPECT_EQ(tab().lbTxtFormatStringTextField().stringValue(), "not in use");
}

TEST_F(GDetailsLabelTextTabTest, OnlyOneFloatingConversionIsTakenAsAFormat) {
    step([&] { tab().notationActionWithString("printf"); });
    step([&] { tab().printfActionWithString("%8.3f mm"); });
    ASSERT_EQ(sequence().formatStr(), "%8.3f mm");
    // A usable format has exactly one floating-point conversion, with width, precision and
    // surrounding text allowed. These break that in different ways: another kind of conversion
    // (%s, %n, %d), a width taken from an extra argument (%*d), two conversions, an unfinished
    // one, and none at all.
    for (const char* bad : {"%s", "%n", "%*d", "%d%d", "%", "%d", "no number"}) {
        step([&] { tab().printfActionWithString(bad); });
        EXPECT_EQ(sequence().formatStr(), "%8.3f mm") << bad << ": the last good format stays";
        EXPECT_TRUE(tab().formatRefused()) << bad;
        EXPECT_EQ(tab().lbTxtFormatStringTextField().stringValue(), bad) << "the field keeps what was typed";
    }
    // The next good format both replaces the stored one and clears the refused state left by the
    // loop.
    step([&] { tab().printfActionWithString("%.1e"); });
    EXPECT_FALSE(tab().formatRefused());
    EXPECT_EQ(sequence().formatStr(), "%.1e");
}

TEST_F(GDetailsLabelTextTabTest, EachPrefixKeystrokeIsItsOwnStep) {
    step([&] { tab().lblTxtPrefixTextFieldAction("R"); });
    step([&] { tab().lblTxtPrefixTextFieldAction("Ro"); });
    EXPECT_EQ(sequence().prefixAttrStr()->utf8String(), "Ro");
    EXPECT_EQ(undo().undoActionName(), "Change Label Prefix");
    // Keystrokes are not merged: this undo goes from "Ro" to "R" and not to the prefix before
    // typing began.
    undo().undo();
    EXPECT_EQ(sequence().prefixAttrStr()->utf8String(), "R");
    EXPECT_NE(label->vldContents()->utf8String().find('R'), std::string::npos)
        << "the control string follows";
}

TEST_F(GDetailsLabelTextTabTest, AFirstValueWithinItsLimitAndAnEqualStepRegisterNothing) {
    const double first = sequence().firstValueLabelSequence();
    // std::to_string writes six decimals, so the 0.00005 survives in the typed text. A difference
    // that small counts as no change, and no undo action is registered.
    step([&] { tab().lblTxtFirstTextFieldAction(std::to_string(first + 0.00005)); });
    EXPECT_FALSE(undo().canUndo());
    step([&] { tab().lblTxtStepTextFieldAction(std::to_string(sequence().deltaValueLabelSequence())); });
    EXPECT_FALSE(undo().canUndo());
    step([&] { tab().lblTxtStepTextFieldAction("2.5"); });
    EXPECT_DOUBLE_EQ(sequence().deltaValueLabelSequence(), 2.5);
    EXPECT_EQ(undo().undoActionName(), "Change Label Step");
    // The value has more digits than a short display would show. Replacing it with 7 and undoing
    // proves that the undo action holds the number itself and not a rounded text.
    step([&] { tab().lblTxtFirstTextFieldAction("1.23456789"); });
    step([&] { tab().lblTxtFirstTextFieldAction("7"); });
    EXPECT_DOUBLE_EQ(sequence().firstValueLabelSequence(), 7);
    undo().undo();
    EXPECT_DOUBLE_EQ(sequence().firstValueLabelSequence(), 1.23456789) << "undo keeps every digit";
    undo().undo();
    EXPECT_DOUBLE_EQ(sequence().firstValueLabelSequence(), first);
}

TEST_F(GDetailsLabelTextTabTest, TheStartMovesTheWholeLabelLine) {
    // The start goes from 40 to 100, a shift of 60. The end takes the same shift, from 240 to 300,
    // so the length stays 200.
    step([&] { tab().lblTxtXTextFieldAction(VLDFieldEntry::typed("100")); });
    EXPECT_DOUBLE_EQ(label->startLabelPoint().x, 100);
    EXPECT_DOUBLE_EQ(label->endLabelPoint().x, 300);
    EXPECT_DOUBLE_EQ(label->lengthLabelText(), 200);
    EXPECT_EQ(undo().undoActionName(), "Change X Start Labels");
    undo().undo();
    EXPECT_DOUBLE_EQ(label->startLabelPoint().x, 40);
    EXPECT_DOUBLE_EQ(label->endLabelPoint().x, 240);

    step([&] { tab().lblTxtLengthTextFieldAction(VLDFieldEntry::typed("50")); });
    EXPECT_NEAR(label->lengthLabelText(), 50, 1e-9);
    EXPECT_EQ(undo().undoActionName(), "Change Axis Label Length");
}

TEST_F(GDetailsLabelTextTabTest, KerningTakesARangeOfMoreThanOneCharacter) {
    platform::Range range;
    ASSERT_TRUE(label->inspectingRange(&range));
    ASSERT_GT(range.length, 1u);
    // Kerning is the space between characters, so it needs a range of at least two. The assertions
    // on the range come first because the enabled state means nothing unless the range is as
    // expected.
    EXPECT_TRUE(tab().kernEnabled());
    label->setVLDContents(platform::make<platform::AttributedString>(std::string_view("1")));
    label->setRangeInspected(false);
    drawer().syncGDetailsDrawer();
    ASSERT_TRUE(label->inspectingRange(&range));
    ASSERT_EQ(range.length, 1u);
    EXPECT_FALSE(tab().kernEnabled()) << "one character";
    drawer().selectTextSubTab(VLDGDetailsDrawer::kFontTextTab);
    EXPECT_FALSE(drawer().textKernControl().enabled) << "the shared font sub-tab follows the label's rule";
}

} // namespace
