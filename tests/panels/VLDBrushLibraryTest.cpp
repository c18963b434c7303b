/*
 * Checks how brush lists are written, read, imported and filtered, and how the brushes panel edits
 * its list on top of that. Brushes are built in memory with artwork of a chosen width, so a test
 * decides which ones count as equal. Files go to a folder owned by the fixture, which also holds a
 * copy of the factory drawing. Row drops take effect later, on the main run loop, so that test
 * swaps in a clock it can advance and puts a system clock back at the end.
 */
#include "panels/VLDBrushLibrary.h"
#include "NamedListFixtures.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/GraphicClasses.h"
#include "effects/VLDMutableBrush.h"
#include "panels/VLDBrushesPanel.h"

#include "platform/Alert.h"
#include "platform/BezierPath.h"
#include "platform/Clock.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using platform::PlistValue;
using platform::Ref;
using Brushes = VLDBrushLibrary::Brushes;

namespace {

// A brush of the type whose artwork is a w × 10 rectangle, named by its set.
Ref<const VLDBrush> brushOf(std::int32_t type, const std::string& name, double w = 20) {
    // The set holds a single path. Its width is what makes two brushes of one type differ: the
    // same type and width count as the same artwork, whatever the name.
    Ref<const VLDBrushPaths> set = platform::make<VLDBrushPaths>(
        std::vector<Ref<const VLDBrushPath>>{platform::make<VLDBrushPath>(
            platform::BezierPath::pathWithRect(platform::makeRect(0, 0, w, 10)), nullptr)},
        name);
    // Starting from the shared default keeps the other settings equal, so comparisons turn on
    // type, artwork and name.
    return VLDBrush::withBrush(
        *VLDMutableBrush::withBrushTypeAndPaths(*VLDBrush::sharedDefaultDefault(), type, set));
}

class BrushLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGraphicClasses();
        // Without an error code argument copy_file throws when the source is missing or the target
        // already exists, so a fixture folder can be filled once.
        std::filesystem::copy_file(std::filesystem::path(VELONMAR_FIXTURES_DIR) / ".." / ".." / "resources" /
                                       "shared" / "FactoryBrushes.vmdraw.gz",
                                   folder.resources / "FactoryBrushes.vmdraw.gz");
    }
    // Writes beside the support folder, not in it, so the file is not mistaken for the library.
    // Binary mode keeps the bytes as given, and the temporary stream is closed before the path is
    // returned.
    std::filesystem::path file(const char* name, const std::string& text) const {
        const std::filesystem::path path = folder.support.parent_path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    NamedListFolder folder;
};

TEST_F(BrushLibraryTest, TheFactoryDrawingHoldsOneBrushPerType) {
    const Brushes factory = VLDBrushLibrary::factoryBrushes();
    ASSERT_EQ(factory.size(), 9u);
    EXPECT_EQ(factory.front()->brushType(), kBrushTypeArtistic);
    EXPECT_EQ(factory.back()->brushType(), kBrushTypeCycle);
    Brushes library = {factory[2]};
    // One of the nine is in the library, which leaves eight missing.
    EXPECT_EQ(VLDBrushLibrary::missingFactoryBrushes(library).size(), 8u);
}

TEST_F(BrushLibraryTest, EqualNamesAreWrittenWithSuffixes) {
    // Type and width differ, so these are two brushes that merely share a name. The first keeps it
    // and the second gets the suffix.
    Brushes library = {brushOf(kBrushTypeStretch, "Leaf"), brushOf(kBrushTypeArtistic, "Leaf", 30)};
    ASSERT_TRUE(VLDBrushLibrary::writeLibrary(library));
    const VLDBrushLibrary::Read read = VLDBrushLibrary::readLibrary();
    ASSERT_EQ(read.brushes.size(), 2u);
    EXPECT_EQ(read.brushes[0]->nameBrush(), "Leaf");
    EXPECT_EQ(read.brushes[1]->nameBrush(), "Leaf_01");
}

