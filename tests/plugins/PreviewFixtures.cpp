/*
 * Paints one test picture through two back ends, a PDF context and a bitmap encoded as PNG, and
 * packs the bytes into a property list shaped like a drawing document. The usual path runs from
 * redTopPdf or redTopPng into drawingWithPreviews, and from there through savedXml or savedBinary
 * to the contents of a file. The functions share no state, so a test can enter the path at any
 * step.
 */
#include "PreviewFixtures.h"

#include "platform/ArchiveStream.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PdfDocumentContext.h"
#include "platform/PngCodec.h"
#include "platform/PropertyListSerialization.h"

#include <fstream>

using platform::PlistData;
using platform::PlistValue;

namespace preview_fixtures {

namespace {

// White goes down first over the whole area, because the red band is painted over it. The band
// starts at y = 0 and is a fifth of the height: 20 units of a page 100 high.
void paintRedTop(platform::GraphicsContext& context, double width, double height) {
    context.fillRect(platform::makeRect(0, 0, width, height), *platform::Color::white());
    context.fillRect(platform::makeRect(0, 0, width, height / 5), *platform::Color::calibratedRGB(1, 0, 0));
}

} // namespace

PlistData redTopPdf(double width, double height) {
    const platform::Ref<platform::PdfDocumentContext> context = platform::PdfDocumentContext::createForData();
    context->beginPage({width, height});
    paintRedTop(*context, width, height);
    context->endPage();
    // The page is ended and the document closed before the bytes are copied out.
    context->close();
    return PlistData(context->data().begin(), context->data().end());
}

PlistData redTopPng(int width, int height) {
    const platform::Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        width, height, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
    {
        // The context lives in its own block, so drawing is flushed and the context released
        // before the bitmap is encoded.
        const platform::Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        paintRedTop(*context, width, height);
        context->flushGraphics();
    }
    const std::vector<unsigned char> png = platform::PngCodec::write(*bitmap, nullptr);
    return PlistData(png.begin(), png.end());
}

PlistValue drawingWithPreviews(const PlistData& pdf, const PlistData& bitmap) {
    PlistValue dictionary = PlistValue::dictionary();
    // Empty bytes leave the key out altogether, which lets a test make a drawing that lacks either
    // preview.
    if (!pdf.empty())
        dictionary.set("AAA_VLDQuicklookData", PlistValue::data(pdf));
    if (!bitmap.empty())
        dictionary.set("BBB_VLDQuicklookData", PlistValue::data(bitmap));
    PlistValue layers = PlistValue::array();
    for (const char* name : {"Paper", "Walls"}) {
        PlistValue layer = PlistValue::dictionary();
        layer.set("LayerName", PlistValue::string(name));
        layer.set("GraphicsList", PlistValue::array());
        layers.append(std::move(layer));
    }
    dictionary.set("VLDLayersList", std::move(layers));
    PlistValue properties = PlistValue::dictionary();
    properties.set("TitleProperty", PlistValue::string("Ground floor"));
    dictionary.set("VLDProperties", std::move(properties));
    return dictionary;
}

PlistData savedXml(const PlistValue& dictionary) {
    PlistData data;
    platform::PropertyListSerialization::dataFromPropertyList(dictionary, platform::PropertyListFormat::xml,
                                                              &data, nullptr);
    return data;
}

PlistData savedBinary(const PlistValue& dictionary) {
    PlistData data;
    platform::archivedDataWithValue(dictionary, &data, nullptr);
    return data;
}

bool writeFile(const std::string& path, const PlistData& bytes) {
    // If the file can't be opened the stream is already in a failed state, the write does nothing,
    // and the result is false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace preview_fixtures
