/*
 * Drives the on-screen keyboard of quick keys: where its keys stand, how a key gains or loses a
 * tool by a drop or a click, and how the keyboard follows the recorded bindings and the tool in
 * use. Tools arrive as property-list data built by VLDToolMatrix, and edits are checked on the key
 * and in the recorded list. Bindings recorded while the panel is already open reach the keys
 * through another showWindow.
 */
#include "QuickKeysFixture.h"

#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPanel.h"

#include "platform/Event.h"

#include <cmath>

namespace {

using namespace quick_keys_fixture;
using platform::Rect;

class QuickKeyboardTest : public QuickKeysFixture {
protected:
    // A click on the key at a point of its own, where the button also comes up (no events to follow).
    void click(VLDQuickKeyView& key, platform::Point inKey) {
        // Mouse events carry window positions, so the point leaves the key's own coordinates
        // first; a null target view stands for the window.
        const platform::Point inWindow = key.convertPointToView(inKey, nullptr);
        key.mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown, inWindow, 0, 100, 1));
    }
    // Passes the archived tool through the property-list reader, which gives the dictionary form
    // that loadNewUserTool takes.
    platform::PlistDictionary toolData(const std::string& graphicClass) {
        const std::optional<platform::PlistData> data =
            VLDToolMatrix::toolDataWithClass(graphicClass, nullptr, graphicClass + " tip");
        PlistValue record;
        EXPECT_TRUE(data && platform::PropertyListSerialization::propertyListFromData(*data, &record, nullptr,
                                                                                      nullptr));
        return *record.asDictionary();
    }
    // The copy permission is left at its default, which lets a drop through; a test that wants a
    // refusal switches sourceAllowsCopy off.
    platform::DraggingInfo dragOf(const std::string& graphicClass) {
        platform::DraggingInfo info;
        info.pasteboard = platform::make<platform::MemoryPasteboard>("drag");
        info.pasteboard->setData(*VLDToolMatrix::toolDataWithClass(graphicClass, nullptr, ""),
                                 kToolPasteboardType);
        return info;
    }
};

TEST_F(QuickKeyboardTest, KeysStandInQwertyRowsSizedByTheWidthOrTheHeight) {
    VLDQuickKeysView keyboard;
    ASSERT_EQ(keyboard.keys().size(), 26u);
    struct Case {
        double width, height;
        double k, g;
    };
    // 550 wide: k = 550 / 11 - 3 = 47. 1100 × 150 is too wide: k' = 50, g = 9, k = 41.
    const Case cases[] = {{550, 200, 47, 0.18 * 47}, {1100, 150, 41, 9}};
    for (const Case& c : cases) {
        keyboard.setFrame(platform::makeRect(0, 0, c.width, c.height));
        keyboard.setBounds(platform::makeRect(0, 0, c.width, c.height));
        // Despite its name this is an x: the left edge of the top row, ten keys and nine gaps of 3
        // centred across the view. At 550 wide that is 275 - 497 / 2 = 26.5.
        const double top = c.width / 2 - (10 * c.k + 27) / 2;
        // Three rows of pitch k + g are centred on the height. In the second case they take 3 * 50
        // = 150, the whole height, so the bottom row starts at 0.
        const double bottom = c.height / 2 - (3 * c.k + 3 * c.g) / 2;
        struct Key {
            char letter;
            double x, y;
        };
        // The first and last letter of each row fix its indent and its pitch. The y axis grows
        // upwards, so the q row has the largest y.
        const Key keys[] = {{'q', top, bottom + 2 * (c.k + c.g)},
                            {'p', top + 9 * (c.k + 3), bottom + 2 * (c.k + c.g)},
                            {'a', top + 0.24 * c.k, bottom + c.k + c.g},
                            {'l', top + 0.24 * c.k + 8 * (c.k + 3), bottom + c.k + c.g},
                            {'z', top + 0.92 * c.k, bottom},
                            {'m', top + 0.92 * c.k + 6 * (c.k + 3), bottom}};
        for (const Key& key : keys) {
            const Rect frame = keyboard.keyForLetter(static_cast<char16_t>(key.letter))->frame();
            EXPECT_NEAR(frame.origin.x, key.x, 1e-9) << key.letter << " in " << c.width;
            EXPECT_NEAR(frame.origin.y, key.y, 1e-9) << key.letter << " in " << c.width;
            EXPECT_NEAR(frame.size.width, c.k, 1e-9) << key.letter;
            // A key fills its pitch but for 0.3 * g: with k = 41 and g = 9 it is 47.3 high, which
            // leaves 2.7 between rows.
            EXPECT_NEAR(frame.size.height, c.k + 0.7 * c.g, 1e-9) << key.letter;
        }
        const Rect border = keyboard.keyboardBorderRect();
        EXPECT_GE(border.origin.x, 2);
        EXPECT_LE(platform::maxY(border), c.height - 2 + 1e-9);
    }
    // Positions exist for lowercase letters; a digit or a capital gets none, so callers must
    // handle an empty result.
    EXPECT_FALSE(quickKeyKeyboardPosition(u'1'));
    EXPECT_FALSE(quickKeyKeyboardPosition(u'Q'));
}

