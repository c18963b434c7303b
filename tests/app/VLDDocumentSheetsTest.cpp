// The drawing window's numbering and properties sheets, driven through their controllers.

#include "MenuFixture.h"
#include "document/DocumentFakes.h"

#include "app/VLDNumeratePanel.h"
#include "app/VLDPropertiesPanel.h"
#include "app/VLDRepeatCommand.h"
#include "document/DocumentTypes.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDProperties.h"
#include "preferences/VLDMenuTags.h"
#include "shapes/VLDRectangle.h"

#include "platform/UndoManager.h"

namespace {

using StringList = std::vector<std::string>;
using List = VLDPropertiesPanel::List;

// Fields that hold typed text the sheet was not told about.
class TypedFields : public VLDNumerateView {
public:
    void showSheet() override { shown = true; }
    void closeSheet() override { shown = false; }
    // Ignored, because the tests read the panel's sheetState() directly.
    void sheetChanged() override {}
    // Hands over the text as typed, without checking it, so turning the numbers from text is left
    // to the panel.
    void readFields(std::string* p, std::string* s, std::string* f, std::string* st) override {
        *p = prefix;
        *s = suffix;
        *f = first;
        *st = step;
    }
    // The numbers are held as text, like the affixes, so that a test can type something that isn't
    // a number.
    std::string prefix = "N_", suffix, first = "1", step = "1";
    bool shown = false;
};

class DocumentSheetsTest : public MenuFixture {
protected:
    // A rectangle on the drawing's active layer, selected in the view.
    platform::Ref<VLDRectangle> addSelectedRectangle(double x) {
        // The shape goes both into the drawing and into the view's selection, since adding it to
        // the drawing doesn't select it here. Calls with x = 10 and x = 100 give rectangles from
        // 10 to 50 and from 100 to 140, which don't overlap.
        const platform::Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect(platform::makeRect(x, 20, 40, 30));
        window.drawing->addGraphic(shape);
        view.selection.push_back(shape);
        return shape;
    }
    // The panel works on the drawing it finds through the delegate, so openDrawing() comes first
    // in the tests that use it.
    std::unique_ptr<VLDNumeratePanel> numeratePanel() { return makeMainDrawingNumeratePanel(*delegate); }
};

// The popup actions take an item's title, not its code, so the tests translate here. The name is
// used without a check, so the code must be one that has a name.
std::string title(std::int32_t code) {
    return *VLDNumerate::targetNumerateName(code, true);
}

} // namespace

TEST_F(DocumentSheetsTest, TheNumberingSheetEnablesWhatTheSettingsAllow) {
    openDrawing();
    addSelectedRectangle(10);
    std::unique_ptr<VLDNumeratePanel> panel = numeratePanel();
    ASSERT_TRUE(panel);
    // A setting the sheet can't allow with one page. The sync must do more than grey out the box:
    // it also clears the value in the drawing's own settings, as the checks below show.
    window.drawing->vldNumerate()->setPageSequenceNumerate(true);
    panel->syncNumeratePanel();
    // A reference, so the later checks see the state after each action without fetching it again.
    const VLDNumeratePanel::SheetState& state = panel->sheetState();
    EXPECT_FALSE(state.pageSequence) << "every graphic is on page 1";
    EXPECT_FALSE(state.pageSequenceEnabled);
    EXPECT_FALSE(window.drawing->vldNumerate()->pageSequenceNumerate());

    // No graphic has a text, so "Text" cannot be chosen and the target moves to what can.
    EXPECT_FALSE(state.target.item(title(VLDNumerate::kTargetText))->enabled);
    EXPECT_TRUE(state.target.item(title(VLDNumerate::kTargetAddText))->enabled);
    panel->targetNumeratePopupAction(title(VLDNumerate::kTargetAddText));
    EXPECT_EQ(state.target.selectedTitle, title(VLDNumerate::kTargetAddText));
    // With no text in the drawing there is nothing to renumber, so that button is disabled and the
    // highlight goes to the numbering button.
    EXPECT_FALSE(state.renumberEnabled);
    EXPECT_TRUE(state.numberHighlighted);
    EXPECT_FALSE(state.renumberHighlighted);

    EXPECT_TRUE(state.reference.enabled);
    panel->sequenceNumeratePopupAction(
        *VLDNumerate::sequenceNumerateName(VLDNumerate::kSequencePaintingOrder, true));
    // Painting order doesn't depend on where the graphics lie, so there is no reference edge to
    // choose.
    EXPECT_FALSE(state.reference.enabled);
    // A sequence down offers no left edge: the reference moves to the centres.
    panel->sequenceNumeratePopupAction(*VLDNumerate::sequenceNumerateName(VLDNumerate::kSequenceDown, true));
    EXPECT_TRUE(state.reference.enabled);
    EXPECT_FALSE(
        state.reference.item(*VLDNumerate::referenceNumerateName(VLDNumerate::kReferenceLeftEdges, true))
            ->enabled);
    // The move reaches the drawing's settings and not just the popup, so a run would use the
    // centres.
    EXPECT_EQ(window.drawing->vldNumerate()->referenceNumerate(), VLDNumerate::kReferenceCenters);

    // Without a selection "Selected" gives way to the active layer.
    view.selection.clear();
    // Clearing the selection doesn't tell the panel anything; the sync makes it look at the
    // selection again.
    panel->syncNumeratePanel();
    EXPECT_EQ(window.drawing->vldNumerate()->choiceNumerate(), VLDNumerate::kChoiceActiveLayer);
}

