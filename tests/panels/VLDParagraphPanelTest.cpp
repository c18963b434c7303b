/*
 * Checks that paragraph edits reach the selected texts, or the default paragraph when no text is
 * selected, with the right signs, units and undo steps. The first tests use a panel whose
 * selection is set by hand on a FakeDocument; those built on InspectedTexts use a real drawing
 * view, because flow and alignment go through it. A test selects, syncs the panel, acts inside one
 * undo group and then reads the texts, the panel state and the undo manager. The default
 * paragraph, the stored defaults, the shared panels and the command hooks outlive a single test,
 * so they are put back around it.
 */
#include "panels/VLDParagraphPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "canvas/CanvasFakes.h"
#include "canvas/CanvasTextPanelHooks.h"
#include "canvas/PasteboardFakes.h"
#include "canvas/commands/TextPanelCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDPanelCommands.h"
#include "panels/VLDTabPanel.h"
#include "preferences/AppHooksFakes.h"
#include "preferences/VLDShellActionRouter.h"
#include "text/VLDTextArea.h"

#include "platform/Font.h"
#include "platform/ParagraphStyle.h"
#include "platform/PropertyListSerialization.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using platform::Ref;

namespace {

using ParagraphPanel = FakeSelectionPanel<VLDParagraphPanel>;

// Reads the paragraph style in force at one character, or null if that character has none. The
// default index looks at the start of the text; the last character can only be asked for as
// length() - 1 while the text is not empty.
Ref<const platform::ParagraphStyle> styleOf(const VLDTextArea& text, std::size_t index = 0) {
    const platform::AttributeValue* value =
        text.vldContents()->attributeAtIndex(platform::kParagraphStyleAttributeName, index);
    return value ? value->paragraphStyle() : nullptr;
}

class VLDParagraphPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Run before as well as after each test, so that a default paragraph changed elsewhere
        // cannot leak in.
        restoreFactory();
        // With the panel in points, the numbers passed to the actions can be compared directly
        // with the stored ones.
        panel->fineScale()->setUnitsFineScale(VLDUnits::points());
        panel->fineScale()->syncFormatters();
    }
    void TearDown() override { restoreFactory(); }
    // A temporary panel is enough, since the default paragraph is kept outside any one panel and
    // is reached through defaultParagraph().
    static void restoreFactory() { platform::make<VLDParagraphPanel>()->restoreFactoryDefaults(); }

    // One user action: its changes as one undo step.
    void act(const std::function<void()>& action) {
        // A group in which nothing is registered adds no step; the test of the default paragraph
        // relies on this when it expects a count of 0.
        doc.undo->beginUndoGrouping();
        action();
        doc.undo->endUndoGrouping();
    }

    FakeDocument doc;
    Ref<ParagraphPanel> panel = platform::make<ParagraphPanel>();
};

