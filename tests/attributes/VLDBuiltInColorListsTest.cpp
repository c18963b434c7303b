/*
 * Checks the built-in colour lists that VLDColorListExt builds: their keys and order, their
 * colours, and what they leave in the user's colour folder. Each test opens with a
 * ColorFolderScope, and those that need pattern entries then name a resource folder, because an
 * entry whose tile is not found there is dropped. Tiles come from the shipped folder, from copies
 * with some taken away or drawn ones added, or from a folder made by hand. Stored lists and
 * answers kept for the run change what a builder returns, so the order of calls inside a test
 * matters.
 */
#include "attributes/VLDColorListExt.h"
#include "attributes/VLDPatternTiles.h"

#include "ColorFolderScope.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using platform::Color;
using platform::ColorList;
using platform::Ref;

namespace {

// A missing key gives an empty vector, which matches no three-byte expectation, so a lost entry
// shows up as a failed comparison and not as a null dereference.
std::vector<int> rgbBytes(const ColorList& list, const std::string& key) {
    const Ref<const Color> c = list.colorWithKey(key);
    if (!c)
        return {};
    // Components are cut down to a byte, not rounded: 0.3 gives 76.5 and reads as 76. The tiny
    // addend keeps a product that should be whole, such as 204, from reading as 203 when floating
    // point lands just below it.
    const auto byte = [](double v) { return static_cast<int>(v * 255 + 1e-9); };
    return {byte(c->redComponent()), byte(c->greenComponent()), byte(c->blueComponent())};
}

TEST(VLDBuiltInColorLists, PatternListsHoldTheirKeys) {
    ColorFolderScope scope;
    VLDColorListExt::setResourceFolder(shippedPatternTiles());
    struct Case {
        std::string list;
        std::size_t count;
        std::string first, last;
    };
    // The first fourteen rows are the tile families: six of textures with 40 entries, then eight
    // of patterns with 47. Their sum, 87, is also the tile count in EveryOfferedEntryHasItsTile,
    // so a tile added to a family changes both places.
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
        {"VMD_Windows16", 16, "Black", "Purple"},
        {"DXF.vmdraw", 256, "DXF_000", "DXF_255"},
    };
    for (const Case& c : cases) {
        const Ref<ColorList> list = VLDColorListExt::defaultPatternColorListWithName(c.list);
        ASSERT_TRUE(list) << c.list;
        const std::vector<std::string> keys = list->allKeys();
        // Has to end the test on a mismatch, since front and back below are undefined on an empty
        // vector.
        ASSERT_EQ(keys.size(), c.count) << c.list;
        EXPECT_EQ(keys.front(), c.first) << c.list;
        EXPECT_EQ(keys.back(), c.last) << c.list;
        // A set drops repeats, so an equal size proves that no key occurs twice.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), c.count) << c.list;
    }
    // The Squares keys are the first five of Slants.
    const std::vector<std::string> slants = VLDColorListExt::vldBuildSlantsColorList()->allKeys();
    // Stepping five keys into Slants is in range because the loop above has already found seven.
    EXPECT_EQ(VLDColorListExt::vldBuildSquaresColorList()->allKeys(),
              std::vector<std::string>(slants.begin(), slants.begin() + 5));
    // The toolbar list has a builder of its own but is not offered by name.
    EXPECT_EQ(VLDColorListExt::defaultPatternColorListWithName("Toolbar.vmdraw"), nullptr);
    // Names are matched with their case: Brick.vmdraw is found above, brick.vmdraw is not.
    EXPECT_EQ(VLDColorListExt::defaultPatternColorListWithName("brick.vmdraw"), nullptr);
    // A family builder answers null once its list is stored, so this dereference relies on nothing
    // above having saved a Brick list.
    EXPECT_EQ(VLDColorListExt::vldBuildBrickColorList()->colorWithKey("Red")->colorSpaceModel(),
              platform::ColorSpaceModel::pattern);
    // The shipped folder holds the named families' tiles only: without the tiles the build draws, no
    // numbered palette entry is offered and there is no list.
    for (const char* palette :
         {"MacDrawOrig.vmdraw", "MacDrawII.vmdraw", "ClarisDraw.vmdraw", "AW_Wallpaper.vmdraw"})
        EXPECT_EQ(VLDColorListExt::defaultPatternColorListWithName(palette), nullptr) << palette;
    // A palette left without entries must not leave an empty file either, because a scan would
    // offer that file as a pattern list.
    EXPECT_FALSE(std::filesystem::exists(scope.colorsFolder() / "ClarisDraw.clr"));
}

