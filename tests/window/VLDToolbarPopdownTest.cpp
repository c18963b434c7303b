/*
 * Tests the toolbar items that carry a popdown menu: when a press clicks the face or opens the
 * menu, which entry the face shows, and how choices are remembered. A choice travels from the menu
 * entry through its action to the button, and from there into pairs of item name and selected tags
 * kept by the window and the application. A window opened later reads those pairs when its items
 * are made. Tool menus take their rows and tools from a fake palette, which is installed as the
 * toolbar's hooks for as long as it lives and so must exist before the item is built.
 */
#include "window/ToolbarFixture.h"

#include "window/VLDToolToolbarMenuItem.h"
#include "window/VLDToolbarButtonPairs.h"
#include "window/VLDToolbarHooks.h"
#include "window/VLDToolbarMenuItem.h"
#include "window/VLDToolbarPaletteHooks.h"
#include "window/VLDToolbarPopdown.h"

#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"

#include <tuple>

namespace {

using platform::Event;
using platform::EventType;
using platform::Ref;

// A tool palette of rows × columns whose tools are named "tool r.c"; it records each choice.
class FakeToolPalette : public VLDToolbarPaletteHooks, public VLDToolbarHooks {
public:
    // Installing and removing the hooks is tied to the object's life. One palette at a time: the
    // destructor clears the hooks, whoever installed them last.
    FakeToolPalette(std::int64_t rows, std::int64_t columns) : rows(rows), columns(columns) {
        installToolbarHooks(this);
    }
    ~FakeToolPalette() override { installToolbarHooks(nullptr); }

    // Answers for the tools menu alone; another tool menu gets no palette.
    VLDToolbarPaletteHooks* toolMenuPalette(ToolMenu which) override {
        return which == ToolMenu::tools ? this : nullptr;
    }
    // Stands for whether the palette's window can be loaded. Tests switch it to build an item
    // before its palette is ready.
    bool loadWindow() override { return hasWindow; }
    bool hasToolMatrix() const override { return true; }
    std::int64_t numberOfRows() const override { return rows; }
    std::int64_t numberOfColumns() const override { return columns; }
    std::string toolTipForCell(std::int64_t row, std::int64_t column) const override {
        // An empty tip means that the tips are not loaded or that the cell is outside the palette,
        // so the caller can tell when it has to load them.
        if (!tipsLoaded || row < 0 || column < 0 || row >= rows || column >= columns)
            return {};
        return "tool " + std::to_string(row) + "." + std::to_string(column);
    }
    Ref<platform::Image> imageForCell(std::int64_t row, std::int64_t column) const override {
        static const char* names[] = {"VLDSquareTool", "VLDCircleTool", "VLDStarTool", "VLDLineTool"};
        // Neighbouring cells differ: in row 1, column 0 gives index 1 and column 2 gives index 3,
        // so a changed choice shows in the image. The names repeat after four.
        return toolbarImageNamed(names[(row + column) % 4]);
    }
    void loadToolTipsForMatrix() override { tipsLoaded = true; }
    void chooseToolFromToolbar(std::int64_t row, std::int64_t column, bool holdOnUse) override {
        choices.emplace_back(row, column, holdOnUse);
    }