TEST_F(QuickKeyboardTest, ADroppedToolReplacesTheKeysToolTakesItsLetterAndIsRecorded) {
    shownPanel();
    VLDQuickKeyView& o = key('o');
    EXPECT_EQ(o.draggingUpdated(dragOf("VLDOval")), platform::DragOperation::copy);
    // Two drops in a row on one key: the second has to replace the first in the recorded list too,
    // which therefore ends with one entry and not two.
    o.concludeDragOperation(dragOf("VLDRectangle"));
    o.concludeDragOperation(dragOf("VLDOval"));
    ASSERT_TRUE(o.userTool());
    EXPECT_EQ(o.userTool()->classStringUserTool(), "VLDOval");
    EXPECT_EQ(o.userTool()->quickKey(), u'o');
    ASSERT_EQ(applicationQuickKeys().size(), 1u);
    EXPECT_EQ(applicationQuickKeys().front()->classStringUserTool(), "VLDOval");
    EXPECT_EQ(storedQuickKeys()["UserTools"].asArray()->size(), 1u);

    platform::DraggingInfo refused = dragOf("VLDOval");
    refused.sourceAllowsCopy = false;
    EXPECT_EQ(o.draggingUpdated(refused), platform::DragOperation::none);
    platform::DraggingInfo other;
    // The pasteboard holds data, but not under the tool type, so the drag is refused although its
    // source allows copying.
    other.pasteboard = platform::make<platform::MemoryPasteboard>("text");
    other.pasteboard->setData({'x'}, "public.utf8-plain-text");
    EXPECT_EQ(o.draggingUpdated(other), platform::DragOperation::none);
}

TEST_F(QuickKeyboardTest, AClickSelectsAndOnTheDeleteMarkUnbinds) {
    recordQuickKeys({keyTool("r", "VLDRectangle"), keyTool("t", "VLDTextArea")});
    shownPanel();
    VLDQuickKeyView& r = key('r');
    click(r, {5, 5});
    EXPECT_TRUE(r.selectedQuickKey());
    const Rect mark = r.deleteMarkHitRect();
    // The mark's rectangle has an area while the key is selected; a zero width here would make the
    // later click on its centre meaningless.
    ASSERT_GT(mark.size.width, 0);
    click(r, {2, 2});
    EXPECT_FALSE(r.selectedQuickKey()) << "outside the mark only deselects";
    EXPECT_TRUE(r.userTool());
    // The click before left the key deselected, so it is selected again before the mark is hit.
    click(r, {5, 5});
    click(r, {platform::midX(mark), platform::midY(mark)});
    EXPECT_FALSE(r.userTool());
    EXPECT_EQ(r.toolTip(), "drag/drop-add any tool");
    EXPECT_EQ(boundLetters(), "t");

    VLDQuickKeyView& t = key('t');
    click(t, {5, 5});
    click(t, {platform::midX(t.deleteMarkHitRect()), platform::midY(t.deleteMarkHitRect())});
    // Removing the last binding still leaves a dictionary in the store, just without "UserTools".
    // That keeps "emptied by the user" apart from "nothing stored", which would bring in the
    // factory list.
    const PlistValue stored = storedQuickKeys();
    EXPECT_TRUE(stored.isDictionary());
    EXPECT_FALSE(stored.asDictionary()->find("UserTools")) << "the last binding gone: an empty list";
    EXPECT_TRUE(applicationQuickKeys().empty());
}

