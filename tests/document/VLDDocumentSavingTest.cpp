/*
 * Makes small drawings in memory, saves them through saveToURL into a scratch folder, and reads
 * the result back to compare layers, graphics, settings and raw bytes. SavingTest prepares a
 * two-layer drawing for each of its tests, and reopened() turns a saved file or package back into
 * a document, so most checks compare what went out with what came in. Other tests look at the
 * folder itself: permissions, leftovers of broken saves, and old files after a failed write.
 * StoredBytesTest instead builds a drawing from constant values and compares its written forms
 * with fixtures byte for byte.
 */
#include "document/LayerShape.h"
#include "document/OutputFakes.h"

#include "document/DocumentTypes.h"
#include "document/GraphicClasses.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDDocumentVersionStrings.h"
#include "document/VLDProperties.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDBlend.h"
#include "effects/VLDBlendSpec.h"
#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDErrorCatalogue.h"
#include "shapes/VLDBezier.h"
#include "text/PageNofNStamp.h"
#include "text/VLDNumericInput.h"
#include "text/VLDPathStamp.h"
#include "text/VLDTimeStamps.h"
#include "text/VLDVersionString.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/FileWrapper.h"
#include "platform/GzipData.h"
#include "platform/PropertyListSerialization.h"
#include "platform/WorkProgress.h"

#include "FileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <zlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::makeRect;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

// The folder of a death test's child, which re-runs the test in a process of its own and is killed
// before it can remove what it made: named after the test process, which removes it.
fs::path deathTestChildFolder(pid_t testProcess) {
    // The parent gets this path from its own process id and the child from its parent's id, so
    // both arrive at the same name. The suffix keeps it apart from the folder the parent itself is
    // using.
    return fs::temp_directory_path() / ("vmd-saving-" + std::to_string(testProcess) + "-child");
}

// A scratch folder that lives as long as the object. The path depends on the process id alone, so
// two of these alive at once in one process would share, and empty, the same folder.
struct SaveFolder {
    // The flag is non-empty just in a process that gtest started to run a death test. Without this
    // choice the path would still differ by process id, but the parent could not work out which
    // folder a killed child left behind.
    fs::path path = GTEST_FLAG_GET(internal_run_death_test).empty()
                        ? fs::temp_directory_path() / ("vmd-saving-" + std::to_string(::getpid()))
                        : deathTestChildFolder(::getppid());
    SaveFolder() {
        // An earlier process with the same id may have left files here, so the folder is emptied
        // first. remove_all does not fail when the path does not exist.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~SaveFolder() { fs::remove_all(path); }
    // Names at the top level of the folder, so a package counts as one entry whatever it holds. A
    // set makes comparisons independent of the order in which the file system lists them.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(path))
            names.insert(entry.path().filename().string());
        return names;
    }
};

// A file that cannot be opened gives empty bytes and no error, so a test that compares two files
// has to make sure that at least one of them is not empty.
PlistData fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return PlistData(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of a folder tree by its relative path, with its bytes.
std::map<std::string, PlistData> treeBytes(const fs::path& root) {
    // The keys are paths relative to the root, such as "QuickLook/Preview.pdf", so trees at
    // different places can be compared. Folders get no key of their own, which means an empty
    // folder goes unnoticed.
    std::map<std::string, PlistData> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = fileBytes(entry.path());
    return files;
}

// A type without a name becomes an empty string here; the failure then shows at the save that is
// given it.
std::string typeName(std::int32_t type) {
    return typeNameForDocumentType(type).value_or("");
}

// Each test starts from the same unsaved drawing: an active layer "Paper" with two shapes and a
// hidden layer "Notes" with one. Counts such as 2, 3 or 4 graphics in the tests are these two plus
// whatever the test adds to "Paper".
class SavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The graphics made here are LayerShape objects, and tests cast what they read back to
        // that class, so it is registered before any drawing is made or read.
        LayerShape::registerClass();
        document = documentWithLayers({namedLayer("Paper", VLDLayer::kLayerStateActive, {"a", "b"}),
                                       namedLayer("Notes", VLDLayer::kLayerStateOff, {"n"})});
        document->setDocProperties(platform::make<VLDProperties>());
        setPagesOfDocument(*document, 300, 200, 1, 1, 20);
        // Marks the drawing as edited, so that a save that clears the mark, or a refused one that
        // keeps it, can be told apart from one that did nothing.
        document->updateChangeCount(platform::DocumentChange::done);
    }

    // Adds graphics until a saved drawing is far larger than a few kilobytes.
    void makeLarge() {
        // The positions repeat after 600 shapes, the least common multiple of 300 and 200, so 3000
        // shapes put five on each spot. It is their number that matters, since the tests set a
        // limit of 16 KiB against it.
        for (int i = 0; i < 3000; ++i)
            document->addGraphic(layerShape(makeRect(i % 300, i % 200, 5, 5)));
    }

    // The layers of a saved file as a new document reads them.
    Ref<VLDDocument> reopened(const fs::path& path, std::int32_t type) {
        // A package is read from its folder and the other formats from the bytes of one file; both
        // ways end in the same kind of dictionary. The checks do not stop the test, so after a
        // failed read the caller still gets a document, perhaps without layers. Nothing but the
        // layers is loaded into it.
        PlistValue dictionary;
        if (type == kDocumentTypeBundle) {
            ReadBundle bundle;
            EXPECT_TRUE(readDocumentBundle(path, &bundle, nullptr));
            dictionary = documentDictionaryFromBundle(bundle);
        } else {
            const PlistData bytes = fileBytes(path);
            EXPECT_TRUE(documentDictionaryFromData(bytes, type, &dictionary, nullptr));
        }
        Ref<VLDDocument> read = platform::make<VLDDocument>();
        EXPECT_TRUE(loadLayersFromDocumentDictionary(*read, dictionary));
        return read;
    }

    // Declared ahead of the document, so the hooks are there before any document is made and are
    // destroyed after it.
    OutputAppHooks services;
    Ref<VLDDocument> document;
    SaveFolder folder;
};

// Saves one document in three formats in turn, so each later save also moves the document from the
// file of one format to that of the next.
TEST_F(SavingTest, EveryNativeFormatReadsBack) {
    const std::pair<std::int32_t, const char*> cases[] = {{kDocumentTypeGraphic, "d.vmdraw"},
                                                          {kDocumentTypeBinary, "d.vmddata"},
                                                          {kDocumentTypeBundle, "d.vmdbundle"}};
    for (const auto& [type, name] : cases) {
        const fs::path path = folder.path / name;
        platform::Ref<const platform::ErrorInfo> error;
        ASSERT_TRUE(document->saveToURL(path, typeName(type), &error)) << name;
        // The save has to clear the edited mark and take over the new path; the mark is set again
        // at the end of each round so that the next format proves this afresh.
        EXPECT_FALSE(document->isDocumentEdited()) << name;
        EXPECT_EQ(document->fileURL(), path.string());
        const Ref<VLDDocument> read = reopened(path, type);
        // Order matters here as well as names: the later lines reach the layers by index, which is
        // why a wrong count ends the test before they run.
        ASSERT_EQ(layerNames(read->layers()), (std::vector<std::string>{"Paper", "Notes"})) << name;
        EXPECT_EQ(read->layers()[0]->layerGraphics().size(), 2u) << name;
        ASSERT_EQ(read->layers()[1]->layerGraphics().size(), 1u) << name;
        EXPECT_EQ(read->layers()[1]->layerState(), VLDLayer::kLayerStateOff) << name;
        // The static_cast relies on the shape having been read back as the registered LayerShape
        // class; no check is made at run time.
        EXPECT_EQ(static_cast<LayerShape&>(*read->layers()[1]->layerGraphics()[0]).shape,
                  makeRect(0, 0, 10, 10));
        document->updateChangeCount(platform::DocumentChange::done);
    }
}