TEST_F(VLDParagraphPanelTest, EachEditChangesTheSelectedTextsInOneNamedStepKeepingTheirTabStops) {
    const Ref<VLDTextArea> first = textAreaIn(doc, "One\tTwo\nThree");
    const Ref<VLDTextArea> second = textAreaIn(doc, "Four");
    const Ref<VLDBezier> path = squareIn(doc);
    // The first text's stop at 90 lives in its paragraph style; the paragraph must keep it.
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    tabs->stopsTab().front()->setPositionTabStop(90);
    act([&] { first->setGraphicTabs(tabs); });
    // The path comes first on purpose: edits have to pass over a graphic that is not a text and
    // still reach both texts behind it.
    panel->selection = {path, first, second};
    panel->syncPanel();

    // Each case pairs an edit with the reader of the one value it should change, the number
    // expected in the style and the name of its undo step.
    struct Case {
        const char* name;
        std::function<void(VLDParagraphPanel&)> edit;
        std::function<double(const platform::ParagraphStyle&)> read;
        double stored;
        const char* undoName;
    };
    // The two left indents drop the sign, so -12 is stored as 12 and -7 as 7. The right indent is
    // measured from the far edge and is stored negative, so 2 becomes -2.
    const Case cases[] = {
        {"first indent keeps its size", [](VLDParagraphPanel& p) { p.firstLineHeadIndentFloatAction(-12); },
         [](const platform::ParagraphStyle& s) { return s.firstLineHeadIndent(); }, 12,
         "Change First Indent"},
        {"body indent keeps its size", [](VLDParagraphPanel& p) { p.headIndentFloatAction(-7); },
         [](const platform::ParagraphStyle& s) { return s.headIndent(); }, 7, "Change Body Indent"},
        {"right indent is stored negative", [](VLDParagraphPanel& p) { p.tailIndentFloatAction(2); },
         [](const platform::ParagraphStyle& s) { return s.tailIndent(); }, -2, "Change Right Indent"},
        {"space below", [](VLDParagraphPanel& p) { p.paragraphSpacingAction(3); },
         [](const platform::ParagraphStyle& s) { return s.paragraphSpacing(); }, 3, "Change Below Spacing"},
        {"space above", [](VLDParagraphPanel& p) { p.paragraphSpacingBeforeAction(4); },
         [](const platform::ParagraphStyle& s) { return s.paragraphSpacingBefore(); }, 4,
         "Change Above Spacing"},
        {"line spacing", [](VLDParagraphPanel& p) { p.lineSpacingAction(15); },
         [](const platform::ParagraphStyle& s) { return s.lineSpacing(); }, 15, "Change Line Spacing"},
    };
    for (const Case& c : cases) {
        // Setting the tabs above has already made a step, so the count is compared with its value
        // before this edit and not with a fixed number.
        const std::size_t steps = doc.undo->undoCount();
        act([&] { c.edit(*panel); });
        for (const VLDTextArea* text : {first.get(), second.get()}) {
            // The last character: the whole text changes.
            const Ref<const platform::ParagraphStyle> style =
                styleOf(*text, text->vldContents()->length() - 1);
            ASSERT_TRUE(style) << c.name;
            EXPECT_DOUBLE_EQ(c.read(*style), c.stored) << c.name;
        }
        // An edit replaces the paragraph style, and the tab stops are part of it; a style built
        // afresh would lose the stop at 90.
        ASSERT_EQ(styleOf(*first)->tabStops().size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(styleOf(*first)->tabStops().front().location(), 90) << c.name;
        EXPECT_EQ(doc.undo->undoCount(), steps + 1) << c.name;
        EXPECT_EQ(doc.undo->undoActionName(), c.undoName) << c.name;
    }

    // One undo takes back only the last edit, in both texts.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_DOUBLE_EQ(styleOf(*first)->lineSpacing(), 0);
    EXPECT_DOUBLE_EQ(styleOf(*second)->lineSpacing(), 0);
    // The spacing above was set one edit earlier and has to survive the undo of the line spacing.
    EXPECT_DOUBLE_EQ(styleOf(*second)->paragraphSpacingBefore(), 4);
    ASSERT_TRUE(doc.undo->redo());
    EXPECT_DOUBLE_EQ(styleOf(*second)->lineSpacing(), 15);
    // Editing texts must not store a default for new items.
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(kParagraphDefaultsKey).isNull());
}

TEST_F(VLDParagraphPanelTest, WithoutTextsEditsChangeOnlyTheDefaultParagraph) {
    const Ref<VLDBezier> path = squareIn(doc);
    // A path alone counts as no text, so the edits fall through to the default paragraph.
    panel->selection = {path};
    panel->syncPanel();
    act([&] {
        panel->tailIndentFloatAction(-6);
        panel->lineSpacingAction(-15);
        panel->paddingAction(8);
    });
    EXPECT_DOUBLE_EQ(defaultParagraph()->tailIndent(), -6);
    EXPECT_DOUBLE_EQ(defaultParagraph()->lineSpacing(), -15) << "spacings are kept as typed";
    EXPECT_DOUBLE_EQ(defaultParagraph()->lineFragmentPadding(), 8);
    EXPECT_EQ(doc.undo->undoCount(), 0u) << "defaults change without undo";
    panel->textAlignementPopupAction("Center");
    EXPECT_EQ(defaultParagraph()->vldTextAlignment(), VLDParagraph::kAlignCenter);
    // The pop-up's items are numbered from 0, and Center is the third.
    EXPECT_EQ(panel->panelState().alignmentItem, std::optional<std::size_t>(2));
    EXPECT_DOUBLE_EQ(panel->panelState().rightIndent.value, 6) << "shown positive";

    // A Command-click stores it; a plain click on the default button reads the stored one back.
    panel->useCurrentForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().objectForKey(kParagraphDefaultsKey).isNull());
    // Moves the current default away from the stored -6; otherwise the read-back below would prove
    // nothing.
    panel->tailIndentFloatAction(1);
    panel->useDefaultForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_DOUBLE_EQ(defaultParagraph()->tailIndent(), -6);
}