    std::int64_t rows;
    std::int64_t columns;
    bool hasWindow = true;
    bool tipsLoaded = false;
    std::vector<std::tuple<std::int64_t, std::int64_t, bool>> choices;
};

class ToolbarPopdown : public ToolbarFixture {
protected:
    // A press on the face with what follows it scripted; true when the menu is to open.
    bool press(VLDToolbarPopdown& popdown, std::optional<EventType> next, double after, int clicks = 1) {
        platform::ScriptedEventSource events;
        const double now = platform::RunLoop::main().now();
        // Times are written into the events instead of being waited for, so a release 0.4 seconds
        // later takes no real time.
        const Event down = Event::mouseEvent(EventType::leftMouseDown, {10, 10}, 0, now, clicks);
        // Without a next event the source stays empty, which is how a button held still looks to
        // the popdown.
        if (next)
            events.post(Event::mouseEvent(*next, {10, 10}, 0, now + after, clicks));
        return popdown.mouseDown(events, down);
    }
    VLDToolbarMenuItem& shown(std::size_t index) {
        // Both at and the reference cast throw on a wrong index or item type, so a mistake in a
        // test's set-up fails that test.
        return dynamic_cast<VLDToolbarMenuItem&>(*toolbar().visibleItems().at(index));
    }
    // Chooses entry (1-based, after the display entry) of an item's menu as the menu does.
    void choose(VLDToolbarMenuItem& item, std::size_t entry) {
        platform::MenuItem& chosen = *item.popupButton()->menu().itemAtIndex(entry);
        // The entry's own action runs first; the button is told afterwards and then takes the
        // entry over as its face.
        chosen.performAction();
        item.popupButton()->menuSentAction(chosen);
    }
};

// A release after 0.1 or 0.29 seconds performs the face's command. A release after 0.4, no further
// event, or a drag opens the menu and performs nothing.
TEST_F(ToolbarPopdown, AQuickReleaseClicksTheFaceAHoldOrDragOpensTheMenu) {
    toolbar().setItemIdentifiers({"SendMenuToolbarIdentifier"});
    VLDToolbarPopdown& popdown = *shown(0).popupButton();
    struct Case {
        const char* what;
        std::optional<EventType> next;
        double after;
        bool opens;
    };
    const Case cases[] = {
        {"released at once", EventType::leftMouseUp, 0.1, false},
        {"released just in time", EventType::leftMouseUp, 0.29, false},
        {"released after the hold", EventType::leftMouseUp, 0.4, true},
        {"held with nothing following", std::nullopt, 0, true},
        {"dragged", EventType::leftMouseDragged, 0.1, true},
    };
    for (const Case& c : cases) {
        // The router adds to its list, so it is emptied before each case.
        router.performed.clear();
        EXPECT_EQ(press(popdown, c.next, c.after), c.opens) << c.what;
        EXPECT_EQ(router.performed,
                  c.opens ? std::vector<std::string>{} : std::vector<std::string>{"sendToFront:"})
            << c.what;
    }
}

TEST_F(ToolbarPopdown, AFaceClickSelectsTheItemAMenuChoiceDoesNot) {
    toolbar().setItemIdentifiers({"SendMenuToolbarIdentifier", "VLDZoomMenuToolbarItemIdentifier"});
    for (std::size_t index : {0u, 1u}) {
        // Cleared for each item, so the selection made by the previous face click can't be taken
        // for this one's.
        toolbar().setSelectedItemIdentifier({});
        choose(shown(index), 2);
        EXPECT_EQ(toolbar().selectedItemIdentifier(), "");
        press(*shown(index).popupButton(), EventType::leftMouseUp, 0.05);
        EXPECT_EQ(toolbar().selectedItemIdentifier(), shown(index).itemIdentifier());
    }
}

// Follows one choice all the way: it is performed, shown on the face, repeated by a click on the
// face, recorded, and taken up by a second window.
TEST_F(ToolbarPopdown, TheChosenEntryTakesTheFaceAndIsRemembered) {
    toolbar().setCustomizedItemIdentifiers({"SendMenuToolbarIdentifier"});
    VLDToolbarMenuItem& send = shown(0);
    // Holding the old image keeps it alive, so a new image can't turn up at its address and defeat
    // the comparison below.
    const Ref<platform::Image> before = send.popupButton()->displayItem()->image();
    EXPECT_EQ(send.vldSelectedItemTags(), (std::vector<std::string>{"613001"}));
    // Entry 3 has the tag 613004, while entry 2 has 613003 and the first 613001, so a tag can't be
    // worked out from the position.
    choose(send, 3);
    EXPECT_EQ(router.performed, std::vector<std::string>{"sendBackward:"});
    EXPECT_NE(send.popupButton()->displayItem()->image().get(), before.get()) << "the face shows the choice";
    EXPECT_EQ(send.vldSelectedItemTags(), (std::vector<std::string>{"613004"}));
    router.performed.clear();
    press(*send.popupButton(), EventType::leftMouseUp, 0.05);
    EXPECT_EQ(router.performed, std::vector<std::string>{"sendBackward:"});
    // Recorded with the window and the application.
    EXPECT_EQ(controller->toolbarSelectedButtonPairs().entries().at(0).button, "SendMenuToolbarIdentifier_0");
    // False reads the selection without taking the pair, so it is still there for the window
    // opened below.
    EXPECT_EQ(VLDToolbarButtonPairs::appPairs().selectionForItem("SendMenuToolbarIdentifier", false),
              (std::vector<std::string>{"613004"}));

    Ref<VLDDocument> keep;
    SizedWindowController* other = openAnotherWindow(&keep);
    auto& restored = dynamic_cast<VLDToolbarMenuItem&>(*other->toolbar()->visibleItems().at(0));
    EXPECT_EQ(restored.vldSelectedItemTags(), (std::vector<std::string>{"613004"}));
}

// Entry 3 is chosen in the first copy and entry 2 in the second. The names end in _0 and _1, and
// the second window gets 613004 and 613003 in that order.
TEST_F(ToolbarPopdown, TwoCopiesOfAnItemKeepTheirOwnChoices) {
    toolbar().setCustomizedItemIdentifiers({"SendMenuToolbarIdentifier", "SendMenuToolbarIdentifier"});
    choose(shown(0), 3);
    choose(shown(1), 2);
    const platform::PlistValue scanned = controller->scanToolbarSelectedButtonPairs();
    const VLDToolbarButtonPairs pairs = VLDToolbarButtonPairs::fromPropertyList(scanned);
    ASSERT_EQ(pairs.count(), 2u);
    EXPECT_EQ(pairs.entries()[0].button, "SendMenuToolbarIdentifier_0");
    EXPECT_EQ(pairs.entries()[1].button, "SendMenuToolbarIdentifier_1");

    // A new window takes over the choices of the main drawing window, copy by copy.
    app.mainController = controller;
    Ref<VLDDocument> keep;
    SizedWindowController* other = openAnotherWindow(&keep);
    const auto& items = other->toolbar()->visibleItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->vldSelectedItemTags(), (std::vector<std::string>{"613004"}));
    EXPECT_EQ(items[1]->vldSelectedItemTags(), (std::vector<std::string>{"613003"}));
    app.mainController = nullptr;
}

