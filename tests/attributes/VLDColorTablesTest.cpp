/*
 * Checks the helpers that turn a colour list into packed RGB byte tables, find the nearest table
 * entry for a pixel, convert bitmaps to entry indexes and draw colour swatches in menus. Lists are
 * built in a fixed key order, because a colour's position in its list is what the tables, index
 * bitmaps and menu tags refer to. The nearest-entry search remembers its last answer between
 * calls, so the assertions that use it depend on the order they run in.
 */
#include "attributes/VLDColorListExt.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Color;
using platform::ColorList;
using platform::Ref;

namespace {

// A vector of pairs keeps the order given by the caller, which a map would sort away.
Ref<ColorList> listOf(const std::vector<std::pair<std::string, Ref<const Color>>>& entries) {
    Ref<ColorList> list = platform::make<ColorList>("t");
    for (const auto& [key, color] : entries)
        list->setColorForKey(color, key);
    return list;
}

Ref<const Color> bytes(int r, int g, int b) {
    // Dividing by 255.0 keeps the fraction; integer division would turn every channel below 255
    // into 0.
    return Color::calibratedRGB(r / 255.0, g / 255.0, b / 255.0);
}

TEST(VLDColorTables, KeysAndCopies) {
    const Ref<ColorList> list = listOf({{"A", bytes(1, 2, 3)}, {"B", bytes(4, 5, 6)}, {"C", bytes(7, 8, 9)}});
    EXPECT_EQ(VLDColorListExt::indexForKey(*list, "C"), 2u);
    EXPECT_EQ(VLDColorListExt::indexForKey(*list, "D"), VLDColorListExt::kNotFound);
    // The marker is the largest signed 64-bit value, not the largest size_t, so it differs from
    // std::string::npos.
    EXPECT_EQ(VLDColorListExt::kNotFound, std::size_t(0x7FFFFFFFFFFFFFFF));
    const Ref<ColorList> copy = VLDColorListExt::duplicateWithNewName(*list, "Copy");
    EXPECT_EQ(copy->name(), "Copy");
    // The copy holds its keys in reverse order: "A" is at index 0 in the source and at 2 in the
    // copy, so an index from one must not be used with the other.
    EXPECT_EQ(copy->allKeys(), (std::vector<std::string>{"C", "B", "A"}));
}

TEST(VLDColorTables, TablesHoldTheListColours) {
    // Colours from other spaces are converted to RGB bytes: full yellow ink becomes 255, 255, 0,
    // and grey 0.5 becomes 127 because 127.5 is cut down. The size follows the list's count, 4 * 3
    // = 12 bytes, pattern included.
    const Ref<ColorList> list = listOf({{"Red", Color::deviceRGB(1, 0, 0)},
                                        {"Tile", Color::patternWithImage(platform::make<platform::Image>())},
                                        {"Ink", Color::deviceCMYK(0, 0, 1, 0)},
                                        {"Grey", Color::calibratedWhite(0.5)}});
    // The pattern cannot be converted: the later colours move up and the table ends in zeros.
    EXPECT_EQ(VLDColorListExt::rgbColorTableData(*list),
              (std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 127, 127, 127, 0, 0, 0}));

    struct Case {
        std::int64_t wanted;
        std::size_t colours;
        std::size_t bytes;
    };
    // Sizes grow in steps: asking for 2 or 3 gives 8 entries (24 bytes), 9 gives 16 (48 bytes),
    // and 1000 stops at 256 (768 bytes). Colours past the end of the table are left out.
    const Case cases[] = {{3, 4, 24},    {2, 4, 24},      {9, 4, 48},
                          {256, 4, 768}, {256, 300, 768}, {1000, 300, 768}};
    for (const Case& c : cases) {
        Ref<ColorList> many = platform::make<ColorList>();
        // Green is 1 in every colour, which tells a filled entry from zero padding. Keys use the
        // full i, so 300 colours stay 300 entries although red wraps at 256.
        for (std::size_t i = 0; i < c.colours; ++i)
            many->setColorForKey(bytes(int(i % 256), 1, 2), std::to_string(i));
        const std::vector<std::uint8_t> table =
            VLDColorListExt::colorTableWithColorTableSize(*many, c.wanted);
        // The byte offsets below rely on this size, so a mismatch stops the test.
        ASSERT_EQ(table.size(), c.bytes) << "wanted " << c.wanted << " of " << c.colours;
        // With 4 colours in 24 bytes, filled is 4: byte 10 is the green of the last colour and
        // byte 13 the first green of the padding.
        const std::size_t filled = std::min(c.colours, c.bytes / 3);
        EXPECT_EQ(table[(filled - 1) * 3 + 1], 1) << "wanted " << c.wanted;
        // A full table has no padding, and reading past its end must be avoided.
        if (filled * 3 < table.size()) {
            EXPECT_EQ(table[filled * 3 + 1], 0) << "wanted " << c.wanted;
        }
    }
    EXPECT_EQ(VLDColorListExt::colorTableWithColorTableSize(ColorList(), 16),
              std::vector<std::uint8_t>(48, 0));
}