TEST_F(DocumentSheetsTest, ATypedPrefixSurvivesAPopupChange) {
    openDrawing();
    addSelectedRectangle(10);
    std::unique_ptr<VLDNumeratePanel> panel = numeratePanel();
    TypedFields fields;
    panel->setView(&fields);
    // Typed into the fields alone: no action has passed this text to the panel or to the drawing
    // yet.
    fields.prefix = "Room ";
    fields.suffix = "-b";
    // Any popup change fills the sheet again from the settings, so the panel must read the typed
    // fields first or the new prefix and suffix would be lost.
    panel->choiceNumeratePopupAction(*VLDNumerate::choiceNumerateName(VLDNumerate::kChoiceActiveLayer, true));
    // The space at the end is kept, because it is part of the numbering text.
    EXPECT_EQ(window.drawing->vldNumerate()->prefixTextNumerate(), "Room ");
    EXPECT_EQ(window.drawing->vldNumerate()->suffixTextNumerate(), "-b");
    EXPECT_EQ(panel->sheetState().prefix, "Room ");
}

// One run has four effects: the drawing keeps the settings it used, the application takes them as
// its default, the default is recorded as state, and the repeat command is armed.
TEST_F(DocumentSheetsTest, ARunBecomesTheDefaultAndTheRepeat) {
    openDrawing();
    addSelectedRectangle(10);
    addSelectedRectangle(100);
    std::unique_ptr<VLDNumeratePanel> panel = numeratePanel();
    TypedFields fields;
    panel->setView(&fields);
    panel->runNumerate();
    EXPECT_TRUE(fields.shown);
    panel->targetNumeratePopupAction(title(VLDNumerate::kTargetAddText));
    fields.prefix = "A-";
    fields.first = "10";
    // Not a number, to show that bad input doesn't stop the run: the step is read as 0 and the
    // sheet still closes.
    fields.step = "x";
    panel->numberNumerate();
    EXPECT_FALSE(fields.shown);

    VLDNumerate& used = *window.drawing->vldNumerate();
    EXPECT_TRUE(used.numerateUsedOnce());
    EXPECT_EQ(used.stepNumberNumerate(), 0) << "a step that is no number reads as 0";
    EXPECT_EQ(window.drawing->undoManager()->undoActionName(), "Auto Numerate");
    const VLDNumerate* fallback = defaultNumerate(delegate->settings());
    ASSERT_NE(fallback, nullptr);
    // The mark for "used once" belongs to the drawing and isn't carried over, so a drawing that
    // starts from the default counts as not yet numbered.
    EXPECT_FALSE(fallback->numerateUsedOnce());
    EXPECT_EQ(fallback->prefixTextNumerate(), "A-");
    EXPECT_EQ(fallback->targetNumerate(), VLDNumerate::kTargetAddText);
    EXPECT_EQ(VLDAppDelegate::appStateObjectForKey("DefaultNumerate.Tobrenn"),
              fallback->propertyListRepresentation());

    // A new drawing starts from the run's settings.
    {
        // Has to hold the default before the document is made, because a new document takes over
        // its numbering settings at that point.
        FakeDocumentAppHooks hooks;
        hooks.settings.numerate = platform::Ref<const VLDNumerate>::retaining(fallback);
        const platform::Ref<VLDDocument> fresh = platform::make<VLDDocument>();
        EXPECT_EQ(fresh->vldNumerate()->propertyListRepresentation(), fallback->propertyListRepresentation());
        // Equal content in a different object: changing the numbering in one drawing must not
        // change the default for the next.
        EXPECT_NE(fresh->vldNumerate().get(), fallback) << "a copy of its own";
    }

    EXPECT_TRUE(menus->repeat().armed());
    EXPECT_EQ(menus->repeat().repeatMenuName(), "Auto Numerate");
    EXPECT_TRUE(enabled(kRepeatItemTag));
    // Repeating runs the drawing's settings with the last run's numbers and affixes.
    window.drawing->vldNumerate()->setPrefixTextNumerate("Z-");
    // Changed after the run on purpose. That "A-" and 10 come back shows that the repeat holds its
    // own values and writes them into the drawing's settings before it runs.
    window.drawing->vldNumerate()->setFirstNumberNumerate(50);
    menus->repeat().repeatAction();
    EXPECT_EQ(window.drawing->vldNumerate()->prefixTextNumerate(), "A-");
    EXPECT_EQ(window.drawing->vldNumerate()->firstNumberNumerate(), 10);
}