TEST_F(VLDParagraphPanelTest, PaddingKeepsTheTextInPlaceAndUndoes) {
    const Ref<VLDTextArea> text = textAreaIn(doc, "Padded");
    panel->selection = {text};
    panel->syncPanel();
    act([&] { panel->paddingAction(9); });
    // The padding goes from 5 to 9, so the left edge moves from 20 to 16 and the width grows from
    // 200 to 200 + 2 × 4 = 208.
    EXPECT_DOUBLE_EQ(*text->lineFragmentPaddingNumber(), 9);
    // Four points more on each side: the box grows by them so the text stays where it was.
    EXPECT_DOUBLE_EQ(text->hiddenBounds().origin.x, 16);
    EXPECT_DOUBLE_EQ(text->hiddenBounds().size.width, 208);
    // Padding and box belong to one step: taking back only the padding would leave the text
    // shifted inside a box that is too wide.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_DOUBLE_EQ(*text->lineFragmentPaddingNumber(), 5);
    EXPECT_DOUBLE_EQ(text->hiddenBounds().origin.x, 20);
    EXPECT_DOUBLE_EQ(text->hiddenBounds().size.width, 200);
}

TEST_F(VLDParagraphPanelTest, RefreshShowsTheLeadTextInThePanelsUnits) {
    const Ref<VLDTextArea> text = textAreaIn(doc, "Shown");
    const Ref<VLDTextArea> empty = textAreaIn(doc, "");
    panel->selection = {text};
    act([&] { panel->firstLineHeadIndentFloatAction(36); });
    // Set on the text directly, past the panel, so the pop-up can only learn of it from
    // syncPanel().
    text->setParagraphAlignment(static_cast<std::int32_t>(VLDParagraph::kAlignRight));
    panel->fineScale()->setUnitsFineScale(VLDUnits::mm());
    panel->syncPanel();
    // 36 points are half an inch: 36 × 25.4 / 72 = 12.7. The style keeps points whichever unit is
    // shown.
    EXPECT_NEAR(panel->panelState().firstIndent.value, 12.7, 1e-9) << "36 points in millimetres";
    EXPECT_EQ(panel->panelState().alignmentItem, std::optional<std::size_t>(1));
    // The field's limit is converted along with its value; turned back into points it is the same
    // -15 as before.
    EXPECT_NEAR(panel->panelState().lineSpacing.minimum * 72 / 25.4, -15, 1e-9);
    // The other direction: 12.7 typed while the panel shows millimetres is stored as 36 points,
    // within rounding.
    act([&] { panel->firstLineHeadIndentFloatAction(12.7); });
    EXPECT_NEAR(styleOf(*text)->firstLineHeadIndent(), 36, 1e-9);

    // A text without characters has no alignment to show: the pop-up keeps what it showed.
    panel->selection = {empty};
    panel->syncPanel();
    EXPECT_FALSE(panel->panelState().alignmentItem);
}

// A drawing with two texts and a path in its drawing view, and the panel inspecting it.
struct InspectedTexts {
    FakeAppHooks app;
    // Has to stay declared above the texts: their initialisers call add(), which already puts them
    // into this document.
    CanvasFixture f{{platform::make<VLDLayer>()}};
    Ref<VLDTextArea> first = add("First");
    Ref<VLDTextArea> second = add("Second");
    Ref<VLDTextArea> empty = add("");
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    Ref<VLDParagraphPanel> panel = platform::make<VLDParagraphPanel>();

    InspectedTexts() {
        path->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 50, 50)));
        f.document->addGraphic(path);
        // This is the real panel and not the one with a selection field, so it finds the selected
        // graphics through the document it inspects.
        panel->setInspectingDocument(f.document.get());
        panel->fineScale()->setUnitsFineScale(VLDUnits::points());
    }
    // Lets the panel drop the document while the fixture still owns it.
    ~InspectedTexts() { panel->setInspectingDocument(nullptr); }
    Ref<VLDTextArea> add(const std::string& string) {
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(12));
        attributes.set(platform::kParagraphStyleAttributeName,
                       platform::ParagraphStyle::defaultParagraphStyle());
        const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
        text->setVLDContents(
            platform::make<platform::AttributedString>(std::string_view(string), attributes));
        // The same box for each text, so they lie on top of one another; selection here goes by
        // object and not by position.
        text->setHiddenBounds(platform::makeRect(20, 20, 200, 80));
        f.document->addGraphic(text);
        return text;
    }
    void select(const VLDGraphicPanel::Graphics& graphics) {
        // Cleared first because selectGraphic() adds to the selection. Passing an empty list
        // therefore leaves nothing selected.
        f.view->clearSelection();
        for (const Ref<VLDGraphic>& graphic : graphics)
            f.view->selectGraphic(graphic);
        panel->syncPanel();
    }
    platform::UndoManager& undo() const { return *f.document->undoManager(); }
    void act(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
};

