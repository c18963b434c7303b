// The Windows image writers of the export: BMP files and ICO files, both packed by the pixel packers.
#include "exchange/export/VLDExportWriter.h"

#include "attributes/VLDColorList.h"
#include "document/DocumentViewHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/export/VLDBMPSpec.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDIconImageSet.h"
#include "exchange/export/VLDIconImageSpec.h"
#include "exchange/export/VLDPixelPackers.h"

#include "attributes/VLDTiffOutput.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

using platform::BitmapImageRep;
using platform::ErrorInfo;
using platform::Rect;
using platform::Ref;
using Order = VLDPixelPackers::RowOrder;

namespace {

// The two "Best" names stand for palettes computed from the rendered bitmap, so paletteColorList
// must match them before it looks up a list by name.
constexpr std::string_view k16BestListName = "16 Best";
constexpr std::string_view k256BestListName = "256 Best";
// These three sizes fix the layout of an icon file: the header, then one entry per image, then the
// images, each opening with its own info header.
constexpr std::size_t kIcoHeaderSize = 6;
constexpr std::size_t kIcoEntrySize = 16;
constexpr std::size_t kIcoInfoHeaderSize = 40;
constexpr std::uint16_t kIcoTypeIcon = 1;
// Directory entries hold sizes up to this; larger ones are written as 0.
constexpr std::uint64_t kIcoEntryMaxSide = 255;

// Gives the BMP and ICO writers one error code and message, so that only the reason differs from
// one failure to the next.
Ref<const ErrorInfo> windowsImageFailure(const std::string& reason) {
    return ErrorInfo::platform(platform::PlatformErrorCode::fileWrite, "The drawing could not be exported.",
                               reason);
}

// Writes the lowest byte first: 0x0102 with size 2 becomes 02 01. Bits above the given size are
// dropped without notice, so a value that may not fit has to be checked by the caller.
void appendLittleEndian(std::vector<unsigned char>& bytes, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

// A list may be named by its plain name or by its translation in the user's language, and both
// count. A missing name matches no list.
bool namesList(const std::optional<std::string>& name, std::string_view listName) {
    return name && (*name == listName || *name == localizedAppString(listName));
}

// Black is set before white, to agree with the bits of the two-colour packer.
Ref<VLDColorList> blackAndWhiteList() {
    Ref<VLDColorList> list = platform::make<VLDColorList>();
    list->setColorForKey(platform::Color::calibratedRGB(0, 0, 0), "Black");
    list->setColorForKey(platform::Color::calibratedRGB(1, 1, 1), "White");
    return list;
}

// Depths that store colours directly have no palette and give 0. The icon writer uses this count
// both for the palette it writes and for the directory entry, so the two cannot disagree.
std::size_t paletteEntries(std::int32_t depth) {
    switch (depth) {
    case VLDWinImageSpec::kColorDepthBlackWhite:
        return 2;
    case VLDWinImageSpec::kColorDepth16Colors:
        return 16;
    case VLDWinImageSpec::kColorDepth256Colors:
        return 256;
    default:
        return 0;
    }
}

// The image rows of the spec's depth from the bitmap; zeros without a bitmap.
std::vector<std::uint8_t> packedImageRows(const VLDWinImageSpec& spec, const BitmapImageRep* bitmap,
                                          const VLDColorList* list, VLDPixelPackers::Matte matte) {
    // BMP and icon images store their lowest row first.
    const Order order = Order::bottomUp;
    const std::size_t wide = spec.widthWIS();
    const std::size_t high = spec.heightWIS();
    const int bits = VLDWinImageSpec::bitsPerPixelForColorDepth(spec.colorDepthWIS());
    // The buffer gets its full size before the bitmap is looked at. An icon image with nothing
    // drawn thus still has rows of the right length, and the mask after them stays in its place.
    std::vector<std::uint8_t> rows(VLDPixelPackers::rowLength(wide, bits) * high, 0);
    if (bitmap == nullptr)
        return rows;
    // The packers take the palette by reference, so one shared empty list stands in for a missing
    // one.
    static const Ref<VLDColorList> none = platform::make<VLDColorList>();
    const VLDColorList& palette = list ? *list : *none;
    switch (spec.colorDepthWIS()) {
    case VLDWinImageSpec::kColorDepthBlackWhite:
        VLDPixelPackers::build2ColorBMPImage(rows, *bitmap, wide, high, order, matte);
        break;
    case VLDWinImageSpec::kColorDepth16Colors:
        VLDPixelPackers::build16ColorBMPImage(rows, *bitmap, wide, high, palette, order, matte);
        break;
    case VLDWinImageSpec::kColorDepth256Colors:
        VLDPixelPackers::build256ColorBMPImage(rows, *bitmap, wide, high, palette, order, matte);
        break;
    case VLDWinImageSpec::kColorDepth16Million:
        VLDPixelPackers::build24BitBMPImage(rows, *bitmap, wide, high, order, matte);
        break;
    // This depth keeps the alpha of the pixels, so no matte is passed, unlike in the cases above.
    case VLDWinImageSpec::kColorDepthXPAlpha:
        VLDPixelPackers::build32BitBMPImage(rows, *bitmap, wide, high, order);
        break;
    default:
        break;
    }
    return rows;
}

void append(std::vector<unsigned char>& file, const std::vector<std::uint8_t>& bytes) {
    file.insert(file.end(), bytes.begin(), bytes.end());
}

} // namespace

// Chooses the colours for both the palette bytes and the packed pixel indices; callers must pass
// the same list to both, or the indices would point at other colours. Depths without a palette
// give null, and the bitmap matters only for the "Best" lists.
Ref<VLDColorList> VLDExportData::paletteColorList(const VLDWinImageSpec& spec, const BitmapImageRep* bitmap) {
    const std::optional<std::string>& name = spec.colorListNameWIS();
    switch (spec.colorDepthWIS()) {
    case VLDWinImageSpec::kColorDepthBlackWhite:
        // Its packer writes 1 for white: the palette must say so, whatever list is named.
        return blackAndWhiteList();
    case VLDWinImageSpec::kColorDepth16Colors:
        if (!name || namesList(name, VLDColorList::kWindows16ListName))
            return VLDColorList::windows16ColorList();
        if (namesList(name, k16BestListName))
            return VLDColorList::withBitmapImageRep(bitmap, 16);
        return VLDColorList::withNameVLD(*name);
    case VLDWinImageSpec::kColorDepth256Colors:
        if (!name)
            return VLDColorList::windows16ColorList();
        if (namesList(name, VLDColorList::kWebSafeListName))
            return VLDColorList::webSafeColorList();
        if (namesList(name, k256BestListName))
            return VLDColorList::withBitmapImageRep(bitmap, 256);
        return VLDColorList::withNameVLD(*name);
    default:
        return nullptr;
    }
}

// Checks the depth, draws, then writes file header, info header, palette and rows in that order.
// An empty result means failure, with the reason in the error slot; exportDataWithType then
// reports no data.
std::vector<unsigned char> VLDExportData::bmpExportData(Ref<const ErrorInfo>* error) const {
    // Works on a copy, so the pixel size set below does not end up in the user's settings.
    const Ref<VLDBMPSpec> spec = record.bmpSpec() ? record.bmpSpec()->copy() : VLDBMPSpec::make();
    if (VLDWinImageSpec::bitsPerPixelForColorDepth(spec->colorDepthWIS()) == 0) {
        platform::setError(error, windowsImageFailure("The BMP colour depth is unknown."));
        return {};
    }
    // One pixel per point; the file's size is the bitmap's, so that no row or column is cut or added.
    const Ref<BitmapImageRep> bitmap = bitmapImageRep(1);
    if (!bitmap) {
        platform::setError(error, windowsImageFailure("There is nothing to draw in the BMP image."));
        return {};
    }
    // The size has to be set before the file size, pixel offset and info header are asked for,
    // since they describe an image of this size.
    spec->setWidthWIS(static_cast<std::uint64_t>(bitmap->pixelsWide()));
    spec->setHeightWIS(static_cast<std::uint64_t>(bitmap->pixelsHigh()));
    // The size field of the file header has 32 bits; a larger value would lose its upper bytes in
    // appendLittleEndian.
    if (spec->fileSize() > std::numeric_limits<std::uint32_t>::max()) {
        platform::setError(error, windowsImageFailure("The BMP image would be larger than 4 GB."));
        return {};
    }
    // The file header takes 14 bytes: the two letters, the file size, four reserved zero bytes and
    // the offset of the pixels. With a 40-byte info header and two palette entries of 4 bytes,
    // that offset is 14 + 40 + 8 = 62.
    std::vector<unsigned char> file{'B', 'M'};
    appendLittleEndian(file, spec->fileSize(), 4);
    appendLittleEndian(file, 0, 4);
    appendLittleEndian(file, spec->offsetToBitmap(), 4);
    std::array<std::uint8_t, VLDBMPSpec::kBMPInfoHeaderSize> info{};
    spec->loadBMPInfoHeader(info);
    file.insert(file.end(), info.begin(), info.end());
    const Ref<VLDColorList> list = paletteColorList(*spec, bitmap.get());
    // A palette is written whole, even when its list is gone: the headers count it.
    append(file, VLDPixelPackers::paletteBytes(list.get(), spec->colorCountBMP()));
    // A BMP written here has no mask to carry transparency, so the packers get a white matte;
    // icons pass iconMask instead.
    append(file, packedImageRows(*spec, bitmap.get(), list.get(), VLDPixelPackers::Matte::white));
    // The headers were written from computed sizes before the palette and rows existed. If the
    // bytes do not add up to the same total, the headers are wrong and the file is given up.
    if (file.size() != spec->fileSize()) {
        platform::setError(error, windowsImageFailure("The BMP image could not be packed."));
        return {};
    }
    // Marks the spec in the settings, not the copy, and only once the file is complete.
    if (record.bmpSpec())
        record.bmpSpec()->setAttributeUsed(true);
    return file;
}

// Gives no value when the selection is asked for but is empty or there is no view to hold one; the
// caller treats that like an empty list.
std::optional<std::vector<Ref<VLDGraphic>>>
VLDExportData::iconImageGraphics(const VLDIconImageSpec& spec) const {
    // The selection replaces only the visible-layers source. An icon image with another source
    // keeps its own graphics even when the export is of the selection.
    if (spec.sourceIconImage() == VLDIconImageSpec::kSourceVisibleLayers &&
        record.exportContents() == VLDExport::kExportSelectedGraphics) {
        const auto* view = dynamic_cast<const DocumentViewHooks*>(document.graphicView());
        if (view == nullptr || view->orderedSelectedGraphics().empty())
            return std::nullopt;
        return view->orderedSelectedGraphics();
    }
    return spec.iconImageGraphicsWithDocument(document);
}

// Draws one icon image at its exact pixel size. Null means that there was nothing to draw or no
// bitmap or context could be made; icoImageData turns null into a fully transparent image.
Ref<BitmapImageRep> VLDExportData::bitmapImageRepWithIconImageSpec(const VLDIconImageSpec& spec) const {
    const std::optional<std::vector<Ref<VLDGraphic>>> graphics = iconImageGraphics(spec);
    if (!graphics || graphics->empty())
        return nullptr;
    Rect area = document.graphicBounds().exactBoundsForGraphics(*graphics);
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!(area.size.width > 0) || !(area.size.height > 0))
        return nullptr;
    // The call receives the area by pointer and may change it, so the placement, background and
    // grid below must use the area as it stands afterwards.
    const double s = spec.adjustSourceBounds(&area);
    const auto wide = static_cast<int>(spec.widthWIS());
    const auto high = static_cast<int>(spec.heightWIS());
    Ref<BitmapImageRep> bitmap = rasterBitmap(wide, high);
    if (!bitmap)
        return nullptr;
    // One point per pixel, so the offsets below can be reckoned in pixels.
    bitmap->setSize({double(wide), double(high)});
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    if (!context)
        return nullptr;
    context->setTarget(platform::DrawingTarget::offscreen);
    context->saveGraphicsState();
    // A picture narrower or lower than the icon sits in its middle; the rest stays transparent.
    platform::AffineTransform place = platform::AffineTransform::translation(-area.origin.x, -area.origin.y);
    // The order matters: move the area's corner to zero, scale, then centre in pixels. For an area
    // of 100 by 50 at (20, 10), a 32 by 32 icon and s = 0.32, the picture is 32 by 16, the last
    // shift is (0, 8), and the corner lands at (0, 8).
    place.appendTransform(platform::AffineTransform::scaling(s, s));
    place.appendTransform(platform::AffineTransform::translation((wide - area.size.width * s) / 2,
                                                                 (high - area.size.height * s) / 2));
    context->concatenate(place);
    context->setShouldAntialias(record.antialias());
    context->setImageInterpolation(static_cast<platform::ImageInterpolation>(record.imageInterpolation()));
    // Background first, then the graphics, then any grid that lies above them; a grid below the
    // graphics is drawn with the background.
    drawBackgroundInRect(*context, area);
    for (const Ref<VLDGraphic>& graphic : *graphics) {
        const auto* layer = dynamic_cast<const VLDLayer*>(graphic->graphicLayer());
        graphic->drawWithRect(*context, graphic->exactBounds(),
                              layer ? layer->layerColorMod() : VLDColorModification::noColorMod(), true);
    }
    checkGridOverInRect(*context, area);
    context->restoreGraphicsState();
    context->flushGraphics();
    // The context must be gone before the bitmap's pixels are changed directly, so that no drawing
    // is still to reach them.
    context.reset();
    loadNoneBackground(*bitmap, backgroundCode());
    return bitmap;
}

