/*
 * Reads one saved drawing, from a path or from bytes, into a dictionary, a preview image and file
 * facts, then words them as short texts for the information column. Both factories make the object
 * first and fill it afterwards, so a failed read still returns an object. A plain file goes
 * through read and takePreviewImage; a bundle goes through readBundle, which takes its image from
 * the preview folder instead. The text methods work from the stored dictionary, facts and path
 * alone and do no reading themselves.
 */
#include "plugins/preview/VLDQLDrawingRep.h"

#include "document/DocumentTypes.h"
#include "plugins/common/PluginFileReading.h"

#include "platform/BitmapImageRep.h"
#include "platform/PdfImageRep.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

using platform::PlistValue;
using platform::Ref;
using platform::Size;

namespace {

constexpr std::string_view kUnknownText = "??";
// The size of the image shown when a drawing carries none: the placeholder's own size.
constexpr Size kPlaceholderSize{256, 256};
// The bytes of a kilobyte as the size line counts them.
constexpr std::uint64_t kBytesPerKilobyte = 1000;

// A count with thousands separated by commas.
std::string groupedDigits(std::uint64_t value) {
    std::string digits = std::to_string(value);
    // Works from the right, so an inserted comma never shifts a position still to come: "1234567"
    // becomes "1234,567", then "1,234,567". Stopping at three keeps "123" from getting a leading
    // comma.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

std::string dateText(std::optional<std::int64_t> seconds) {
    if (!seconds)
        return std::string(kUnknownText);
    const std::time_t time = static_cast<std::time_t>(*seconds);
    std::tm local{};
    char text[64];
    // The date is worded in the local time zone. When strftime returns 0 the buffer's contents are
    // unspecified, so the text must not be used then.
    if (localtime_r(&time, &local) == nullptr ||
        std::strftime(text, sizeof text, "%d %b %Y, %H:%M", &local) == 0)
        return std::string(kUnknownText);
    return text;
}

// The graphic dictionaries of an array and, recursively, of their groups' members.
void countGraphics(std::uint64_t* counter, const PlistValue& graphics) {
    if (const platform::PlistArray* list = graphics.asArray())
        for (const PlistValue& graphic : *list) {
            if (!graphic.isDictionary())
                continue;
            // A group counts as one graphic besides its members: a group of two lines adds three.
            ++*counter;
            // The reader bounds the nesting of what it builds, so this recursion is bounded too.
            countGraphics(counter, graphic["GroupGraphics"]);
        }
}

VLDQLDrawingRep::FileFacts factsOfFile(const std::string& path) {
    VLDQLDrawingRep::FileFacts facts;
    struct statx info {};
    // A successful call may still leave out fields that were asked for, so each one is taken only
    // if its bit is set in the returned mask. On failure all three facts stay absent.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_SIZE | STATX_MTIME | STATX_BTIME, &info) != 0)
        return facts;
    if (info.stx_mask & STATX_SIZE)
        facts.size = info.stx_size;
    if (info.stx_mask & STATX_MTIME)
        facts.modified = info.stx_mtime.tv_sec;
    // Many file systems keep no creation date.
    if (info.stx_mask & STATX_BTIME)
        facts.created = info.stx_btime.tv_sec;
    return facts;
}

} // namespace

VLDQLDrawingRep::VLDQLDrawingRep(std::string path) : filePath(std::move(path)) {}

// Defined here because the header only forward declares the image classes, while this file
// includes their full definitions.
VLDQLDrawingRep::~VLDQLDrawingRep() = default;

Ref<VLDQLDrawingRep> VLDQLDrawingRep::initWithPath(const std::string& path) {
    Ref<VLDQLDrawingRep> rep = platform::make<VLDQLDrawingRep>(path);
    if (isPluginBundle(path)) {
        rep->facts = factsOfFile(path);
        rep->facts.size.reset();
        rep->readBundle();
        return rep;
    }
    platform::PlistData bytes;
    if (!readPluginFile(path, &bytes, &rep->problem))
        return rep;
    rep->facts = factsOfFile(path);
    // The count of bytes actually read replaces the file system's size, so the text matches the
    // data that was parsed.
    rep->facts.size = bytes.size();
    rep->read(std::move(bytes));
    return rep;
}

Ref<VLDQLDrawingRep> VLDQLDrawingRep::initWithData(const std::string& path, platform::PlistData bytes,
                                                   FileFacts facts) {
    Ref<VLDQLDrawingRep> rep = platform::make<VLDQLDrawingRep>(path);
    rep->facts = facts;
    rep->read(std::move(bytes));
    return rep;
}

void VLDQLDrawingRep::read(platform::PlistData bytes) {
    // The extension alone chooses the format handed to the parser; the bytes are not looked at for
    // it.
    const std::string extension = pathExtension(filePath);
    // The test is exact: "VMDRAW" is not ours.
    std::int32_t type = kDocumentTypeUnknown;
    if (extension == VLDrawExtension) {
        iconName = "VLDrawFileQL";
        typeText = "Text Format";
        type = kDocumentTypeGraphic;
    } else if (extension == VLDataExtension) {
        iconName = "VLDrawDataQL";
        typeText = "Binary Format";
        type = kDocumentTypeBinary;
    } else {
        problem = "The file is no saved drawing (its extension is not ." + std::string(VLDrawExtension) +
                  " or ." + std::string(VLDataExtension) + ").";
        return;
    }
    // 100 bytes are refused and 101 go on to the parser. The icon and type are already set by now,
    // so the column can still name the format.
    if (bytes.size() < kMinPreviewFileBytes) {
        problem = "The file is too short to be a drawing.";
        return;
    }
    if (drawingDictionaryFromData(bytes, type, &dictionary, &problem))
        takePreviewImage();
}

void VLDQLDrawingRep::readBundle() {
    // A bundle shares the binary form's icon name, which makes the information column draw the
    // band across its icon.
    iconName = "VLDrawDataQL";
    typeText = "Bundle Format";
    if (!bundleDictionaryFromPath(filePath, &dictionary, &problem))
        return;
    // The folder keeps the previews the program drew when it saved, the page first.
    platform::PlistData bytes;
    // The order is the preference: the first member that can be read and gives an image with a
    // positive size wins.
    for (const std::string_view name : {"Preview.pdf", "Preview.png", "Preview.jpg", "Thumbnail.png"}) {
        if (!readBundleMember(filePath, kBundlePreviewFolder, name, &bytes))
            continue;
        if (name.ends_with(".pdf"))
            pdfImage = platform::PdfImageRep::imageRepWithData(bytes.data(), bytes.size());
        else
            bitmapImage = platform::BitmapImageRep::imageRepWithData(bytes.data(), bytes.size());
        if (hasPreviewImage() && thumbnailSize().width > 0 && thumbnailSize().height > 0)
            return;
        // Both must be cleared before the next name. thumbnailSize asks the PDF first, so a PDF
        // with an empty page would otherwise hide a good PNG tried after it.
        pdfImage = nullptr;
        bitmapImage = nullptr;
    }
    // The dictionary is kept, so the layer, graphics and title texts still work without an image.
    problem = "The drawing carries no preview.";
}

void VLDQLDrawingRep::takePreviewImage() {
    // The bitmap is the fall-back only when there is no PDF entry, not when the PDF makes no image.
    if (const PlistValue& pdf = dictionary[VLDQuicklookDataKey]; !pdf.isNull()) {
        if (const platform::PlistData* data = pdf.asData())
            pdfImage = platform::PdfImageRep::imageRepWithData(data->data(), data->size());
        // An entry that is not data also ends here, with no image made. Refusing empty pages
        // matters later, since drawPreviewImage divides by the page's width and height.
        if (!pdfImage || thumbnailSize().width <= 0 || thumbnailSize().height <= 0) {
            pdfImage = nullptr;
            problem = "The drawing's preview PDF makes no image.";
        }
    } else if (const platform::PlistData* data = dictionary[VLDQuicklookBitmapDataKey].asData()) {
        bitmapImage = platform::BitmapImageRep::imageRepWithData(data->data(), data->size());
        if (!bitmapImage || bitmapImage->pixelsWide() <= 0 || bitmapImage->pixelsHigh() <= 0) {
            bitmapImage = nullptr;
            problem = "The drawing's preview bitmap makes no image.";
        }
    } else {
        problem = "The drawing carries no preview.";
    }
}

Size VLDQLDrawingRep::thumbnailSize() const {
    // At most one of the two images is set once reading ends; a PDF is measured by its first page.
    if (pdfImage)
        return pdfImage->pageBounds(0).size;
    if (bitmapImage)
        return bitmapImage->size();
    return {};
}

Size VLDQLDrawingRep::previewSize() const {
    // Without an image this gives 256 + 200 = 456 by 256.
    const Size image = hasPreviewImage() ? thumbnailSize() : kPlaceholderSize;
    return {image.width + kPreviewInfoWidth, image.height};
}

std::string VLDQLDrawingRep::sizeTextString() const {
    if (!facts.size)
        return "Size: " + std::string(kUnknownText);
    // The division drops the remainder: 1234567 bytes read "1,234.0 kB" and 999 bytes read "0.0
    // kB".
    return "Size: " + groupedDigits(*facts.size / kBytesPerKilobyte) + ".0 kB";
}

std::string VLDQLDrawingRep::createTextString() const {
    return dateText(facts.created);
}

std::string VLDQLDrawingRep::lastModifiedTextString() const {
    return dateText(facts.modified);
}

std::string VLDQLDrawingRep::numberLayersTextString() const {
    const PlistValue& layers = dictionary[LayersListKey];
    if (!layers.isArray())
        return std::string(kUnknownText);
    // Every entry counts, whatever its name.
    if (layers.count() > 1)
        return std::to_string(layers.count()) + " Layers";
    // An empty list gets this text too.
    return "One Layer";
}

std::string VLDQLDrawingRep::numberGraphicsTextString() const {
    const PlistValue& layers = dictionary[LayersListKey];
    if (!layers.isArray())
        return std::string(kUnknownText);
    // One counter runs through all layers, so the result is the drawing's total.
    std::uint64_t counter = 0;
    for (const PlistValue& layer : *layers.asArray())
        countGraphics(&counter, layer["GraphicsList"]);
    return std::to_string(counter) + " Graphics";
}

std::string VLDQLDrawingRep::pagesTextString() const {
    const PlistValue& pages = dictionary["VLDPagesSpec"];
    if (!pages.isDictionary())
        return "Single Page Drawing";
    // Narrowed to 32 bits before the test. 1 and 1 give 1 | 1 = 1, a single page; 3 and 2 give 3 |
    // 2 = 3, which reads "First of 6 pages".
    const auto across = static_cast<std::int32_t>(pages["PagesAcross"].integerValue());
    const auto down = static_cast<std::int32_t>(pages["PagesDown"].integerValue());
    // Both in {0, 1} is one page; the test is on the bits of the two, as stored.
    if ((static_cast<std::uint32_t>(across) | static_cast<std::uint32_t>(down)) < 2)
        return "Single Page Drawing";
    // Multiplied in 64 bits: two large counts would overflow 32.
    return "First of " + std::to_string(std::int64_t(across) * down) + " pages";
}

std::string VLDQLDrawingRep::titleTextString() const {
    // A title that is present but empty is returned as it is; only a missing or non-text one gives
    // "No Title".
    if (const std::string* title = dictionary["VLDProperties"]["TitleProperty"].asString())
        return *title;
    return "No Title";
}

std::string VLDQLDrawingRep::fileNameString() const {
    return fileNameWithoutExtension(filePath);
}
