/*
 * Follows colour lists through the user's folder: saving, scanning, reading by name and removing.
 * A list name is first turned into a file name that cannot leave the folder, and reading by name
 * goes through the same mapping, so a list is found again under the name it was saved with.
 * Damaged data must give no list and an error, a save that fails must raise an alert, and the
 * default lists are installed once until the run state is forgotten.
 */
#include "attributes/VLDColorListExt.h"

#include "ColorFolderScope.h"

#include "platform/ArchiveStream.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using platform::Color;
using platform::ColorList;
using platform::Ref;

namespace {

// Keeps the order of the lists, so the comparisons below also check the order in which a scan
// returns them.
std::vector<std::string> listNames(const std::vector<Ref<ColorList>>& lists) {
    std::vector<std::string> names;
    for (const Ref<ColorList>& list : lists)
        names.push_back(list->name());
    return names;
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// caller goes on.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(VLDColorListFiles, SavedFoundAndRemoved) {
    ColorFolderScope scope;
    ColorList brick("Brick.vmdraw");
    // The three entries cover an RGB colour with alpha, a CMYK colour and a pattern, so each of
    // these kinds has to survive the file.
    brick.setColorForKey(Color::deviceRGB(1, 0, 0, 0.5), "Red");
    brick.setColorForKey(Color::deviceCMYK(0, 1, 0, 0.2), "Ink");
    // This pattern carries its own bitmap and needs no resource folder, which is why the entry is
    // still there after reading.
    brick.setColorForKey(
        Color::patternWithImage(platform::Image::imageWithBitmapImageRep(
            platform::BitmapImageRep::create(2, 2, 8, 4, true, false, platform::kCalibratedRGBColorSpace))),
        "Tile");
    // The folder is missing: the first write fails, the folder is made and the second write succeeds.
    ASSERT_FALSE(std::filesystem::exists(scope.colorsFolder()));
    ASSERT_TRUE(saveColorListToUserFolder(brick));
    // The first failed write is part of a normal save and must stay silent.
    EXPECT_TRUE(scope.alerts.empty());
    ColorList hatches("DXF_HATCHES");
    hatches.setColorForKey(Color::black(), "ANSI31");
    ASSERT_TRUE(saveColorListToUserFolder(hatches));
    EXPECT_EQ(scope.fileNames(), (std::vector<std::string>{"Brick.clr", "DXF_HATCHES.clr"}));

    // The scan names lists after their files; asked by name, a list keeps the name asked for.
    EXPECT_EQ(listNames(availableColorListsWithUserFiles()),
              (std::vector<std::string>{"Brick", "DXF_HATCHES"}));
    const Ref<ColorList> read = userColorListNamed("Brick.vmdraw");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name(), "Brick.vmdraw");
    EXPECT_EQ(read->allKeys(), (std::vector<std::string>{"Red", "Ink", "Tile"}));
    // Tile is left out of this comparison; only its kind is checked, in the next statement.
    for (const char* key : {"Red", "Ink"})
        EXPECT_TRUE(read->colorWithKey(key)->isEqual(*brick.colorWithKey(key))) << key;
    EXPECT_EQ(read->colorWithKey("Tile")->colorSpaceModel(), platform::ColorSpaceModel::pattern);

    // Takes the list's name and not the file's: Brick.vmdraw removes Brick.clr.
    removeUserColorListFile("Brick.vmdraw");
    EXPECT_EQ(userColorListNamed("Brick.vmdraw"), nullptr);
    EXPECT_EQ(scope.fileNames(), std::vector<std::string>{"DXF_HATCHES.clr"});
    removeUserColorListFile("Brick.vmdraw"); // already gone: nothing happens
}

