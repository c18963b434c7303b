/*
 * Checks a table of brushes and the view that draws one of its rows. Brushes are stored from top
 * to bottom while rows are numbered from the bottom, so the last brush stored is row 0, and many
 * expected values follow from that. Selection, the brush in use and drops are worked on the table
 * alone, through row numbers and modifier flags. The view tests cover scaling, the mark that
 * deselects a row, whose click flags feed selectView(), and the pixels of a drawn row.
 */
#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDMutableBrush.h"
#include "panels/VLDBrushLibrary.h"
#include "panels/VLDUseBrushTable.h"
#include "panels/VLDUseBrushView.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using platform::Ref;
using Brushes = VLDUseBrushTable::Brushes;

namespace {

// The name goes to the set of paths, not to a path, so a brush built without artwork still has
// one. With artwork, the single path is a plain rectangle of w by h with no style of its own.
Ref<const VLDBrush> brushNamed(const std::string& name, double w = 20, bool artwork = true, double h = 10) {
    std::vector<Ref<const VLDBrushPath>> members;
    if (artwork)
        members.push_back(platform::make<VLDBrushPath>(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, w, h)),
                                                       nullptr));
    Ref<const VLDBrushPaths> set = platform::make<VLDBrushPaths>(members, name);
    return VLDBrush::withBrush(
        *VLDMutableBrush::withBrushTypeAndPaths(*VLDBrush::sharedDefaultDefault(), kBrushTypeStretch, set));
}

std::vector<std::string> names(const Brushes& brushes) {
    std::vector<std::string> out;
    for (const Ref<const VLDBrush>& b : brushes)
        out.push_back(b->nameBrush().value_or("?"));
    return out;
}

class UseBrushTableTest : public ::testing::Test {
protected:
    // Stored as A, B, C, D, these become rows 3, 2, 1, 0. The widths differ so that each brush has
    // its own artwork as well as its own name.
    void SetUp() override { table.setUseBrushTable({brushNamed("A", 10), brushNamed("B", 20), brushNamed("C", 30), brushNamed("D", 40)}); }
    std::vector<bool> selected() const {
        std::vector<bool> out;
        for (const VLDUseBrushTable::Row& row : table.rows())
            out.push_back(row.selected);
        return out;
    }
    VLDUseBrushTable table;
};

// The margins take 20 of the clip's height and the rows share the rest: (200 - 20) / 2 = 90. A
// clip of 1000 would give 490 and is capped at 1.5 times the width, 150; a clip of 40 would give
// 10 and is raised to 25. With no rows only the margins are left, which is the height of 20.
TEST(UseBrushTableLayoutTest, RowsFillTheClipUpToOneAndAHalfWidths) {
    EXPECT_DOUBLE_EQ(VLDUseBrushTable::tableHeight(VLDUseBrushTable::rowHeight(100, 200, 0), 0), 20);
    EXPECT_DOUBLE_EQ(VLDUseBrushTable::rowHeight(100, 200, 2), 90);
    EXPECT_DOUBLE_EQ(VLDUseBrushTable::rowHeight(100, 1000, 2), 150);
    EXPECT_DOUBLE_EQ(VLDUseBrushTable::rowHeight(100, 40, 2), 25);
}

TEST_F(UseBrushTableTest, SelectingBrushesScrollsThemIntoSightOnlyWhenTheyAreHidden) {
    // Four rows 50 high under a margin of 10: A at 10..60 on top, D at 160..210; 220 in all.
    struct Case {
        std::vector<std::string> select;
        double visibleTop;
        double visibleHeight;
        std::optional<double> offset;
    };
    // The offset is the middle of the selected rows less half the visible height, held inside the
    // content. D has its middle at 185, and 185 - 50 = 135 is cut to 220 - 100 = 120. B and C
    // together span 60..160, so 110 - 30 = 80.
    const Case cases[] = {
        {{"A"}, 0, 100, std::nullopt},   // already shows
        {{"D"}, 0, 100, 120},            // centred, held to the end of the content
        {{"C"}, 0, 100, 85},             // C at 110..160 centred
        {{"B", "C"}, 150, 60, 80},       // the union of both rows, centred
        {{}, 0, 100, std::nullopt},      // nothing selected
    };
    for (const Case& c : cases) {
        Brushes chosen;
        // The brushes are built anew with the name and width SetUp gave them, so B gets 20 and D
        // gets 40.
        for (const std::string& name : c.select)
            chosen.push_back(brushNamed(name, 10 * (1 + (name[0] - 'A'))));
        const std::uint64_t before = table.revealRequests();
        table.selectBrushes(chosen);
        // The request counter moves on every selection, even an empty one; whether there is
        // anything to scroll to is answered by revealOffset() alone.
        EXPECT_EQ(table.revealRequests(), before + 1);
        EXPECT_EQ(table.revealOffset(50, c.visibleTop, c.visibleHeight), c.offset)
            << (c.select.empty() ? "none" : c.select.front());
    }
}

