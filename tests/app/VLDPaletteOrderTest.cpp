/*
 * Checks how palettes are cycled, collected and put back in order, on a fake window server. Tests
 * set a stacking by window name, call the palette order and read the names or the beep count back.
 * The server's window list keeps the order of adding, apart from the stacking, so tests pick
 * windows by index whatever is in front.
 */
#include "WindowServerFake.h"

#include <gtest/gtest.h>

using Kind = VLDOrderedWindow::Kind;
using platform::Rect;

namespace {

// Three overlapping palettes A, B, C, front to back, and a drawing behind them.
struct PaletteOrderFixture : ::testing::Test {
    FakeWindowServer server;
    VLDPaletteOrder order{server};
    // Adding in this order makes the drawing window 0 and A, B and C windows 1 to 3. Even A and C
    // overlap: A reaches to 110 and C starts at 90.
    PaletteOrderFixture() {
        server.add("drawing", Rect{0, 0, 800, 600}, Kind::drawing);
        server.add("A", Rect{10, 10, 100, 100});
        server.add("B", Rect{50, 50, 100, 100});
        server.add("C", Rect{90, 90, 100, 100});
        server.setStacking({"A", "B", "C", "drawing"});
    }
};

} // namespace

TEST_F(PaletteOrderFixture, CyclingSendsTheFrontPaletteBackAndReverseBringsTheBackOneForward) {
    order.cyclePalettesAction();
    // A goes behind the other palettes but stays in front of the drawing.
    EXPECT_EQ(server.stacking(), (std::vector<std::string>{"B", "C", "A", "drawing"}));
    server.setStacking({"A", "B", "C", "drawing"});
    order.reverseCyclePalettesAction();
    EXPECT_EQ(server.stacking(), (std::vector<std::string>{"C", "A", "B", "drawing"}));
    EXPECT_EQ(server.beeps, 0);
}

TEST_F(PaletteOrderFixture, TwoOverlappingPalettesSwapAndAnApartPaletteStaysOut) {
    // Window 3 is C. Moved away, it takes no part in the cycle and keeps its place while A and B
    // swap.
    server.windows[3]->windowFrame = Rect{500, 500, 50, 50};
    EXPECT_EQ(order.overlappingOrderedPaletteArray().size(), 2u);
    order.cyclePalettesAction();
    EXPECT_EQ(server.stacking(), (std::vector<std::string>{"B", "A", "C", "drawing"}));
}

TEST_F(PaletteOrderFixture, WithoutOverlappingPalettesCyclingBeepsAndChangesNothing) {
    struct Case {
        const char* name;
        std::vector<Rect> frames;
    };
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {100, 0, 10, 10}, {200, 0, 10, 10}}},
        // Touching edges do not overlap.
        {"touching", {{0, 0, 10, 10}, {10, 0, 10, 10}, {20, 0, 10, 10}}},
    };
    for (const Case& c : cases) {
        // The index is shifted by one to skip the drawing at 0.
        for (std::size_t i = 0; i < 3; ++i)
            server.windows[i + 1]->windowFrame = c.frames[i];
        const int beeps = server.beeps;
        order.cyclePalettesAction();
        order.reverseCyclePalettesAction();
        // Two more beeps, one for each direction.
        EXPECT_EQ(server.beeps, beeps + 2) << c.name;
        EXPECT_EQ(server.stacking(), (std::vector<std::string>{"A", "B", "C", "drawing"})) << c.name;
    }
    // One palette open alone.
    server.windows[2]->visible = server.windows[3]->visible = false;
    order.cyclePalettesAction();
    EXPECT_EQ(server.stacking(), (std::vector<std::string>{"A", "B", "C", "drawing"}));
}

TEST_F(PaletteOrderFixture, CollectionsKeepTheirKindAndSortByWindowOrder) {
    server.add("library", Rect{0, 0, 10, 10}, Kind::library);
    server.add("colours", Rect{400, 0, 10, 10}, Kind::colorPanel);
    // The stacking mixes the kinds and differs from the order of adding, so the two sort orders
    // cannot be confused.
    server.setStacking({"C", "library", "drawing", "A", "colours", "B"});
    const auto names = [](const VLDPaletteOrder::Windows& windows) {
        std::vector<std::string> all;
        for (VLDOrderedWindow* window : windows)
            all.push_back(static_cast<FakeOrderedWindow*>(window)->name);
        return all;
    };
    // The palette array keeps the application's window-list order.
    EXPECT_EQ(names(order.paletteArray()), (std::vector<std::string>{"A", "B", "C", "colours"}));
    EXPECT_EQ(names(order.panelOrderArray()), (std::vector<std::string>{"C", "library", "A", "colours", "B"}));
    EXPECT_EQ(names(order.drawingsOrderArray()), std::vector<std::string>{"drawing"});
    EXPECT_EQ(names(order.libraryOrderArray()), std::vector<std::string>{"library"});
}

TEST_F(PaletteOrderFixture, ReactivationRestoresTheOrderRecordedBeforeTheSwitch) {
    order.updateWindowList();
    order.applicationWillResignActive();
    // Meanwhile the system brings the panels back in another order; refreshes change nothing.
    server.setStacking({"C", "B", "A", "drawing"});
    // Were this update to record while inactive, C, B, A would replace the order to be restored.
    order.updateWindowList();
    order.applicationDidBecomeActive();
    EXPECT_EQ(server.stacking(), (std::vector<std::string>{"A", "B", "C", "drawing"}));
    EXPECT_FALSE(order.applicationInactive());
}

TEST_F(PaletteOrderFixture, TheOrderListGrowsToTwiceTheWindowCountWhenFull) {
    // Four windows give a capacity of 8. Four more fill it, and the next update doubles eight
    // windows to 16.
    order.updateWindowList();
    EXPECT_EQ(order.windowListCapacity(), 8u);
    EXPECT_EQ(order.windowOrder(*server.windows[1]), 0);
    EXPECT_EQ(order.windowOrder(*server.windows[0]), 3);
    for (int i = 0; i < 4; ++i)
        server.add("extra" + std::to_string(i), Rect{});
    order.updateWindowList();
    EXPECT_EQ(order.windowListCapacity(), 16u);
    // The number changes after the update, so the recorded list does not hold it and the order is
    // -1.
    server.windows.back()->number = 99;
    EXPECT_EQ(order.windowOrder(*server.windows.back()), -1);
}