// A save shown as long work tells how far it is, the share never going back, and writes the same drawing
// (its file written on a thread of its own).
TEST_F(SavingTest, ASaveShownAsLongWorkTellsHowFarItIsAndWritesTheSameDrawing) {
    // Counts the start and end calls and keeps the reported shares in the order of arrival, so
    // that the test can look at the whole sequence afterwards.
    struct Recording : platform::WorkProgressHooks {
        void workStarted(const std::string&) override { ++started; }
        void workProgressed(double share) override { shares.push_back(share); }
        void workEnded() override { ++ended; }
        int started = 0;
        int ended = 0;
        std::vector<double> shares;
    };
    const std::pair<std::int32_t, const char*> cases[] = {{kDocumentTypeGraphic, "d.vmdraw"},
                                                          {kDocumentTypeBinary, "d.vmddata"}};
    for (const auto& [type, name] : cases) {
        Recording hooks;
        platform::installWorkProgressHooks(&hooks);
        // A drawing of three shapes is saved very quickly. With no waiting time between looks,
        // even such a short save has shares to report.
        platform::WorkProgress::setLookInterval(std::chrono::milliseconds(0));
        const fs::path path = folder.path / name;
        bool saved = false;
        {
            // The inner block ends the work before the hooks are taken away, so its end is still
            // counted in this round's recorder.
            const platform::WorkProgress work("Saving the drawing…");
            saved = document->saveToURL(path, typeName(type), nullptr);
        }
        // The recorder is local to this round and the installed pointer would outlive it. Hooks
        // and interval are put back before the first ASSERT, because a failing ASSERT returns from
        // the test at once.
        platform::installWorkProgressHooks(nullptr);
        platform::WorkProgress::setLookInterval(platform::WorkProgress::kLookInterval);
        ASSERT_TRUE(saved) << name;
        EXPECT_EQ(hooks.started, 1) << name;
        EXPECT_EQ(hooks.ended, 1) << name;
        ASSERT_FALSE(hooks.shares.empty()) << name;
        // is_sorted accepts equal neighbours, so the same share may be told twice, but 0.5
        // followed by 0.4 fails. With the two checks below, the last share lies above 0 and at
        // most at 1; it need not reach 1.
        EXPECT_TRUE(std::is_sorted(hooks.shares.begin(), hooks.shares.end())) << name;
        EXPECT_GT(hooks.shares.back(), 0) << name;
        EXPECT_LE(hooks.shares.back(), 1) << name;
        const Ref<VLDDocument> read = reopened(path, type);
        ASSERT_EQ(read->layers().size(), 2u) << name;
        EXPECT_EQ(read->layers()[0]->layerGraphics().size(), document->layers()[0]->layerGraphics().size())
            << name;
        document->updateChangeCount(platform::DocumentChange::done);
    }
}

// A path's crossover and brush are part of the drawing: each native format reads them back as they were
// saved, and a crossover that is off is not written, so its path reads back without one.
TEST_F(SavingTest, APathsCrossoverAndBrushReadBackFromEveryNativeFormat) {
    // This drawing holds VLDBezier paths beside the fixture's LayerShape, so the graphic classes
    // are registered too before anything is read back.
    registerGraphicClasses();
    // Makes an open path of a single segment: line(40) runs from (0, 40) to (100, 45). The height
    // sets the two paths of this test apart.
    const auto line = [](double y) {
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->moveTo({0, y});
        outline->lineTo({100, y + 5});
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        path->setBezPath(outline);
        return path;
    };
    const Ref<VLDCrossOver> crossOver = VLDCrossOver::initDefaultDefault();
    crossOver->setActiveCrossOver(true);
    crossOver->setStyleCrossOver(kCrossOverStyleSBreak);
    crossOver->setPositionCrossOver(kCrossOverPositionDown);
    crossOver->setDirectionCrossOver(kCrossOverDirectionLeft);
    crossOver->setIncludeOtherLayers(true);
    // 7.25, 2.5 and 3.125 have exact binary forms, so writing them as text and reading them again
    // cannot change them and exact comparison is fair.
    crossOver->setSizeCrossOver({7.25, 2.5});
    crossOver->setDownCrossOver(3.125);
    // The outline is a closed triangle through (0, 0), (10, 0) and (10, 10). Its bounds are the 10
    // by 10 square at the origin that is expected of the brush after reading.
    const PlistValue outline = PlistValue::dictionary(
        {{"SBrushPath", PlistValue::string("M0,0 L10,0 L10,10 z")},
         {"GStyleBrushPath", VLDGraphicStyle::sharedDefaultDefault()->propertyListRepresentation()}});
    // The brush is built from a property list in which numbers are texts, as in "Count" with "4".
    // The test later asks for the number 4 as well as for an equal list, so both the text and its
    // meaning have to survive.
    const Ref<const VLDBrush> brush = VLDBrush::withImmutablePropertyList(PlistValue::dictionary(
        {{"BrushType", PlistValue::string("Repeat Sequence")},
         {"BrushPaths", PlistValue::dictionary({{"BrushPaths", PlistValue::array({outline})},
                                                {"NameBrushPath", PlistValue::string("Wedge")}})},
         {"Count", PlistValue::string("4")},
         {"Interval", PlistValue::string("12.5")},
         {"AlongRefMethod", PlistValue::string("Center")},
         {"BrushTransform", PlistValue::string("matrix 2 0 0 1 3 0")},
         {"BrushStyle", PlistValue::string("From Path")}}));
    const Ref<VLDBezier> effects = line(40);
    effects->setCrossOver(crossOver);
    effects->setBrush(brush);
    // This path does get a crossover, but one that was not switched on. It tells "has none" and
    // "has one that is off" apart before the save, while after reading both look the same.
    const Ref<VLDBezier> switchedOff = line(60);
    switchedOff->setCrossOver(VLDCrossOver::initDefaultDefault());
    VLDLayer& paper = *document->layers()[0];
    paper.addGraphic(effects);
    paper.addGraphic(switchedOff);

    const std::pair<std::int32_t, const char*> cases[] = {{kDocumentTypeGraphic, "e.vmdraw"},
                                                          {kDocumentTypeBinary, "e.vmddata"},
                                                          {kDocumentTypeBundle, "e.vmdbundle"}};
    for (const auto& [type, name] : cases) {
        const fs::path path = folder.path / name;
        ASSERT_TRUE(document->saveToURL(path, typeName(type), nullptr)) << name;
        const Ref<VLDDocument> read = reopened(path, type);
        const auto& graphics = read->layers()[0]->layerGraphics();
        // Two shapes from the fixture and the two paths added here. Graphics keep their order, so
        // the path with effects is at index 2 and the other at index 3.
        ASSERT_EQ(graphics.size(), 4u) << name;
        const auto* readEffects = dynamic_cast<const VLDBezier*>(graphics[2].get());
        const auto* readOff = dynamic_cast<const VLDBezier*>(graphics[3].get());
        // A graphic read back as another class gives a null pointer from dynamic_cast, so both are
        // checked before use.
        ASSERT_TRUE(readEffects && readOff) << name;
        ASSERT_TRUE(readEffects->crossOver()) << name;
        EXPECT_TRUE(readEffects->crossOver()->targetMatches(*crossOver)) << name;
        // The height is also compared by value, so this check does not rest on what targetMatches
        // takes into account.
        EXPECT_EQ(readEffects->crossOver()->sizeCrossOver().height, 2.5) << name;
        const auto* readBrush = dynamic_cast<const VLDBrush*>(readEffects->brush().get());
        ASSERT_TRUE(readBrush) << name;
        EXPECT_TRUE(readEffects->brushIsOn()) << name;
        EXPECT_EQ(readBrush->propertyListRepresentation(), brush->propertyListRepresentation()) << name;
        EXPECT_EQ(readBrush->countSequenceBrush(), 4u) << name;
        ASSERT_TRUE(readBrush->brushPaths() && readBrush->brushPaths()->brushPathWithIndex(0)) << name;
        // Bounds can be right only if the outline text was turned into a path again, which
        // comparing the property lists alone would not show.
        EXPECT_EQ(readBrush->brushPaths()->brushPathWithIndex(0)->boundsBrushPath(), makeRect(0, 0, 10, 10))
            << name;
        EXPECT_FALSE(readOff->crossOver()) << name;
        EXPECT_FALSE(readOff->brushIsOn()) << name;
        document->updateChangeCount(platform::DocumentChange::done);
    }
}