// Every entry of every built-in list, as installed for a new user, fills with its own tile.
TEST(VLDBuiltInColorLists, EveryOfferedEntryHasItsTile) {
    ColorFolderScope scope;
    VLDColorListExt::setResourceFolder(shippedPatternTiles());
    // Installing writes the lists to the folder and the scan reads them back, so the tiles are
    // checked after a trip through the files.
    VLDColorListExt::installDefaultPatternColorList();
    std::vector<Ref<ColorList>> lists = availableColorListsWithUserFiles();
    // The toolbar lists are not among the installed ones and are added by hand. This has to follow
    // the scan: the pattern toolbar's builder writes Toolbar.clr, and a later scan would find that
    // file and count its tiles twice.
    lists.push_back(VLDColorListExt::vldBuildPatternToolbarColorList());
    lists.push_back(VLDColorListExt::vldBuildTextureToolbarColorList());
    std::size_t tiles = 0;
    for (const Ref<ColorList>& list : lists) {
        ASSERT_TRUE(list);
        for (const std::string& key : list->allKeys()) {
            const Ref<const Color> color = list->colorWithKey(key);
            // Skips plain colours, here the 256 of the DXF list, which have no tile to look for.
            if (color->colorSpaceModel() != platform::ColorSpaceModel::pattern)
                continue;
            ++tiles;
            const Ref<platform::Image> tile = color->patternImage();
            ASSERT_TRUE(tile && tile->isValid()) << list->name() << " " << key;
            EXPECT_GE(tile->size().width, 4) << list->name() << " " << key;
        }
    }
    // The fourteen families' 87 entries, in their lists and again in the two toolbar lists.
    EXPECT_EQ(tiles, 87u + 46u + 33u);
}