TEST_F(DocumentSheetsTest, AuthorsListEditsKeepItSortedIgnoringCase) {
    openDrawing();
    window.drawing->setDocProperties(platform::make<VLDProperties>());
    VLDProperties& properties = *window.drawing->docProperties();
    properties.setAuthorsProperty(StringList{"Ann", "bob", "Carl"});
    VLDPropertiesPanel panel(*window.drawing);
    panel.runPropertiesPanel();

    // Matches "bob" when case is ignored, so nothing is added and the old spelling stays. The
    // entry is still remembered, here at index 1, as the one a later edit acts on.
    panel.listPropertiesAction(List::authors, std::string("BOB"));
    EXPECT_EQ(properties.authorsProperty(), (StringList{"Ann", "bob", "Carl"}));
    EXPECT_EQ(panel.rememberedIndex(List::authors), 1u);

    // Sorted without regard to case, "bea" falls between "Ann" and "bob". It takes index 1 and
    // moves "bob" to 2.
    panel.listPropertiesAction(List::authors, std::string("bea"));
    EXPECT_EQ(properties.authorsProperty(), (StringList{"Ann", "bea", "bob", "Carl"}));
    EXPECT_EQ(panel.rememberedIndex(List::authors), 1u);
    EXPECT_EQ(panel.sheetState().authors.selected, 1);

    // Blank text removes the remembered entry; no text value does nothing.
    panel.listPropertiesAction(List::authors, std::nullopt);
    panel.listPropertiesAction(List::authors, std::string("  "));
    // Just "bea", the remembered entry at index 1, is gone. Had the call without a text also
    // removed something, two names would be left instead of three.
    EXPECT_EQ(properties.authorsProperty(), (StringList{"Ann", "bob", "Carl"}));
    // After a removal the remembered index steps back by one, from 1 to 0.
    EXPECT_EQ(panel.rememberedIndex(List::authors), 0u);

    // An empty list becomes the text alone.
    panel.listPropertiesAction(List::keywords, std::string("plan"));
    EXPECT_EQ(properties.keywordsProperty(), (StringList{"plan"}));
}

TEST_F(DocumentSheetsTest, CancelPutsBackAndOkUndoesAsOneStep) {
    openDrawing();
    window.drawing->setDocProperties(platform::make<VLDProperties>());
    VLDProperties& properties = *window.drawing->docProperties();
    // No value at all, which differs from an empty list. Cancel has to bring back this absence,
    // not leave an empty list behind.
    properties.setKeywordsProperty(std::nullopt);
    properties.setTitleProperty(std::nullopt);
    VLDPropertiesPanel panel(*window.drawing);

    panel.runPropertiesPanel();
    // List edits go into the drawing's properties at once, while the title below stays in the
    // sheet until OK. Cancel must therefore undo the first and drop the second.
    panel.listPropertiesAction(List::keywords, std::string("kitchen"));
    panel.sheetState().title = "Ground floor";
    panel.cancelPropertiesAction();
    EXPECT_FALSE(properties.keywordsProperty());
    EXPECT_FALSE(properties.titleProperty());

    panel.runPropertiesPanel();
    panel.sheetState().title = "Ground floor";
    panel.okPropertiesAction();
    EXPECT_EQ(properties.titleProperty(), "Ground floor");
    platform::UndoManager& undo = *window.drawing->undoManager();
    EXPECT_EQ(undo.undoActionName(), "Change Drawing Properties");
    undo.undo();
    // Fetched from the drawing again, not through the reference above, so the check holds whether
    // undo changes the properties object or puts another in its place.
    EXPECT_FALSE(window.drawing->docProperties()->titleProperty());
    undo.redo();
    EXPECT_EQ(window.drawing->docProperties()->titleProperty(), "Ground floor");
    panel.sheetState().title = "Top floor";
    panel.runPropertiesPanel();
    panel.sheetState().title = "Top floor";
    panel.okPropertiesAction();
    // One undo leads from "Top floor" back to "Ground floor" and not to the empty title, so each
    // OK is a step of its own.
    undo.undo();
    EXPECT_EQ(window.drawing->docProperties()->titleProperty(), "Ground floor");
}