// A blend reads back from each native format as a blend of its members with its settings.
TEST_F(SavingTest, ABlendReadsBackFromEveryNativeFormat) {
    // The blend and its members are graphic classes too, and have to be registered before a file
    // holding them is read.
    registerGraphicClasses();
    const Ref<VLDBlend> blend = platform::make<VLDBlend>();
    // Two squares of 20 by 20, one at height 10 and one at 90, are the two members that the blend
    // is expected to have after reading.
    for (const double y : {10.0, 90.0}) {
        const Ref<VLDBezier> member = platform::make<VLDBezier>();
        member->setBezPath(platform::BezierPath::pathWithRect(makeRect(10, y, 20, 20)));
        blend->groupAddGraphic(member);
    }
    blend->blendSpec()->setBlendOrder(kBlendOrderTops);
    blend->blendSpec()->setBlendScope(kBlendScopeIndividual);
    // One setting is changed in each of two different records, so a reader that mixed up their
    // order or kept just the first would give another property list.
    blend->blendSpec()->mutableBlendSpecRecs()[0]->setBlendSteps(5);
    blend->blendSpec()->mutableBlendSpecRecs()[1]->setBlendStart(2);
    document->layers()[0]->addGraphic(blend);

    const std::pair<std::int32_t, const char*> cases[] = {{kDocumentTypeGraphic, "b.vmdraw"},
                                                          {kDocumentTypeBinary, "b.vmddata"},
                                                          {kDocumentTypeBundle, "b.vmdbundle"}};
    for (const auto& [type, name] : cases) {
        const fs::path path = folder.path / name;
        ASSERT_TRUE(document->saveToURL(path, typeName(type), nullptr)) << name;
        const Ref<VLDDocument> read = reopened(path, type);
        const auto& graphics = read->layers()[0]->layerGraphics();
        ASSERT_EQ(graphics.size(), 3u) << name;
        const auto* readBlend = dynamic_cast<const VLDBlend*>(graphics[2].get());
        ASSERT_TRUE(readBlend) << name;
        EXPECT_EQ(readBlend->groupArray().size(), 2u) << name;
        // Comparing whole property lists covers the order, the scope and each record at once. The
        // live blend is the yardstick, so the save must leave its settings alone as well.
        EXPECT_EQ(readBlend->blendSpec()->propertyListRepresentation(),
                  blend->blendSpec()->propertyListRepresentation())
            << name;
        document->updateChangeCount(platform::DocumentChange::done);
    }
}

// The box in which a value is being typed stands on the layer like any graphic, yet belongs to an
// action still going on. Each format has to pass over it while the layer in memory keeps it.
TEST_F(SavingTest, AnOpenTypedValuesBoxIsLeftOutOfEverySave) {
    VLDLayer& paper = *document->layers()[0];
    paper.addGraphic(platform::make<VLDNumericInput>(platform::Point{20, 20}, &paper));
    ASSERT_EQ(paper.layerGraphics().size(), 3u);
    const std::pair<std::int32_t, const char*> cases[] = {{kDocumentTypeGraphic, "t.vmdraw"},
                                                          {kDocumentTypeBinary, "t.vmddata"},
                                                          {kDocumentTypeBundle, "t.vmdbundle"}};
    for (const auto& [type, name] : cases) {
        const fs::path path = folder.path / name;
        ASSERT_TRUE(document->saveToURL(path, typeName(type), nullptr)) << name;
        const Ref<VLDDocument> read = reopened(path, type);
        ASSERT_FALSE(read->layers().empty()) << name;
        EXPECT_EQ(read->layers()[0]->layerGraphics().size(), 2u) << name;
        // The count of two alone would also be met if a shape had been dropped and the box
        // written, so the class of each graphic is checked too.
        for (const Ref<VLDGraphic>& graphic : read->layers()[0]->layerGraphics())
            EXPECT_NE(graphic->className(), VLDNumericInput::kClassName) << name;
    }
    EXPECT_EQ(paper.layerGraphics().size(), 3u) << "the box stays while its creation goes on";
}

// Runs the same three stamps twice, before and after the first save. Their texts are refreshed by
// hand before each look, because the drawing's path and save time have changed in between.
TEST_F(SavingTest, StampsShowTheDrawingTheyStandIn) {
    registerGraphicClasses();
    const Ref<PageNofNStamp> page = platform::make<PageNofNStamp>();
    const Ref<VLDPathStamp> path = platform::make<VLDPathStamp>();
    const Ref<VLDSaveTimeStamp> save = platform::make<VLDSaveTimeStamp>();
    const platform::Rect firstPage = document->boundsOfPage(0);
    // Each stamp is added first and then placed 10 units inside the first page, so the page stamp
    // stands on a page it can name. The fixture has one page, hence "Page: 1 of 1".
    for (const Ref<VLDGraphic>& stamp : std::vector<Ref<VLDGraphic>>{page, path, save}) {
        document->addGraphic(stamp);
        static_cast<VLDTextArea&>(*stamp).setHiddenBounds(
            makeRect(firstPage.origin.x + 10, firstPage.origin.y + 10, 20, 15));
    }
    VLDLoadedText::reloadLoadedTexts({page, path, save});
    EXPECT_EQ(page->vldContents()->utf8String(), "Page: 1 of 1");
    // A drawing without a file shows the bare label, and one without a save time shows a sentence
    // in place of the time.
    EXPECT_EQ(path->vldContents()->utf8String(), "Path: ");
    ASSERT_FALSE(document->saveTimeStamp());
    EXPECT_EQ(save->vldContents()->utf8String(), "Save Time Stamp: Document has not been saved.");

    const fs::path file = folder.path / "stamped.vmdraw";
    ASSERT_TRUE(document->saveToURL(file, typeName(kDocumentTypeGraphic), nullptr));
    ASSERT_TRUE(document->saveTimeStamp());
    VLDLoadedText::reloadLoadedTexts({page, path, save});
    EXPECT_EQ(path->vldContents()->utf8String(), "Path: " + file.string());
    // The expected time is written with the stamp's own format from the time the save recorded, so
    // the check depends neither on the clock nor on the time zone of the machine.
    EXPECT_EQ(save->vldContents()->utf8String(),
              "Save Time Stamp: " + save->useTimeFormat()->formatedTime(*document->saveTimeStamp()));
    EXPECT_FALSE(document->isDocumentEdited()) << "a refresh marks nothing edited";
}

