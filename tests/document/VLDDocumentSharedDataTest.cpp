/*
 * Checks how several PDF image graphics can share one copy of their bytes, kept in a record that
 * they name by tag. The helpers build the bytes, the tagged graphics and the matching record, and
 * the document tests bring them in by opening a file, by setting up a drawing by hand and by
 * pasting. In each route the record has to reach the drawing or the paste before a graphic can
 * turn its tag into a page. After a full load the shared list is gone, and saving writes the bytes
 * into each graphic again.
 */
#include "document/DocumentOpeningFixtures.h"

#include "document/GraphicClasses.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "images/VLDPDFImage.h"
#include "images/VLDSharedData.h"

#include "platform/Color.h"
#include "platform/PdfDocumentContext.h"
#include "platform/PdfImageRep.h"
#include "platform/PropertyListSerialization.h"

#include <algorithm>

using platform::PlistArray;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

// The page is 30 wide and 20 high, and the bar fills its whole width but only 10 of its height.
// The loading test relies on that width of 30 for both the page bounds and the hidden bounds.
PlistData onePagePdf() {
    const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    pdf->beginPage({30, 20});
    pdf->fillRect(platform::makeRect(0, 0, 30, 10), *platform::Color::deviceRGB(0, 0, 1, 1));
    pdf->endPage();
    pdf->close();
    return pdf->data();
}

// A PDF image graphic's stored form that names its bytes by tag instead of holding them.
PlistValue taggedPdfImage(const std::string& tag, double x) {
    platform::PlistDictionary list;
    // The list is filled in the ordinary way first and then changed, so apart from the bytes and
    // the tag it has the entries of a normally stored graphic.
    fillPDFImagePropertyList(&list, 0, PlistValue(), nullptr, x, 0);
    list.remove("DataImage");
    list.set("SharedDataTag", PlistValue::string(tag));
    return PlistValue::dictionary(std::move(list));
}

PlistValue sharedRecord(const std::string& tag, const PlistData& bytes) {
    // The subscriber names are fixed and do not come from the graphics under test, which find
    // their record by tag.
    return platform::make<VLDSharedData>(bytes, tag, std::vector<std::string>{"g1", "g2"})
        ->propertyListRepresentation();
}

// Looks only at the graphics directly in each layer, in layer order, and does not descend into
// them. The pointers are borrowed, so the document must outlive the result.
std::vector<VLDPDFImage*> pdfImagesOf(const VLDDocument& document) {
    std::vector<VLDPDFImage*> images;
    for (const Ref<VLDLayer>& layer : document.layers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (auto* image = dynamic_cast<VLDPDFImage*>(graphic.get()))
                images.push_back(image);
    return images;
}

DocumentSaveSettings plainSaveSettings() {
    DocumentSaveSettings settings;
    settings.windowConfiguration = PlistValue::dictionary();
    return settings;
}

} // namespace

TEST(VLDSharedDataTest, StoredFormKeepsWhatIsSet) {
    const PlistData bytes{1, 2, 3};
    const Ref<VLDSharedData> full =
        platform::make<VLDSharedData>(bytes, "T", std::vector<std::string>{"a", "b"});
    const PlistValue stored = full->propertyListRepresentation();
    // The three entries are the bytes, the tag and the subscriber list.
    EXPECT_EQ(stored.count(), 3u);
    const Ref<VLDSharedData> read = VLDSharedData::sharedDataWithPropertyList(stored);
    EXPECT_EQ(read->sharedData(), bytes);
    EXPECT_EQ(read->sharedDataTagString(), "T");
    EXPECT_EQ(read->subscribers(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read->propertyListRepresentation(), stored);

    // Having no subscriber list at all differs from having names in it: the entry is then left out
    // of the stored form.
    const Ref<VLDSharedData> alone = platform::make<VLDSharedData>(bytes, "T", std::nullopt);
    EXPECT_TRUE(alone->propertyListRepresentation()["Subscribers"].isNull());

    const Ref<VLDSharedData> single =
        platform::make<VLDSharedData>(bytes, "T", std::vector<std::string>{"a"});
    // Taking away the only subscriber clears the record. Its stored form shrinks from three
    // entries to one, with the tag kept and the bytes no longer written.
    single->unsubscribeGraphicWithTagString("a");
    EXPECT_TRUE(single->sharedDataClear());
    const PlistValue cleared = single->propertyListRepresentation();
    EXPECT_EQ(cleared.count(), 1u);
    EXPECT_EQ(cleared["SharedDataTag"].stringValue(), "T");

    PlistValue odd = stored;
    // A subscriber entry of the wrong type is read as no list, and the record itself is still
    // made.
    odd.set("Subscribers", PlistValue::string("not a list"));
    EXPECT_FALSE(VLDSharedData::sharedDataWithPropertyList(odd)->subscribers());
}

TEST_F(DocumentOpeningTest, SharedPdfBytesServeTheirGraphicsOnceLoadedAndAreThenDropped) {
    registerGraphicClasses();
    PlistValue dictionary;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile(fixture("three-layers.vmdraw").string(),
                                                              &dictionary, nullptr, nullptr));
    // These pointers reach into the dictionary, so the appends below change the very tree that is
    // written to the scratch file.
    PlistValue* layers = dictionary.mutableDictionary()->find(kDocDictLayersListKey);
    ASSERT_TRUE(layers && layers->count() > 0);
    PlistValue& firstLayer = (*layers->mutableArray())[0];
    PlistValue* graphics = firstLayer.mutableDictionary()->find("GraphicsList");
    ASSERT_TRUE(graphics);
    graphics->append(taggedPdfImage("shared-1", 0));
    graphics->append(taggedPdfImage("shared-1", 50));
    const PlistData bytes = onePagePdf();
    // One record serves both appended graphics, since they carry the same tag.
    dictionary.set("SharedData", PlistValue::array({sharedRecord("shared-1", bytes)}));
    PlistData file;
    ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        dictionary, platform::PropertyListFormat::xml, &file, nullptr));
    const std::filesystem::path path = scratch / "shared.vmdraw";
    writeFile(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));

    const Ref<VLDDocument> document = open(path, kDocumentTypeGraphic);
    ASSERT_TRUE(document);
    loadFully(*document);
    const std::vector<VLDPDFImage*> images = pdfImagesOf(*document);
    // Two is the number appended above, so this also requires that the fixture has no PDF images
    // of its own in its layers.
    ASSERT_EQ(images.size(), 2u);
    for (VLDPDFImage* image : images) {
        ASSERT_TRUE(image->pdfImageRep()) << "each graphic draws its page";
        EXPECT_EQ(*image->imageData(), bytes);
        EXPECT_DOUBLE_EQ(image->pdfBounds().size.width, 30);
        EXPECT_DOUBLE_EQ(image->hiddenBounds().size.width, 30) << "bounds found once the page is there";
    }
    EXPECT_FALSE(document->sharedData().sharedDataArray()) << "the list is dropped once loading is over";
    auto* window = dynamic_cast<FakeDocumentWindow*>(document->documentWindow());
    ASSERT_TRUE(window);
    for (VLDPDFImage* image : images)
        EXPECT_NE(std::find(window->controller.view.invalidated.begin(),
                            window->controller.view.invalidated.end(), image),
                  window->controller.view.invalidated.end())
            << "drawn again once its page is there";

    const PlistValue saved = documentDictionaryForDocument(*document, true, plainSaveSettings());
    // With no shared list in the saved file, a tag left on a graphic would have nothing to refer
    // to, so the loop below also checks that the tags are gone.
    EXPECT_TRUE(saved["SharedData"].isNull());
    std::size_t withBytes = 0;
    for (const PlistValue& layer : *saved[kDocDictLayersListKey].asArray())
        for (std::size_t index = 0; index < layer["GraphicsList"].count(); ++index)
            if (const PlistValue& graphic = layer["GraphicsList"].at(index);
                graphic["Class"].stringValue() == "VLDPDFImage") {
                EXPECT_TRUE(graphic["SharedDataTag"].isNull());
                // Counting instead of checking inside the loop also catches a graphic that was not
                // saved: if one were missing, the total would be 1.
                withBytes += graphic["DataImage"].isNull() ? 0 : 1;
            }
    EXPECT_EQ(withBytes, 2u) << "each graphic writes its bytes itself";
}