TEST_F(DocumentSheetsTest, PreviewContentAndFormat) {
    openDrawing();
    window.drawing->setDocProperties(platform::make<VLDProperties>());
    // Three pages across and one down make 3 × 1 = 3 page items, and with the four contents and
    // the separator the menu has 4 + 1 + 3 = 8.
    window.drawing->pagesSpec()->setPagesAcross(3);
    window.drawing->pagesSpec()->setPagesDown(1);
    VLDProperties& properties = *window.drawing->docProperties();
    VLDPropertiesPanel panel(*window.drawing);
    panel.runPropertiesPanel();

    // Three page items after the four contents and a separator.
    const std::vector<VLDPropertiesPanel::PopupItem>& items = panel.sheetState().content.items;
    // An ASSERT, because the next line reads items[4], which a shorter list might not have.
    ASSERT_EQ(items.size(), 8u);
    EXPECT_TRUE(items[4].separator);
    // Page 1 is stored as the "first page" content, not as a specific page with a number.
    panel.quickLookContentAction(VLDPropertiesPanel::quickLookContentPageMenuTitle(1));
    EXPECT_EQ(properties.quickLookContent(), VLDProperties::kQuickLookFirstPage);
    panel.quickLookContentAction(VLDPropertiesPanel::quickLookContentPageMenuTitle(3));
    EXPECT_EQ(properties.quickLookContent(), VLDProperties::kQuickLookSpecificPage);
    // Titles count pages from 1 but the stored number counts from 0, so page 3 is kept as 2.
    EXPECT_EQ(properties.quickLookPageNumber(), 2u);
    EXPECT_EQ(panel.sheetState().content.selectedTitle, VLDPropertiesPanel::quickLookContentPageMenuTitle(3));

    // The smaller-of flag marks both formats it chooses between.
    properties.setQuickLookUseSmallerOf_JPG_PDF(true);
    // Stored beside the flag to show which one wins: the popup displays the smallest-of item
    // although the format says TIFF.
    properties.setQuickLookFormat(kDocumentTypeTIFF);
    // The properties were changed directly, behind the sheet's back, so the popups have to be
    // built again before they are read.
    panel.syncPropertiesPanel();
    const VLDPropertiesPanel::Popup& format = panel.sheetState().format;
    const std::string smallest = format.items.back().title;
    EXPECT_EQ(format.selectedTitle, smallest);
    EXPECT_EQ(format.items.back().mark, VLDPropertiesPanel::Mark::on);
    EXPECT_EQ(format.items[0].mark, VLDPropertiesPanel::Mark::mixed);
    EXPECT_EQ(format.items[3].mark, VLDPropertiesPanel::Mark::mixed);
    EXPECT_EQ(format.items[2].mark, VLDPropertiesPanel::Mark::none);
    // OK with "Smallest" shown keeps the format stored.
    panel.okPropertiesAction();
    // The popup's shown item isn't a format of its own, so OK must not write it over the TIFF
    // stored underneath.
    EXPECT_EQ(properties.quickLookFormat(), kDocumentTypeTIFF);

    panel.runPropertiesPanel();
    // Choosing a real format also clears the smaller-of flag; otherwise the popup would go on
    // showing the smallest-of item.
    panel.formatQuickLookAction("png");
    EXPECT_FALSE(properties.quickLookUseSmallerOf_JPG_PDF());
    EXPECT_EQ(properties.quickLookFormat(), kDocumentTypePNG);
    // With the check above this pins the constant to its number, so giving the constant another
    // value fails here.
    EXPECT_EQ(properties.quickLookFormat(), 78554);

    panel.quickLookContentAction(*VLDProperties::quickLookContentName(VLDProperties::kQuickLookNone, true));
    EXPECT_EQ(properties.quickLookContent(), VLDProperties::kQuickLookNone);
    // Without preview content there is no format to choose, so the popup shrinks to one item and
    // is disabled. That item must exist, since its title is read below.
    ASSERT_EQ(panel.sheetState().format.items.size(), 1u);
    EXPECT_FALSE(panel.sheetState().format.enabled);
    EXPECT_EQ(panel.sheetState().format.selectedTitle, panel.sheetState().format.items[0].title);
}

TEST_F(DocumentSheetsTest, SetAsDefaultLeavesTheDrawingAlone) {
    openDrawing();
    window.drawing->setDocProperties(platform::make<VLDProperties>());
    VLDPropertiesPanel panel(*window.drawing);
    panel.runPropertiesPanel();
    // Set in the sheet alone; the drawing's properties don't have it yet.
    panel.sheetState().copyright = "Studio 9";
    panel.setAsDefaultAction();
    EXPECT_EQ(VLDAppDelegate::masterProperties()->copyrightProperty(), "Studio 9");
    EXPECT_FALSE(window.drawing->docProperties()->copyrightProperty());
}