// Shown and enabled are separate answers: switching the button off leaves it in sight but dead.
// Once a brush is in use, no row's button is enabled, even with the switch back on.
TEST_F(UseBrushTableTest, ApplyTakesClicksOnlyWhileSomethingWouldChange) {
    EXPECT_TRUE(table.applyEnabled(0));
    table.setEnableApplyButton(false);
    EXPECT_TRUE(table.applyShown(0));
    EXPECT_FALSE(table.applyEnabled(0));
    table.setEnableApplyButton(true);
    table.useUseBrush(1);
    EXPECT_FALSE(table.applyEnabled(1)) << "the row in use";
    EXPECT_FALSE(table.applyEnabled(0)) << "a dimmed row";
}

TEST_F(UseBrushTableTest, RowsRunBottomUpAndClicksSelect) {
    ASSERT_EQ(table.rows().size(), 4u);
    EXPECT_EQ(table.rows()[0].brush->nameBrush(), "D");
    // Nothing is selected yet, so there is no row to extend from, and the run goes from the
    // clicked row up to row 3.
    table.selectView(1, platform::kShiftKeyFlag);
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, true, true})) << "it and the rows above";
    // Shift and Command together flip just the clicked row and leave the others as they are.
    table.selectView(2, platform::kShiftKeyFlag | platform::kCommandKeyFlag);
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false, true}));
    table.selectView(0, 0);
    EXPECT_EQ(selected(), (std::vector<bool>{true, false, false, false}));
    table.selectView(2, platform::kShiftKeyFlag);
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, true, false})) << "from the selected row below";
    table.selectView(0, platform::kShiftKeyFlag);
    EXPECT_EQ(selected(), (std::vector<bool>{true, false, false, false})) << "the run above is dropped";
    EXPECT_EQ(names(table.selectedBrushes()), (std::vector<std::string>{"D"}));
}

TEST_F(UseBrushTableTest, UseDimsTheOthersAndReleases) {
    EXPECT_EQ(table.useUseBrush(1)->nameBrush(), "C");
    EXPECT_FALSE(table.applyShown(1));
    EXPECT_FALSE(table.applyShown(0)) << "dimmed";
    table.setUseBrushTable(table.useBrushTable());
    EXPECT_TRUE(table.rows()[1].inUse) << "flags survive a rebuild";
    // Using the brush already in use lets it go, which is why null comes back and both buttons
    // show again.
    EXPECT_EQ(table.useUseBrush(1), nullptr);
    EXPECT_TRUE(table.applyShown(0));
    EXPECT_TRUE(table.applyShown(1));
}

// The result is a new order and the table keeps its own, so each call starts from A, B, C, D
// again. In the first two drops the plain insert position is where the brush already stands:
// dropIndex(1, false) is 3, D's own place. Those drops swap the two neighbours instead of doing
// nothing. A row that does not exist gives no order at all.
TEST_F(UseBrushTableTest, DropsMoveAndPlaceByTheHalfHit) {
    // D (row 0) on the lower half of C (row 1), the row above: the two swap.
    EXPECT_EQ(names(*table.dropBrush(table.rows()[0].brush, 1, false)), (std::vector<std::string>{"A", "B", "D", "C"}));
    EXPECT_EQ(names(*table.dropBrush(table.rows()[1].brush, 0, true)), (std::vector<std::string>{"A", "B", "D", "C"}));
    EXPECT_EQ(names(*table.dropBrush(table.rows()[3].brush, 0, false)), (std::vector<std::string>{"B", "C", "D", "A"}));
    EXPECT_FALSE(table.dropBrush(table.rows()[0].brush, 9, true));
    // Row 1 is C, stored at index 2. The upper half inserts before it, at 2, and the lower half
    // after it, at 3.
    EXPECT_EQ(table.dropIndex(1, true), 2u);
    EXPECT_EQ(table.dropIndex(1, false), 3u);
    EXPECT_EQ(table.dropIndex(std::nullopt, true), VLDBrushLibrary::kAppend);
}

TEST(UseBrushTableRowsTest, RowsWithoutArtworkTakeNoClicks) {
    VLDUseBrushTable table;
    table.setUseBrushTable({brushNamed("Empty", 20, false), brushNamed("Full")});
    // Row 0 is Full, the brush stored last, and row 1 is Empty.
    EXPECT_TRUE(table.rowTakesClicks(0));
    EXPECT_FALSE(table.rowTakesClicks(1));
}