TEST_F(DocumentOpeningTest, ATaggedPdfImageDrawsNothingUntilItsDrawingHandsOverTheBytes) {
    registerGraphicClasses();
    const PlistData bytes = onePagePdf();
    const Ref<VLDPDFImage> image = platform::make<VLDPDFImage>();
    image->loadPropertyListRepresentation(taggedPdfImage("T", 0));
    EXPECT_FALSE(image->pdfImageRep());

    const Ref<VLDDocument> document = platform::make<VLDDocument>();
    document->sharedData().loadSharedDataFromArchiveArray(PlistValue::array({sharedRecord("T", bytes)}));
    // Joining the drawing does not fetch the bytes, even though the record is already loaded. The
    // explicit build call below does that.
    image->setGraphicDocument(document.get());
    EXPECT_FALSE(image->pdfImageRep()) << "nothing before the clean-up";
    image->buildImageFromImageData();
    ASSERT_TRUE(image->pdfImageRep());
    EXPECT_EQ(*image->imageData(), bytes);

    const Ref<VLDPDFImage> unknown = platform::make<VLDPDFImage>();
    unknown->loadPropertyListRepresentation(taggedPdfImage("other", 0));
    unknown->setGraphicDocument(document.get());
    unknown->buildImageFromImageData();
    EXPECT_FALSE(unknown->pdfImageRep()) << "a tag the drawing does not know gives no data";
    // The graphics were given a plain pointer to the drawing. Since image is declared before
    // document, it is destroyed after it, so the link is cut first.
    unknown->setGraphicDocument(nullptr);
    image->setGraphicDocument(nullptr);
}

TEST_F(DocumentOpeningTest, PastedPdfImagesTakeTheBytesPastedWithThem) {
    registerGraphicClasses();
    const PlistData bytes = onePagePdf();
    PlistValue pasted = PlistValue::dictionary();
    pasted.set("GraphicsList", PlistValue::array({taggedPdfImage("P", 0), taggedPdfImage("P", 10)}));
    // Pasted data keeps its records under a different key from the one used in a document file.
    pasted.set("SharedDataArchiveArray", PlistValue::array({sharedRecord("P", bytes)}));
    const Ref<VLDDocument> document = platform::make<VLDDocument>();
    const std::vector<Ref<VLDGraphic>> graphics =
        document->pasteData().graphicsFromDocumentDictionary(pasted);
    ASSERT_EQ(graphics.size(), 2u);
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const auto* image = dynamic_cast<const VLDPDFImage*>(graphic.get());
        // No build call is made here, so the paste itself must have given each graphic its page.
        ASSERT_TRUE(image && image->pdfImageRep());
        EXPECT_EQ(*image->imageData(), bytes);
    }

    // The same array is installed twice, and the tag decides what counts as known, so one entry
    // for P remains.
    document->sharedData().installSharedDataWithArray(pasted["SharedDataArchiveArray"]);
    document->sharedData().installSharedDataWithArray(pasted["SharedDataArchiveArray"]);
    ASSERT_TRUE(document->sharedData().sharedDataArray());
    EXPECT_EQ(document->sharedData().sharedDataArray()->size(), 1u)
        << "a tag already known is not added again";
}
