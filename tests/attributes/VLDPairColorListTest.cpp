/*
 * Checks how colours and gradient colour pairs are named, stored once, offered in a menu and found
 * again from a menu title. A pair takes two entries in the list, the start colour and then the end
 * colour, whose key also carries a code for the gradient type. The menu title merges both keys,
 * and looking up that title has to give back the two colours and the whole code. The tests compare
 * complete key lists, so the order of entries matters as much as their text.
 */
#include "attributes/VLDPairColorList.h"

#include "attributes/VLDColorList.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorSpaces.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Color;
using platform::Ref;

namespace {

// Sets the colours on a mutable copy of the default fill, then returns an immutable fill made from
// it, which is what the lists are given.
Ref<const VLDGradientFill> gradient(std::int32_t type, Ref<const Color> start, Ref<const Color> end) {
    const Ref<VLDMutableGradientFill> made =
        VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), type);
    made->setStartGradientColor(std::move(start));
    made->setEndGradientColor(std::move(end));
    return VLDGradientFill::withGradientFill(*made);
}

const Ref<const Color> kRed = Color::calibratedRGB(1, 0, 0);
const Ref<const Color> kBlue = Color::calibratedRGB(0, 0, 1);

TEST(VLDColorList, KeysNameTheColour) {
    VLDColorList list;
    // The list is passed along because a key depends on it: a colour already present gets a
    // counter, as the forced second red below shows.
    EXPECT_EQ(rgbNameWithColor(list, *kRed), "RGB_FF0000");
    // Components are truncated to bytes; an alpha below 1 adds two digits.
    EXPECT_EQ(rgbNameWithColor(list, *Color::calibratedRGB(0.5, 1.0 / 255, 0, 0.5)), "RGB_7F01007F");
    // 0.5 * 255 = 127.5 is cut to 127, hence 7F and not 80.
    EXPECT_EQ(cmykNameWithColor(list, *Color::deviceCMYK(1, 0, 0.5, 0)), "CMYK_FF007F00");

    list.addColor(kRed);
    // 1/128 is about 0.0078, so a difference of 0.005 adds no entry.
    list.addColor(Color::calibratedRGB(1, 0.005, 0)); // within 1/128: the same entry
    list.addColor(Color::calibratedWhite(0.5));       // not listable
    // The second argument forces an entry for a colour that is already there, and the key gets _01
    // to stay unique.
    list.addColor(kRed, true);
    EXPECT_EQ(list.allKeys(), (std::vector<std::string>{"RGB_FF0000", "RGB_FF0000_01"}));
}

TEST(VLDPairColorList, AddsEachPairOnce) {
    VLDPairColorList list;
    list.addGradientFill(*gradient(kGradientVertical, kRed, kBlue));
    EXPECT_EQ(list.allKeys(), (std::vector<std::string>{"RGB_FF0000", "RGB_0000FF.VT"}));

    // The same colours again, with another type, or within 1/128: nothing.
    list.addGradientFill(*gradient(kGradientVertical, kRed, kBlue));
    // The type is no part of the match, so the first pair keeps its .VT code.
    list.addGradientFill(*gradient(kGradientSpot, kRed, kBlue));
    list.addGradientFill(
        *gradient(kGradientSpot, Color::calibratedRGB(0.996, 0, 0), Color::calibratedRGB(0, 0.003, 1)));
    // Colours of another space, or of two spaces: nothing.
    list.addGradientFill(*gradient(kGradientVertical, Color::calibratedWhite(0), Color::calibratedWhite(1)));
    list.addGradientFill(*gradient(kGradientVertical, kRed, Color::deviceCMYK(0, 0, 1, 0)));
    // Two entries are one pair: nothing since the first call was added.
    EXPECT_EQ(list.count(), 2u);

    // Equal start and end colours: the end key takes a counter.
    list.addGradientFill(
        *gradient(kGradientHorizontal, Color::calibratedRGB(0, 1, 0), Color::calibratedRGB(0, 1, 0)));
    // Without the counter both ends would share the name CMYK_00FF0000. It stands before the type
    // code, as in the RGB pair above.
    list.addGradientFill(
        *gradient(kGradientShade, Color::deviceCMYK(0, 1, 0, 0), Color::deviceCMYK(0, 1, 0, 0)));
    EXPECT_EQ(list.allKeys(),
              (std::vector<std::string>{"RGB_FF0000", "RGB_0000FF.VT", "RGB_00FF00", "RGB_00FF00_01.HZ",
                                        "CMYK_00FF0000", "CMYK_00FF0000_01.SH"}));
}

