#include "attributes/VLDColorListExt.h"

#include "ColorFolderScope.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using platform::Color;
using platform::ColorList;
using platform::Ref;

namespace {

std::vector<int> rgbBytes(const ColorList& list, const std::string& key) {
    const Ref<const Color> c = list.colorWithKey(key);
    if (!c)
        return {};
    const auto byte = [](double v) { return static_cast<int>(v * 255 + 1e-9); };
    return {byte(c->redComponent()), byte(c->greenComponent()), byte(c->blueComponent())};
}

TEST(VLDBuiltInColorLists, PatternListsHoldTheirKeys) {
    ColorFolderScope scope;
    struct Case {
        std::string list;
        std::size_t count;
        std::string first, last;
    };
    const Case cases[] = {
        {"Brick.vmdraw", 6, "Ancient", "Yellow"},
        {"Metal.vmdraw", 7, "Bamboo", "Patch"},
        {"Shimmer.vmdraw", 7, "Blue Water", "Purple Smoke"},
        {"Stone.vmdraw", 7, "Column", "Rough"},
        {"Texture.vmdraw", 6, "Bark", "Skin"},
        {"Wood.vmdraw", 7, "Cherry", "Weave"},
        {"Blocks.vmdraw", 5, "Brick", "Sparce Tilted"},
        {"Checker.vmdraw", 5, "Black", "White Diamond"},
        {"Cross.vmdraw", 9, "Back Forth", "Xs"},
        {"Dot.vmdraw", 6, "Black", "White on Black"},
        {"Lines.vmdraw", 5, "Across Alternate", "Down Thin"},
        {"Ripples.vmdraw", 5, "Black Peaks", "Sparce"},
        {"Slants.vmdraw", 7, "Dash", "Tri Alternate"},
        {"Squares.vmdraw", 5, "Dash", "Thin Dense"},
        {"MacDrawOrig.vmdraw", 33, "MacDrawOrig_4", "MacDrawOrig_36"},
        {"MacDrawII.vmdraw", 50, "MacDrawII_3", "MacDrawII_52"},
        {"ClarisDraw.vmdraw", 62, "ClarisDraw_02", "ClarisDraw_63"},
        {"AW_Wallpaper.vmdraw", 100, "AW_Gonzo_00", "AW_Textiles_19"},
        {"VMD_Windows16", 16, "Black", "Purple"},
        {"DXF.vmdraw", 256, "DXF_000", "DXF_255"},
    };
    for (const Case& c : cases) {
        const Ref<ColorList> list = VLDColorListExt::defaultPatternColorListWithName(c.list);
        ASSERT_TRUE(list) << c.list;
        const std::vector<std::string> keys = list->allKeys();
        ASSERT_EQ(keys.size(), c.count) << c.list;
        EXPECT_EQ(keys.front(), c.first) << c.list;
        EXPECT_EQ(keys.back(), c.last) << c.list;
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), c.count) << c.list;
    }
    // The Squares keys are the first five of Slants.
    const std::vector<std::string> slants = VLDColorListExt::vldBuildSlantsColorList()->allKeys();
    EXPECT_EQ(VLDColorListExt::vldBuildSquaresColorList()->allKeys(),
              std::vector<std::string>(slants.begin(), slants.begin() + 5));
    EXPECT_EQ(VLDColorListExt::defaultPatternColorListWithName("Toolbar.vmdraw"), nullptr);
    EXPECT_EQ(VLDColorListExt::defaultPatternColorListWithName("brick.vmdraw"), nullptr);
    EXPECT_EQ(VLDColorListExt::vldBuildBrickColorList()->colorWithKey("Red")->colorSpaceModel(),
              platform::ColorSpaceModel::pattern);
}

TEST(VLDBuiltInColorLists, ToolbarListsKeepTheirStoredKeys) {
    ColorFolderScope scope;
    const std::vector<std::string> toolbar = VLDColorListExt::vldBuildPatternToolbarColorList()->allKeys();
    ASSERT_EQ(toolbar.size(), 108u);
    const std::pair<std::size_t, std::string> keys[] = {
        {0, "Toolbar_02"},         {61, "Toolbar_63"},   {62, "Toolbar_64"},  {81, "Toolbar_83"},
        {82, "Toolbar_824"},       {83, "Toolbar_85"},   {98, "Toolbar_100"}, {99, "Toolbar_102"},
        {100, "Thin Toolbar_103"}, {107, "Toolbar_110"},
    };
    for (const auto& [index, key] : keys)
        EXPECT_EQ(toolbar[index], key) << "entry " << index + 1;
    for (const std::string& key : toolbar)
        EXPECT_FALSE(key.ends_with("101")) << key;

    const std::vector<std::string> textures = VLDColorListExt::vldBuildTextureToolbarColorList()->allKeys();
    ASSERT_EQ(textures.size(), 33u);
    EXPECT_EQ(textures.front(), "Ancient");
    EXPECT_EQ(textures.back(), "Skin");
    for (const char* wood : {"Cherry", "Fine Grain", "Weave"})
        EXPECT_EQ(std::count(textures.begin(), textures.end(), wood), 0) << wood;

    // Saving builders write their list at once; the wrappers keep their first answer.
    EXPECT_TRUE(std::filesystem::exists(scope.colorsFolder() / "Toolbar.clr"));
    EXPECT_EQ(VLDColorListExt::vldBuildPatternToolbarColorList().get(),
              VLDColorListExt::vldBuildPatternToolbarColorList().get());
}

