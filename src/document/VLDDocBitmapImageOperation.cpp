/*
 * Turns the bytes of a bitmap file into a document dictionary. The decode serves only to accept
 * the bytes and learn the picture's size: the graphic carries the bytes as they were read, so
 * nothing is encoded again. A failed read or decode returns before setResult and leaves the
 * operation's dictionary null.
 */
#include "document/VLDDocBitmapImageOperation.h"

#include "document/DocumentReading.h"
#include "document/DocumentTypes.h"
#include "model/VLDGraphic.h"

#include "platform/BitmapImageRep.h"
#include "platform/Geometry.h"

namespace {

constexpr std::string_view kBitmapImageClassName = "VLDImage";
constexpr std::string_view kJPEGImageClassName = "VLDJPGImage";

} // namespace

void VLDDocBitmapImageOperation::main() {
    platform::PlistData contents;
    if (!readContents(&contents, nullptr))
        return;
    const platform::Ref<platform::BitmapImageRep> image =
        platform::BitmapImageRep::imageRepWithData(contents.data(), contents.size());
    if (!image)
        return;
    const platform::Size size = image->size();
    platform::PlistDictionary graphic;
    // The class follows the file type given to the operation, not what the bytes turn out to be.
    graphic.set("Class",
                platform::PlistValue::string(opFileType() == kDocumentTypeJPEG ? kJPEGImageClassName
                                                                               : kBitmapImageClassName));
    // The graphic's tag is given when the load ends, by the same repair that keeps tags unique.
    graphic.set("Bounds", platform::PlistValue::string(
                              platform::stringFromRect(platform::makeRect(0, 0, size.width, size.height))));
    graphic.set("XImagePoint", platform::PlistValue::string("0"));
    graphic.set("YImagePoint", platform::PlistValue::string("0"));
    // contents is given away here, so whatever needs the bytes, such as the decode, has to come
    // before.
    graphic.set("DataImage", platform::PlistValue::data(std::move(contents)));
    VLDGraphic::fillNullAttributePropertyLists(&graphic);

    setResult(paperDocumentDictionary(size.width, size.height, 1,
                                      {platform::PlistValue::dictionary(std::move(graphic))}));
}