TEST(VLDParagraphPanelView, FlowGoesThroughTheDrawingViewTheFirstAcceptingTextDeciding) {
    InspectedTexts d;
    // The two texts start with different flags, which shows who decides: the first is off, so the
    // switch turns both on. Had the second decided, both would have ended up off.
    d.second->setFlowAround(true);
    d.select({d.path, d.first, d.second});
    EXPECT_FALSE(d.panel->panelState().flow);
    EXPECT_TRUE(d.panel->panelState().selectedItemImage.empty());

    // The path takes no flow; the first text decides: on, for both texts.
    const std::size_t steps = d.undo().undoCount();
    d.act([&] { d.panel->flowParagraphAction(); });
    EXPECT_TRUE(d.first->flowAround());
    EXPECT_TRUE(d.second->flowAround());
    EXPECT_EQ(d.undo().undoActionName(), "Text Flow Around");
    d.panel->syncPanel();
    EXPECT_TRUE(d.panel->panelState().flow) << "the Flow item is checked";
    EXPECT_EQ(d.panel->panelState().selectedItemImage, VLDParagraphPanel::kFlowImageName);

    // One undo step gives each text its own flag back.
    ASSERT_TRUE(d.undo().undo());
    // The undo restores each text's earlier flag and does not simply switch them back, which would
    // have turned the second one off as well.
    EXPECT_FALSE(d.first->flowAround());
    EXPECT_TRUE(d.second->flowAround());
    EXPECT_EQ(d.undo().undoCount(), steps) << "one step";
    ASSERT_TRUE(d.undo().redo());
    EXPECT_TRUE(d.first->flowAround());

    // Nothing selected: new text's flag switches, and no drawing changes.
    d.select({});
    // Gives the flag for new text a known start, so that the switch to on can be seen.
    d.app.setFlowAround(false);
    d.panel->flowParagraphAction();
    EXPECT_TRUE(d.app.flowAround());
    d.panel->syncPanel();
    EXPECT_TRUE(d.panel->panelState().flow);

    // Without a drawing view nothing happens.
    d.panel->setInspectingDocument(nullptr);
    d.panel->flowParagraphAction();
    // Still on: had the action switched the flag for new text again, it would now be off.
    EXPECT_TRUE(d.app.flowAround());
}

TEST(VLDParagraphPanelView, AlignmentGoesToTheSelectedTextsAndShowsExceptForAnEmptyText) {
    InspectedTexts d;
    d.select({d.first, d.path, d.second});
    // The path between the two texts must neither stop the change nor take part in it.
    d.act([&] { d.panel->textAlignementPopupAction("Center"); });
    for (const VLDTextArea* text : {d.first.get(), d.second.get()})
        EXPECT_EQ(text->paragraphAlignment(), static_cast<std::int32_t>(VLDParagraph::kAlignCenter));
    EXPECT_EQ(d.undo().undoActionName(), "") << "the view names no step";
    // With texts selected, the alignment goes to them alone; the default paragraph changes only
    // when there is no text to take it.
    EXPECT_EQ(defaultParagraph()->vldTextAlignment(), VLDParagraph::kAlignLeft) << "the default is untouched";
    d.panel->syncPanel();
    EXPECT_EQ(d.panel->panelState().alignmentItem, std::optional<std::size_t>(2));

    // A text without characters answers no alignment: the pop-up keeps the item it showed.
    d.select({d.empty});
    // A command on an empty text must not make the pop-up claim an alignment that the text cannot
    // answer.
    d.panel->textAlignementPopupAction("Right");
    EXPECT_FALSE(d.panel->panelState().alignmentItem);
}