// A tile that is missing takes its entry out of every list that names it, and out of lists read back.
TEST(VLDBuiltInColorLists, EntryWithoutItsTileIsNotOffered) {
    ColorFolderScope scope;
    const std::filesystem::path tiles = scope.dataHome + "/tiles";
    std::filesystem::create_directories(tiles);
    // One tile is withheld from each side, Metal_Foil from the textures and Dot_Gray from the
    // patterns, so each toolbar list should come out exactly one entry short: 32 and 45.
    for (const auto& file : std::filesystem::directory_iterator(shippedPatternTiles()))
        if (file.path().filename() != "Metal_Foil.png" && file.path().filename() != "Dot_Gray.png")
            std::filesystem::copy_file(file.path(), tiles / file.path().filename());
    VLDColorListExt::setResourceFolder(tiles);

    const std::vector<std::string> metal = VLDColorListExt::vldBuildMetalColorList()->allKeys();
    EXPECT_EQ(metal, (std::vector<std::string>{"Bamboo", "Brushed", "Cast", "Curtain", "Nails", "Patch"}));
    const std::vector<std::string> textures = VLDColorListExt::vldBuildTextureToolbarColorList()->allKeys();
    EXPECT_EQ(textures.size(), 32u);
    // The texture toolbar uses the family's own keys, so Foil can be looked up directly; the
    // pattern toolbar renames its entries, and Dot_Gray has to be sought as Toolbar_85.
    EXPECT_EQ(std::count(textures.begin(), textures.end(), "Foil"), 0);
    const std::vector<std::string> toolbar = VLDColorListExt::vldBuildPatternToolbarColorList()->allKeys();
    EXPECT_EQ(toolbar.size(), 45u);
    EXPECT_EQ(std::count(toolbar.begin(), toolbar.end(), "Toolbar_85"), 0) << "Dot_Gray's entry";

    // A list stored by a run that lacked a tile is read back without that entry; one left with nothing
    // to offer is not read at all.
    ColorList stored("Mine.vmdraw");
    // A pattern colour can be made from a name whose tile is absent, which is what lets this test
    // store such an entry.
    stored.setColorForKey(VLDColorListExt::patternColorFromName("Metal_Foil"), "Foil");
    stored.setColorForKey(VLDColorListExt::patternColorFromName("Metal_Cast"), "Cast");
    stored.setColorForKey(Color::calibratedRGB(1, 0, 0), "Red");
    ASSERT_TRUE(saveColorListToUserFolder(stored));
    ColorList hollow("Hollow.vmdraw");
    hollow.setColorForKey(VLDColorListExt::patternColorFromName("Dot_Gray"), "Gray");
    ASSERT_TRUE(saveColorListToUserFolder(hollow));
    const Ref<ColorList> mine = userColorListNamed("Mine.vmdraw");
    ASSERT_TRUE(mine);
    // The plain colour stays, as it needs no tile, and the remaining keys keep their order.
    EXPECT_EQ(mine->allKeys(), (std::vector<std::string>{"Cast", "Red"}));
    EXPECT_EQ(userColorListNamed("Hollow.vmdraw"), nullptr);
    // The scan names a list after its file, so the name to look for is Hollow, without the .vmdraw
    // it was saved under.
    for (const Ref<ColorList>& list : VLDColorListExt::availablePatternColorLists())
        EXPECT_NE(list->name(), "Hollow") << "a list with nothing to offer";

    // Without any tiles the families build nothing, and nothing is installed for them.
    VLDColorListExt::forgetRunState();
    // An empty path takes the resource folder away again.
    VLDColorListExt::setResourceFolder({});
    // Wood has not been stored in this test, so the null answer comes from the lack of tiles and
    // not from a list already in the folder.
    EXPECT_EQ(VLDColorListExt::vldBuildWoodColorList(), nullptr);
    VLDColorListExt::installDefaultPatternColorListWithName("Wood.vmdraw");
    EXPECT_FALSE(std::filesystem::exists(scope.colorsFolder() / "Wood.clr"));
}

