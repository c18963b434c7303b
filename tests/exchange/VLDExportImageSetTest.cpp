/*
 * Checks how a drawing's icon-set layer is written out as a folder of image files, chosen from a
 * submenu and filled from a template. The fixture's services hand each new document a window whose
 * exporter produces text instead of pictures, and that text gives the image and factor in force
 * when the file was made. Tests therefore read the exporter's state back from files on disk.
 * Creating a document must come before any use of the exporter, and creating another one moves the
 * exporter to that newer document.
 */
#include "ExportPanelFakes.h"

#include "document/DocumentTypes.h"
#include "document/GraphicClasses.h"
#include "document/VLDIconSetTemplate.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "model/VLDGroup.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/GzipData.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using platform::Ref;

namespace {

// Answers every export with bytes naming the image it was asked for and its expand factor.
class RecordingExportController : public VLDExportController {
public:
    using VLDExportController::VLDExportController;
    // Reads the export settings at the moment of the call, so a factor changed for one image and
    // restored later still shows in that image's bytes. With "icon_16x16" chosen and factor 1 the
    // text is "icon_16x16 at 1.000000", as std::to_string prints six decimals; "-" stands in when
    // no image is chosen. It reports success each time, so a failure a test sees was decided
    // outside this method.
    bool exportDataWithType(std::int32_t, platform::PlistData* data,
                            Ref<const platform::ErrorInfo>*) override {
        const std::string text =
            vldExport().graphicIconSet().value_or("-") + " at " + std::to_string(vldExport().expandFactor());
        written.push_back(text);
        data->assign(text.begin(), text.end());
        return true;
    }
    // One entry per export, in call order. Nothing here clears it, so an empty list proves that no
    // export was even attempted.
    std::vector<std::string> written;
};

class ImageSetWindow : public FakeDocumentWindow {
public:
    // Lends a pointer that the window still owns; it is null until makeWindowController has set
    // the exporter.
    DocumentExportController* exportController() const override { return exporter.get(); }
    std::unique_ptr<RecordingExportController> exporter;
};

class ImageSetServices : public FakeDocumentAppHooks {
public:
    // Each call replaces the window kept here, so the services know only the window of the
    // document created last. The window and its exporter refer to the document without this code
    // taking ownership of it.
    Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        window = platform::make<ImageSetWindow>();
        window->controller.doc = &document;
        window->exporter = std::make_unique<RecordingExportController>(document);
        return window;
    }
    // Logs the request before answering, so a test can tell a template that was not asked for from
    // one that was asked for and missing. An empty templateDictionary plays the missing resource.
    std::optional<platform::PlistValue> templateDrawing(std::string_view name) override {
        asked.push_back(std::string(name));
        return templateDictionary;
    }
    Ref<ImageSetWindow> window;
    std::optional<platform::PlistValue> templateDictionary;
    std::vector<std::string> asked;
};

// An image of a set: a rectangle giving its area and a text giving its name.
Ref<VLDGroup> image(const std::string& name, double width) {
    // Every image starts at the origin, so images of one layer overlap; these tests depend only on
    // width and name.
    const Ref<VLDRectangle> area = platform::make<VLDRectangle>();
    area->bezCreateWithRect(platform::makeRect(0, 0, width, width));
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    // The string is widened one char at a time, which is right for ASCII names only.
    text->setVLDContents(
        platform::make<platform::AttributedString>(std::u16string(name.begin(), name.end())));
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({area, text});
    return group;
}

Ref<VLDLayer> iconLayer(const std::vector<std::pair<std::string, double>>& images) {
    Ref<VLDLayer> layer = namedLayer("iconset");
    for (const auto& [name, width] : images)
        layer->addGraphic(image(name, width));
    return layer;
}

class ImageSetTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder, and
    // removing the folder first clears what an interrupted run with the same id left.
    void SetUp() override {
        registerGraphicClasses();
        folder = fs::temp_directory_path() / ("vld-imageset-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The set layer lands at index 1 of layers(), which later tests rely on. This must precede
        // the exporter() calls below, because services.window is null until a document is made.
        document =
            documentWithLayers({namedLayer("Drawing", VLDLayer::kLayerStateActive, {"d0"}),
                                iconLayer({{"icon_16x16", 16}, {"icon_16x16@2x", 16}, {"icon_32x32", 32}})});
        exporter().vldExport().setExportFileType(kDocumentTypePNG);
        // 3 differs from the 1 and 2 expected in the files, so an image written at the chosen
        // resolution instead of its own would be noticed.
        exporter().vldExport().setExpandFactor(3);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Looked up afresh on each call, since a test that replaces the document gets another exporter
    // with it.
    RecordingExportController& exporter() { return *services.window->exporter; }
    // Lists one level, by name alone. A missing folder and an empty one both give an empty set,
    // and the sorted result does not depend on the order in which the directory is read.
    std::set<std::string> filesIn(const fs::path& path) const {
        std::set<std::string> names;
        if (fs::is_directory(path))
            for (const fs::directory_entry& entry : fs::directory_iterator(path))
                names.insert(entry.path().filename().string());
        return names;
    }
    // A file that cannot be opened reads as an empty string, so a comparison with expected text
    // fails instead of stopping the test.
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    ImageSetServices services;
    FilePanelAnswers answers;
    fs::path folder;
    Ref<VLDDocument> document;
};

} // namespace

TEST_F(ImageSetTest, EachImageIsAFileInTheSetFolderAtItsExpandFactor) {
    exporter().vldExport().setIconSetLayer("iconset", std::nullopt);
    Ref<const platform::ErrorInfo> error;
    ASSERT_TRUE(exporter().writeIconFileSet(folder / "Book.png", &error));
    EXPECT_FALSE(error);
    // The folder takes the name of the requested file with its extension exchanged: "Book.png"
    // leads to "Book.iconset".
    const fs::path set = folder / "Book.iconset";
    EXPECT_EQ(filesIn(set), (std::set<std::string>{"icon_16x16.png", "icon_16x16@2x.png", "icon_32x32.png"}));
    EXPECT_EQ(contents(set / "icon_16x16.png"), "icon_16x16 at 1.000000");
    EXPECT_EQ(contents(set / "icon_16x16@2x.png"), "icon_16x16@2x at 2.000000");
    EXPECT_EQ(contents(set / "icon_32x32.png"), "icon_32x32 at 1.000000");
    EXPECT_DOUBLE_EQ(exporter().vldExport().expandFactor(), 3) << "the chosen resolution comes back";
    EXPECT_FALSE(exporter().vldExport().graphicIconSet()) << "all images stay chosen";

    // One image chosen: only its file, though others come before it.
    fs::remove_all(set);
    // The set had to be deleted first: the three files of the previous pass would otherwise still
    // be listed and hide whether only one was written.
    exporter().vldExport().setIconSetLayer("iconset", "icon_32x32");
    ASSERT_TRUE(exporter().writeIconFileSet(folder / "Book.png", &error));
    EXPECT_EQ(filesIn(set), std::set<std::string>{"icon_32x32.png"});
    EXPECT_EQ(exporter().vldExport().graphicIconSet(), "icon_32x32");
}