// The texts are kept in one flat array in which each text is followed by the tag of its graphic.
// That is why the tags are created before the pairs are asked for: without one a text could not
// find its way back to its graphic.
TEST_F(SavingTest, VersionTextsTravelByTagBesideTheLayers) {
    const Ref<VLDVersionString> bare = platform::make<VLDVersionString>();
    const Ref<VLDVersionString> spaced = platform::make<VLDVersionString>();
    document->addGraphic(bare);
    document->addGraphic(spaced);
    document->createTagForGraphic(*bare);
    document->createTagForGraphic(*spaced);
    bare->setVersionStr("12");
    spaced->setVersionStr("7.1 beta");
    const PlistValue pairs = documentIDVersionStringPairs(*document);
    // Two graphics with a text and a tag each make four entries. "12" comes out as "12 " with a
    // space at the end, while "7.1 beta" comes out unchanged.
    ASSERT_EQ(pairs.count(), 4u);
    EXPECT_EQ(pairs.at(0).stringValue(), "12 ");
    EXPECT_EQ(pairs.at(1).stringValue(), bare->graphicTagString());
    EXPECT_EQ(pairs.at(2).stringValue(), "7.1 beta");

    const fs::path path = folder.path / "v.vmdraw";
    ASSERT_TRUE(document->saveToURL(path, typeName(kDocumentTypeGraphic), nullptr));
    PlistValue dictionary;
    ASSERT_TRUE(documentDictionaryFromData(fileBytes(path), kDocumentTypeGraphic, &dictionary, nullptr));
    EXPECT_EQ(dictionary[kDocDictVersionStringsKey], pairs);

    // Damaged pairs are passed over; a good one still lands.
    PlistValue damaged = PlistValue::array();
    // Read two at a time, this is 5 with the tag of the second graphic, "13" with the tag of the
    // first, and a text with no tag after it. The first pair has no text and the last no partner,
    // so "13" alone lands, and becomes "13 ".
    for (PlistValue entry :
         {PlistValue::integer(5), PlistValue::string(spaced->graphicTagString()), PlistValue::string("13"),
          PlistValue::string(bare->graphicTagString()), PlistValue::string("dangling")})
        damaged.append(entry);
    readVersionKeysWithArray(*document, damaged);
    EXPECT_EQ(bare->versionStr(), "13 ");
    EXPECT_EQ(spaced->versionStr(), "7.1 beta");
    // With no version texts in the drawing, the result is not an array at all, rather than an
    // empty one.
    EXPECT_FALSE(documentIDVersionStringPairs(*documentWithLayers({})).isArray());
}

// Saves a drawing, opens it with the hidden layer left unread, and saves that again. The layer's
// graphics exist just in the dictionary kept for it, so a save that wrote the layer from memory
// would lose them.
TEST_F(SavingTest, NeverLoadedHiddenBundleLayerIsWrittenBackByteForByte) {
    const fs::path first = folder.path / "first.vmdbundle";
    ASSERT_TRUE(document->saveToURL(first, typeName(kDocumentTypeBundle), nullptr));
    const PlistData notes = fileBytes(first / "Notes_1_n.vmdlayer");
    // fileBytes gives empty bytes for a file that is not there. Without this check two absent
    // files would count as equal further down.
    ASSERT_FALSE(notes.empty());

    // Reopened with the hidden layer still a skeleton: only its settings, no graphics.
    ReadBundle bundle;
    ASSERT_TRUE(readDocumentBundle(first, &bundle, nullptr));
    // The skeleton gets the layer's settings and is marked as not loaded. That mark is what sets
    // it apart from a layer that is really empty.
    Ref<VLDLayer> skeleton = platform::make<VLDLayer>();
    skeleton->loadSkeletonPropertyListRepresentation(bundle.layerDictionaries[1]);
    skeleton->setLayerLoaded(false);
    Ref<VLDDocument> reopenedDocument =
        documentWithLayers({namedLayer("Paper", VLDLayer::kLayerStateActive, {"c"}), skeleton});
    // The dictionary is filed under the layer's name, so the name has to be the one the skeleton
    // has read from its settings.
    reopenedDocument->setLayerDictionaryWithLayerName("Notes", bundle.layerDictionaries[1]);

    const fs::path second = folder.path / "second.vmdbundle";
    ASSERT_TRUE(reopenedDocument->saveToURL(second, typeName(kDocumentTypeBundle), nullptr));
    EXPECT_EQ(fileBytes(second / "Notes_1_n.vmdlayer"), notes);
    // One graphic comes back although the skeleton in memory holds none.
    EXPECT_EQ(reopened(second, kDocumentTypeBundle)->layers()[1]->layerGraphics().size(), 1u);

    // The single-file forms take the stored dictionary too.
    const fs::path single = folder.path / "single.vmdraw";
    ASSERT_TRUE(reopenedDocument->saveToURL(single, typeName(kDocumentTypeGraphic), nullptr));
    EXPECT_EQ(reopened(single, kDocumentTypeGraphic)->layers()[1]->layerGraphics().size(), 1u);
}

// Interned values are stored once and referred to by the layers, so a layer's dictionary has
// meaning just together with the store it was read with. Saved again in a drawing with other
// contents, the references have to be resolved against the old store before the new file is
// written.
TEST_F(SavingTest, NeverLoadedLayerReferringToTheReadStoreKeepsItsValues) {
    // Notes' graphic has a style of its own, interned after Paper's in the file's store.
    const Ref<VLDGraphic> note = document->layers()[1]->layerGraphics()[0];
    // The style is changed on a mutable copy and then set as an immutable one, so the styles of
    // the other graphics stay as they are.
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*note->graphicStyle());
    style->setLineWidth(7);
    note->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    // Both saves use this setting, because it makes the file carry a store; the check for the
    // store key below makes sure that it did.
    const auto interning = [](DocumentSaveSettings* settings) {
        settings->reverseCompatibility = kReverseCompatibilityMobile;
    };
    document->setSaveSettingsSource(interning);
    const fs::path first = folder.path / "store.vmdraw";
    ASSERT_TRUE(document->saveToURL(first, typeName(kDocumentTypeGraphic), nullptr));
    PlistValue dictionary;
    ASSERT_TRUE(documentDictionaryFromData(fileBytes(first), kDocumentTypeGraphic, &dictionary, nullptr));
    ASSERT_FALSE(dictionary[kDocDictArchiveMatchStoreKey].isNull());
    // Loads the store from the first file into an object of its own, as opening the drawing would,
    // so the references in the layer's dictionary can be looked up while the layer is still
    // unread.
    const Ref<VLDArchiveStore> readStore = platform::make<VLDArchiveStore>();
    readStore->loadPropertyListRepresentation(dictionary[kDocDictArchiveMatchStoreKey]);
    const PlistValue notes = (*dictionary[kDocDictLayersListKey].asArray())[1];

    Ref<VLDLayer> skeleton = platform::make<VLDLayer>();
    skeleton->loadSkeletonPropertyListRepresentation(notes);
    skeleton->setLayerLoaded(false);
    // The new "Paper" has one plain shape in place of two, so the store made for the second file
    // need not match the first one's entries.
    Ref<VLDDocument> pending =
        documentWithLayers({namedLayer("Paper", VLDLayer::kLayerStateActive, {"c"}), skeleton});
    pending->setLayerDictionaryWithLayerName("Notes", notes);
    // Lent to the document for the save and taken back afterwards; readStore holds the store for
    // all of that time.
    pending->setDocLoadingArchiveStore(readStore.get());
    pending->setSaveSettingsSource(interning);
    const fs::path second = folder.path / "again.vmdraw";
    ASSERT_TRUE(pending->saveToURL(second, typeName(kDocumentTypeGraphic), nullptr));
    pending->setDocLoadingArchiveStore(nullptr);
    const Ref<VLDDocument> read = reopened(second, kDocumentTypeGraphic);
    ASSERT_EQ(read->layers()[1]->layerGraphics().size(), 1u);
    // The width of 7 was set on this graphic alone, so any other value means that a reference
    // ended at the wrong style.
    EXPECT_DOUBLE_EQ(read->layers()[1]->layerGraphics()[0]->graphicStyle()->lineWidth(), 7);
}

