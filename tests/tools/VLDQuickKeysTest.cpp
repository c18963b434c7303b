/*
 * Feeds key presses at chosen times to the quick-key check and watches what they set off. The
 * fixture itself supplies the key table, so each test fills table first and then calls press(). A
 * record leads either to a graphic class, seen in the tool panel, or to a named action, seen in
 * the command log or as a tool change. The fake clock decides whether two presses count as a
 * double press.
 */
#include "ToolsFixture.h"

#include "canvas/CanvasToolHooks.h"
#include "canvas/VLDDocumentView.h"
#include "tools/VLDQuickKeys.h"
#include "tools/VLDToolPanel.h"

#include "platform/DoubleClickInterval.h"
#include "platform/Event.h"

namespace {

// Commands sent by name, as the menus' router receives them.
class CommandLog : public platform::MenuActionRouter {
public:
    bool validateAction(const platform::MenuItem&) override { return true; }
    void performAction(platform::MenuItem& item) override { performed.push_back(item.actionName()); }
    bool respondsToAction(const std::string&) const override { return true; }
    std::vector<std::string> performed;
};

// The quick-key table of this test stands in for the application's stored one; the double-click interval
// is half a second, so a double press is one within 0.75 s.
class QuickKeysTest : public ToolsFixture, QuickKeyTableHooks {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // The check remembers earlier presses between calls, so a press from a previous test could
        // otherwise pair with the first one here.
        VLDQuickKeys::resetMemory();
        installQuickKeyTableHooks(this);
        platform::setDoubleClickInterval(0.5);
        platform::Menu::setActionRouter(&commands);
        ASSERT_TRUE(panel().loadWindow());
    }
    void TearDown() override {
        // The hooks and the router are held as plain pointers to objects belonging to this test,
        // so they are taken out before the fixture goes away.
        installCanvasToolHooks(CanvasTool::tape, nullptr);
        platform::Menu::setActionRouter(nullptr);
        installQuickKeyTableHooks(nullptr);
        ToolsFixture::TearDown();
    }
    std::vector<VLDQuickKeyRecord> quickKeyTable() override { return table; }
    VLDToolPanel& panel() { return palettes->toolPanel(); }
    // Puts the clock and the event at the same time, so the gap between two presses is just the
    // difference of their at values. Returns whether the key was handled.
    bool press(const std::string& key, double at, platform::ModifierFlags flags = 0) {
        clock->setNow(at);
        return VLDQuickKeys::checkQuickKeys(*view, platform::Event::keyEvent(platform::EventType::keyDown, {},
                                                                             flags, at, key, key, false, 0));
    }
    bool toolSelected(std::int32_t index) {
        return panel().toolMatrix()->selectedRow() == VLDToolPanel::rowOfTool(index) &&
               panel().toolMatrix()->selectedColumn() == VLDToolPanel::columnOfTool(index);
    }

    std::vector<VLDQuickKeyRecord> table;
    CommandLog commands;
    platform::Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, 200, 200));
};

TEST_F(QuickKeysTest, NoQuickKeyFiresWithCommandControlOrOptionHeld) {
    // A record holds the key, then a graphic class or an action name, with the other left empty.
    table = {{u'a', std::nullopt, "AlignLeft"}};
    for (const platform::ModifierFlags flags :
         {platform::kCommandKeyFlag, platform::kControlKeyFlag, platform::kOptionKeyFlag})
        EXPECT_FALSE(press("a", 100, flags)) << flags;
    EXPECT_TRUE(commands.performed.empty());
    // Shift does not block a quick key, unlike the three modifiers above.
    EXPECT_TRUE(press("a", 100, platform::kShiftKeyFlag));
    EXPECT_EQ(commands.performed, std::vector<std::string>{"alignLeftEdges:"});
}

TEST_F(QuickKeysTest, RecordsSharingAKeyAllActInTableOrder) {
    table = {{u'k', std::nullopt, "SendFront"},
             {u'j', std::nullopt, "Union"},
             {u'k', std::nullopt, "FlipVertical"}};
    // Both k records run from one press, and the j record between them is passed over.
    EXPECT_TRUE(press("k", 100));
    EXPECT_EQ(commands.performed, (std::vector<std::string>{"sendToFront:", "flipVerticalMenuAction:"}));
    EXPECT_FALSE(press("q", 101)) << "no record";
}

TEST_F(QuickKeysTest, ACreationToolKeyPicksDropsOrHoldsTheToolByTheTimeBetweenPresses) {
    table = {{u'o', "VLDOval", std::nullopt}};
    EXPECT_TRUE(press("o", 100));
    EXPECT_EQ(panel().currentGraphicClass(), "VLDOval");
    // The gap is 1 s, beyond 0.75 s, so this counts as a new single press and drops the oval.
    EXPECT_TRUE(press("o", 101)) << "after the double-press time";
    EXPECT_EQ(panel().currentGraphicClass(), "");

    EXPECT_TRUE(press("o", 110));
    // The gap is 0.6 s, so the second press holds the oval instead of dropping it.
    EXPECT_TRUE(press("o", 110.6)) << "within 1.5 double-click intervals";
    EXPECT_EQ(panel().currentGraphicClass(), "VLDOval");
    EXPECT_TRUE(panel().holdButtonOnUse());
    // This is the reset that follows a tool's use; a tool that is not held would give way to the
    // arrow here.
    panel().resetToolSelectionWithTool(VLDToolPanel::kArrowTool);
    EXPECT_EQ(panel().currentGraphicClass(), "VLDOval") << "held for repeated use";
    EXPECT_TRUE(press("o", 120));
    EXPECT_EQ(panel().currentGraphicClass(), "") << "the next press drops it";
    EXPECT_FALSE(panel().holdButtonOnUse());
}

namespace {

void quickKeysTestIgnoresPress(VLDDocumentView&, const platform::Event&) {}

} // namespace

TEST_F(QuickKeysTest, TheTapeToolsKeyTogglesIt) {
    table = {{u't', std::nullopt, "TapeActionTool"}};
    // The tape's cell is offered once its tracking is there.
    CanvasPressTool<quickKeysTestIgnoresPress> tape;
    installCanvasToolHooks(CanvasTool::tape, &tape);
    panel().syncToolAvailability();
    EXPECT_TRUE(press("t", 100));
    EXPECT_TRUE(toolSelected(VLDToolPanel::kTapeTool));
    // Five seconds apart, the second press is a single one and puts the arrow back.
    EXPECT_TRUE(press("t", 105));
    EXPECT_TRUE(toolSelected(VLDToolPanel::kArrowTool));
}

TEST_F(QuickKeysTest, UnknownClassesAndActionsAreHandledButDoNothing) {
    table = {{u'x', "VLDNoSuchGraphic", std::nullopt}, {u'y', std::nullopt, "NoSuchAction"}};
    // A matching record is enough for true, even when its class or action is unknown; false is for
    // a key without a record or a blocked modifier.
    EXPECT_TRUE(press("x", 100));
    EXPECT_TRUE(press("y", 105));
    EXPECT_EQ(panel().currentGraphicClass(), "");
    EXPECT_TRUE(commands.performed.empty());
}

} // namespace
