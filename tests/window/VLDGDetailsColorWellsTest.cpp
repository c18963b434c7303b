// The details drawer's colour wells linked to the colour panel: which one is active, that a closed
// drawer has none, and that the panel's colour goes to the active well's text rather than the selection.

#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTextShadowTab.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

namespace detailswells {

using platform::Ref;
using Wells = VLDGDetailsTextShadowTab;

// Each test starts with a text area selected in an open drawer at its style sub-tab, and with no
// well linked yet. The tests then link a well and hand the controller a colour, as the colour
// panel would.
class GDetailsColorWellsTest : public WindowFixture {
protected:
    // The base set-up comes first because the controller and document used here belong to it. The
    // sync stays last, so that the drawer reads a selection and sub-tab that are already in place.
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        text = VLDTextArea::textAreaWithString("coloured", 200);
        document->addGraphic(text);
        controller->documentView()->selectGraphic(text);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
        drawer().selectTextSubTab(VLDGDetailsDrawer::kStyleTextTab);
        drawer().syncGDetailsDrawer();
    }
    // The fixture lets go of its text before the base takes the window down, so it doesn't keep a
    // graphic alive beyond its document.
    void TearDown() override {
        text = nullptr;
        WindowFixture::TearDown();
    }
    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    // Gives null when the character has no foreground colour, so callers check before they use the
    // result.
    Ref<const platform::Color> colorAt(std::size_t index) const {
        return text->vldContents()->attributesAtIndex(index).color(platform::kForegroundColorAttributeName);
    }

    Ref<VLDTextArea> text;
};

TEST_F(GDetailsColorWellsTest, TheFirstActiveWellOfTheOpenDrawerAnswers) {
    // Opening the drawer and showing the tab links nothing by itself.
    EXPECT_FALSE(drawer().activeColorWell());
    EXPECT_FALSE(controller->hasActiveColorWell());
    drawer().activateColorWell(Wells::kTextStrikeColorWell);
    EXPECT_EQ(drawer().activeColorWell(), Wells::kTextStrikeColorWell);
    EXPECT_TRUE(controller->hasActiveColorWell());
    // Two active at once (the label-text tab's body and the text's shadow): the text tab's comes first.
    drawer().textShadowTab().colorWellAtIndex(5).active = true;
    // These flags are written directly because activateColorWell would switch the other wells off.
    // The strike well, linked above, has to be cleared too, or three would compete.
    drawer().textShadowTab().colorWellAtIndex(Wells::kTextShadowColorWell).active = true;
    drawer().textShadowTab().colorWellAtIndex(Wells::kTextStrikeColorWell).active = false;
    EXPECT_EQ(drawer().activeColorWell(), Wells::kTextShadowColorWell);
    // Activating one leaves it the only one.
    drawer().activateColorWell(Wells::kTextBodyColorWell);
    // The loop leaves out index 0, the body well just activated. If that well had another number,
    // the loop would find it active and fail.
    for (std::size_t i = 1; i < Wells::kColorWellCount; ++i)
        EXPECT_FALSE(drawer().textShadowTab().colorWellAtIndex(i).active) << i;

    drawer().vldCloseDrawer();
    // The body well was linked up to this point, so closing the drawer is what empties the answer.
    EXPECT_FALSE(drawer().activeColorWell()) << "a closed drawer answers no well";
    EXPECT_FALSE(controller->hasActiveColorWell());
    EXPECT_FALSE(controller->takeColorForActiveWell(platform::Color::calibratedRGB(0, 0, 1)));
}