TEST_F(BrushLibraryTest, DamagedLibrariesAreKeptAsideAndRefilled) {
    // Two kinds of damage: text that is no property list, and a well-formed one whose root is a
    // dictionary instead of a list.
    for (const char* damaged : {"not a list", "<?xml version=\"1.0\"?><plist><dict/></plist>"}) {
        folder.writeSupportFile("Brushes.plist", damaged);
        VLDBrushesPanel panel;
        panel.readUseBrushes();
        EXPECT_EQ(panel.useBrushes().size(), 9u) << damaged;
        EXPECT_TRUE(std::filesystem::exists(folder.support / "Brushes.plist.damaged")) << damaged;
        // Removed so that the second round cannot pass on the copy the first one left.
        std::filesystem::remove(folder.support / "Brushes.plist.damaged");
        EXPECT_TRUE(panel.offersFactoryBrushes() == false) << "nothing is missing";
    }
}

TEST_F(BrushLibraryTest, ImportingAddsTheNewOnesAndWarnsOfTheRest) {
    VLDBrushesPanel panel;
    // The library's brush as read from a file.
    panel.setUseBrushes(
        VLDBrushLibrary::brushesOfData(*VLDBrushLibrary::exportData({brushOf(kBrushTypeStretch, "A")})));
    ASSERT_EQ(panel.useBrushes().size(), 1u);
    // "A" equals the brush already in the library; B and C differ from it in type and width. One
    // brush plus two new ones gives the three expected below.
    const Brushes three = {brushOf(kBrushTypeStretch, "A"), brushOf(kBrushTypeArtistic, "B", 30),
                           brushOf(kBrushTypeArtistic, "C", 40)};
    const std::filesystem::path exported = folder.support.parent_path() / "three.txt";
    ASSERT_TRUE(panel.exportBrushes(three, exported));
    ASSERT_TRUE(VLDBrushLibrary::importAcceptsFile(exported));
    ASSERT_TRUE(panel.importBrushFile(exported));
    ASSERT_EQ(panel.useBrushes().size(), 3u);
    EXPECT_EQ(panel.useBrushes()[1]->nameBrush(), "B");
    EXPECT_EQ(panel.useBrushes()[2]->nameBrush(), "C");
    // The brush that was already there is selected together with the two added ones.
    EXPECT_EQ(panel.selectedUseBrushes().size(), 3u);
    EXPECT_EQ(VLDBrushLibrary::duplicateWarningText({panel.useBrushes()[0]}),
              "Brush: A already present in your Use table");
}

// Keeps list order and puts "?" for a brush without a name, so the result has as many entries as
// the list.
std::vector<std::string> namesOf(const Brushes& brushes) {
    std::vector<std::string> names;
    for (const Ref<const VLDBrush>& brush : brushes)
        names.push_back(brush->nameBrush().value_or("?"));
    return names;
}

TEST_F(BrushLibraryTest, DropsOnRowsReachTheLibraryOnceTheDragHasEnded) {
    VLDBrushesPanel panel;
    panel.setUseBrushes({brushOf(kBrushTypeStretch, "A", 10), brushOf(kBrushTypeStretch, "B", 20),
                         brushOf(kBrushTypeStretch, "C", 30)});
    platform::RunLoop& loop = platform::RunLoop::main();
    // Starts at the loop's present time, so switching clocks does not make time jump for work
    // already scheduled.
    const Ref<platform::TestClock> clock = platform::make<platform::TestClock>(loop.now());
    loop.setClock(clock);
    // Rows run bottom up: row 0 shows C, row 1 B. C dropped on the lower half of the row above swaps them.
    panel.moveUseRowsAction({panel.useBrushTable().rows()[0].brush}, 1, false);
    EXPECT_EQ(namesOf(panel.useBrushes()), (std::vector<std::string>{"A", "B", "C"}))
        << "not while the drag runs";
    // Moves the clock 0.31 seconds on, which is enough for the delayed change to come due without
    // a real wait.
    loop.runUntil(clock->now() + 0.31);
    EXPECT_EQ(namesOf(panel.useBrushes()), (std::vector<std::string>{"A", "C", "B"}));
    // Reads the library file back, since the new order has to be on disk as well as in the panel.
    EXPECT_EQ(namesOf(VLDBrushLibrary::readLibrary().brushes), (std::vector<std::string>{"A", "C", "B"}))
        << "written";

    // A brush from elsewhere on the lower half of A's row (now row 2) goes after A; one already there is
    // only selected.
    panel.dropUseBrushesAction({brushOf(kBrushTypeArtistic, "D", 40)}, 2, false);
    loop.runUntil(clock->now() + 0.31);
    EXPECT_EQ(namesOf(panel.useBrushes()), (std::vector<std::string>{"A", "D", "C", "B"}));
    // Type and width are those of B, so this counts as B despite its name. The list stays at four
    // and B becomes the selection.
    panel.dropUseBrushesAction({brushOf(kBrushTypeStretch, "Other name", 20)}, 0, true);
    loop.runUntil(clock->now() + 0.31);
    EXPECT_EQ(panel.useBrushes().size(), 4u);
    EXPECT_EQ(namesOf(panel.selectedUseBrushes()), (std::vector<std::string>{"B"}));
    std::vector<std::string> warned;
    // The warning comes in a later turn of the loop than the drop, so the answer can still be
    // installed here, before the next run.
    answerAlertsWith([&warned](const platform::Alert& alert) {
        warned.push_back(alert.messageText());
        return platform::kAlertFirstButtonReturn;
    });
    loop.runUntil(clock->now() + 0.31);
    EXPECT_EQ(warned, std::vector<std::string>{"Duplicate Brush"});
    // The handler refers to the local list of warnings and must be taken out before that list goes
    // out of scope. The main loop is shared too, so its clock is replaced as well.
    answerAlertsWith(nullptr);
    loop.setClock(platform::make<platform::SystemClock>());
}