// A drawing opened with every layer shown (as an imported one is) and saved shows them all again when it
// is read back, not only its active layer as a new drawing would.
TEST(SavingWindowState, TheWindowsConfigurationGoesWithTheDrawing) {
    FakeDocumentAppHooks services;
    const Ref<VLDDocument> document =
        documentWithLayers({namedLayer("Doors", VLDLayer::kLayerStateActive, {"d"}),
                            namedLayer("Walls", VLDLayer::kLayerStateOn, {"w"})});
    // The fake hooks note the window that came with the document. Its configuration is what the
    // save picks up when the settings do not name another.
    ASSERT_TRUE(services.lastWindow);
    services.lastWindow->configuration =
        PlistValue::dictionary({{"LayerSelect", PlistValue::string("Show Others")}});
    // This test stands outside the fixture, so it makes its own folder. The object has to live
    // until the last save and read below.
    const SaveFolder folder;
    const fs::path path = folder.path / "shown.vmdraw";
    ASSERT_TRUE(document->saveToURL(path, typeName(kDocumentTypeGraphic), nullptr));
    PlistValue dictionary;
    ASSERT_TRUE(documentDictionaryFromData(fileBytes(path), kDocumentTypeGraphic, &dictionary, nullptr));
    // The pointer is null when the entry is not there or is not a text, so it is checked before it
    // is used.
    const std::string* select = dictionary[kDocDictWindowStateKey]["LayerSelect"].asString();
    ASSERT_TRUE(select);
    EXPECT_EQ(*select, "Show Others");
    const Ref<VLDDocument> read = platform::make<VLDDocument>();
    // Beyond the stored text, this shows that loading turns "Show Others" into the mode of that
    // name.
    loadPrimaryProperties(*read, dictionary);
    EXPECT_EQ(read->layerSelect(), kLayerSelectShowOthers);

    // A configuration the save is given is the one written.
    document->setSaveSettingsSource([](DocumentSaveSettings* settings) {
        settings->windowConfiguration =
            PlistValue::dictionary({{"LayerSelect", PlistValue::string("Show All")}});
    });
    ASSERT_TRUE(document->saveToURL(path, typeName(kDocumentTypeGraphic), nullptr));
    ASSERT_TRUE(documentDictionaryFromData(fileBytes(path), kDocumentTypeGraphic, &dictionary, nullptr));
    // The earlier pointer belonged to the dictionary that has just been replaced, so the text is
    // looked up again.
    select = dictionary[kDocDictWindowStateKey]["LayerSelect"].asString();
    ASSERT_TRUE(select);
    EXPECT_EQ(*select, "Show All");
}

TEST_F(SavingTest, BundleEntriesAndPreviews) {
    const fs::path path = folder.path / "p.vmdbundle";
    ASSERT_TRUE(document->saveToURL(path, typeName(kDocumentTypeBundle), nullptr));
    std::set<std::string> names;
    for (const auto& [name, bytes] : treeBytes(path))
        names.insert(name);
    // Without previews a package is one drawing file and one file for each layer, named after the
    // layer, its index and a letter: here v for the active layer and n for the hidden one. The two
    // QuickLook files are the previews.
    EXPECT_EQ(names, (std::set<std::string>{"DrawingInfo.vmddata", "Paper_0_v.vmdlayer", "Notes_1_n.vmdlayer",
                                            "QuickLook/Preview.pdf", "QuickLook/Thumbnail.png"}));
    const PlistData preview = fileBytes(path / "QuickLook" / "Preview.pdf");
    EXPECT_EQ(std::string(preview.begin(), preview.begin() + 5), "%PDF-");

    const fs::path single = folder.path / "p.vmdraw";
    ASSERT_TRUE(document->saveToURL(single, typeName(kDocumentTypeGraphic), nullptr));
    PlistValue dictionary;
    ASSERT_TRUE(documentDictionaryFromData(fileBytes(single), kDocumentTypeGraphic, &dictionary, nullptr));
    EXPECT_TRUE(dictionary["AAA_VLDQuicklookData"].asData() != nullptr);

    // Asks for no previews. The same paths are saved over, so the checks also show that previews
    // written by the earlier saves do not stay behind.
    document->docProperties()->setQuickLookContent(0);
    ASSERT_TRUE(document->saveToURL(path, typeName(kDocumentTypeBundle), nullptr));
    EXPECT_FALSE(fs::exists(path / "QuickLook")) << "no previews asked for";
    ASSERT_TRUE(document->saveToURL(single, typeName(kDocumentTypeGraphic), nullptr));
    ASSERT_TRUE(documentDictionaryFromData(fileBytes(single), kDocumentTypeGraphic, &dictionary, nullptr));
    EXPECT_TRUE(dictionary["AAA_VLDQuicklookData"].isNull());
    EXPECT_TRUE(dictionary["BBB_VLDQuicklookData"].isNull());
}

TEST_F(SavingTest, BinaryDrawingCarriesItsPreviewAsTheLastEntry) {
    // The preview is drawn while the rest is written, and added after it.
    const fs::path path = folder.path / "previewed.vmddata";
    ASSERT_TRUE(document->saveToURL(path, typeName(kDocumentTypeBinary), nullptr));
    PlistValue read;
    ASSERT_TRUE(documentDictionaryFromData(fileBytes(path), kDocumentTypeBinary, &read, nullptr));
    // The position of the preview is what counts here, so the keys are looked at in the order the
    // dictionary gives them. The key may be either of two, and the test accepts both.
    const std::vector<std::string> keys = read.asDictionary()->keys();
    ASSERT_FALSE(keys.empty());
    EXPECT_TRUE(keys.back() == "AAA_VLDQuicklookData" || keys.back() == "BBB_VLDQuicklookData")
        << keys.back();
    // Looks for more than 50 bytes, so an empty entry added in the right place would not pass.
    EXPECT_GT(read[keys.back()].asData()->size(), 50u);
    EXPECT_EQ(layerNames(reopened(path, kDocumentTypeBinary)->layers()),
              (std::vector<std::string>{"Paper", "Notes"}));
}

// With several layers and none called "Paper", one is added behind the others in the saved file. A
// single layer is treated differently: the drawing ends up with one layer named "Paper", and this
// shows in the open document too.
TEST_F(SavingTest, EverySavedDrawingHasAPaperLayer) {
    document->setLayers({namedLayer("Plan", VLDLayer::kLayerStateActive), namedLayer("Notes")});
    ASSERT_TRUE(document->saveToURL(folder.path / "two.vmdraw", typeName(kDocumentTypeGraphic), nullptr));
    EXPECT_EQ(layerNames(reopened(folder.path / "two.vmdraw", kDocumentTypeGraphic)->layers()),
              (std::vector<std::string>{"Plan", "Notes", "Paper"}));

    document->setLayers({namedLayer("Only", VLDLayer::kLayerStateActive)});
    ASSERT_TRUE(document->saveToURL(folder.path / "one.vmdraw", typeName(kDocumentTypeGraphic), nullptr));
    EXPECT_EQ(layerNames(document->layers()), std::vector<std::string>{"Paper"});
}