// Row r and column c are packed into the tag r * 1000 + c, so 2003 is row 2, column 3. The rows
// start at menu index 1 because index 0 is the display entry, whereas the submenus have no such
// entry.
TEST_F(ToolbarPopdown, AToolMenuOffersThePalettesRowsAndTools) {
    FakeToolPalette palette(3, 4);
    const Ref<VLDToolbarItem> built = build("ToolMenuToolbarIdentifier");
    auto& tools = dynamic_cast<VLDToolToolbarMenuItem&>(*built);
    EXPECT_TRUE(palette.tipsLoaded) << "tool tips are loaded when the first tool has none";
    ASSERT_TRUE(tools.popupButton());
    const platform::Menu& menu = tools.popupButton()->menu();
    ASSERT_EQ(menu.numberOfItems(), 4u) << "the display entry and one entry per row";
    for (std::int64_t row = 0; row < 3; ++row) {
        const platform::Menu& row_tools = *menu.itemAtIndex(static_cast<std::size_t>(row + 1))->submenu();
        ASSERT_EQ(row_tools.numberOfItems(), 4u);
        for (std::int64_t column = 0; column < 4; ++column)
            EXPECT_EQ(row_tools.itemAtIndex(static_cast<std::size_t>(column))->tag(), row * 1000 + column);
    }
    // The first string is the tool on the face and the others are the remembered tool of each row,
    // at first the one in column 0.
    EXPECT_EQ(tools.vldSelectedItemTags(),
              (std::vector<std::string>{"tool 0.0", "tool 0.0", "tool 1.0", "tool 2.0"}));
    EXPECT_EQ(VLDToolToolbarMenuItem::rowWithTag(2003), 2);
    EXPECT_EQ(VLDToolToolbarMenuItem::columnWithTag(2003), 3);
    EXPECT_FALSE(tools.observing());

    palette.hasWindow = false;
    const Ref<VLDToolbarItem> bare = build("ToolMenuToolbarIdentifier");
    EXPECT_FALSE(dynamic_cast<VLDToolToolbarMenuItem&>(*bare).popupButton()) << "no window, no button";
}