TEST(VLDColorTables, NearestEntryWeighsChroma) {
    // Distances to (200, 100, 100): 30 + 0 to the first entry, 60 + 30 to the second.
    const std::vector<std::uint8_t> table = {200, 130, 130, 190, 90, 90, 10, 10, 10, 190, 90, 90};
    // The channel differences are 0 + 30 + 30 against entry 0 and 10 + 10 + 10 against entry 1.
    // Entry 1 also has the pixel's own gap of 100 between red and green.
    EXPECT_EQ(nearestColorTableIndex(RGBPixel{200, 100, 100}, table, 4), 1);
    // An exact match wins; the earlier of two equal entries is found, unless the remembered one is exact.
    EXPECT_EQ(VLDColorListExt::indexForRGBAPixel(RGBAPixel{10, 10, 10, 0}, table, 4), 2);
    EXPECT_EQ(VLDColorListExt::indexForRGBAPixel(RGBAPixel{190, 90, 90, 0}, table, 4), 1);
    EXPECT_EQ(nearestColorTableIndex(RGBPixel{0, 0, 0}, table, 4), 2);
    // The call before answered 2, which is no exact match here, so a full search runs and finds
    // the earlier of the two equal entries.
    EXPECT_EQ(nearestColorTableIndex(RGBPixel{190, 90, 90}, table, 4), 1);
    // This table holds the colour only in entry 3, which makes 3 the remembered index for the next
    // call.
    const std::vector<std::uint8_t> other = {0, 0, 0, 0, 0, 0, 0, 0, 0, 190, 90, 90};
    EXPECT_EQ(nearestColorTableIndex(RGBPixel{190, 90, 90}, other, 4), 3);
    EXPECT_EQ(nearestColorTableIndex(RGBPixel{190, 90, 90}, table, 4), 3); // remembered and exact: kept
    // Only the entries asked for are searched, and a remembered entry beyond them is not used.
    EXPECT_EQ(VLDColorListExt::indexForRGBPixel(RGBPixel{10, 10, 10}, table, 4), 2);
    // Entry 2 would be exact but lies outside the first two; entry 1 wins with 180 + 80 + 80 = 340
    // against 430.
    EXPECT_EQ(VLDColorListExt::indexForRGBPixel(RGBPixel{10, 10, 10}, table, 2), 1);
    // An empty table also answers 0, so that result alone does not prove a match.
    EXPECT_EQ(VLDColorListExt::indexForRGBPixel(RGBPixel{10, 10, 10}, {}, 0), 0);
    // Channel distance alone: (200, 125, 125) is 50 from the first entry and 80 from the second.
    EXPECT_EQ(VLDColorListExt::indexForRGBPixel(RGBPixel{200, 125, 125}, table, 2), 0);
    // The last answer was 3, beyond the two entries asked for, so the search starts afresh.
    EXPECT_EQ(nearestColorTableIndex(RGBPixel{200, 125, 125}, table, 2), 0);
}

TEST(VLDColorTables, IndexBitmapsFollowRows) {
    const Ref<ColorList> list =
        listOf({{"Black", bytes(0, 0, 0)}, {"Red", bytes(255, 0, 0)}, {"Blue", bytes(0, 0, 255)}});
    // Rows padded beyond their pixels must still be read row by row.
    const Ref<platform::BitmapImageRep> rgba = platform::BitmapImageRep::create(
        3, 2, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 16, false);
    // Neither colour is in the list exactly, so the indexes come from the nearest entry, not from
    // equality.
    const unsigned red[4] = {250, 5, 5, 255}, blue[4] = {0, 10, 240, 255};
    rgba->setPixel(red, 0, 0);
    rgba->setPixel(blue, 2, 0);
    rgba->setPixel(blue, 1, 1);
    // Three pixels of four bytes fill 12 of the 16 bytes in a row; the result has one index per
    // pixel and none for the padding. Pixels never set read as black, entry 0.
    EXPECT_EQ(VLDColorListExt::indexBitmapFromBitmapRep(*list, *rgba, 4),
              (std::vector<std::uint8_t>{1, 0, 2, 0, 2, 0}));

    const Ref<platform::BitmapImageRep> rgb =
        platform::BitmapImageRep::create(2, 1, 8, 3, false, false, platform::kCalibratedRGBColorSpace);
    rgb->setPixel(blue, 0, 0);
    EXPECT_EQ(VLDColorListExt::indexBitmapFromBitmapRep(*list, *rgb, 4), (std::vector<std::uint8_t>{2, 0}));

    const Ref<platform::BitmapImageRep> gray =
        platform::BitmapImageRep::create(2, 2, 8, 1, false, false, platform::kCalibratedWhiteColorSpace);
    // A one-sample bitmap gives no value at all, which is different from an empty index list.
    EXPECT_EQ(VLDColorListExt::indexBitmapFromBitmapRep(*list, *gray, 4), std::nullopt);
}