TEST_F(SavingTest, LibraryTypesAreRefusedWithTheConversionError) {
    const fs::path path = folder.path / "lib.vmdrawlibb";
    platform::Ref<const platform::ErrorInfo> error;
    // The type has a name and so reaches the save, which turns it down before anything is created
    // at the path. The document stays edited, because nothing was written.
    EXPECT_FALSE(document->saveToURL(path, typeName(kDocumentTypeLibraryBinary), &error));
    ASSERT_TRUE(error);
    // An error of the same kind is made just for its code; the text passed to it plays no role in
    // the comparison.
    EXPECT_EQ(error->code(), formatConversionError("")->code());
    EXPECT_NE(
        error->recoverySuggestion().find("Input file type: com.tobrenn.velonmar.libbinary did not match"),
        std::string::npos)
        << error->recoverySuggestion();
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SavingTest, SvgAndCompressedSvg) {
    FakeExportController& exporter = services.window->exporter;
    ASSERT_TRUE(document->saveToURL(folder.path / "d.svg", typeName(kDocumentTypeSVG), nullptr));
    // The text of the exporter goes into the file unchanged, so the compressed form below can be
    // judged by the same text.
    EXPECT_EQ(fileBytes(folder.path / "d.svg"), PlistData(exporter.svg.begin(), exporter.svg.end()));

    ASSERT_TRUE(document->saveToURL(folder.path / "d.svgz", typeName(kDocumentTypeSVGZ), nullptr));
    const PlistData compressed = fileBytes(folder.path / "d.svgz");
    ASSERT_GE(compressed.size(), 2u);
    // 1F 8B are the two bytes with which each gzip stream begins.
    EXPECT_EQ(compressed[0], 0x1F);
    EXPECT_EQ(compressed[1], 0x8B);
    std::vector<std::uint8_t> inflated(1024);
    z_stream stream{};
    // 15 is the largest window, and adding 16 tells zlib to expect a gzip header and trailer. With
    // 15 alone it would look for a zlib header and turn the data down.
    ASSERT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = inflated.data();
    stream.avail_out = static_cast<uInt>(inflated.size());
    // Z_FINISH gives Z_STREAM_END only when the whole stream fits the output at once, so an
    // exporter text of more than 1024 bytes would need a larger buffer here.
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    inflated.resize(stream.total_out);
    inflateEnd(&stream);
    EXPECT_EQ(std::string(inflated.begin(), inflated.end()), exporter.svg);

    // With nothing from the exporter there is nothing to compress, and the save has to report that
    // the drawing could not be prepared.
    exporter.svg.clear();
    platform::Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(document->saveToURL(folder.path / "e.svgz", typeName(kDocumentTypeSVGZ), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), drawingArchivePreparationError()->code());
}

TEST_F(SavingTest, GzipTakesTinyAndIncompressibleInput) {
    // Empty input gives no result at all, not a gzip stream of nothing.
    EXPECT_FALSE(platform::gzipCompressData({}));
    std::vector<std::uint8_t> noise(5000);
    // A simple generator with a constant start gives the same noise in each run. The top byte of
    // the state is taken because the low bits of such a generator repeat soonest.
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : noise) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    // A gzip stream has at least 10 bytes of header and 8 of trailer around the data, so one byte
    // of input already becomes more than 18. An output buffer sized like the input would be too
    // small for all three sizes.
    for (const std::size_t size : {std::size_t(1), std::size_t(7), noise.size()}) {
        const std::optional<std::vector<std::uint8_t>> gzip =
            platform::gzipCompressData(std::span(noise).first(size));
        ASSERT_TRUE(gzip) << size;
        EXPECT_EQ((*gzip)[0], 0x1F);
        EXPECT_GT(gzip->size(), size) << "incompressible input grows";
    }
}

TEST_F(SavingTest, ExportTypesComeFromTheExportController) {
    FakeExportController& exporter = services.window->exporter;
    ASSERT_TRUE(document->saveToURL(folder.path / "d.png", typeName(kDocumentTypePNG), nullptr));
    EXPECT_EQ(fileBytes(folder.path / "d.png"), exporter.exportBytes);
    // The list shows that the controller was asked once, and for the type that was passed to the
    // save.
    EXPECT_EQ(exporter.exportedTypes, std::vector<std::int32_t>{kDocumentTypePNG});
    // As with SVG, an export that comes back empty is an error and not an empty file.
    exporter.exportBytes.clear();
    platform::Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(document->saveToURL(folder.path / "d.gif", typeName(kDocumentTypeGIF), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), drawingArchivePreparationError()->code());
}

TEST_F(SavingTest, SaveReplacesTheOldFileKeepingItsPermissions) {
    const fs::path path = folder.path / "d.vmdraw";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the permissions are set and the save begins.
    std::ofstream(path) << "old drawing";
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(document->saveToURL(path, typeName(kDocumentTypeGraphic), nullptr));
    EXPECT_EQ(folder.entries(), std::set<std::string>{"d.vmdraw"}) << "no temporary file stays";
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the bits for the kind of file. 0640 differs
    // from the usual 0644 of a new file, so a replacement that did not take over the old
    // permissions would show.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // The old text is 11 bytes long, so another length shows that the contents were really
    // replaced.
    EXPECT_NE(fileBytes(path).size(), std::string("old drawing").size());

    // A package replaces the old package whole: a member only the old one had is gone.
    const fs::path bundle = folder.path / "d.vmdbundle";
    ASSERT_TRUE(document->saveToURL(bundle, typeName(kDocumentTypeBundle), nullptr));
    std::ofstream(bundle / "Stale_9_v.vmdlayer") << "stale";
    ASSERT_TRUE(document->saveToURL(bundle, typeName(kDocumentTypeBundle), nullptr));
    EXPECT_FALSE(fs::exists(bundle / "Stale_9_v.vmdlayer"));
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"d.vmdraw", "d.vmdbundle"}));
}

// Each round saves a small drawing, makes it too large for the limit, and saves again to the same
// path. Afterwards the file, the folder and the document have to be as they were before the second
// save, with the edits still marked as unsaved.
TEST_F(SavingTest, FailedWriteKeepsTheOldFileAndTheChanges) {
    const std::pair<std::int32_t, const char*> cases[] = {{kDocumentTypeGraphic, "d.vmdraw"},
                                                          {kDocumentTypeBinary, "d.vmddata"},
                                                          {kDocumentTypeBundle, "d.vmdbundle"}};
    for (const auto& [type, name] : cases) {
        const fs::path path = folder.path / name;
        ASSERT_TRUE(document->saveToURL(path, typeName(type), nullptr)) << name;
        // A single file goes into the map under an empty name, so files and packages can be
        // compared in the same way.
        const std::map<std::string, PlistData> before =
            type == kDocumentTypeBundle ? treeBytes(path)
                                        : std::map<std::string, PlistData>{{"", fileBytes(path)}};
        const std::set<std::string> entries = folder.entries();
        const std::string savedURL = document->fileURL();

        makeLarge();
        // The first save cleared the edited mark. It is set again so that the check below can see
        // whether the failed save wrongly cleared it.
        document->updateChangeCount(platform::DocumentChange::done);
        platform::Ref<const platform::ErrorInfo> error;
        {
            // With true the write past 16 KiB comes back as an error the save can report; the test
            // of a killed save passes false and ends by a signal. The block lifts the limit before
            // the next round has to save.
            FileSizeLimit limit(16 * 1024, true);
            EXPECT_FALSE(document->saveToURL(folder.path / name, typeName(type), &error)) << name;
        }
        ASSERT_TRUE(error) << name;
        EXPECT_FALSE(error->description().empty());
        EXPECT_TRUE(document->isDocumentEdited()) << name;
        EXPECT_EQ(document->fileURL(), savedURL);
        const std::map<std::string, PlistData> after =
            type == kDocumentTypeBundle ? treeBytes(path)
                                        : std::map<std::string, PlistData>{{"", fileBytes(path)}};
        EXPECT_EQ(after, before) << name << ": the old file is kept byte for byte";
        EXPECT_EQ(folder.entries(), entries) << name << ": no temporary file stays";
        // Puts back the small drawing without the 3000 added shapes, so the first save of the next
        // format is small again.
        document->setLayers({namedLayer("Paper", VLDLayer::kLayerStateActive, {"a", "b"}),
                             namedLayer("Notes", VLDLayer::kLayerStateOff, {"n"})});
    }
}

