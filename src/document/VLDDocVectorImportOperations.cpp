/*
 * Turns the bytes of a PDF or EPS file into a document dictionary whose graphics are stored as
 * property lists, with no layer objects made here. Each run reads the contents, tests that they
 * parse, fills one graphic per page with a mirror that turns it upright, and hands the dictionary
 * to setResult as its last step. An earlier return leaves the result unset.
 */
#include "document/VLDDocVectorImportOperations.h"

#include "document/DocumentReading.h"
#include "foundation/VLDAffineTrans.h"
#include "images/VLDEPSImage.h"
#include "images/VLDPDFImage.h"

#include "platform/EpsImageRep.h"
#include "platform/PdfImageRep.h"

using platform::AffineTransform;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;

namespace {

// Pages of vector data grow upward; this mirror about the horizontal line y = middle stands them upright
// on the flipped canvas.
VLDAffineTrans verticalMirrorAbout(double middle) {
    // The steps apply in the order appended, so y becomes 2 * middle - y: with middle 400, y = 100
    // goes to -300, then 300, then 700.
    AffineTransform mirror;
    mirror.appendTransform(AffineTransform::translation(0, -middle));
    mirror.appendTransform(AffineTransform::scaling(1, -1));
    mirror.appendTransform(AffineTransform::translation(0, middle));
    return VLDAffineTrans(mirror);
}

} // namespace

void VLDDocPDFOperation::main() {
    platform::PlistData contents;
    if (!readContents(&contents, nullptr))
        return;
    const platform::Ref<platform::PdfImageRep> pdf =
        platform::PdfImageRep::imageRepWithData(contents.data(), contents.size());
    if (!pdf)
        return;
    const std::size_t pages = pdf->pageCount();
    // The first page's size serves as the paper size and as the step between page tops.
    const platform::Size size = pdf->pageBounds(0).size;
    // One data value serves every page's graphic.
    const PlistValue data = PlistValue::data(std::move(contents));
    PlistArray graphics;
    graphics.reserve(pages);
    for (std::size_t page = 0; page < pages; ++page) {
        // With a height of 800, page 2 has its top at 1600 and its mirror line at 2000, so the
        // page flips within its own band, 1600 to 2400.
        const double top = static_cast<double>(page) * size.height;
        const VLDAffineTrans mirror = verticalMirrorAbout(top + size.height / 2);
        PlistDictionary graphic;
        fillPDFImagePropertyList(&graphic, static_cast<std::int64_t>(page), data, &mirror, 0, top);
        graphics.push_back(PlistValue::dictionary(std::move(graphic)));
    }
    setResult(paperDocumentDictionary(size.width, size.height, static_cast<std::int64_t>(pages), graphics));
}

void VLDDocEPSImageOperation::main() {
    platform::PlistData contents;
    if (!readContents(&contents, nullptr))
        return;
    // The bounding box says whether the data is EPS at all before the interpreter is started.
    const std::optional<platform::Rect> box =
        platform::EpsImageRep::boundingBoxOfData(contents.data(), contents.size());
    if (!box || !platform::EpsImageRep::imageRepWithData(contents.data(), contents.size()))
        return;
    const platform::Size size = box->size;
    // The single page starts at 0, so its mirror line is half the height.
    const VLDAffineTrans mirror = verticalMirrorAbout(size.height / 2);
    PlistDictionary graphic;
    fillEPSImagePropertyList(&graphic, contents, &mirror, 0, 0);
    setResult(
        paperDocumentDictionary(size.width, size.height, 1, {PlistValue::dictionary(std::move(graphic))}));
}