TEST_F(BrushLibraryTest, TheImportFilterWeighsSizeExtensionAndContent) {
    Brushes one = {brushOf(kBrushTypeStretch, "A")};
    const std::optional<platform::PlistData> data = VLDBrushLibrary::exportData(one);
    ASSERT_TRUE(data);
    const std::string text(data->begin(), data->end());
    // The extension is compared without regard to case. The same text under .xml is refused, so
    // content alone does not decide.
    EXPECT_TRUE(VLDBrushLibrary::importAcceptsFile(file("a.TXT", text)));
    EXPECT_TRUE(VLDBrushLibrary::importAcceptsFile(file("a.plist", text)));
    EXPECT_FALSE(VLDBrushLibrary::importAcceptsFile(file("a.xml", text)));
    // A long XML comment before the root element leaves the list valid and unchanged, so size is
    // the one reason left to refuse the file.
    const std::string padding = "<!--" + std::string(200000, ' ') + "-->";
    const std::string padded =
        text.substr(0, text.find("<plist")) + padding + text.substr(text.find("<plist"));
    EXPECT_FALSE(VLDBrushLibrary::importAcceptsFile(file("big.txt", padded.substr(0, 0) + padded)));
    EXPECT_FALSE(VLDBrushLibrary::importAcceptsFile(file("fifty.txt", std::string(50, ' '))));
    // A valid list of dictionaries, but its entry has just a name and does not describe a brush.
    EXPECT_FALSE(VLDBrushLibrary::importAcceptsFile(file(
        "other.txt",
        "<?xml "
        "version=\"1.0\"?><plist><array><dict><key>Name</key><string>x</string></dict></array></plist>")));
    // An empty list gives no data, so callers must test the result before they dereference it.
    EXPECT_FALSE(VLDBrushLibrary::exportData({}));
}

TEST_F(BrushLibraryTest, FactoryBrushesAreOfferedOnceAfterStartAndAfterADelete) {
    VLDBrushesPanel panel;
    panel.setUseBrushes({brushOf(kBrushTypeStretch, "A")});
    panel.buildUseBrushesPopup();
    EXPECT_TRUE(panel.offersFactoryBrushes());
    panel.buildUseBrushesPopup();
    EXPECT_FALSE(panel.offersFactoryBrushes()) << "asked only on the first build";
    panel.loadFactoryBrushes();
    // The one brush already there plus the nine from the factory drawing.
    ASSERT_EQ(panel.useBrushes().size(), 10u);
    // Deleting matches the name too: "A" under another name stays.
    panel.deleteUseBrushes({brushOf(kBrushTypeStretch, "Other")});
    // Deleting is stricter than dropping or importing: there, equal type and artwork are enough
    // for a match.
    EXPECT_EQ(panel.useBrushes().size(), 10u);
    // Index 0 is the test's own "A", so index 1 is a factory brush, and removing it makes the
    // offer come back.
    panel.deleteUseBrushes({panel.useBrushes()[1]});
    EXPECT_EQ(panel.useBrushes().size(), 9u);
    EXPECT_TRUE(panel.offersFactoryBrushes()) << "the deleted factory brush is missing again";
}

} // namespace