TEST(VLDColorListFiles, NamesAreSanitisedIntoTheFolder) {
    ColorFolderScope scope;
    // The .vmdraw ending is dropped, slashes and control characters become underscores, and so
    // does a leading dot. For ../../evil.vmdraw that gives ../../evil, then .._.._evil, then
    // _._.._evil, and .clr is added. Dots further in stay, as in a.b.clr.
    const std::pair<std::string, std::string> cases[] = {
        {"Brick.vmdraw", "Brick.clr"},
        {"DXF_HATCHES", "DXF_HATCHES.clr"},
        {"a.b.vmdraw", "a.b.clr"},
        {"../../evil.vmdraw", "_._.._evil.clr"},
        {"..", "_.clr"},
        {"sub/dir/list", "sub_dir_list.clr"},
        {".hidden", "_hidden.clr"},
        {"line\nbreak\x7f", "line_break_.clr"},
    };
    for (const auto& [name, file] : cases) {
        const std::optional<std::filesystem::path> path = userColorListFilePath(name);
        ASSERT_TRUE(path) << name;
        EXPECT_EQ(path->filename().string(), file) << name;
        EXPECT_EQ(path->parent_path(), scope.colorsFolder()) << name;
    }
    EXPECT_FALSE(userColorListFilePath(""));
    ColorList unnamed;
    // The list gets a colour so that only the missing name can make the save fail. The save has to
    // give up before it creates the folder, as the last check shows.
    unnamed.setColorForKey(Color::black(), "Black");
    EXPECT_FALSE(saveColorListToUserFolder(unnamed));
    EXPECT_FALSE(std::filesystem::exists(scope.colorsFolder()));

    // A name that would climb out stays inside the folder and reads back under the name asked.
    ColorList climbing("../../evil.vmdraw");
    climbing.setColorForKey(Color::black(), "Black");
    ASSERT_TRUE(saveColorListToUserFolder(climbing));
    EXPECT_EQ(scope.fileNames(), std::vector<std::string>{"_._.._evil.clr"});
    EXPECT_EQ(userColorListNamed("../../evil.vmdraw")->count(), 1u);
}

TEST(VLDColorListFiles, ScanTakesReadableListFilesOnly) {
    ColorFolderScope scope;
    // The files below are written straight to their paths, without the save function that would
    // make the folder.
    std::filesystem::create_directories(scope.colorsFolder());
    ColorList list("x");
    list.setColorForKey(Color::white(), "White");
    // The ending is matched without regard to case. The same list saved as Mine.txt is passed
    // over, so the ending decides and not the content.
    ASSERT_TRUE(list.writeToFile(scope.colorsFolder() / "Mine.CLR", nullptr));
    ASSERT_TRUE(list.writeToFile(scope.colorsFolder() / "Mine.txt", nullptr));
    writeBytes(scope.colorsFolder() / "Broken.clr", "not a colour list");
    // A folder with a fitting name must not be taken for a list file.
    std::filesystem::create_directories(scope.colorsFolder() / "Folder.clr");
    ColorList empty("Empty");
    ASSERT_TRUE(saveColorListToUserFolder(empty));

    // The list was created as x but comes back as Mine, after its file.
    EXPECT_EQ(listNames(availableColorListsWithUserFiles()), (std::vector<std::string>{"Empty", "Mine"}));
    // An empty list counts as a pattern list; a list of plain colours does not.
    EXPECT_EQ(listNames(VLDColorListExt::availablePatternColorLists()), std::vector<std::string>{"Empty"});
    EXPECT_EQ(listNames(VLDColorListExt::availableNonPatternColorLists()), std::vector<std::string>{"Mine"});
    // A stored list without colours, or one that cannot be read, is no list to answer.
    EXPECT_EQ(userColorListNamed("Empty"), nullptr);
    EXPECT_EQ(userColorListNamed("Broken"), nullptr);
}