TEST(VLDParagraphPanelBadInput, LengthsThatAreNoNumbersAreRefusedAndHugeOnesHeld) {
    FakeDocument doc;
    const Ref<VLDTextArea> text = textAreaIn(doc, "Kept");
    const Ref<ParagraphPanel> panel = platform::make<ParagraphPanel>();
    panel->fineScale()->setUnitsFineScale(VLDUnits::points());
    panel->selection = {text};
    panel->syncPanel();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Both infinities are refused like a value that is no number and are not cut to the limit,
    // unlike the finite 1e300 further down.
    for (const double typed : {nan, inf, -inf}) {
        panel->firstLineHeadIndentFloatAction(typed);
        panel->lineSpacingAction(typed);
        panel->paddingAction(typed);
    }
    EXPECT_EQ(doc.undo->undoCount(), 0u) << "nothing stored";
    EXPECT_DOUBLE_EQ(*text->lineFragmentPaddingNumber(), 5);
    // A finite length beyond the limit is accepted but held at kTypedLengthLimit, then negated
    // like any other right indent.
    panel->tailIndentFloatAction(1e300);
    EXPECT_DOUBLE_EQ(styleOf(*text)->tailIndent(), -VLDPanel::kTypedLengthLimit);
}

} // namespace

TEST(VLDParagraphPanelView, PastedFormsAndTabsGoThroughTheSharedPanelsOfThePastingDrawing) {
    InspectedTexts d;
    const Ref<platform::Pasteboard> pasteboard = freshGeneralPasteboard();
    VLDShellActionRouter router;
    // Connects the paste commands to the shared panels; without it the canvas would have no panel
    // to send the forms to.
    installPanelCommands(router);
    // Writes a form as a binary property list under its pasteboard type. A failed ASSERT leaves
    // just this lambda, not the test.
    const auto put = [&](const platform::PlistValue& list, std::string_view type) {
        platform::PlistData data;
        ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
            list, platform::PropertyListFormat::binary, &data, nullptr));
        pasteboard->setData(data, type);
    };
    const Ref<VLDParagraph> centred = VLDParagraph::initDefaultDefault();
    centred->setVLDTextAlignment(VLDParagraph::kAlignCenter);
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    tabs->stopsTab().front()->setPositionTabStop(90);
    // Cleared once, before both forms are written; clearing in between would drop the paragraph
    // form.
    pasteboard->clearContents();
    put(centred->propertyListRepresentation(), kParagraphPasteboardType);
    put(tabs->propertyListRepresentation(), kTabsPasteboardType);
    d.select({d.first});
    VLDParagraphPanel& paragraphs = VLDParagraphPanel::formController();
    VLDTabPanel& tabPanel = VLDTabPanel::formController();
    // The shared panels may still inspect the document of an earlier test. Starting both from null
    // also makes visible which of them the paste leaves on the drawing.
    paragraphs.setInspectingDocument(nullptr);
    tabPanel.setInspectingDocument(nullptr);

    // Read from the text and not assumed, so the later checks hold whatever alignment new text
    // starts with.
    const std::int32_t before = d.first->paragraphAlignment();
    // The paragraph panel inspects nothing at this moment, so the paste has to lend it the view's
    // drawing and then put the former document back.
    d.act([&] { TextPanelCommands(*d.f.view).pasteParagraphForm(); });
    EXPECT_EQ(d.first->paragraphAlignment(), static_cast<std::int32_t>(VLDParagraph::kAlignCenter));
    EXPECT_EQ(d.second->paragraphAlignment(), before) << "only the selected text";
    EXPECT_EQ(d.undo().undoActionName(), "Paste Paragraph Form");
    EXPECT_EQ(paragraphs.inspectingDocument(), nullptr) << "the paragraph panel inspects what it did before";

    d.act([&] { TextPanelCommands(*d.f.view).pasteTabs(); });
    ASSERT_FALSE(d.first->tabs().empty());
    EXPECT_DOUBLE_EQ(d.first->tabs().front()->stopsTab().front()->positionTabStop(), 90);
    EXPECT_EQ(d.undo().undoActionName(), "Paste Tabs");
    EXPECT_EQ(tabPanel.inspectingDocument(), d.f.document.get()) << "the tab panel stays on the drawing";

    // Two pastes made two steps: the first undo takes back the tabs and the second the alignment.
    ASSERT_TRUE(d.undo().undo());
    ASSERT_TRUE(d.undo().undo());
    EXPECT_EQ(d.first->paragraphAlignment(), before);
    // The shared tab panel lives on after this test while the drawing does not, so it has to let
    // go of the document here.
    tabPanel.setInspectingDocument(nullptr);
    // The hooks are global and would otherwise stay installed after the local router is gone.
    installCanvasTextPanelHooks(nullptr);
}