// Builds one image of the icon file: info header, palette, colour rows, then the one-bit mask. The
// bitmap may be null; the image then keeps its full length.
std::vector<unsigned char> VLDExportData::icoImageData(const VLDIconImageSpec& spec,
                                                       const Ref<BitmapImageRep>& bitmap) const {
    const std::uint64_t wide = spec.widthWIS();
    const std::uint64_t high = spec.heightWIS();
    const int bits = VLDWinImageSpec::bitsPerPixelForColorDepth(spec.colorDepthWIS());
    std::vector<unsigned char> data;
    appendLittleEndian(data, kIcoInfoHeaderSize, 4);
    appendLittleEndian(data, wide, 4);
    // The image and its mask, one above the other.
    appendLittleEndian(data, 2 * high, 4);
    appendLittleEndian(data, 1, 2);
    appendLittleEndian(data, static_cast<std::uint64_t>(bits), 2);
    // Only 16 of the 40 header bytes are written above. The other 24 stay zero, which means
    // uncompressed pixels and a palette of the full size for the depth.
    data.resize(kIcoInfoHeaderSize, 0);
    const Ref<VLDColorList> list = paletteColorList(spec, bitmap.get());
    append(data, VLDPixelPackers::paletteBytes(list.get(), paletteEntries(spec.colorDepthWIS())));
    append(data, packedImageRows(spec, bitmap.get(), list.get(), VLDPixelPackers::Matte::iconMask));
    // Nothing drawn is transparent through and through, not an opaque black square.
    std::vector<std::uint8_t> mask(VLDPixelPackers::rowLength(wide, 1) * high, bitmap ? 0x00 : 0xFF);
    if (bitmap)
        VLDPixelPackers::buildANDMaskICOImage(mask, *bitmap, wide, high, Order::bottomUp);
    append(data, mask);
    return data;
}