TEST(VLDPairColorList, TitlesLeadBackToThePair) {
    VLDPairColorList list;
    list.addGradientFill(*gradient(kGradientVertical, kRed, kBlue));
    list.addGradientFill(*gradient(kGradientBitmapVertical, Color::calibratedRGB(0, 1, 0), kBlue));
    // Red and blue return in reverse order, which makes a new pair although both colours are
    // already in the list.
    list.addGradientFill(*gradient(kGradientRectBurst, kBlue, kRed));

    platform::Menu menu;
    std::vector<std::string> chosen;
    // The action holds chosen by reference, so the vector has to outlive the menu's use of it.
    list.addPairColorsToMenu(menu, [&chosen](platform::MenuItem& item) { chosen.push_back(item.title()); });
    ASSERT_EQ(menu.numberOfItems(), 3u);
    // The title is the start key, a slash and the end key without its RGB_ prefix.
    EXPECT_EQ(menu.items()[0]->title(), "RGB_FF0000/0000FF.VT");
    EXPECT_EQ(menu.items()[1]->title(), "RGB_00FF00/0000FF.BM_VT");
    menu.items()[2]->performAction();
    EXPECT_EQ(chosen, (std::vector<std::string>{menu.items()[2]->title()}));
    ASSERT_TRUE(menu.items()[0]->image());

    struct Case {
        std::size_t item;
        const char* code;
    };
    // The whole code comes back, also the longer codes of the bitmap and burst types.
    const Case cases[] = {{0, "VT"}, {1, "BM_VT"}, {2, "RECT"}};
    for (const Case& c : cases) {
        const auto pair = list.colorPairAndGradientCodeWithTitle(menu.items()[c.item]->title());
        ASSERT_TRUE(pair) << c.item;
        EXPECT_EQ(pair->gradientCode, c.code);
    }
    const auto first = list.colorPairAndGradientCodeWithTitle("RGB_FF0000/0000FF.VT");
    EXPECT_TRUE(colorsAreEqual(first->startColor.get(), kRed.get()));
    EXPECT_TRUE(colorsAreEqual(first->endColor.get(), kBlue.get()));
    // A title without a type code finds no pair, even though its colours are listed.
    EXPECT_FALSE(list.colorPairAndGradientCodeWithTitle("RGB_FF0000/0000FF"));
}

TEST(VLDPairColorList, SwatchRunsFromStartTowardEnd) {
    const Ref<platform::Image> swatch = VLDPairColorList::menuImageWithStartColor(*kRed, *kBlue);
    EXPECT_EQ(swatch->size(), (platform::Size{16, 16}));
    ASSERT_EQ(swatch->representations().size(), 1u);
    const platform::BitmapImageRep& bitmap = *swatch->representations().front();
    struct Case {
        int column;
        double blue;
    };
    // Blue is column / 16, so column 8 gives 0.5 and the last column 0.9375: the swatch stops one
    // step short of the end colour.
    const Case cases[] = {{0, 0}, {8, 0.5}, {15, 15.0 / 16}};
    for (const Case& c : cases) {
        double rgba[4];
        bitmap.getRGBA(c.column, 7, rgba);
        // The bitmap stores bytes, so a value may be off by up to one step of 1/255.
        EXPECT_NEAR(rgba[2], c.blue, 1.0 / 255) << "column " << c.column;
        EXPECT_NEAR(rgba[0], 1 - c.blue, 1.0 / 255) << "column " << c.column;
        EXPECT_NEAR(rgba[3], 1, 1.0 / 255) << "column " << c.column;
    }
}

} // namespace