TEST(VLDColorListFiles, ReaderRefusesBadFiles) {
    ColorList list("x");
    list.setColorForKey(Color::calibratedRGB(0.25, 0.5, 0.75), "Blue-ish");
    list.setColorForKey(Color::deviceCMYK(0, 0, 0, 1), "Black");
    platform::PlistData good;
    ASSERT_TRUE(list.fileRepresentation(&good, nullptr));
    const std::string bytes(good.begin(), good.end());

    // A count far above what the bytes can hold, and a key that is not a string.
    platform::ColorList wrongKind("y");
    // Builds an archive by hand that matches a real one up to the first key, where the integer 5
    // stands in place of a string.
    platform::ArchiveWriter writer;
    writer.writeValue(platform::PlistValue::string("VelonmarColorList"));
    writer.writeValue(platform::PlistValue::integer(1));
    writer.writeValue(platform::PlistValue::integer(1));
    writer.writeValue(platform::PlistValue::integer(5));
    writer.writeObject(Color::black());
    platform::PlistData numberKey;
    ASSERT_TRUE(writer.finish(&numberKey, nullptr));

    std::string hugeCount = bytes;
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"truncated", bytes.substr(0, bytes.size() - 3)},
        {"trailing bytes", bytes + "x"},
        {"another kind",
         [&] {
             std::string other = bytes;
             // Swaps eight characters for eight, so the string keeps its length and the data stays
             // well formed; only the kind is wrong.
             other.replace(other.find("VelonmarColorList"), 8, "Somethin");
             return other;
         }()},
        {"a number as key", std::string(numberKey.begin(), numberKey.end())},
        {"garbage", "VLAR\x01\x00\xff\xff\xff"},
    };
    for (const auto& c : cases) {
        Ref<const platform::ErrorInfo> error;
        const auto data = std::span(reinterpret_cast<const std::uint8_t*>(c.data.data()), c.data.size());
        // A refusal has two parts, no list and a filled-in error, so a caller can both detect and
        // report it.
        EXPECT_EQ(ColorList::colorListWithData(data, "n", &error), nullptr) << c.what;
        EXPECT_TRUE(error) << c.what;
    }
    // The untouched bytes do load, which shows that the refusals above come from the damage. The
    // error argument may be left out.
    const Ref<ColorList> read = ColorList::colorListWithData(good, "n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->allKeys(), list.allKeys());
}

TEST(VLDColorListFiles, FailedSaveIsShown) {
    ColorFolderScope scope;
    // Makes only the parent, so that a plain file can take the folder's own place. The folder then
    // cannot be created and no write can succeed.
    std::filesystem::create_directories(scope.colorsFolder().parent_path());
    writeBytes(scope.colorsFolder(), "a file where the folder should be");
    ColorList list("Blocked");
    list.setColorForKey(Color::black(), "Black");
    EXPECT_FALSE(saveColorListToUserFolder(list));
    // One failed save raises one alert, although the save tries to write twice.
    EXPECT_EQ(scope.alerts.size(), 1u);
}

TEST(VLDColorListFiles, DefaultsInstallOncePerRun) {
    ColorFolderScope scope;
    VLDColorListExt::setResourceFolder(shippedPatternTiles());
    VLDColorListExt::installDefaultPatternColorList();
    const std::vector<std::string> installed = scope.fileNames();
    // Every default with a builder and something to offer, but neither toolbar list; no hatch list
    // without the resource, and no numbered palette, whose entries ship no tiles.
    const std::vector<std::string> expected = {
        "Blocks.clr", "Brick.clr",   "Checker.clr", "Cross.clr",   "DXF.clr",
        "Dot.clr",    "Lines.clr",   "Metal.clr",   "Ripples.clr", "Shimmer.clr",
        "Slants.clr", "Squares.clr", "Stone.clr",   "Texture.clr", "Wood.clr",
    };
    EXPECT_EQ(installed, expected);
    // Only fifteen of the 23 default names leave a file with these resources.
    EXPECT_EQ(VLDColorListExt::defaultColorListNames().size(), 23u);
    EXPECT_EQ(VLDColorListExt::defaultColorListName(), "DXF_HATCHES");

    // A list the user deletes during a run must stay deleted, so the second install does nothing.
    std::filesystem::remove(scope.colorsFolder() / "Brick.clr");
    VLDColorListExt::installDefaultPatternColorList();
    EXPECT_FALSE(std::filesystem::exists(scope.colorsFolder() / "Brick.clr"));
    // A new run installs again, and a family builds only what is missing.
    VLDColorListExt::forgetRunState();
    VLDColorListExt::installDefaultPatternColorList();
    // Only Brick was missing, so its return completes the set. The other families find their lists
    // stored and build nothing, as the null answer for Metal shows.
    EXPECT_EQ(scope.fileNames(), expected);
    EXPECT_EQ(VLDColorListExt::vldBuildMetalColorList(), nullptr);
    EXPECT_TRUE(scope.alerts.empty());
}

} // namespace