TEST_F(ImageSetTest, WhatCannotBeWrittenIsReportedAndNothingLeavesTheFolder) {
    exporter().vldExport().setIconSetLayer("iconset", std::nullopt);
    // A file where the folder should be: nothing is written, the error is told, the factor restored.
    std::ofstream(folder / "Book.iconset") << "in the way";
    // The stream above was a temporary, closed at the end of its statement, so the obstructing
    // file is complete on disk by now.
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(exporter().writeIconFileSet(folder / "Book.png", &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(exporter().written.empty());
    EXPECT_DOUBLE_EQ(exporter().vldExport().expandFactor(), 3);

    // Names that would lead out of the folder are refused.
    for (const char* name : {"../escape", "sub/icon", "..", "a\\b"}) {
        // Cleared in each round, because an error left from the round before would satisfy the
        // check below.
        error = nullptr;
        // An image of exactly this name is added, so the refusal concerns the name and not an
        // image that is absent. The last literal is three characters: a, one backslash, b.
        document->layers()[1]->addGraphic(image(name, 64));
        exporter().vldExport().setIconSetLayer("iconset", name);
        EXPECT_FALSE(exporter().writeIconFileSet(folder / "Cup.png", &error)) << name;
        EXPECT_TRUE(error) << name;
    }
    EXPECT_TRUE(exporter().written.empty());
    // Only the obstructing file from the first part remains, so a refused name does not leave even
    // an empty "Cup.iconset" behind.
    EXPECT_EQ(filesIn(folder), std::set<std::string>{"Book.iconset"}) << "nothing beside the set either";

    // A layer without images.
    exporter().vldExport().setIconSetLayer("Drawing", std::nullopt);
    error = nullptr;
    EXPECT_FALSE(exporter().writeIconFileSet(folder / "Dish.png", &error));
    // Asserted rather than expected, as the next line dereferences it.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), "Corrupt Iconset Specification Layer.");
}

TEST_F(ImageSetTest, TheSubmenuListsLayersAndImagesWidestFirst) {
    // Gives the layer a second image of width 32, so both widths occur twice and the order among
    // equals is tested too.
    document->layers()[1]->addGraphic(image("icon_32", 32));
    const Ref<platform::Menu> menu = platform::make<platform::Menu>();
    exporter().addImageSetSubmenu(*menu, std::string("iconset"), std::string("icon_16x16"));
    ASSERT_EQ(menu->numberOfItems(), 2u);
    EXPECT_TRUE(menu->itemAtIndex(0)->isSeparatorItem());
    // This and the references below borrow from the menu, which has to stay alive while they are
    // used.
    const platform::MenuItem& top = *menu->itemAtIndex(1);
    EXPECT_EQ(top.title(), "iconset (icon_16x16)") << "the choice titles the item";
    const platform::Menu& layers = *top.submenu();
    ASSERT_EQ(layers.numberOfItems(), 2u);
    EXPECT_FALSE(layers.itemAtIndex(0)->isEnabled()) << "a layer of other graphics defines no images";
    const platform::MenuItem& iconset = *layers.itemAtIndex(1);
    EXPECT_EQ(iconset.state(), platform::ControlState::on);
    std::vector<std::string> titles;
    for (const Ref<platform::MenuItem>& item : iconset.submenu()->items()) {
        titles.push_back(item->title());
        // The tag equals the index of "iconset" in the document's layers, and all images of that
        // layer carry the same one; the title tells them apart.
        EXPECT_EQ(item->tag(), 1);
        // Comparing two truth values checks both directions: the chosen image is marked and no
        // other is.
        EXPECT_EQ(item->state() == platform::ControlState::on, item->title() == "icon_16x16");
    }
    // Equal widths follow in name order. "icon_32" was added after "icon_32x32" yet precedes it,
    // while "icon_16x16" was added before "icon_16x16@2x" and also precedes it, so neither order
    // of adding explains the list.
    EXPECT_EQ(titles, (std::vector<std::string>{"icon_32", "icon_32x32", "icon_16x16", "icon_16x16@2x"}));

    // Choosing an image chooses its layer with it; a tag that is no layer's clears the choice.
    iconset.submenu()->itemAtIndex(1)->performAction();
    EXPECT_EQ(exporter().vldExport().layerIconSet(), "iconset");
    EXPECT_EQ(exporter().vldExport().graphicIconSet(), "icon_32x32");
    // The title is that of an existing image, but with two layers the tag 7 matches none, which
    // shows that a title alone does not make a choice.
    platform::MenuItem stray("icon_32");
    stray.setTag(7);
    exporter().singleImageSetAction(stray);
    EXPECT_FALSE(exporter().vldExport().layerIconSet());
}

TEST_F(ImageSetTest, ADrawingOfOneLayerOnlyExplainsWhatASetNeeds) {
    document = documentWithLayers({namedLayer("Only", VLDLayer::kLayerStateActive)});
    const Ref<platform::Menu> menu = platform::make<platform::Menu>();
    exporter().addImageSetSubmenu(*menu, std::nullopt, std::nullopt);
    const platform::MenuItem& top = *menu->itemAtIndex(1);
    EXPECT_EQ(top.title(), "Image Set");
    ASSERT_EQ(top.submenu()->numberOfItems(), 1u);
    platform::MenuItem& only = *top.submenu()->itemAtIndex(0);
    EXPECT_EQ(only.title(), "Requires defining layer");
    // The item stays enabled so that it can be picked, and picking it brings up the explanation
    // checked below.
    EXPECT_TRUE(only.isEnabled());
    only.performAction();
    ASSERT_EQ(answers.alerts.size(), 1u);
    EXPECT_NE(answers.alerts[0].find("An Image Set requires a layer"), std::string::npos);
    EXPECT_FALSE(exporter().vldExport().layerIconSet());
}

TEST_F(ImageSetTest, TheTemplateSetIsInsertedOnlyWhereNoneIs) {
    // The drawing has its "iconset" layer: the template is not even read.
    document->loadTemplateIconSet();
    EXPECT_TRUE(services.asked.empty());
    EXPECT_EQ(document->layers().size(), 2u);

    // Without one, and without a template resource: nothing happens.
    document = documentWithLayers({namedLayer("Drawing", VLDLayer::kLayerStateActive)});
    document->loadTemplateIconSet();
    // A single entry, because the first call above left the log empty.
    EXPECT_EQ(services.asked, std::vector<std::string>{"iconsetTemplate"});
    EXPECT_EQ(document->layers().size(), 1u);

    // With a template: its "iconset" layer goes to the bottom and becomes the set.
    const Ref<VLDDocument> source = documentWithLayers({iconLayer({{"icon_16x16", 16}})});
    platform::PlistArray lists;
    for (const Ref<VLDLayer>& layer : source->layers())
        lists.push_back(layer->propertyListRepresentation());
    services.templateDictionary =
        platform::PlistValue::dictionary({{"VLDLayersList", platform::PlistValue::array(lists)}});
    // Made after the source document on purpose: each new document takes over services.window, and
    // exporter() below would otherwise speak for the source.
    document = documentWithLayers({namedLayer("Drawing", VLDLayer::kLayerStateActive)});
    document->loadTemplateIconSet();
    ASSERT_EQ(document->layers().size(), 2u);
    EXPECT_TRUE(document->layers()[1]->isAppIconsetLayer());
    EXPECT_EQ(document->layers()[1]->layerState(), VLDLayer::kLayerStateOn);
    EXPECT_EQ(document->layerSelect(), 2);
    EXPECT_EQ(exporter().vldExport().layerIconSet(), "iconset");
}

// The bundled template: every image of an application icon set on the layer "iconset", each a square of
// its size with its name, all on the icon-set paper and none overlapping another, and the file the build writes reads back as the same
// drawing.
TEST_F(ImageSetTest, TheBundledTemplateHoldsEveryIconImageApart) {
    const std::optional<platform::PlistData> packed = icon_set_template::packedDrawing();
    ASSERT_TRUE(packed);
    const fs::path file = folder / "iconsetTemplate.vmdraw.gz";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(packed->data()), static_cast<std::streamsize>(packed->size()));
    // The writing stream was a temporary as well, so the bytes are flushed before the file is
    // read.
    const std::optional<platform::PlistData> unpacked = platform::gzipReadFile(file, 4096);
    ASSERT_TRUE(unpacked);
    platform::PlistValue read;
    ASSERT_TRUE(platform::PropertyListSerialization::propertyListFromData(*unpacked, &read, nullptr, nullptr));
    EXPECT_EQ(read, icon_set_template::drawing());

    // The value read back from the file is inserted, not drawing() itself, so the checks that
    // follow hold for what the file contains.
    services.templateDictionary = read;
    document = documentWithLayers({namedLayer("Drawing", VLDLayer::kLayerStateActive)});
    // It lands on the first page, wherever the canvas margin puts that.
    const Ref<VLDPagesSpec> pages = VLDPagesSpec::initDefaultDefault();
    pages->setCanvasMargin(100);
    document->setPagesSpec(pages);
    document->loadTemplateIconSet();
    ASSERT_EQ(document->layers().size(), 2u);
    const VLDLayer& set = *document->layers()[1];
    ASSERT_TRUE(set.isAppIconsetLayer());
    EXPECT_TRUE(set.possibleIconSetLayer());
    std::vector<Ref<VLDGraphic>> found;
    set.loadIconImageSets(&found);
    const std::vector<icon_set_template::Image>& expected = icon_set_template::images();
    // Stops the test on a mismatch, since the loop pairs found[i] with expected[i] and would index
    // past the end of the shorter list.
    ASSERT_EQ(found.size(), expected.size());
    std::vector<platform::Rect> areas;
    const platform::Size paperSize = VLDPrintInfo::paperSizeFromDefaultPaperName("OS X Icons Set");
    EXPECT_EQ(paperSize, icon_set_template::kPaperSize);
    // The origin is the canvas margin set above, so a drawing inserted without regard to the
    // margin would fall outside this rectangle.
    const platform::Rect paper{{100, 100}, paperSize};
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        ASSERT_TRUE(found[i]->boundsIconSet() && found[i]->nameIconSet());
        EXPECT_EQ(found[i]->nameIconSet()->utf8String(), expected[i].name);
        const platform::Rect square = found[i]->boundsIconSet()->hiddenBounds();
        EXPECT_NEAR(square.size.width, expected[i].side, 1e-9);
        EXPECT_NEAR(square.size.height, expected[i].side, 1e-9);
        // The name stands just below its square.
        const auto* group = dynamic_cast<const VLDGroup*>(found[i].get());
        ASSERT_TRUE(group);
        // The group may hold its two members in either order, so the name is whichever one is not
        // the square.
        const VLDGraphic& name = group->groupArray()[0].get() == found[i]->boundsIconSet()
                                     ? *group->groupArray()[1]
                                     : *group->groupArray()[0];
        EXPECT_NEAR(name.drawingBounds().origin.x, square.origin.x, 2);
        // The y axis grows downwards here, making maxY the lower edge. A square of side 16 at y
        // 100 ends at 116, so its name must start between 110 and 122.
        EXPECT_NEAR(name.drawingBounds().origin.y, platform::maxY(square), 6);
        // Square and name together lie on the icon-set paper, clear of every other image.
        const platform::Rect whole = found[i]->hiddenBounds();
        EXPECT_TRUE(platform::containsRect(paper, whole)) << whole.origin.x << " " << whole.origin.y;
        for (const platform::Rect& other : areas)
            EXPECT_TRUE(platform::isEmptyRect(platform::intersectionRect(whole, other)));
        // Added only after the comparison, so an image is not tested against itself and each pair
        // is compared once.
        areas.push_back(whole);
    }
    exporter().vldExport().setIconSetLayer("iconset", std::nullopt);
    Ref<const platform::ErrorInfo> error;
    ASSERT_TRUE(exporter().writeIconFileSet(folder / "App.png", &error));
    // Equal counts also show that the image names are distinct, as two images of one name would
    // share a file.
    EXPECT_EQ(filesIn(folder / "App.iconset").size(), expected.size());
    EXPECT_EQ(contents(folder / "App.iconset" / "icon_512x512@2x.png"), "icon_512x512@2x at 2.000000");
}
