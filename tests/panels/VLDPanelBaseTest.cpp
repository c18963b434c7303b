/*
 * Checks the behaviour that panels share through VLDPanel: storing defaults for new items,
 * translating form names and codes, swapping forms, recording panel states, attaching to a host
 * and answering without a drawing. The defaults test drives the real shared panels and the
 * process-wide user defaults, so it clears each key before use and leaves it cleared. The window
 * tests work on a TestPanelFamily instead: they load a panel, place its window by writing the
 * fake's rect, call the panel and then compare frames and visibility. Rects count y upwards, so a
 * top edge is origin.y plus height.
 */
#include "PanelFrameworkFixtures.h"
#include "model/VLDGraphicRef.h"
#include "preferences/AppHooksFakes.h"

#include "foundation/VLDScale.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDStylePanel.h"
#include "panels/VLDTabPanel.h"

#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <optional>

using platform::makeRect;

namespace {

// Every panel with defaults for new items treats the preferences window's commands (no option button)
// as permanent, and a plain click as for this run only.
TEST(VLDPanelDefaults, ANilSenderStoresForEveryPanel) {
    struct Case {
        const char* name;
        // Held by reference, so the shared controller itself is driven; the cases can be const and
        // still call its changing methods.
        VLDPanel& panel;
    };
    const Case cases[] = {
        {"style", VLDStylePanel::sharedPanelController()},
        {"shadow", VLDShadowPanel::sharedPanelController()},
        {"dashes", VLDDashesPanel::sharedPanelController()},
        {"paragraph", VLDParagraphPanel::sharedPanelController()},
        {"tabs", VLDTabPanel::sharedPanelController()},
    };
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    for (const Case& c : cases) {
        const std::string_view key = c.panel.userDefaultKey();
        ASSERT_FALSE(key.empty()) << c.name;
        // A form left in the defaults by an earlier test or run would make the first check, that a
        // plain click stores nothing, fail.
        defaults.removeObjectForKey(key);
        c.panel.useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
        EXPECT_TRUE(defaults.objectForKey(key).isNull()) << c.name << ": a plain click stores nothing";
        c.panel.useCurrentForNewItemsButtonAction(std::nullopt);
        EXPECT_FALSE(defaults.objectForKey(key).isNull()) << c.name << ": apply as default stores";
        c.panel.useDefaultForNewItemsButtonAction(platform::ModifierFlags{0});
        EXPECT_FALSE(defaults.objectForKey(key).isNull())
            << c.name << ": a plain click keeps the stored form";
        c.panel.useDefaultForNewItemsButtonAction(std::nullopt);
        EXPECT_TRUE(defaults.objectForKey(key).isNull()) << c.name << ": factory defaults forget it";
        // The key is absent again at this point, so the store below can only come from the flag.
        // The last removal also leaves nothing behind for later tests.
        c.panel.useCurrentForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
        EXPECT_FALSE(defaults.objectForKey(key).isNull()) << c.name << ": a Command-click stores";
        c.panel.useDefaultForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
        EXPECT_TRUE(defaults.objectForKey(key).isNull()) << c.name;
        EXPECT_TRUE(c.panel.participatesInDefaults()) << c.name;
    }
}

TEST(VLDPanelForms, NamesAndCodes) {
    struct Case {
        std::int32_t form;
        std::optional<std::string> name;
    };
    // An unknown code gives nullopt and not some fallback name, so a caller has to handle the
    // missing name.
    const Case names[] = {{9798, "Normal"}, {9799, "Mini"}, {9800, std::nullopt}, {0, std::nullopt}};
    for (const Case& c : names)
        EXPECT_EQ(VLDPanel::nameWithPanelForm(c.form), c.name) << c.form;
    struct Named {
        const char* name;
        std::int32_t form;
    };
    // The way back has no failure value: names match by exact case, and "mini", an empty name and
    // an unknown one give the normal form's code.
    const Named forms[] = {{"Normal", 9798}, {"Mini", 9799}, {"mini", 9798}, {"", 9798}, {"Compact", 9798}};
    for (const Named& c : forms)
        EXPECT_EQ(VLDPanel::panelFormWithName(c.name), c.form) << c.name;
}

TEST(VLDPanelForms, ASwitchKeepsTheTopLeftCorner) {
    TestPanelFamily family;
    ASSERT_TRUE(family.full->loadWindow());
    family.full->showVLDPanel();
    family.window(*family.full).rect = makeRect(150, 420, 300, TestPanelFamily::kFullHeight);
    ASSERT_TRUE(family.full->hasMultipleForms());

    family.full->changeForm();
    EXPECT_FALSE(family.full->isWindowVisible());
    // The switch itself registers the mini form, and does so once.
    EXPECT_EQ(family.mini->registrations, 1);
    ASSERT_TRUE(family.mini->isWindowVisible());
    const platform::Rect frame = family.mini->window()->frame();
    EXPECT_DOUBLE_EQ(frame.origin.x, 150);
    // The full form's top edge is at 420 + kFullHeight, so the mini window's origin has to move to
    // 420 + kFullHeight - kMiniHeight; keeping y = 420 would move the top edge instead.
    EXPECT_DOUBLE_EQ(platform::maxY(frame), 420 + TestPanelFamily::kFullHeight);
    EXPECT_DOUBLE_EQ(frame.size.height, TestPanelFamily::kMiniHeight);
}

// Opening, moving and closing a panel each have the panel states recorded, so that the panels open at
// quit open again at the next start.
TEST(VLDPanelStatesRecording, OpeningMovingAndClosingARecord) {
    FakeAppHooks app;
    TestPanelFamily family;
    FullTestPanel& panel = *family.full;
    ASSERT_TRUE(panel.loadWindow());
    // Read after loading, so that a record made while the window loads is not taken for the one
    // made by opening.
    const int before = app.panelStateRecords;
    panel.showVLDPanel();
    EXPECT_GT(app.panelStateRecords, before) << "opened";
    int seen = app.panelStateRecords;
    family.window(panel).rect = makeRect(220, 300, 300, TestPanelFamily::kFullHeight);
    // Writing the fake's rect tells the panel nothing, so the move is reported by hand.
    panel.windowDidMove();
    EXPECT_GT(app.panelStateRecords, seen) << "moved";
    seen = app.panelStateRecords;
    panel.togglePanel();
    EXPECT_FALSE(panel.isWindowVisible());
    EXPECT_GT(app.panelStateRecords, seen) << "closed";
    seen = app.panelStateRecords;
    panel.windowDidMove();
    EXPECT_EQ(app.panelStateRecords, seen) << "a hidden window's move changes nothing kept";
}

TEST(VLDPanelHijacking, AttachedPanelsGoBackAsTheyWere) {
    TestPanelFamily family;
    FullTestPanel& host = *family.full;
    MiniTestPanel& panel = *family.mini;
    ASSERT_TRUE(host.loadWindow());
    family.window(host).rect = makeRect(500, 200, 300, 400);
    family.loadMini();
    const platform::Rect before = makeRect(40, 60, 300, 300);

    // Hidden when attached: shown beside the host; closing it lets it go and puts the frame back.
    family.window(panel).rect = before;
    family.window(panel).shown = false;
    panel.attachTo(host, {10, -20});
    EXPECT_TRUE(panel.hijacked());
    EXPECT_TRUE(panel.isWindowVisible());
    // The offset runs from the host's top left corner to the panel's: x is 500 + 10, the top is
    // 200 + 400 - 20 = 580, and the panel's own height of 300 brings y to 280.
    EXPECT_EQ(panel.window()->frame().origin, (platform::Point{510, 600 - 20 - 300}));
    panel.closePanelWindow();
    EXPECT_FALSE(panel.hijacked());
    EXPECT_EQ(panel.window()->frame(), before);
    EXPECT_FALSE(panel.isWindowVisible());

    // Shown when attached: detaching restores it and keeps it shown; hidden when attached: closed again.
    family.window(panel).shown = true;
    // The window is back at its first frame here, so both further rounds start from the same place
    // and differ only in whether it was shown.
    panel.attachTo(host, {0, 0});
    panel.detachFrom(host);
    EXPECT_TRUE(panel.isWindowVisible());
    EXPECT_EQ(panel.window()->frame(), before);
    family.window(panel).shown = false;
    panel.attachTo(host, {0, 0});
    panel.detachFrom(host);
    EXPECT_FALSE(panel.isWindowVisible());
    EXPECT_FALSE(panel.hijacked());
}

TEST(VLDPanelBase, WithoutADrawingTheScaleIsADefaultOne) {
    TestPanelFamily family;
    // The scale can be used without a drawing, whereas the undo manager is then null and the tab
    // selection is kNotFound, not index 0.
    EXPECT_NE(family.full->panelTargetScale(), nullptr);
    EXPECT_EQ(family.full->windowWillReturnUndoManager(), nullptr);
    EXPECT_EQ(family.full->panelTabSelection(), VLDWindowController::kNotFound);
}

} // namespace