TEST(VLDColorTables, MenusShowSwatches) {
    const Ref<ColorList> list = listOf({{"Red", bytes(255, 0, 0)}, {"Blue", bytes(0, 0, 255)}});
    // A width of 1 is raised to 4 while the height of 30 is kept; pixel (3, 29) below is the far
    // corner, so the colour fills the whole swatch.
    const Ref<platform::Image> tiny = VLDColorListExt::menuImageWithColor(*bytes(255, 0, 0), {1, 30});
    EXPECT_EQ(tiny->size().width, 4);
    EXPECT_EQ(tiny->size().height, 30);
    double rgba[4];
    tiny->representations().front()->getRGBA(3, 29, rgba);
    EXPECT_EQ(std::vector<double>(rgba, rgba + 4), (std::vector<double>{1, 0, 0, 1}));

    platform::Menu menu;
    VLDColorListExt::addColorsToMenu(*list, menu, {}, false);
    ASSERT_EQ(menu.numberOfItems(), 2u);
    EXPECT_EQ(menu.itemAtIndex(1)->title(), "Blue");
    // An empty size gives a swatch 8 wide, not the minimum of 4.
    EXPECT_EQ(menu.itemAtIndex(1)->image()->size().width, 8);

    platform::Menu popup;
    for (const char* title : {"None", "Red", "Blue"})
        popup.addItem(platform::make<platform::MenuItem>(title));
    // The start index 1 skips "None", so colour 0 goes to item 1 and colour 1 to item 2.
    VLDColorListExt::addColorsToPopup(*list, popup, 1, {20, 10});
    EXPECT_FALSE(popup.itemAtIndex(0)->image());
    ASSERT_TRUE(popup.itemAtIndex(2)->image());
    EXPECT_EQ(popup.itemAtIndex(2)->image()->size().width, 20);

    // Two groups whose colour items carry the colour's position modulo 1000.
    platform::MenuItem chooser("Colour");
    chooser.setSubmenu(platform::make<platform::Menu>());
    std::vector<Ref<platform::MenuItem>> colourItems;
    for (int group = 0; group < 2; ++group) {
        Ref<platform::MenuItem> groupItem = platform::make<platform::MenuItem>("group");
        groupItem->setSubmenu(platform::make<platform::Menu>());
        for (int position = 0; position < 2; ++position) {
            Ref<platform::MenuItem> item = platform::make<platform::MenuItem>("c");
            item->setTag(group * 1000 + position);
            // Every item starts switched on, so the test also sees whether selecting turns the
            // others off.
            item->setState(platform::ControlState::on);
            groupItem->submenu()->addItem(item);
            colourItems.push_back(item);
        }
        chooser.submenu()->addItem(groupItem);
    }
    VLDColorListExt::selectMenu(*list, chooser, "Missing");
    // A key that is not in the list leaves the existing states alone.
    EXPECT_EQ(colourItems[0]->state(), platform::ControlState::on);
    VLDColorListExt::selectMenu(*list, chooser, "Blue");
    std::vector<platform::ControlState> states;
    for (const Ref<platform::MenuItem>& item : colourItems)
        states.push_back(item->state());
    using platform::ControlState;
    // "Blue" is at position 1, and tags 1 and 1001 both leave 1 modulo 1000, so one item in each
    // group is on.
    EXPECT_EQ(states, (std::vector<ControlState>{ControlState::off, ControlState::on, ControlState::off,
                                                 ControlState::on}));
    EXPECT_EQ(chooser.submenu()->itemAtIndex(1)->state(), ControlState::on);
    ASSERT_TRUE(chooser.image());
    EXPECT_EQ(chooser.image()->size().width, 32);
}

} // namespace