TEST_F(SavingTest, WriteKilledMidwayLeavesTheOldFileWhole) {
    // In this style gtest starts the test program anew for the child, which runs this test from
    // its beginning up to the statement under test. That is why the child has a folder of its own.
    // A save that stays within the limit reaches _Exit(0), which is not the expected signal, and
    // so fails.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& [type, name] :
         {std::pair{kDocumentTypeGraphic, "k.vmdraw"}, {kDocumentTypeBundle, "k.vmdbundle"}}) {
        const fs::path path = folder.path / name;
        ASSERT_TRUE(document->saveToURL(path, typeName(type), nullptr));
        const std::map<std::string, PlistData> before =
            type == kDocumentTypeBundle ? treeBytes(path)
                                        : std::map<std::string, PlistData>{{"", fileBytes(path)}};
        makeLarge();
        // The process ends at the first write past the limit, as a crash or power loss would end it.
        EXPECT_EXIT(
            {
                FileSizeLimit limit(16 * 1024, false);
                document->saveToURL(path, typeName(type), nullptr);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGXFSZ), "");
        // The signal ends the child without running destructors, so its folder is still there. It
        // was named after this process, so the name can be worked out here.
        fs::remove_all(deathTestChildFolder(::getpid()));
        const std::map<std::string, PlistData> after =
            type == kDocumentTypeBundle ? treeBytes(path)
                                        : std::map<std::string, PlistData>{{"", fileBytes(path)}};
        EXPECT_EQ(after, before) << name;
    }
}

TEST_F(SavingTest, NextSaveRemovesWhatKilledSavesOfThatDrawingLeftAndNothingElse) {
    // What a killed save leaves: a file named after the drawing, the marker and six letters or digits, or
    // for a package a folder with eight small letters or digits.
    const fs::path outside = folder.path / "outside";
    // The target of the link made below. The file in it shows whether the cleanup followed the
    // link and emptied a folder that is not its own.
    fs::create_directories(outside);
    std::ofstream(outside / "keep") << "keep";
    const std::vector<std::uint8_t> megabyte(std::size_t(1) << 20, 7);
    for (const auto& [type, name] :
         {std::pair{kDocumentTypeGraphic, "k.vmdraw"}, {kDocumentTypeBundle, "k.vmdbundle"}}) {
        const std::string base(name);
        const fs::path path = folder.path / name;
        ASSERT_TRUE(document->saveToURL(path, typeName(type), nullptr)) << name;
        // Taken before the leftovers are made, so they are not among the names expected at the
        // end.
        const std::set<std::string> saved = folder.entries();
        // Files have six characters of either case after the marker, packages eight small ones.
        // Two of each show that the cleanup does not stop at the first it finds.
        std::vector<std::string> leftovers = {base + ".vmsave-k3Xz9Q", base + ".vmsave-000000"};
        if (type == kDocumentTypeBundle)
            leftovers = {base + ".vmsave-ab12cd34", base + ".vmsave-zzzzzzzz"};
        for (const std::string& leftover : leftovers) {
            if (type == kDocumentTypeBundle) {
                // The leftover package holds a file and a subfolder, so removing it takes more
                // than deleting an empty folder.
                fs::create_directories(folder.path / leftover / "QuickLook");
                std::ofstream(folder.path / leftover / "Paper_0_v.vmdlayer") << "partial";
            } else {
                std::ofstream(folder.path / leftover, std::ios::binary)
                    .write(reinterpret_cast<const char*>(megabyte.data()),
                           static_cast<std::streamsize>(megabyte.size()));
            }
        }
        // Names near the temporaries' own, another drawing's temporary, and a link of the right form.
        // The user's own copies beside it, named as unmarked temporaries would be, stay too.
        const std::vector<std::string> bystanders = {base + ".vmsave-k3Xz9",    base + ".vmsave-k3Xz9Q7",
                                                     base + ".vmsave-k3X-9Q",   "other.vmdraw.vmsave-k3Xz9Q",
                                                     base + "vmsave-k3Xz9Q",    base + ".backup",
                                                     base + ".k3Xz9Q",          base + ".original",
                                                     base + ".vmsave-abcd12345"};
        // Each name differs from a real leftover in one respect. For "k.vmdraw", the part after
        // the marker has five, seven or nine characters or contains a hyphen, the dot before the
        // marker is absent, the marker itself is absent, or the name begins with another
        // drawing's.
        for (const std::string& bystander : bystanders)
            std::ofstream(folder.path / bystander) << "not ours";
        // The eight characters fit the form for packages, so in that round just its being a link
        // sets it apart from a leftover.
        fs::create_directory_symlink(outside, folder.path / (base + ".vmsave-zz11yy22"));
        ASSERT_TRUE(document->saveToURL(path, typeName(type), nullptr)) << name;
        // What was there before, the bystanders and the link have to remain. Comparing the whole
        // set shows a leftover that stayed as well as a bystander that went.
        std::set<std::string> expected = saved;
        expected.insert(bystanders.begin(), bystanders.end());
        expected.insert(base + ".vmsave-zz11yy22");
        EXPECT_EQ(folder.entries(), expected) << name;
        EXPECT_TRUE(fs::exists(outside / "keep"));
        for (const std::string& bystander : bystanders)
            fs::remove(folder.path / bystander);
        // Removes the link itself and not the folder it points to, so the next round can create it
        // again under its own base name.
        fs::remove(folder.path / (base + ".vmsave-zz11yy22"));
        EXPECT_EQ(reopened(path, type)->layers()[0]->layerGraphics().size(), 2u) << name;
    }
    // Until a package stands at the name, a package left beside it may be the only copy of the drawing.
    const fs::path aside = folder.path / "new.vmdbundle.vmsave-ab12cd34";
    // The name has the same form as the leftovers removed above, but nothing stood at
    // "new.vmdbundle" before this save, so this folder has to stay.
    fs::create_directories(aside);
    ASSERT_TRUE(document->saveToURL(folder.path / "new.vmdbundle", typeName(kDocumentTypeBundle), nullptr));
    EXPECT_TRUE(fs::exists(aside));
}

} // namespace