TEST(VLDBuiltInColorLists, DXFAndWindowsColours) {
    ColorFolderScope scope;
    const Ref<ColorList> dxf = VLDColorListExt::nuDXFColorList();
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {0, 0, 0}},       {7, {255, 255, 255}},  {8, {128, 128, 128}},  {9, {192, 192, 192}},
        {10, {255, 0, 0}},    {11, {255, 127, 127}}, {21, {255, 159, 127}}, {23, {204, 172, 102}},
        {29, {76, 47, 38}},   {39, {76, 57, 38}},    {90, {0, 255, 0}},     {132, {0, 204, 153}},
        {134, {0, 153, 114}}, {185, {76, 76, 153}},  {250, {51, 51, 51}},   {255, {255, 255, 255}},
        {170, {0, 0, 255}},   {14, {153, 0, 0}},
    };
    for (const auto& [index, bytes] : cases) {
        const std::string key = fmt::format("DXF_{:03}", index);
        EXPECT_EQ(rgbBytes(*dxf, key), bytes) << key;
    }

    const Ref<ColorList> windows = VLDColorListExt::vldBuildWindows16ColorList();
    EXPECT_EQ(windows->allKeys(), (std::vector<std::string>{"Black", "White", "Red", "Yellow", "Lime", "Aqua",
                                                            "Blue", "Fuchsia", "Gray", "Silver", "Maroon",
                                                            "Olive", "Green", "Teal", "Navy", "Purple"}));
    EXPECT_EQ(windows->colorWithKey("Silver")->redComponent(), 0.8);
    EXPECT_EQ(windows->colorWithKey("Maroon")->redComponent(), 0.5);
}

TEST(VLDBuiltInColorLists, BuildersRespectStoredLists) {
    ColorFolderScope scope;
    ColorList stored("Brick.vmdraw");
    stored.setColorForKey(Color::calibratedRGB(1, 0, 0), "Mine");
    ASSERT_TRUE(saveColorListToUserFolder(stored));
    ColorList wallpaper("AW_Wallpaper.vmdraw");
    wallpaper.setColorForKey(Color::calibratedRGB(0, 1, 0), "Paper");
    ASSERT_TRUE(saveColorListToUserFolder(wallpaper));

    // A family builds nothing over a stored list; a palette answers the stored one.
    EXPECT_EQ(VLDColorListExt::vldBuildBrickColorList(), nullptr);
    EXPECT_EQ(VLDColorListExt::vldBuildAppleWorksWallpaperColorList()->allKeys(),
              std::vector<std::string>{"Paper"});
    // A saving builder answers the stored list and writes nothing new.
    ColorList claris("ClarisDraw.vmdraw");
    claris.setColorForKey(Color::calibratedRGB(0, 0, 1), "Blue");
    ASSERT_TRUE(saveColorListToUserFolder(claris));
    EXPECT_EQ(VLDColorListExt::nuClarisDrawColorList()->allKeys(), std::vector<std::string>{"Blue"});
}

TEST(VLDBuiltInColorLists, ResourcesGiveTilesAndTheHatchList) {
    ColorFolderScope scope;
    // Without resources a pattern colour has no tile, and there is no hatch list to install.
    EXPECT_FALSE(VLDColorListExt::patternColorFromName("Brick_Red")->patternImage()->isValid());
    EXPECT_EQ(VLDColorListExt::vldBuildDXFHatchColorList(), nullptr);

    const std::filesystem::path resources = scope.dataHome + "/resources";
    std::filesystem::create_directories(resources);
    const Ref<platform::BitmapImageRep> tile =
        platform::BitmapImageRep::create(2, 2, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
    const std::vector<unsigned char> png = tile->representationUsingType(platform::BitmapFileType::png);
    std::ofstream(resources / "Brick_Red.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    ColorList hatches("anything");
    hatches.setColorForKey(Color::calibratedRGB(0, 0, 0), "ANSI31");
    ASSERT_TRUE(hatches.writeToFile(resources / "DXF_HATCHES.clr", nullptr));
    VLDColorListExt::setResourceFolder(resources);

    const Ref<const Color> brick = VLDColorListExt::patternColorFromName("Brick_Red");
    ASSERT_TRUE(brick->patternImage()->isValid());
    EXPECT_NEAR(brick->patternImage()->size().width, 2, 0.01);
    const Ref<ColorList> hatchList = VLDColorListExt::vldBuildDXFHatchColorList();
    ASSERT_TRUE(hatchList);
    EXPECT_EQ(hatchList->name(), "DXF_HATCHES");
    EXPECT_EQ(hatchList->allKeys(), std::vector<std::string>{"ANSI31"});
    EXPECT_TRUE(std::filesystem::exists(scope.colorsFolder() / "DXF_HATCHES.clr"));
}

} // namespace
