/*
 * Checks the drawing window's toolbar from the identifier to the finished item: the delegate turns
 * identifiers into items through its builder table, the toolbar arranges them, and user defaults
 * carry a customized arrangement to the next window. Most tests build items directly through the
 * delegate, while those about saved settings change or store a configuration first and then open
 * another window, since it is the new window that shows what was read back. The recording router
 * answers for the actions, so whether an item is enabled depends on the item's own rules until a
 * test switches the router off.
 */
#include "window/ToolbarFixture.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/OutlineCommands.h"
#include "window/VLDToolToolbarMenuItem.h"
#include "window/VLDToolbarMenuItem.h"
#include "window/VLDToolbarPopdown.h"

#include "platform/Image.h"

#include <algorithm>
#include <set>
#include <typeinfo>

namespace {

using platform::Ref;

// Order matters here, as the tests compare whole lists. The spacer appears four times among the 18
// entries, and the customization tests start from a copy of this list.
const std::vector<std::string> kDefaultItems = {
    "LayersToolbarIdentifier",         "GraphicDetailsToolbarIdentifier",
    "VLDSpaceToolbarItemIdentifier",   "VLDTextToolbarItemIdentifier",
    "ColorTextToolbarItemIdentifier",  "AnnotationDocToolbarIdentifier",
    "VLDSpaceToolbarItemIdentifier",   "ColorStrokeToolbarItemIdentifier",
    "ColorFillToolbarItemIdentifier",  "GradientToolbarItemIdentifier",
    "PatternForToolbarItemIdentifier", "VLDSpaceToolbarItemIdentifier",
    "ChartingMenuToolbarIdentifier",   "StellateMenuToolbarIdentifier",
    "MathMenuToolbarIdentifier",       "TechnicalMenuToolbarIdentifier",
    "VLDSpaceToolbarItemIdentifier",   "VLDCustomizeToolbarItemIdentifier"};

// Adds nothing to the fixture and only gives the tests their suite name.
class DocToolbar : public ToolbarFixture {};

// Counts what the toolbar asks of the window layer.
struct CountingToolbarHooks final : VLDWindowToolbarHooks {
    // Counts notifications without acting on them, so a test can tell one call from none or from
    // two. The toolbar is given a pointer to an object on the test's stack, so each test that sets
    // it as host puts null back before it ends.
    void toolbarChanged() override { ++changes; }
    void runCustomizationPalette() override { ++runs; }
    int changes = 0;
    int runs = 0;
};

// The default list can be expected because SetUp removes any saved configuration before the window
// loads.
TEST_F(DocToolbar, NewWindowShowsTheDefaultItemsInOrder) {
    EXPECT_EQ(toolbar().itemIdentifiers(), kDefaultItems);
    ASSERT_EQ(toolbar().visibleItems().size(), 18u);
    EXPECT_EQ(std::count(kDefaultItems.begin(), kDefaultItems.end(), "VLDSpaceToolbarItemIdentifier"), 4);
    // Each shown item must point back to the toolbar that shows it.
    for (const Ref<VLDToolbarItem>& item : toolbar().visibleItems())
        EXPECT_EQ(item->toolbar(), &toolbar()) << item->itemIdentifier();
    EXPECT_TRUE(toolbar().allowsUserCustomization());
    EXPECT_TRUE(toolbar().autosavesConfiguration());
    EXPECT_EQ(toolbar().displayMode(), VLDWindowToolbar::DisplayMode::iconAndLabel);
}

TEST_F(DocToolbar, IdentifiersDispatchToTheirBuilders) {
    // The older full screen spacer identifier is answered with the ordinary spacer, so the item
    // reports a different identifier from the one requested.
    const Ref<VLDToolbarItem> spacer = build("FullScreenSpaceToolbarItemIdentifier");
    ASSERT_TRUE(spacer);
    EXPECT_EQ(spacer->itemIdentifier(), "VLDSpaceToolbarItemIdentifier");
    EXPECT_TRUE(dynamic_cast<VLDSpaceToolbarItem*>(spacer.get()));
    EXPECT_FALSE(spacer->isEnabled());
    EXPECT_TRUE(spacer->allowsDuplicatesInToolbar());
    spacer->performAction();
    EXPECT_TRUE(router.performed.empty()) << "the spacer's action does nothing";

    // Items are not cached for either value of the inserted flag: two requests for the same
    // identifier give two objects.
    for (const bool inserted : {true, false}) {
        const Ref<VLDToolbarItem> first = delegate().itemForItemIdentifier("UndoToolbarIdentifier", inserted);
        const Ref<VLDToolbarItem> second =
            delegate().itemForItemIdentifier("UndoToolbarIdentifier", inserted);
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
    }
    // The delegate returns null for identifiers it has no builder for, and the platform's print
    // and colors items are among them.
    for (std::string_view none : {NSToolbarPrintItemIdentifier, NSToolbarShowColorsItemIdentifier,
                                  std::string_view("NoSuchToolbarItemIdentifier"), std::string_view()})
        EXPECT_FALSE(build(none)) << none;
    // The toolbar makes the platform's two standard items itself.
    EXPECT_TRUE(toolbar().makeItem(std::string(NSToolbarPrintItemIdentifier), true));
}

// The counts fit together as 203 builders plus 2 platform items, which makes 205 allowed
// identifiers. A new builder therefore changes both totals here and the 202 in the test that
// builds every item.
TEST_F(DocToolbar, IdentifierListsHoldEveryBuilderOnce) {
    const std::vector<std::string>& allowed = delegate().toolbarAllowedItemIdentifiers();
    ASSERT_EQ(allowed.size(), 205u);
    EXPECT_EQ(delegate().toolbarDefaultItemIdentifiers(), kDefaultItems);
    EXPECT_EQ(VLDDocToolbarDelegate::builders().size(), 203u);
    std::set<std::string_view> built;
    for (const VLDDocToolbarDelegate::Builder& builder : VLDDocToolbarDelegate::builders()) {
        // insert reports false for an identifier already in the set, so two builders sharing one
        // identifier fail here, and the count on the next line finds one that is absent from the
        // allowed list or repeated in it.
        EXPECT_TRUE(built.insert(builder.identifier).second) << builder.identifier;
        EXPECT_EQ(std::count(allowed.begin(), allowed.end(), builder.identifier), 1) << builder.identifier;
    }
    // The opposite direction: whatever is allowed but has no builder must be one of the two
    // platform items.
    for (const std::string& identifier : allowed) {
        if (!built.count(identifier)) {
            EXPECT_TRUE(identifier == NSToolbarPrintItemIdentifier ||
                        identifier == NSToolbarShowColorsItemIdentifier)
                << identifier;
        }
    }

    const std::vector<std::string>& selectable = VLDDocToolbarDelegate::toolbarSelectableItemIdentifiers();
    EXPECT_EQ(selectable.size(), 50u);
    Ref<VLDDocument> keep;
    SizedWindowController* other = openAnotherWindow(&keep);
    // Addresses are compared, not contents, so an equal copy made for the second window would
    // fail.
    EXPECT_EQ(&other->toolbarDelegate()->toolbarSelectableItemIdentifiers(), &selectable)
        << "one list for every window and call";
}

// The delegate drops all three pointers while the controller and the document still exist.
// Building goes on working afterwards, but the items come out without a toolbar or controller to
// act on.
TEST_F(DocToolbar, CleanControllerTriadEmptiesTheDelegate) {
    EXPECT_EQ(delegate().graphicController(), controller);
    EXPECT_EQ(delegate().graphicDocument(), document.get());
    EXPECT_EQ(delegate().graphicView(), controller->documentView());
    controller->cleanControllerTriad();
    EXPECT_EQ(delegate().graphicController(), nullptr);
    EXPECT_EQ(delegate().graphicDocument(), nullptr);
    EXPECT_EQ(delegate().graphicView(), nullptr);
    // Items built afterwards have nothing to aim at.
    EXPECT_EQ(build("VLDCustomizeToolbarItemIdentifier")->targetToolbar(), nullptr);
    const Ref<VLDToolbarItem> zoom = build("VLDZoomMenuToolbarItemIdentifier");
    // The cast is to a reference, so an item of another class throws and fails the test instead of
    // giving a null pointer to read through.
    EXPECT_EQ(dynamic_cast<VLDToolbarMenuItem&>(*zoom).documentController(), nullptr);
}

TEST_F(DocToolbar, CustomizedItemsAreSavedAndShownInTheNextWindow) {
    std::vector<std::string> chosen = kDefaultItems;
    // With Layers gone the list starts with GraphicDetails, a spacer and Text, so inserting at
    // index 2 puts Zoom between the spacer and Text. The list still has 18 entries, and only an
    // exact comparison shows the change.
    chosen.erase(chosen.begin());                                          // Layers removed
    chosen.insert(chosen.begin() + 2, "VLDZoomMenuToolbarItemIdentifier"); // Zoom added
    toolbar().setCustomizedItemIdentifiers(chosen);
    EXPECT_EQ(toolbar().itemIdentifiers(), chosen);

    // The reference keeps the second document alive for as long as its controller is used below.
    Ref<VLDDocument> keep;
    SizedWindowController* other = openAnotherWindow(&keep);
    EXPECT_EQ(other->toolbar()->itemIdentifiers(), chosen);
}

TEST_F(DocToolbar, AChosenDisplayModeIsShownAtOnceAndKeptForTheNextWindow) {
    CountingToolbarHooks host;
    toolbar().setHost(&host);
    toolbar().setCustomizedDisplayMode(VLDWindowToolbar::DisplayMode::labelOnly);
    // One choice of mode must send exactly one change notification to the host.
    EXPECT_EQ(host.changes, 1);
    // The host is detached before the other windows open, so the count above covers only the
    // chosen mode.
    toolbar().setHost(nullptr);
    Ref<VLDDocument> keep;
    SizedWindowController* other = openAnotherWindow(&keep);
    EXPECT_EQ(other->toolbar()->displayMode(), VLDWindowToolbar::DisplayMode::labelOnly);

    // A stored name this program does not know leaves the window's own mode.
    platform::UserDefaults::standardUserDefaults().setObject(
        platform::PlistValue::string("Sideways"), VLDWindowToolbar::displayModeKey("DocumentToolbar"));
    Ref<VLDDocument> keepThird;
    // The value is stored before this window opens, because the mode is read when a window is set
    // up. The label-only choice made earlier has been overwritten by then, so the window shows
    // icon and label.
    EXPECT_EQ(openAnotherWindow(&keepThird)->toolbar()->displayMode(),
              VLDWindowToolbar::DisplayMode::iconAndLabel);
}

// Seven stored entries become four: the first Undo stays, the retired name goes, the old spacer is
// renamed, the second Undo goes, both Stars stay and the number goes.
TEST_F(DocToolbar, SavedConfigurationsDropWhatTheyCannotShow) {
    platform::PlistArray stored;
    for (const char* entry :
         {"UndoToolbarIdentifier", "RetiredToolbarIdentifier", "FullScreenSpaceToolbarItemIdentifier",
          "UndoToolbarIdentifier", "StarToolbarItemIdentifier", "StarToolbarItemIdentifier"})
        stored.push_back(platform::PlistValue::string(entry));
    // An entry that is not a string must be skipped without spoiling the rest of the list.
    stored.push_back(platform::PlistValue::integer(7));
    platform::UserDefaults::standardUserDefaults().setObject(
        platform::PlistValue::array(std::move(stored)),
        VLDWindowToolbar::configurationKey("DocumentToolbar"));
    Ref<VLDDocument> keep;
    SizedWindowController* other = openAnotherWindow(&keep);
    // Unknown entries go, the old spacer comes back as the spacer, plain items stand once and the shape
    // tools may stand twice.
    EXPECT_EQ(other->toolbar()->itemIdentifiers(),
              (std::vector<std::string>{"UndoToolbarIdentifier", "VLDSpaceToolbarItemIdentifier",
                                        "StarToolbarItemIdentifier", "StarToolbarItemIdentifier"}));
}

// Every builder, each property of its item compared between two builds.
TEST_F(DocToolbar, EveryBuilderMakesEqualDistinctItemsWithTextsAndImage) {
    std::size_t builders = 0;
    for (const VLDDocToolbarDelegate::Builder& builder : VLDDocToolbarDelegate::builders()) {
        // The spacer is left out, which is why the total below is 202 and not 203.
        if (builder.identifier == kSpaceToolbarItemIdentifier)
            continue;
        ++builders;
        SCOPED_TRACE(std::string(builder.name));
        // Building by the builder's name goes straight to that builder, without the lookup by
        // identifier.
        const Ref<VLDToolbarItem> first = delegate().buildItem(builder.name);
        const Ref<VLDToolbarItem> second = delegate().buildItem(builder.name);
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
        const VLDToolbarItem& firstItem = *first;
        const VLDToolbarItem& secondItem = *second;
        // typeid on a reference to a polymorphic class gives the object's real class, so two
        // different subclasses would not compare equal here.
        EXPECT_EQ(typeid(firstItem), typeid(secondItem));
        EXPECT_EQ(first->itemIdentifier(), builder.identifier);
        EXPECT_EQ(first->itemIdentifier(), second->itemIdentifier());
        EXPECT_EQ(first->label(), second->label());
        EXPECT_EQ(first->paletteLabel(), second->paletteLabel());
        EXPECT_EQ(first->toolTip(), second->toolTip());
        EXPECT_EQ(first->imageName(), second->imageName());
        EXPECT_EQ(first->actionName(), second->actionName());
        EXPECT_EQ(first->tag(), second->tag());
        EXPECT_EQ(first->target(), second->target());
        EXPECT_FALSE(first->label().empty());
        EXPECT_FALSE(first->paletteLabel().empty());
        EXPECT_FALSE(first->toolTip().empty());
        Ref<platform::Image> image = first->image();
        // An item with a popup button shows its picture through the button's display entry, so the
        // image to check is taken from there. A menu item without such a button is checked by its
        // own image, like a plain item.
        if (auto* menu = dynamic_cast<VLDToolbarMenuItem*>(first.get()); menu && menu->popupButton()) {
            EXPECT_EQ(first->tag(), VLDToolbarMenuItem::kPopdownItemTag);
            image = menu->popupButton()->displayItem()->image();
        }
        EXPECT_TRUE(image && image->isValid()) << "image " << first->imageName();
        // Paragraph items are recognized by a text identifier together with an alignment or flow
        // image. The alignment menu is named outright because it is matched by identifier and not
        // by its image.
        const bool paragraph =
            first->itemIdentifier().starts_with("VLDText") &&
            (first->imageName().ends_with("LeftButton") || first->imageName().ends_with("RightButton") ||
             first->imageName().ends_with("CenterButton") || first->imageName().ends_with("JustifyButton") ||
             first->imageName().ends_with("FlowButton") ||
             first->itemIdentifier() == "VLDTextAlignMenuToolbarItemIdentifier");
        // This works both ways: a paragraph item must have the pilcrow and space in front of its
        // label, and any other item must not.
        EXPECT_EQ(first->label().starts_with("\u00b6 "), paragraph) << first->label();
    }
    EXPECT_EQ(builders, 202u);
    // The paletted labels that say more than the label.
    EXPECT_EQ(build("ChmRectToolbarItemIdentifier")->paletteLabel(), "Chamfered Rect");
    EXPECT_EQ(build("LayersToolbarIdentifier")->paletteLabel(), "Layers Drawer");
    EXPECT_EQ(build("ChartDocToolbarIdentifier")->paletteLabel(), "Chart");
}

TEST_F(DocToolbar, CustomizeAimsAtItsOwnWindowsToolbar) {
    const Ref<VLDToolbarItem> customize = build("VLDCustomizeToolbarItemIdentifier");
    EXPECT_EQ(customize->targetToolbar(), controller->toolbar());
    CountingToolbarHooks host;
    toolbar().setHost(&host);
    // The click has to travel from the item through its target toolbar to that toolbar's host,
    // where it is counted once.
    customize->performAction();
    EXPECT_EQ(host.runs, 1);
    toolbar().setHost(nullptr);
}

// The spell check item runs its own window's spelling walk, so it is enabled wherever the window has one.
TEST_F(DocToolbar, SpellCheckAimsAtItsOwnWindowsSpelling) {
    ASSERT_NE(controller->spellingHandler(), nullptr);
    EXPECT_TRUE(build("VLDSpellCheckToolbarItemIdentifier")->isEnabled());
}

TEST_F(DocToolbar, OnlyTheTextAndShapeToolsMayStandTwice) {
    const std::set<std::string> twice = {"VLDTextToolbarItemIdentifier",
                                         "DiamondToolbarItemIdentifier",
                                         "ChmRectToolbarItemIdentifier",
                                         "RndRectToolbarItemIdentifier",
                                         "SpiralToolbarItemIdentifier",
                                         "CrossStarToolbarItemIdentifier",
                                         "StarToolbarItemIdentifier",
                                         "ContinousBezierToolbarItemIdentifier",
                                         "BezierToolbarItemIdentifier",
                                         "PathToolbarItemIdentifier",
                                         "LineToolbarItemIdentifier",
                                         "PieToolbarItemIdentifier",
                                         "CornerToolbarItemIdentifier",
                                         "ArcToolbarItemIdentifier",
                                         "OvalToolbarItemIdentifier",
                                         "CircleToolbarItemIdentifier",
                                         "PolygonToolbarItemIdentifier",
                                         "EquilateralPolygonToolItemIdentifier",
                                         "SquareToolbarItemIdentifier",
                                         "RectangleToolbarItemIdentifier",
                                         "RotatedRectangleToolbarItemIdentifier",
                                         "RotatedOvalToolbarItemIdentifier"};
    // A set drops repeated entries, so this size check reveals a name listed twice by mistake.
    EXPECT_EQ(twice.size(), 22u);
    for (const VLDDocToolbarDelegate::Builder& builder : VLDDocToolbarDelegate::builders()) {
        const Ref<VLDToolbarItem> item = delegate().buildItem(builder.name);
        auto* menu = dynamic_cast<VLDToolbarMenuItem*>(item.get());
        // Composite items, meaning those with a popup button or of the tool menu class, are passed
        // over, so the rule below is checked on single items only.
        const bool composite = menu && (menu->popupButton() || dynamic_cast<VLDToolToolbarMenuItem*>(menu));
        if (composite || builder.identifier == kSpaceToolbarItemIdentifier)
            continue;
        // Equality tests both sides: a listed item must allow duplicates and an unlisted one must
        // refuse them.
        EXPECT_EQ(item->allowsDuplicatesInToolbar(), twice.count(std::string(builder.identifier)) == 1)
            << builder.identifier;
    }
    EXPECT_FALSE(build("ConnectorToolToolbarItemIdentifier")->allowsDuplicatesInToolbar());
}

TEST_F(DocToolbar, ViewItemsFollowTheViewsMenuValidation) {
    // The expected results hold only with nothing selected, so the test stops here if the view
    // starts with a selection.
    ASSERT_TRUE(controller->documentView()->selectedGraphics().empty());
    struct Case {
        const char* identifier;
        bool enabled;
    };
    const Case cases[] = {
        {"CitToolbarItemIdentifier", false},      // 7304000
        {"CopyToolbarItemIdentifier", false},     // 7305000
        {"DeleteToolbarItemIdentifier", false},   // 7307000
        {"DuplicateToolbarIdentifier", false},    // 7313003
        {"OutlineToolbarIdentifier", true},       // no code: the view always answers it
        {"VLDZoomInToolbarItemIdentifier", true}, // the zoom palette's own rules
    };
    for (const Case& c : cases)
        EXPECT_EQ(build(c.identifier)->isEnabled(), c.enabled) << c.identifier;
    // Without anyone answering the action, an item is disabled.
    router.enabled = false;
    // The same item was enabled in the table above and only the router has changed since, so the
    // router's refusal alone disables it.
    EXPECT_FALSE(build("VLDZoomInToolbarItemIdentifier")->isEnabled());
}

TEST_F(DocToolbar, MenuFamiliesBuildFreshEntries) {
    struct Case {
        const char* identifier;
        std::size_t entries;
        const char* last;
    };
    const Case cases[] = {
        {"VLDArrowMenuToolbarItemIdentifier", 11, "ArrowDocToolbarIdentifier"},
        {"DashMenuToolbarIdentifier", 9, "DashDocToolbarIdentifier"},
        {"VLDLineThicknessMenuToolbarItemIdentifier", 7, "StyleDocToolbarIdentifier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        const Ref<VLDToolbarItem> first = build(c.identifier);
        const Ref<VLDToolbarItem> second = build(c.identifier);
        auto& a = dynamic_cast<VLDToolbarMenuItem&>(*first);
        auto& b = dynamic_cast<VLDToolbarMenuItem&>(*second);
        // The size is asserted before back() and the index loop rely on it.
        ASSERT_EQ(a.entries().size(), c.entries);
        EXPECT_EQ(a.entries().back()->itemIdentifier(), c.last);
        // The popup's menu has one item more than the family has entries, so 11 arrow entries give
        // 12 menu items.
        EXPECT_EQ(a.popupButton()->menu().numberOfItems(), c.entries + 1) << "the display entry comes first";
        // Entries must be separate objects for each build, so that two toolbars showing the same
        // family do not share them.
        for (std::size_t index = 0; index < c.entries; ++index)
            EXPECT_NE(a.entries()[index].get(), b.entries()[index].get());
    }
    for (const VLDDocToolbarDelegate::Builder& builder : VLDDocToolbarDelegate::builders()) {
        const Ref<VLDToolbarItem> item = delegate().buildItem(builder.name);
        // The zoom class must appear for the zoom identifier and for no other builder.
        EXPECT_EQ(dynamic_cast<VLDZoomToolbarMenuItem*>(item.get()) != nullptr,
                  builder.identifier == "VLDZoomMenuToolbarItemIdentifier")
            << builder.identifier;
    }
}

} // namespace

// The test stands outside the unnamed namespace but can still use its fixture and list, as those
// names remain visible in the rest of the source file.
TEST_F(DocToolbar, TheOutlineButtonFollowsOutlineDrawingWhereTheToolbarShowsIt) {
    VLDDocumentView& view = *controller->documentView();
    document->setOutlineDrawing(true);
    // Without the button in the toolbar nothing changes and nothing is added.
    const std::vector<std::string> before = toolbar().itemIdentifiers();
    OutlineCommands(view).syncOutlineToolbarButton();
    EXPECT_EQ(toolbar().itemIdentifiers(), before);

    std::vector<std::string> chosen = kDefaultItems;
    // The button goes in at index 1, between Layers and GraphicDetails. Outline drawing is still
    // on from above, so the next sync must give it the on image.
    chosen.insert(chosen.begin() + 1, "OutlineToolbarIdentifier");
    toolbar().setCustomizedItemIdentifiers(chosen);
    // The toolbar is searched anew on each call, so the image name is the current one. If the
    // button is missing, the text returned makes the comparison fail with a readable message.
    const auto outlineImage = [this] {
        for (const Ref<VLDToolbarItem>& item : toolbar().visibleItems())
            if (item->itemIdentifier() == "OutlineToolbarIdentifier")
                return item->imageName();
        return std::string("(not shown)");
    };
    OutlineCommands(view).syncOutlineToolbarButton();
    EXPECT_EQ(outlineImage(), "VLDOutlineButton_1");
    document->setOutlineDrawing(false);
    // Turning the drawing mode off is followed by another sync, which must bring back the plain
    // image on the button already shown.
    OutlineCommands(view).syncOutlineToolbarButton();
    EXPECT_EQ(outlineImage(), "VLDOutlineButton");
}