TEST_F(QuickKeyboardTest, LoadingBindsTheFirstToolOfALetterAndKeepsThoseWithoutAKey) {
    VLDQuickKeyController& panel = shownPanel();
    recordQuickKeys({keyTool("r", "VLDRectangle"), keyTool("r", "VLDOval"), keyTool("1", "VLDLine")});
    // The panel was open before the list was recorded, so it is shown again to load the new
    // bindings into its keys.
    panel.showWindow(&panel);
    ASSERT_TRUE(key('r').userTool());
    EXPECT_EQ(key('r').userTool()->classStringUserTool(), "VLDRectangle");
    EXPECT_EQ(key('r').toolTip(), "VLDRectangle tip");
    // An edit on the keyboard keeps the binding it cannot show.
    key('c').loadNewUserTool(toolData("VLDCircle"));
    // The keyboard's own letters come in alphabetical order, c before r although r stands in a
    // higher row, followed by the "1" that has no key. The second tool for r is gone from the
    // list.
    std::string letters = boundLetters();
    EXPECT_EQ(letters, "cr1");
}

TEST_F(QuickKeyboardTest, MatchingIgnoresOrderButNotCountOrContent) {
    VLDQuickKeyController& panel = shownPanel();
    VLDQuickKeysView& keyboard = panel.quickKeysView();
    EXPECT_FALSE(keyboard.quickKeysMatch({})) << "an empty list never matches";
    keyboard.loadQuickKeys({keyTool("r", "VLDRectangle"), keyTool("o", "VLDOval")});
    EXPECT_TRUE(keyboard.quickKeysMatch({keyTool("o", "VLDOval"), keyTool("r", "VLDRectangle")}));
    EXPECT_FALSE(keyboard.quickKeysMatch({keyTool("o", "VLDOval")}));
    // Letters and count agree here; the class under r alone breaks the match.
    EXPECT_FALSE(keyboard.quickKeysMatch({keyTool("o", "VLDOval"), keyTool("r", "VLDOval")}));
    EXPECT_FALSE(keyboard.quickKeysMatch(
        {keyTool("o", "VLDOval"), keyTool("r", "VLDRectangle"), keyTool("l", "VLDLine")}));
}

TEST_F(QuickKeyboardTest, TheKeyOfTheCreationToolInUseIsMarkedActiveOrHeld) {
    // The tool matrix is dereferenced below, so the tool panel's window has to be loaded first.
    ASSERT_TRUE(palettes->toolPanel().loadWindow());
    recordQuickKeys({keyTool("r", "VLDRectangle"), keyTool("o", "VLDOval"), keyTool("h", "HandActionTool")});
    VLDQuickKeyController& panel = shownPanel();
    VLDToolMatrix& matrix = *palettes->toolPanel().toolMatrix();
    const auto pick = [&](std::int32_t tool) {
        matrix.performClick(VLDToolPanel::rowOfTool(tool), VLDToolPanel::columnOfTool(tool));
    };
    pick(8);
    EXPECT_EQ(palettes->toolPanel().currentGraphicClass(), "VLDRectangle");
    EXPECT_TRUE(key('r').activeQuickKey()) << "followed on the tool-change notification";
    EXPECT_FALSE(key('o').activeQuickKey());
    pick(12);
    EXPECT_FALSE(key('r').activeQuickKey());
    EXPECT_TRUE(key('o').activeQuickKey());
    // Hold shows on the key of the tool in use, not on the other bound keys, and appears without
    // picking the tool again.
    panel.setHoldButtonOnUse(true);
    EXPECT_TRUE(key('o').holdOnUseQuickKey());
    EXPECT_FALSE(key('r').holdOnUseQuickKey());
    pick(0);
    EXPECT_FALSE(key('o').activeQuickKey()) << "the arrow is an action tool: no creation tool in use";
    EXPECT_FALSE(key('o').holdOnUseQuickKey());

    panel.closeWindow();
    pick(8);
    EXPECT_FALSE(key('r').activeQuickKey()) << "a closed panel follows no tool";
}

} // namespace
