// Colour lists as palettes: colour tables, nearest entries, index bitmaps, and colour-list menus.
#include "attributes/VLDColorListExt.h"

#include "attributes/VLDPixelFunctions.h"
#include "foundation/VLDLocalization.h"

#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using platform::Color;
using platform::ColorList;
using platform::Ref;

namespace {

// Swatches are never smaller than this many points a side.
constexpr double kMinSwatchSide = 4;
// Colour items of a two-level colour menu carry tags whose value modulo this is the colour's position.
constexpr std::int64_t kMenuTagModulus = 1000;
constexpr platform::Size kSelectedSwatchSize{32, 16};
constexpr platform::Size kMenuSwatchSize{8, 16};
constexpr std::size_t kTableEntryBytes = 3;
// An index bitmap spends one byte on each pixel, which can name entries 0 to 255.
constexpr std::size_t kMaxTableEntries = 256;

// The entry each search starts from: the last one it found, per thread, since export may run off the
// main thread.
thread_local std::size_t rememberedChromaIndex = 0;
// Kept apart from the chroma index, so that a search of one kind does not move the starting point,
// and with it the ties, of the other.
thread_local std::size_t rememberedChannelIndex = 0;

RGBPixel tableEntry(std::span<const std::uint8_t> table, std::size_t i) {
    const std::uint8_t* p = table.data() + i * kTableEntryBytes;
    return RGBPixel{p[0], p[1], p[2]};
}

// Sum of the absolute differences: (10, 20, 30) against (12, 20, 25) gives 2 + 0 + 5 = 7. It is 0
// only for equal pixels, which the search uses as its test for an exact match.
std::int64_t channelDistance(RGBPixel a, RGBPixel b) {
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

// The nearest entry by channel distance plus, when withChroma, the chroma distance. The remembered entry
// is the first candidate and wins ties; an exact match ends the search at once.
std::uint8_t nearestEntry(RGBPixel pixel, std::span<const std::uint8_t> table, std::size_t entryCount,
                          bool withChroma, std::size_t& remembered) {
    // Counts whole entries only and never reads past the table: 10 bytes hold 3 entries, even when
    // entryCount says 5.
    const std::size_t n = std::min(entryCount, table.size() / kTableEntryBytes);
    // Without entries the answer is 0, which a caller cannot tell from a match on entry 0. The
    // remembered index is left as it was.
    if (n == 0)
        return 0;
    // A remembered entry from a larger table does not exist in this one: start from the first.
    if (remembered >= n)
        remembered = 0;
    const std::size_t first = remembered;
    const std::int64_t firstChannels = channelDistance(pixel, tableEntry(table, first));
    // Neighbouring pixels often have the same colour, and for those the search ends here without a
    // loop. The remembered index already equals first, so nothing needs storing.
    if (firstChannels == 0)
        return static_cast<std::uint8_t>(first);
    std::size_t best = first;
    std::int64_t bestDistance =
        firstChannels + (withChroma ? rgbPixelChromaDistance(tableEntry(table, first), pixel) : 0);
    // The loop passes over first again, which is harmless: its distance equals the starting best
    // and only a smaller one replaces it. Among other entries at equal distance the lowest index
    // wins.
    for (std::size_t i = 0; i < n; ++i) {
        const RGBPixel entry = tableEntry(table, i);
        // Channel by channel, leaving the entry as soon as it cannot win.
        std::int64_t d = std::abs(pixel.red - entry.red);
        // The sum can only grow from channel to channel. With a best of 7, an entry whose red
        // alone differs by 20 is left at once, without looking at green or blue.
        if (d >= bestDistance)
            continue;
        d += std::abs(pixel.green - entry.green);
        if (d >= bestDistance)
            continue;
        d += std::abs(pixel.blue - entry.blue);
        // The best distance is above 0 here, since an exact match on the first candidate has
        // already returned, so an exact entry always reaches this test.
        if (d == 0) {
            best = i;
            break;
        }
        if (d >= bestDistance)
            continue;
        // Added last, and only for entries whose channels alone still beat the best. Skipping the
        // others changes no result as long as the chroma distance is never negative.
        if (withChroma)
            d += rgbPixelChromaDistance(entry, pixel);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    // Makes ties depend on the searches before: the same pixel can get a different one of two
    // equally near entries after another pixel.
    remembered = best;
    return static_cast<std::uint8_t>(best);
}

// The first colourCount colours of the list, converted to calibrated RGB, from the start of table. A
// colour that cannot be converted is skipped, so the later ones move up and the table ends in zeros.
void fillColorTable(const ColorList& list, std::size_t colourCount, std::span<std::uint8_t> table) {
    const std::vector<std::string> keys = list.allKeys();
    // Counts the entries written, apart from the list position i. If the second of three colours
    // cannot be converted, the third goes into entry 1 and entry 2 stays zero.
    std::size_t filled = 0;
    // colourCount limits the list positions looked at, not the entries written, so a skipped
    // colour is not made up for by one from further down the list.
    for (std::size_t i = 0; i < colourCount && i < keys.size(); ++i) {
        const Ref<const Color> color = list.colorWithKey(keys[i]);
        const Ref<const Color> rgb =
            color ? color->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace) : nullptr;
        // Checks that a whole entry still fits: a 6-byte table takes two, and for a third (2 + 1)
        // * 3 = 9 is too much.
        if (!rgb || (filled + 1) * kTableEntryBytes > table.size())
            continue;
        std::uint8_t rgba[4];
        rgbaBytesFromColor(rgba, *rgb);
        // Copies three of the four bytes; the table has no room for alpha.
        std::memcpy(table.data() + filled * kTableEntryBytes, rgba, kTableEntryBytes);
        ++filled;
    }
}

// Shared by the RGB and RGBA forms, with pixelLength as the samples per pixel, 3 or 4. The answer
// holds wide * high indices without row padding: in a bitmap 3 pixels wide, the pixel at x = 2, y
// = 1 is at 1 * 3 + 2 = 5.
std::optional<std::vector<std::uint8_t>> indexBitmap(const ColorList& list,
                                                     const platform::BitmapImageRep& bitmap,
                                                     std::int64_t wantedSize, int pixelLength) {
    // The loops below step pixelLength bytes from pixel to pixel and read one byte per sample,
    // which holds only for 8-bit samples stored together.
    if (bitmap.samplesPerPixel() != pixelLength || bitmap.bitsPerSample() != 8 || bitmap.isPlanar() ||
        bitmap.colorSpaceModel() != platform::ColorSpaceModel::rgb)
        return std::nullopt;
    const std::size_t wide = static_cast<std::size_t>(bitmap.pixelsWide());
    const std::size_t high = static_cast<std::size_t>(bitmap.pixelsHigh());
    std::vector<std::uint8_t> indices(wide * high, 0);
    const std::vector<std::uint8_t> table = VLDColorListExt::colorTableWithColorTableSize(list, wantedSize);
    // Keeps the table's zero filling past the end of the list out of the search: with 5 colours in
    // an 8-entry table, entries 5 to 7 are no candidates.
    const std::size_t entries = std::min(list.count(), table.size() / kTableEntryBytes);
    const unsigned char* data = bitmap.bitmapData();
    for (std::size_t y = 0; y < high; ++y) {
        // Rows as the bitmap lays them out, so that padded rows are read right too.
        const unsigned char* row = data + y * static_cast<std::size_t>(bitmap.bytesPerRow());
        for (std::size_t x = 0; x < wide; ++x) {
            const unsigned char* p = row + x * static_cast<std::size_t>(pixelLength);
            // The two searches measure differently: four-sample pixels are matched with the chroma
            // distance, three-sample ones by channels alone. The same colour may therefore get
            // another index in an RGB bitmap than in an RGBA one.
            indices[y * wide + x] =
                pixelLength == 4
                    ? VLDColorListExt::indexForRGBAPixel(RGBAPixel{p[0], p[1], p[2], p[3]}, table, entries)
                    : VLDColorListExt::indexForRGBPixel(RGBPixel{p[0], p[1], p[2]}, table, entries);
        }
    }
    return indices;
}

} // namespace

// Compares the keys one after the other. The position counts from 0 in the order of allKeys, the
// order in which the menus number their colours.
std::size_t VLDColorListExt::indexForKey(const ColorList& list, std::string_view key) {
    const std::vector<std::string> keys = list.allKeys();
    const auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? kNotFound : static_cast<std::size_t>(found - keys.begin());
}

Ref<ColorList> VLDColorListExt::duplicateWithNewName(const ColorList& list, std::string name) {
    Ref<ColorList> copy = platform::make<ColorList>(std::move(name));
    const std::vector<std::string> keys = list.allKeys();
    // Each colour goes to the front in turn, so the copy lists them last first.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        copy->setColorForKey(list.colorWithKey(*key), *key);
    return copy;
}

// One entry for each list colour, with no limit of 256, unlike colorTableWithColorTableSize.
std::vector<std::uint8_t> VLDColorListExt::rgbColorTableData(const ColorList& list) {
    std::vector<std::uint8_t> table(list.count() * kTableEntryBytes, 0);
    fillColorTable(list, list.count(), table);
    return table;
}

std::vector<std::uint8_t> VLDColorListExt::colorTableWithColorTableSize(const ColorList& list,
                                                                        std::int64_t wantedSize) {
    // The table size is a power of two: 3 bits make 8 entries and 24 bytes.
    const std::size_t entries = std::size_t(1) << colorTableBitsForSize(wantedSize);
    std::vector<std::uint8_t> table(entries * kTableEntryBytes, 0);
    // The smallest of the three limits decides: a list of 300 colours with a 16-entry table uses
    // its first 16.
    fillColorTable(list, std::min({list.count(), kMaxTableEntries, entries}), table);
    return table;
}

// Alpha plays no part in the match; only red, green and blue are handed on.
std::uint8_t VLDColorListExt::indexForRGBAPixel(RGBAPixel pixel, std::span<const std::uint8_t> table,
                                                std::size_t entryCount) {
    return nearestEntry(RGBPixel{pixel.red, pixel.green, pixel.blue}, table, entryCount, true,
                        rememberedChromaIndex);
}

std::uint8_t VLDColorListExt::indexForRGBPixel(RGBPixel pixel, std::span<const std::uint8_t> table,
                                               std::size_t entryCount) {
    return nearestEntry(pixel, table, entryCount, false, rememberedChannelIndex);
}

std::uint8_t nearestColorTableIndex(RGBPixel pixel, std::span<const std::uint8_t> table,
                                    std::size_t entryCount) {
    return nearestEntry(pixel, table, entryCount, true, rememberedChromaIndex);
}

std::optional<std::vector<std::uint8_t>>
VLDColorListExt::indexBitmapFromRGBAImageRep(const ColorList& list, const platform::BitmapImageRep& bitmap,
                                             std::int64_t wantedSize) {
    return indexBitmap(list, bitmap, wantedSize, 4);
}

std::optional<std::vector<std::uint8_t>>
VLDColorListExt::indexBitmapFromRGBImageRep(const ColorList& list, const platform::BitmapImageRep& bitmap,
                                            std::int64_t wantedSize) {
    return indexBitmap(list, bitmap, wantedSize, 3);
}

// Picks the form by the samples per pixel alone; the remaining format checks are made in
// indexBitmap, so nothing may come back from there as well.
std::optional<std::vector<std::uint8_t>>
VLDColorListExt::indexBitmapFromBitmapRep(const ColorList& list, const platform::BitmapImageRep& bitmap,
                                          std::int64_t wantedSize) {
    if (bitmap.samplesPerPixel() == 3)
        return indexBitmapFromRGBImageRep(list, bitmap, wantedSize);
    if (bitmap.samplesPerPixel() == 4)
        return indexBitmapFromRGBAImageRep(list, bitmap, wantedSize);
    return std::nullopt;
}

Ref<platform::Image> VLDColorListExt::menuImageWithColor(const Color& color, platform::Size size) {
    // Each side is raised on its own, so a wanted size of 2 × 16 becomes 4 × 16.
    const platform::Size side{std::max(size.width, kMinSwatchSide), std::max(size.height, kMinSwatchSide)};
    Ref<platform::Image> image = platform::make<platform::Image>(side);
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(static_cast<int>(side.width), static_cast<int>(side.height), 8, 4,
                                         true, false, platform::kCalibratedRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        bitmap ? platform::GraphicsContext::contextWithBitmapImageRep(bitmap) : nullptr;
    // Without a bitmap or a context the image still has its size but no content. It is never null,
    // so the menu methods pass it on unchecked.
    if (!context)
        return image;
    context->fillRect(platform::makeRect(0, 0, side.width, side.height), color);
    // Flushed before the bitmap is given to the image, so that the fill has reached its pixels by
    // then.
    context->flushGraphics();
    image->addRepresentation(bitmap);
    return image;
}

void VLDColorListExt::addColorsToPopup(const ColorList& list, platform::Menu& popup, std::size_t offset,
                                       platform::Size swatchSize) {
    const std::vector<std::string> keys = list.allKeys();
    // The offset leaves room for items ahead of the colours: with offset 1, colour 0 goes to item
    // 1. A missing item or colour is skipped without shifting the ones after it.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (platform::MenuItem* item = popup.itemAtIndex(offset + i))
            if (const Ref<const Color> color = list.colorWithKey(keys[i]))
                item->setImage(menuImageWithColor(*color, swatchSize));
}

void VLDColorListExt::selectMenu(const ColorList& list, platform::MenuItem& item, std::string_view key) {
    const std::size_t position = indexForKey(list, key);
    // With an unknown key or no submenu the present marks and image stay as they are.
    if (position == kNotFound || !item.submenu())
        return;
    for (const Ref<platform::MenuItem>& group : item.submenu()->items()) {
        // Switched off first and on again below if one of its colours is chosen, so a mark from an
        // earlier selection does not linger.
        group->setState(platform::ControlState::off);
        if (!group->submenu())
            continue;
        for (const Ref<platform::MenuItem>& colorItem : group->submenu()->items()) {
            // For position 5, the tags 5, 1005 and 2005 all match, and if several groups hold such
            // an item, each of them is marked. Positions of 1000 and above match no tag.
            const bool chosen = colorItem->tag() % kMenuTagModulus == static_cast<std::int64_t>(position);
            colorItem->setState(chosen ? platform::ControlState::on : platform::ControlState::off);
            if (chosen)
                group->setState(platform::ControlState::on);
        }
    }
    if (const Ref<const Color> color = list.colorWithKey(key))
        item.setImage(menuImageWithColor(*color, kSelectedSwatchSize));
}

void VLDColorListExt::addColorsToMenu(const ColorList& list, platform::Menu& menu,
                                      const platform::MenuItem::Action& action, bool localize) {
    for (const std::string& key : list.allKeys()) {
        Ref<platform::MenuItem> item =
            platform::make<platform::MenuItem>(localize ? localizedAppString(key) : key, action);
        // A key without a colour still gets its item, only without a swatch, so the items added
        // stay in step with the list's positions.
        if (const Ref<const Color> color = list.colorWithKey(key))
            item->setImage(menuImageWithColor(*color, kMenuSwatchSize));
        menu.addItem(std::move(item));
    }
}