// In a tool menu a choice from the menu selects the toolbar item as well, unlike in the plain
// menus, where only a click on the face does.
TEST_F(ToolbarPopdown, AToolChoiceSelectsTheItemAndTheFaceFollowsIt) {
    FakeToolPalette palette(3, 4);
    toolbar().setItemIdentifiers({"ToolMenuToolbarIdentifier"});
    auto& tools = dynamic_cast<VLDToolToolbarMenuItem&>(shown(0));
    const platform::Menu& menu = tools.popupButton()->menu();

    // Index 2 is row 1, after the display entry, so this is the tool in row 1, column 2. It
    // replaces the face and the entry of its own row; rows 0 and 2 keep theirs.
    tools.trapToolFromToolbar(*menu.itemAtIndex(2)->submenu()->itemAtIndex(2));
    EXPECT_EQ(palette.choices.back(), std::make_tuple(std::int64_t(1), std::int64_t(2), false));
    EXPECT_EQ(toolbar().selectedItemIdentifier(), "ToolMenuToolbarIdentifier") << "every tool choice selects";
    EXPECT_EQ(tools.vldSelectedItemTags(),
              (std::vector<std::string>{"tool 1.2", "tool 0.0", "tool 1.2", "tool 2.0"}));
    // Compares pointers, so it relies on the palette giving the same image object each time a cell
    // is asked for.
    EXPECT_EQ(menu.itemAtIndex(2)->image().get(), palette.imageForCell(1, 2).get())
        << "the row shows its choice";

    // A click on the face chooses the face's tool again: held after a double click, not after a single one.
    toolbar().setSelectedItemIdentifier({});
    press(*tools.popupButton(), EventType::leftMouseUp, 0.05, 2);
    EXPECT_EQ(palette.choices.back(), std::make_tuple(std::int64_t(1), std::int64_t(2), true));
    press(*tools.popupButton(), EventType::leftMouseUp, 0.05, 1);
    EXPECT_EQ(palette.choices.back(), std::make_tuple(std::int64_t(1), std::int64_t(2), false));
    EXPECT_EQ(toolbar().selectedItemIdentifier(), "ToolMenuToolbarIdentifier");

    // A row entry chooses the row's remembered tool.
    tools.trapRowAction(*menu.itemAtIndex(3));
    EXPECT_EQ(palette.choices.back(), std::make_tuple(std::int64_t(2), std::int64_t(0), false));
    // A tag outside the palette chooses nothing.
    const std::size_t before = palette.choices.size();
    platform::MenuItem stray{std::string()};
    // Row 7, column 9 in a palette of 3 by 4.
    stray.setTag(7 * 1000 + 9);
    tools.trapToolFromToolbar(stray);
    EXPECT_EQ(palette.choices.size(), before);
}

// A remembered list needs one string for the face and one per row, here four. The second case has
// two, so the whole list is dropped, even though both tools exist in this palette.
TEST_F(ToolbarPopdown, RememberedToolChoicesMustFitThePalette) {
    using platform::PlistValue;
    FakeToolPalette palette(3, 4);
    struct Case {
        std::vector<std::string> remembered;
        std::vector<std::string> face;
    };
    const Case cases[] = {
        {{"tool 2.3", "tool 0.1", "tool 1.1", "tool 2.3"}, {"tool 2.3", "tool 0.1", "tool 1.1", "tool 2.3"}},
        // A palette that changed since: the defaults.
        {{"tool 2.3", "tool 0.1"}, {"tool 0.0", "tool 0.0", "tool 1.0", "tool 2.0"}},
    };
    for (const Case& c : cases) {
        platform::PlistArray selection;
        for (const std::string& entry : c.remembered)
            selection.push_back(PlistValue::string(entry));
        // Pairs are stored flat: a name, then its selection, then the next name.
        const PlistValue held = PlistValue::array(
            {PlistValue::string("ToolMenuToolbarIdentifier_0"), PlistValue::array(selection)});
        Ref<VLDDocument> keep;
        // The pairs are planted in the new drawing through the callback, because its toolbar items
        // look them up.
        SizedWindowController* other = openAnotherWindow(
            &keep, [&held](VLDDocument& drawing) { drawing.setHoldToolbarSelectedButtonPairs(held); });
        const Ref<VLDToolbarItem> item =
            other->toolbarDelegate()->itemForItemIdentifier("ToolMenuToolbarIdentifier", true);
        EXPECT_EQ(item->vldSelectedItemTags(), c.face);
    }
}