// A drawing of paths on three layers (one hidden), with shared and distinct styles, a dash pattern and
// texts that need escaping, whose saved forms are kept in the fixtures: a change to how drawings are
// written must leave every byte of them as it was.
class StoredBytesTest : public ::testing::Test {
protected:
    // Builds the drawing from constants alone, without clock or chance, so each run gives the same
    // bytes. Changing any value here, or the order of the steps, calls for new stored files.
    void SetUp() override {
        const Ref<VLDMutableDashPattern> dashes = platform::make<VLDMutableDashPattern>();
        dashes->setDash(true);
        dashes->setPatternDash({6, 3, 1, 3});
        const Ref<const VLDDashPattern> dashed = VLDDashPattern::withDashPattern(*dashes);
        // The second name holds characters that XML must escape as well as letters outside ASCII,
        // so both ways of encoding text show in the stored bytes.
        std::vector<Ref<VLDLayer>> layers = {namedLayer("Paper", VLDLayer::kLayerStateActive),
                                             namedLayer("Walls <&> Größe"),
                                             namedLayer("Notes", VLDLayer::kLayerStateOff)};
        // The shape follows i % 4 and the layer i % 3. Over twelve rounds each pairing comes up
        // exactly once, so each layer gets one rectangle, one oval, one closed polygon and one
        // curve.
        for (int i = 0; i < 12; ++i) {
            const double x = i * 14.5;
            // Heights such as 8 + 1/3 have no short decimal form, so the stored bytes also pin
            // down how such numbers are written and rounded.
            const platform::Rect box = makeRect(x, i * 3.25, 10, 8 + i / 3.0);
            Ref<platform::BezierPath> path;
            switch (i % 4) {
            case 0:
                path = platform::BezierPath::pathWithRect(box);
                break;
            case 1:
                path = platform::BezierPath::pathWithOvalInRect(box);
                break;
            case 2:
                path = platform::BezierPath::path();
                path->moveTo({x, 1});
                path->lineTo({x + 10, 3.1});
                path->lineTo({x + 6, 8});
                path->closePath();
                break;
            default:
                path = platform::BezierPath::path();
                path->moveTo({x, 8});
                path->curveTo({x + 10, 0}, {x + 3, -4}, {x + 7, 12.7});
                break;
            }
            // Numbers 3, 7 and 11, the curves, share the one dash pattern; the others pass none.
            Ref<VLDBezier> graphic =
                platform::make<VLDBezier>(nullptr, i % 4 == 3 ? dashed : nullptr, nullptr);
            graphic->setBezPath(path);
            graphic->setGraphicTag(static_cast<std::uint32_t>(i + 1));
            // Number 5 gets a tag text that needs escaping and stands on the hidden layer, as 5 %
            // 3 is 2. The others are named by their number plus one, from "G1" to "G12".
            graphic->setGraphicTagString(i == 5 ? "Tag <&> ünïcode" : "G" + std::to_string(i + 1));
            // Half the graphics share one filled style; the others each have their own.
            Ref<VLDMutableGraphicStyle> style =
                VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
            style->setDrawsFill(true);
            // Even numbers get the same colour and a width of 1, so their styles are equal in
            // value though each is a separate object. Odd ones differ: number 3 has red 0.25,
            // green 0.75 and a width of 0.5 + 3/7, about 0.93.
            style->setFillColor(i % 2 == 0 ? platform::Color::calibratedRGB(0.25, 0.5, 0.75)
                                           : platform::Color::calibratedRGB(i / 12.0, 1 - i / 12.0, 0.1));
            style->setLineWidth(i % 2 == 0 ? 1 : 0.5 + i / 7.0);
            graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
            layers[static_cast<std::size_t>(i % 3)]->addGraphic(graphic);
        }
        document = documentWithLayers(std::move(layers));
        document->setDocProperties(platform::make<VLDProperties>());
        setPagesOfDocument(*document, 612, 792, 2, 1, 18);
        // Constant times for creation and last change, a minute apart, keep the clock out of the
        // stored bytes.
        document->setCreateTimeStamp({1.7e9});
        document->setChangeTimeStamp({1.7e9 + 60});
    }

    // The document dictionary with the save time fixed.
    PlistValue dictionary(bool includeLayers, std::int32_t reverseCompatibility) {
        // Previews are switched off so that the comparison covers the drawing's own data. The save
        // time would otherwise differ from run to run, so it is overwritten after the dictionary
        // has been made.
        DocumentSaveSettings settings;
        settings.reverseCompatibility = reverseCompatibility;
        settings.includePreview = false;
        PlistValue made = documentDictionaryForDocument(*document, includeLayers, settings);
        made.set("VLDSaveTimeStamp", PlistValue::string("2023-11-14 22:14:20 +0000"));
        return made;
    }

    // Compares with the stored file; a differing result is left beside the test's files to look at.
    static void expectStored(const PlistData& made, const std::string& name) {
        // A stored file that is not there reads as empty bytes, so it is reported as a difference
        // like any other and the made file is left for inspection.
        const fs::path stored = fs::path(VELONMAR_FIXTURES_DIR) / "document" / "stored-bytes" / name;
        if (made == fileBytes(stored))
            return;
        const fs::path left = fs::temp_directory_path() / ("made-" + name);
        std::ofstream(left, std::ios::binary)
            .write(reinterpret_cast<const char*>(made.data()), static_cast<std::streamsize>(made.size()));
        ADD_FAILURE() << name << " differs from the stored bytes; what was made is at " << left;
    }

    // Declared before the document so that it is destroyed after it.
    OutputAppHooks services;
    Ref<VLDDocument> document;
};

TEST_F(StoredBytesTest, SavedFormsKeepTheirBytes) {
    // The same drawing is written as a graphic file under two compatibility settings and once in
    // binary form, so a change that touches one writer shows by the name of its case.
    const struct Case {
        std::int32_t type;
        std::int32_t reverseCompatibility;
        const char* name;
    } cases[] = {{kDocumentTypeGraphic, kReverseCompatibilityMobile, "drawing.vmdraw"},
                 {kDocumentTypeGraphic, kReverseCompatibility2001, "drawing-2001.vmdraw"},
                 {kDocumentTypeBinary, kReverseCompatibilityMobile, "drawing.vmddata"}};
    for (const Case& c : cases) {
        PlistData data;
        ASSERT_TRUE(
            documentDataWithDictionary(dictionary(true, c.reverseCompatibility), c.type, &data, nullptr))
            << c.name;
        expectStored(data, c.name);
    }

    // A package: its drawing file and one binary property list per layer.
    PlistData info;
    // Made without layers, since a package keeps them in files of their own. It goes through
    // dictionary() and so has the constant save time.
    ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        dictionary(false, kReverseCompatibilityMobile), platform::PropertyListFormat::binary, &info,
        nullptr));
    expectStored(info, "DrawingInfo.vmddata");
    // Empty previews keep the QuickLook files out of the comparison. The drawing file inside this
    // wrapper is passed over in the loop, as it has been compared above in the form with the
    // constant save time.
    const Ref<platform::FileWrapper> bundle =
        bundleFileWrapper(*document, DocumentSaveSettings{}, BundlePreviews{}, nullptr);
    ASSERT_TRUE(bundle);
    for (const auto& [name, member] : bundle->fileWrappers())
        if (name != "DrawingInfo.vmddata")
            expectStored(member->regularFileContents(), name);
}

// Without a store the layers are made by workers side by side: each must be what the layer makes on the
// saving thread.
TEST_F(StoredBytesTest, LayersMadeSideBySideAreWhatEachLayerMakesHere) {
    // This setting gives the form without a store, in which the layers do not depend on each other
    // and can be made side by side.
    const PlistValue made = dictionary(true, kReverseCompatibility2001);
    const platform::PlistArray* layers = made[kDocDictLayersListKey].asArray();
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->size(), document->layers().size());
    // Compared index by index, so a layer that is right in itself but landed in another's place
    // also fails. The value on the right is made here, on the thread of the test.
    for (std::size_t index = 0; index < layers->size(); ++index)
        EXPECT_EQ((*layers)[index], document->layers()[index]->propertyListRepresentation()) << index;
}