TEST(UseBrushViewTest, TallArtworkIsFittedToNinetyPercent) {
    const platform::Rect row = platform::makeRect(0, 0, 200, 50);
    EXPECT_DOUBLE_EQ(platform::make<VLDUseBrushView>(row, brushNamed("Low", 20, true, 10))->fitScale(), 1);
    // Ninety percent of a 50-point row is 45, so artwork 60 high is scaled by 0.75. Low artwork is
    // not enlarged; its scale stays 1.
    EXPECT_DOUBLE_EQ(platform::make<VLDUseBrushView>(row, brushNamed("Tall", 20, true, 60))->fitScale(), 45.0 / 60);
}

TEST(UseBrushViewTest, TheXMarkOfASelectedRowDeselectsIt) {
    const Ref<VLDUseBrushView> view = platform::make<VLDUseBrushView>(platform::makeRect(0, 0, 200, 50), brushNamed("A"));
    const platform::Point onMark{platform::midX(view->deselectRect()), platform::midY(view->deselectRect())};
    EXPECT_EQ(view->clickFlags(onMark, 0), 0u) << "an unselected row shows no mark";
    view->setState(true, false);
    const platform::ModifierFlags both = platform::kShiftKeyFlag | platform::kCommandKeyFlag;
    EXPECT_EQ(view->clickFlags(onMark, 0), both);
    EXPECT_EQ(view->clickFlags({40, 25}, 0), 0u) << "elsewhere on the row";
    EXPECT_LT(platform::maxX(view->deselectRect()), 200 - 11 + 4 + 0.01) << "11 points in from the right, 4 of margin";

    VLDUseBrushTable table;
    table.setUseBrushTable({brushNamed("A"), brushNamed("B")});
    table.selectView(0, 0);
    table.selectView(1, platform::kShiftKeyFlag | platform::kCommandKeyFlag);
    // The view turns a click on the mark into the flags for flipping one row, so the table needs
    // no separate way to deselect.
    table.selectView(0, view->clickFlags(onMark, 0));
    EXPECT_FALSE(table.rows()[0].selected);
    EXPECT_TRUE(table.rows()[1].selected) << "the other row keeps its selection";
}

// The ink of one pixel column of the drawn row from y0 to y1, in pixels of the line's colour.
double columnInk(const std::vector<unsigned char>& pixels, int width, int x, int y0, int y1, double background) {
    double ink = 0;
    for (int y = y0; y < y1; ++y) {
        const unsigned char red = pixels[static_cast<std::size_t>((y * width + x) * 4 + 2)];
        // A pixel of the background colour adds 0 and a black one adds 1, so partly covered edge
        // pixels add their share and the sum is the stroke's thickness.
        ink += (background - red / 255.0) / background;
    }
    return ink;
}

TEST(UseBrushViewTest, FittedArtworkKeepsItsStrokeWidthsOnScreen) {
    // A 120-point-high outline stroked 4 points wide in a 100-point row: drawn at 0.75, strokes still 4.
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsLine(true);
    style->setDrawsFill(false);
    style->setLineWidth(4);
    style->setLineColor(platform::Color::calibratedRGB(0, 0, 0));
    const std::vector<Ref<const VLDBrushPath>> members{
        platform::make<VLDBrushPath>(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 40, 120)), style)};
    const Ref<const VLDBrush> tall = VLDBrush::withBrush(*VLDMutableBrush::withBrushTypeAndPaths(
        *VLDBrush::sharedDefaultDefault(), kBrushTypeStretch, platform::make<VLDBrushPaths>(members, std::string("Tall"))));
    ASSERT_EQ(tall->brushStyle(), kBrushStyleFromBrush);
    const Ref<VLDUseBrushView> view = platform::make<VLDUseBrushView>(platform::makeRect(0, 0, 200, 100), tall);
    ASSERT_NEAR(view->fitScale(), 0.75, 0.01);
    // The artwork is 120 high and may fill 90, so it is drawn at 0.75. The copy for drawing gets a
    // line width of 4 / 0.75, about 5.33, which the scale brings back to 4.
    EXPECT_NEAR(view->brushForDrawing()->brushGraphicStyle()->lineWidth(), 4 / view->fitScale(), 1e-9);
    EXPECT_DOUBLE_EQ(tall->brushGraphicStyle()->lineWidth(), 4) << "the library's brush is left as it is";

    constexpr int kWidth = 200;
    constexpr int kHeight = 100;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth * kHeight * 4), 0);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextForImageBuffer(pixels.data(), kWidth, kHeight, kWidth * 4, 1);
    ASSERT_TRUE(context);
    view->drawRect(*context, view->bounds());
    // The pixels are read straight from the buffer below, so pending drawing has to reach it
    // first.
    context->flushGraphics();
    // The outline's top and bottom edges cross the middle column near y 5 and 95, clear of the frame.
    EXPECT_NEAR(columnInk(pixels, kWidth, 100, 1, 20, 0.98), 4, 0.35);
    EXPECT_NEAR(columnInk(pixels, kWidth, 100, 80, 99, 0.98), 4, 0.35);
}

} // namespace