TEST_F(GDetailsColorWellsTest, ThePanelsColourGoesToTheActiveWell) {
    // False means the colour was not taken, which leaves the caller to apply it elsewhere.
    EXPECT_FALSE(controller->takeColorForActiveWell(platform::Color::calibratedRGB(0, 0, 1)))
        << "no active well: the selection takes it";
    drawer().activateColorWell(Wells::kTextBodyColorWell);
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    EXPECT_TRUE(controller->takeColorForActiveWell(red));
    ASSERT_NE(colorAt(0), nullptr);
    EXPECT_NEAR(colorAt(0)->redComponent(), 1, 1e-9);
    EXPECT_EQ(drawer().activeColorWell(), Wells::kTextBodyColorWell) << "still linked while its tab shows";
    drawer().selectTextSubTab(VLDGDetailsDrawer::kSizeTextTab);
    // The check comes after the sync, so selecting the sub-tab alone is not shown to unlink
    // anything.
    drawer().syncGDetailsDrawer();
    EXPECT_FALSE(drawer().activeColorWell()) << "another sub-tab unlinks the wells";
}

TEST_F(GDetailsColorWellsTest, ALabelTextsWellsActOnTheLabelWithUndo) {
    // With grouping by event off, the loop must open and close a group around each colour change,
    // which makes it exactly one undo.
    document->undoManager()->setGroupsByEvent(false);
    const Ref<VLDLabelText> label = platform::make<VLDLabelText>();
    label->setHiddenBounds(platform::makeRect(40, 50, 200, 20));
    // The label line runs through the middle of its bounds: x from 40 to 240 is the full width of
    // 200, and y 60 is halfway between 50 and 70.
    label->setStartLabelPoint({40, 60});
    label->setEndLabelPoint({240, 60});
    document->addGraphic(label);
    // The text area from the set-up is still selected and would otherwise share the selection with
    // the label.
    controller->documentView()->clearSelection();
    controller->documentView()->selectGraphic(label);
    drawer().selectTextSubTab(VLDGDetailsDrawer::kStyleTextTab);
    drawer().syncGDetailsDrawer();
    ASSERT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kLabelTextTab);
    document->undoManager()->removeAllActions();
    // The checks read the attributes of character 0, so the label must have at least one.
    ASSERT_GT(label->vldContents()->length(), 0u);
    // Reads the label's contents anew on each call, so the same key can be compared before the
    // change, after it and after the undo.
    const auto colourOf = [&label](std::string_view key) {
        return label->vldContents()->attributesAtIndex(0).color(key);
    };
    struct Case {
        Wells::ColorWell textWell;
        std::size_t labelWell;
        std::string_view key;
    };
    const Case cases[] = {
        {Wells::kTextBodyColorWell, Wells::kLabelTextBodyColorWell, platform::kForegroundColorAttributeName},
        {Wells::kTextBorderColorWell, Wells::kLabelTextBorderColorWell, platform::kStrokeColorAttributeName},
        {Wells::kTextUnderlineColorWell, Wells::kLabelTextUnderlineColorWell,
         platform::kUnderlineColorAttributeName},
    };
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    for (const Case& c : cases) {
        const Ref<const platform::Color> before = colourOf(c.key);
        // The text tab's well number is translated into the well of the tab now showing.
        // Activating the untranslated number would link a well of the other tab.
        const std::size_t well = drawer().textShadowTab().shownColorWell(c.textWell);
        EXPECT_EQ(well, c.labelWell) << "the label-text tab's own well";
        drawer().activateColorWell(well);
        EXPECT_EQ(drawer().activeColorWell(), c.labelWell);
        document->undoManager()->beginUndoGrouping();
        EXPECT_TRUE(controller->takeColorForActiveWell(red));
        document->undoManager()->endUndoGrouping();
        ASSERT_NE(colourOf(c.key), nullptr) << c.labelWell;
        EXPECT_NEAR(colourOf(c.key)->redComponent(), 1, 1e-9) << c.labelWell;
        document->undoManager()->undo();
        // A label may have had no colour under this key. Then the undo must remove the attribute
        // again, and there are no two colours to compare.
        EXPECT_EQ(colourOf(c.key) == nullptr, before == nullptr) << "undone: " << c.labelWell;
        if (colourOf(c.key) && before) {
            EXPECT_TRUE(colourOf(c.key)->isEqual(*before)) << c.labelWell;
        }
    }
}

} // namespace detailswells