// Builds all images before the directory, because each entry states the length and offset of its
// image, and the directory comes first in the file.
std::vector<unsigned char> VLDExportData::icoExportData(Ref<const ErrorInfo>* error) const {
    VLDIconImageSet* set = record.iconImageSet().get();
    if (set == nullptr) {
        platform::setError(error, windowsImageFailure("No icon images are chosen."));
        return {};
    }
    set->setAttributeUsed(true);
    const std::vector<Ref<VLDIconImageSpec>> specs = set->activeIconImageSpecs();
    if (specs.empty()) {
        platform::setError(error, windowsImageFailure("No icon image is included."));
        return {};
    }
    // All specs are checked before any is drawn, so a bad one costs no rendering, and the later
    // casts of width and height to int stay in range.
    for (const Ref<VLDIconImageSpec>& spec : specs)
        if (spec->widthWIS() == 0 || spec->heightWIS() == 0 ||
            spec->widthWIS() > VLDIconImageSpec::kMaximumIconSide ||
            spec->heightWIS() > VLDIconImageSpec::kMaximumIconSide ||
            VLDWinImageSpec::bitsPerPixelForColorDepth(spec->colorDepthWIS()) == 0) {
            platform::setError(error, windowsImageFailure("An icon image has a size or colour depth an icon "
                                                          "cannot hold."));
            return {};
        }
    std::vector<std::vector<unsigned char>> images;
    bool anyDrawn = false;
    for (const Ref<VLDIconImageSpec>& spec : specs) {
        const Ref<BitmapImageRep> bitmap = bitmapImageRepWithIconImageSpec(*spec);
        // An image with nothing to draw is accepted beside others that have something; the export
        // fails only when none was drawn.
        anyDrawn = anyDrawn || bitmap;
        images.push_back(icoImageData(*spec, bitmap));
    }
    if (!anyDrawn) {
        platform::setError(error,
                           windowsImageFailure(record.exportContents() == VLDExport::kExportSelectedGraphics
                                                   ? "Nothing is selected to draw in the icon."
                                                   : "There is nothing to draw in the icon."));
        return {};
    }
    std::vector<unsigned char> file;
    appendLittleEndian(file, 0, 2);
    appendLittleEndian(file, kIcoTypeIcon, 2);
    appendLittleEndian(file, specs.size(), 2);
    // Images start right after the directory. With two images the first is at 6 + 2 × 16 = 38; if
    // it is 1000 bytes long, the second is at 1038.
    std::uint64_t offset = kIcoHeaderSize + kIcoEntrySize * specs.size();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const VLDIconImageSpec& spec = *specs[i];
        const std::int32_t depth = spec.colorDepthWIS();
        file.push_back(static_cast<unsigned char>(spec.widthWIS() <= kIcoEntryMaxSide ? spec.widthWIS() : 0));
        file.push_back(
            static_cast<unsigned char>(spec.heightWIS() <= kIcoEntryMaxSide ? spec.heightWIS() : 0));
        // The count is a single byte, so 256 colours are written as 0, the same value as for
        // depths without a palette.
        file.push_back(static_cast<unsigned char>(
            depth == VLDWinImageSpec::kColorDepth256Colors ? 0 : paletteEntries(depth)));
        file.push_back(0);
        appendLittleEndian(file, 1, 2);
        appendLittleEndian(file,
                           static_cast<std::uint64_t>(VLDWinImageSpec::bitsPerPixelForColorDepth(depth)), 2);
        appendLittleEndian(file, images[i].size(), 4);
        appendLittleEndian(file, offset, 4);
        offset += images[i].size();
    }
    // The images must follow in the order of the directory entries, as the offsets were summed in
    // that order.
    for (const std::vector<unsigned char>& image : images)
        append(file, image);
    return file;
}