TEST(VLDBuiltInColorLists, ToolbarListsKeepTheirStoredKeys) {
    ColorFolderScope scope;
    VLDColorListExt::setResourceFolder(shippedPatternTiles());
    // Without the drawn tiles the 62 numbered entries are left out; the family entries keep the keys
    // stored files use.
    const std::vector<std::string> toolbar = VLDColorListExt::vldBuildPatternToolbarColorList()->allKeys();
    // Guards the indexing below, which goes up to 45.
    ASSERT_EQ(toolbar.size(), 46u);
    // Up to index 36 the number is the index plus 64. There is no 101, so from index 37 on it is
    // the index plus 65: 37 gives 102 and 45 gives 110. Toolbar_824, in the place of 84, and Thin
    // Toolbar_103 break the scheme but must stay as they are, because stored files look entries up
    // by these keys.
    const std::pair<std::size_t, std::string> keys[] = {
        {0, "Toolbar_64"},   {19, "Toolbar_83"},  {20, "Toolbar_824"},      {21, "Toolbar_85"},
        {36, "Toolbar_100"}, {37, "Toolbar_102"}, {38, "Thin Toolbar_103"}, {45, "Toolbar_110"},
    };
    for (const auto& [index, key] : keys)
        EXPECT_EQ(toolbar[index], key) << "entry " << index + 1;
    for (const std::string& key : toolbar)
        EXPECT_FALSE(key.ends_with("101")) << key;

    const std::vector<std::string> textures = VLDColorListExt::vldBuildTextureToolbarColorList()->allKeys();
    // These are the five texture families other than Wood: 6 + 7 + 7 + 7 + 6.
    ASSERT_EQ(textures.size(), 33u);
    EXPECT_EQ(textures.front(), "Ancient");
    EXPECT_EQ(textures.back(), "Skin");
    for (const char* wood : {"Cherry", "Fine Grain", "Weave"})
        EXPECT_EQ(std::count(textures.begin(), textures.end(), wood), 0) << wood;

    // Saving builders write their list at once; the wrappers keep their first answer.
    EXPECT_TRUE(std::filesystem::exists(scope.colorsFolder() / "Toolbar.clr"));
    // Comparing pointers shows that the second call hands back the same object and not an equal
    // list built afresh.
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
        // Indexes are padded to three digits, so 7 is looked up as DXF_007.
        const std::string key = fmt::format("DXF_{:03}", index);
        EXPECT_EQ(rgbBytes(*dxf, key), bytes) << key;
    }

    const Ref<ColorList> windows = VLDColorListExt::vldBuildWindows16ColorList();
    EXPECT_EQ(windows->allKeys(), (std::vector<std::string>{"Black", "White", "Red", "Yellow", "Lime", "Aqua",
                                                            "Blue", "Fuchsia", "Gray", "Silver", "Maroon",
                                                            "Olive", "Green", "Teal", "Navy", "Purple"}));
    // These compare exactly, as the components are the plain values 0.8 and 0.5. Silver is
    // therefore 204 of 255 here, while the DXF list's grey at index 9 is 192.
    EXPECT_EQ(windows->colorWithKey("Silver")->redComponent(), 0.8);
    EXPECT_EQ(windows->colorWithKey("Maroon")->redComponent(), 0.5);
}