// Both windows change their zoom, but the item in the first reacts only to its own drawing. The
// face count stays 0 at 200% in the other window and rises at 150% in this one.
TEST_F(ToolbarPopdown, TheZoomItemShowsItsOwnDrawingsZoom) {
    toolbar().setItemIdentifiers({"VLDZoomMenuToolbarItemIdentifier"});
    VLDToolbarMenuItem& zoom = shown(0);
    int faces = 0;
    zoom.popupButton()->setChangedHandler([&faces] { ++faces; });
    Ref<VLDDocument> keep;
    SizedWindowController* other = openAnotherWindow(&keep);
    keep->setStoredZoomPercent(200);
    other->setDocumentViewZoom();
    EXPECT_EQ(faces, 0) << "another drawing's zoom leaves the item alone";

    document->setStoredZoomPercent(150);
    controller->setDocumentViewZoom();
    // Only a rise is asked for, as one zoom change may update the face more than once.
    EXPECT_GT(faces, 0);
    EXPECT_EQ(zoom.label(), "Z:150%");
    // The zoom goes into the label alone; the name shown in the palette stays the same.
    EXPECT_EQ(zoom.paletteLabel(), "Zoom Menu");
}

// An image 40 high gets 34 / 40 = 0.85 of the usual 0.62, which is 0.527. At 60 and at 10 the
// scale is plain 0.62, so the extra factor isn't used for every tall image.
TEST_F(ToolbarPopdown, FacesScaleTheirEntryImages) {
    EXPECT_NEAR(VLDToolbarPopdown::faceScaleForImageHeight(40), 34.0 / 40 * 0.62, 1e-12);
    EXPECT_NEAR(VLDToolbarPopdown::faceScaleForImageHeight(40), 0.527, 1e-9);
    EXPECT_DOUBLE_EQ(VLDToolbarPopdown::faceScaleForImageHeight(60), 0.62);
    EXPECT_DOUBLE_EQ(VLDToolbarPopdown::faceScaleForImageHeight(10), 0.62);
    toolbar().setItemIdentifiers({"SendMenuToolbarIdentifier", "VLDZoomMenuToolbarItemIdentifier"});
    EXPECT_EQ(shown(0).popupButton()->displayItem()->image()->size(), (platform::Size{32, 32}));
    EXPECT_EQ(shown(1).popupButton()->displayItem()->image()->size(), (platform::Size{36, 36}));
}