// Each stored list holds a single colour under a key of its own, so the keys that come back tell
// whether the answer is the user's list or a built one. This protects edits: a builder that
// ignored the stored file would replace them with the defaults.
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
    // The bitmap is two pixels wide, narrower than the shipped tiles, which are at least 4, so the
    // width checked below can only come from this file.
    const Ref<platform::BitmapImageRep> tile =
        platform::BitmapImageRep::create(2, 2, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
    const std::vector<unsigned char> png = tile->representationUsingType(platform::BitmapFileType::png);
    // Binary mode keeps the PNG bytes as they are on platforms that translate line ends. The
    // stream is a temporary, so the file is closed and complete when the statement ends.
    std::ofstream(resources / "Brick_Red.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The name given here does not matter: the list read from the resource is called DXF_HATCHES,
    // as checked below.
    ColorList hatches("anything");
    hatches.setColorForKey(Color::calibratedRGB(0, 0, 0), "ANSI31");
    ASSERT_TRUE(hatches.writeToFile(resources / "DXF_HATCHES.clr", nullptr));
    VLDColorListExt::setResourceFolder(resources);

    const Ref<const Color> brick = VLDColorListExt::patternColorFromName("Brick_Red");
    ASSERT_TRUE(brick->patternImage()->isValid());
    EXPECT_NEAR(brick->patternImage()->size().width, 2, 0.01);
    // The same call answered null before the resource folder was set; that answer is not kept, so
    // the list appears as soon as its file can be found.
    const Ref<ColorList> hatchList = VLDColorListExt::vldBuildDXFHatchColorList();
    ASSERT_TRUE(hatchList);
    EXPECT_EQ(hatchList->name(), "DXF_HATCHES");
    EXPECT_EQ(hatchList->allKeys(), std::vector<std::string>{"ANSI31"});
    EXPECT_TRUE(std::filesystem::exists(scope.colorsFolder() / "DXF_HATCHES.clr"));
}

// With the tiles the build draws beside the shipped ones, every numbered palette, the wallpapers, the
// toolbar's numbered patterns and the DXF hatch list are offered whole, and no palette shows one tile twice.
TEST(VLDBuiltInColorLists, TheDrawnTilesOfferTheNumberedPalettesAndTheHatchList) {
    ColorFolderScope scope;
    const std::filesystem::path resources = scope.dataHome + "/patterns";
    std::filesystem::create_directories(resources);
    // Both sets have to share one folder, as only one can be the resource folder. The shipped
    // tiles go first, into an empty folder, because copy_file fails when the target already
    // exists.
    for (const auto& file : std::filesystem::directory_iterator(shippedPatternTiles()))
        std::filesystem::copy_file(file.path(), resources / file.path().filename());
    std::string failed;
    ASSERT_TRUE(pattern_tiles::writeDrawnTiles(resources, &failed)) << failed;
    VLDColorListExt::setResourceFolder(resources);

    struct Case {
        std::string list;
        std::size_t count;
    };
    // The hatch count is taken from the tile table and follows it when hatches are added; the
    // palette counts are fixed and have to be changed by hand.
    const Case cases[] = {{"ClarisDraw.vmdraw", 62}, {"MacDrawII.vmdraw", 50},     {"MacDrawOrig.vmdraw", 33},
                          {"AW_Wallpaper.vmdraw", 100}, {"DXF_HATCHES", pattern_tiles::dxfHatchTiles().size()}};
    for (const Case& c : cases) {
        const Ref<ColorList> list = VLDColorListExt::defaultPatternColorListWithName(c.list);
        ASSERT_TRUE(list) << c.list;
        EXPECT_EQ(list->count(), c.count) << c.list;
        for (const std::string& key : list->allKeys()) {
            const Ref<const Color> color = list->colorWithKey(key);
            ASSERT_TRUE(color && color->patternImage() && color->patternImage()->isValid()) << c.list << " " << key;
        }
    }
    // The 46 family entries are joined by the 62 numbered ones that are left out when only the
    // shipped tiles are present.
    EXPECT_EQ(VLDColorListExt::vldBuildPatternToolbarColorList()->count(), 108u);
    EXPECT_TRUE(VLDColorListExt::vldBuildDXFHatchColorList()->hasKey("ANSI31"));

    // Groups the pixel data by the part of the tile name before the first underscore. Equal
    // pictures collapse in the set, so a palette that repeats one ends up with fewer pictures than
    // tiles.
    std::map<std::string, std::set<std::vector<std::uint8_t>>> pictures;
    std::size_t tiles = 0;
    for (const pattern_tiles::Tile& tile : pattern_tiles::numberedPaletteTiles()) {
        pictures[tile.name.substr(0, tile.name.find('_'))].insert(tile.rgba);
        ++tiles;
    }
    // 62 and 50 make 112, so together these three checks show that each tile belongs to one of the
    // two palettes and that no picture repeats within either.
    EXPECT_EQ(tiles, 112u);
    EXPECT_EQ(pictures["ClarisDraw"].size(), 62u);
    EXPECT_EQ(pictures["MacDrawII"].size(), 50u);
    // A hatch lies over the fill: its ground is clear, its lines opaque.
    for (const pattern_tiles::Tile& hatch : pattern_tiles::dxfHatchTiles()) {
        // Alpha is the fourth byte of each pixel, at offsets 3, 7, 11 and so on. The set must
        // equal 0 and 255 exactly: a hatch that is wholly clear or wholly opaque fails, and so
        // does a softened edge with a value such as 128.
        std::set<std::uint8_t> alphas;
        for (std::size_t i = 3; i < hatch.rgba.size(); i += 4)
            alphas.insert(hatch.rgba[i]);
        EXPECT_EQ(alphas, (std::set<std::uint8_t>{0, 255})) << hatch.name;
    }
}

} // namespace