// The list is read two entries at a time. A bad name or selection drops its pair only, so the ones
// after it stay in step: of the entries below, the first pair and the zoom pair remain.
TEST(ToolbarButtonPairs, StoredListsKeepOnlyWellFormedPairs) {
    using platform::PlistValue;
    const auto strings = [](std::initializer_list<const char*> entries) {
        platform::PlistArray list;
        for (const char* entry : entries)
            list.push_back(PlistValue::string(entry));
        return PlistValue::array(std::move(list));
    };
    const PlistValue stored = PlistValue::array({
        PlistValue::string("SendMenuToolbarIdentifier_0"), strings({"613004"}),
        PlistValue::string("RetiredMenuToolbarIdentifier_0"), strings({"1"}),      // unknown item
        PlistValue::string("SendMenuToolbarIdentifier_x"), strings({"1"}),         // no position
        PlistValue::integer(5), strings({"1"}),                                    // not a name
        PlistValue::string("DashMenuToolbarIdentifier_0"), PlistValue::integer(3), // not a selection
        PlistValue::string("FlipMenuToolbarIdentifier_0"), PlistValue::array({PlistValue::integer(1)}),
        PlistValue::string("VLDZoomMenuToolbarItemIdentifier_1"), PlistValue::string("2001"), // older form
        PlistValue::string("GroupMenuToolbarIdentifier_0"),                                   // half a pair
    });
    VLDToolbarButtonPairs pairs = VLDToolbarButtonPairs::fromPropertyList(stored);
    ASSERT_EQ(pairs.count(), 2u);
    EXPECT_EQ(pairs.entries()[0].button, "SendMenuToolbarIdentifier_0");
    // The older form held a bare string; it is read as a list with one tag.
    EXPECT_EQ(pairs.entries()[1].selection, std::vector<std::string>{"2001"});
    // Writing the pairs out and reading them again loses none.
    EXPECT_EQ(VLDToolbarButtonPairs::fromPropertyList(pairs.propertyListRepresentation()).entries().size(),
              2u);
    EXPECT_TRUE(VLDToolbarButtonPairs::fromPropertyList(PlistValue::string("x")).empty());
    // Taking a pair hands the next one to the next item with the identifier.
    pairs.record("SendMenuToolbarIdentifier_1", {"613002"});
    // True takes the pair out as it is read. The first call gets 613004 from _0, the second 613002
    // from _1, and the third finds nothing, which is not the same as an empty selection.
    EXPECT_EQ(pairs.selectionForItem("SendMenuToolbarIdentifier", true), std::vector<std::string>{"613004"});
    EXPECT_EQ(pairs.selectionForItem("SendMenuToolbarIdentifier", true), std::vector<std::string>{"613002"});
    EXPECT_EQ(pairs.selectionForItem("SendMenuToolbarIdentifier", true), std::nullopt);
}

// The first pair names a tag that no entry has, so its item stays on the first entry, 613001. The
// pair still counts as used by that copy, and the second item gets 613002 as stored.
TEST_F(ToolbarPopdown, ADrawingsRememberedChoicesWithUnknownTagsLeaveTheFirstEntry) {
    using platform::PlistValue;
    const PlistValue held = PlistValue::array({PlistValue::string("SendMenuToolbarIdentifier_0"),
                                               PlistValue::array({PlistValue::string("999")}),
                                               PlistValue::string("SendMenuToolbarIdentifier_1"),
                                               PlistValue::array({PlistValue::string("613002")})});
    // The window opened below takes over this customized layout, which is how it comes to have two
    // copies to restore.
    toolbar().setCustomizedItemIdentifiers({"SendMenuToolbarIdentifier", "SendMenuToolbarIdentifier"});
    Ref<VLDDocument> keep;
    SizedWindowController* other = openAnotherWindow(
        &keep, [&held](VLDDocument& drawing) { drawing.setHoldToolbarSelectedButtonPairs(held); });
    const auto& items = other->toolbar()->visibleItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->vldSelectedItemTags(), std::vector<std::string>{"613001"});
    EXPECT_EQ(items[1]->vldSelectedItemTags(), std::vector<std::string>{"613002"});
}

} // namespace

namespace {

// An item can be made before the palette's window loads. It has no button and is disabled until a
// later attempt succeeds.
TEST_F(ToolbarPopdown, AToolMenuMadeBeforeItsPaletteCouldShowGetsItsButtonLater) {
    FakeToolPalette palette(2, 2);
    palette.hasWindow = false;
    const Ref<VLDToolbarItem> built = build("ToolMenuToolbarIdentifier");
    auto& tools = dynamic_cast<VLDToolToolbarMenuItem&>(*built);
    // Reports whether this call made the button. It is false while the palette isn't ready and
    // false again once the button exists.
    EXPECT_FALSE(tools.loadWhenPaletteReady());
    EXPECT_FALSE(tools.isEnabled());
    palette.hasWindow = true;
    EXPECT_TRUE(tools.loadWhenPaletteReady());
    ASSERT_TRUE(tools.popupButton());
    // The display entry and the palette's two rows.
    EXPECT_EQ(tools.popupButton()->menu().numberOfItems(), 3u);
    EXPECT_FALSE(tools.loadWhenPaletteReady()) << "once only";
}

} // namespace
