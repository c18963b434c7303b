#include "attributes/VLDColorList.h"

#include "attributes/VLDColorListExt.h"
#include "attributes/VLDPixelFunctions.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDHexStrings.h"

#include "platform/BitmapImageRep.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>

using platform::Color;
using platform::ColorList;
using platform::ColorSpaceModel;
using platform::Ref;

namespace {

// Listed colours closer than this in every component are the same entry.
constexpr double kListColorTolerance = 1.0 / 128;
// Counters added to a key already in use run from 1 to this.
constexpr int kMaxKeyCounter = 99;

unsigned componentByte(double component) {
    const double scaled = component * 255;
    if (!(scaled > 0))
        return 0;
    return scaled >= 255 ? 255u : static_cast<unsigned>(scaled);
}

void appendByte(std::string& key, unsigned byte) {
    key += hexDigitCharacter(byte >> 4);
    key += hexDigitCharacter(byte & 0xF);
}

std::string componentKey(std::string_view prefix, std::initializer_list<double> components, double alpha) {
    std::string key(prefix);
    for (double component : components)
        appendByte(key, componentByte(component));
    const unsigned alphaByte = componentByte(alpha);
    if (alphaByte < 255)
        appendByte(key, alphaByte);
    return key;
}

std::string uniqueKey(const ColorList& list, const std::string& key) {
    if (!list.hasKey(key))
        return key;
    for (int counter = 1; counter <= kMaxKeyCounter; ++counter) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", counter);
        std::string candidate = key + suffix;
        if (!list.hasKey(candidate))
            return candidate;
    }
    return key;
}

bool within(double a, double b) {
    return std::fabs(a - b) < kListColorTolerance;
}

// The first listed near-duplicate of color, in key order; nothing when none is.
std::optional<std::string> matchingKey(const ColorList& list, const Color& color) {
    for (const std::string& key : list.allKeys()) {
        const Ref<const Color> listed = list.colorWithKey(key);
        if (listed && colorsMatchForColorList(*listed, color))
            return key;
    }
    return std::nullopt;
}

std::string pixelKey(std::string_view prefix, RGBPixel pixel) {
    std::string key(prefix);
    appendByte(key, pixel.red);
    appendByte(key, pixel.green);
    appendByte(key, pixel.blue);
    return key;
}

// The web-safe codes in list order.
constexpr std::array<std::string_view, 216> kWebSafeCodes = {
    "000000", "FFFFFF", "333333", "666666", "999999", "CCCCCC", "FF0000", "00FF00", "0000FF", "FFFF00",
    "FF00FF", "00FFFF", "330000", "660000", "990000", "CC0000", "003300", "006600", "009900", "00CC00",
    "000033", "000066", "000099", "0000CC", "333300", "666600", "999900", "CCCC00", "330033", "660066",
    "990099", "CC00CC", "003333", "006666", "009999", "00CCCC", "FFCC99", "CC9966", "990033", "FF3366",
    "CC0033", "FF0033", "FF9999", "CC3366", "FFCCFF", "CC6699", "993366", "660033", "CC3399", "FF99CC",
    "FF66CC", "FF99FF", "FF6699", "CC0066", "FF0066", "FF3399", "FF0099", "FF33CC", "FF00CC", "FF66FF",
    "FF33FF", "CC0099", "990066", "CC66CC", "CC33CC", "CC99FF", "CC66FF", "CC33FF", "993399", "CC00FF",
    "9900CC", "CC99CC", "996699", "663366", "660099", "9933CC", "9900FF", "9933FF", "9966CC", "663399",
    "6633CC", "6600CC", "9966FF", "330066", "6600FF", "6633FF", "CCCCFF", "9999FF", "9999CC", "6666CC",
    "6666FF", "666699", "333366", "333399", "330099", "3300CC", "3300FF", "3333FF", "3333CC", "0066FF",
    "0033FF", "3366FF", "3366CC", "0033CC", "336699", "0066CC", "99CCFF", "6699FF", "003366", "6699CC",
    "006699", "3399CC", "0099CC", "66CCFF", "3399FF", "003399", "0099FF", "33CCFF", "00CCFF", "99FFFF",
    "66FFFF", "33FFFF", "669999", "99CCCC", "CCFFFF", "33CCCC", "66CCCC", "339999", "336666", "00FFCC",
    "33FFCC", "33CC99", "00CC99", "66FFCC", "99FFCC", "00FF99", "339966", "006633", "336633", "669966",
    "66CC66", "99FF99", "66FF66", "339933", "99CC99", "66FF99", "33FF99", "33CC66", "00CC66", "66CC99",
    "009966", "009933", "33FF66", "00FF66", "CCFFCC", "CCFF99", "99FF66", "99FF33", "00FF33", "33FF33",
    "00CC33", "33CC33", "66FF33", "66CC33", "33FF00", "66FF00", "99FF00", "66CC00", "33CC00", "339900",
    "99CC66", "669933", "99CC33", "336600", "669900", "99CC00", "CCFF66", "CCFF33", "CCFF00", "CCCC33",
    "999933", "CCCC66", "666633", "999966", "CCCC99", "FFFFCC", "FFFF99", "FFFF66", "FFFF33", "FFCC00",
    "FFCC66", "FFCC33", "CC9933", "996600", "CC9900", "FF9900", "CC6600", "993300", "CC6633", "663300",
    "FF9966", "FF6633", "FF9933", "FF6600", "CC3300", "996633", "663333", "996666", "CC9999", "993333",
    "CC6666", "FFCCCC", "FF3333", "CC3333", "FF6666", "FF3300",
};

struct KeywordColor {
    std::string_view key;
    double red, green, blue;
};

// The CSS keywords: halves are exactly 0.5 and silver 0.8, as the web-safe reader gives them.
constexpr KeywordColor kCSSKeywords[] = {
    {"maroon", 0.5, 0, 0},         {"red", 1, 0, 0},     {"yellow", 1, 1, 0},       {"olive", 0.5, 0.5, 0},
    {"purple", 0.5, 0, 0.5},       {"fuchsia", 1, 0, 1}, {"white", 1, 1, 1},        {"lime", 0, 1, 0},
    {"green", 0, 0.5, 0},          {"navy", 0, 0, 0.5},  {"blue", 0, 0, 1},         {"aqua", 0, 1, 1},
    {"teal", 0, 0.5, 0.5},         {"black", 0, 0, 0},   {"silver", 0.8, 0.8, 0.8}, {"gray", 0.5, 0.5, 0.5},
    {"orange", 1, 165.0 / 255, 0},
};

// Hue steps of the toolbar list and the brightness and saturation steps of each hue, in list order.
constexpr unsigned kHSBSteps[] = {0xFF, 0xC0, 0x80, 0x40};
constexpr unsigned kHSBHueCount = 15;
constexpr unsigned kHSBStep = 0x10;
constexpr unsigned kHSBBrightestGrey = 0xE0;

std::string hsbKey(unsigned hue, unsigned saturation, unsigned brightness) {
    return fmt::format("HSB_{:02X}{:02X}{:02X}", hue, saturation, brightness);
}

void buildHSBToolbarList(VLDColorList& list) {
    const auto add = [&](unsigned h, unsigned s, unsigned b) {
        const std::string key = hsbKey(h, s, b);
        list.setColorForKey(colorFromHSBName(key), key);
    };
    add(0, 0, 0xFF);
    for (unsigned b = 0; b <= kHSBBrightestGrey; b += kHSBStep)
        add(0, 0, b);
    for (unsigned hue = 1; hue <= kHSBHueCount; ++hue)
        for (unsigned b : kHSBSteps)
            for (unsigned s : kHSBSteps)
                add(hue * kHSBStep, s, b);
}

// A built-in list: the stored list of its name when there is one, else built and saved.
template <typename Build> Ref<VLDColorList> storedOrBuilt(std::string_view name, Build build) {
    if (userColorListNamed(name))
        return VLDColorList::withNameVLD(name);
    Ref<VLDColorList> list = platform::make<VLDColorList>(std::string(name));
    build(*list);
    saveColorListToUserFolder(*list);
    return list;
}

} // namespace

bool colorIsListable(const Color& color) {
    const std::string& space = color.colorSpaceName();
    return space == platform::kCalibratedRGBColorSpace || space == platform::kDeviceRGBColorSpace ||
           space == platform::kDeviceCMYKColorSpace;
}

bool colorsMatchForColorList(const Color& a, const Color& b) {
    if (&a == &b)
        return true;
    if (a.colorSpaceName() != b.colorSpaceName() || !within(a.alphaComponent(), b.alphaComponent()))
        return false;
    if (a.colorSpaceModel() == ColorSpaceModel::cmyk)
        return within(a.cyanComponent(), b.cyanComponent()) &&
               within(a.yellowComponent(), b.yellowComponent()) &&
               within(a.magentaComponent(), b.magentaComponent()) &&
               within(a.blackComponent(), b.blackComponent());
    return within(a.redComponent(), b.redComponent()) && within(a.blueComponent(), b.blueComponent()) &&
           within(a.greenComponent(), b.greenComponent());
}

std::string rgbNameWithColor(const ColorList& list, const Color& color) {
    return uniqueKey(list, VLDColorList::colorNameWithRGBColor(color));
}

std::string cmykNameWithColor(const ColorList& list, const Color& color) {
    return uniqueKey(list, VLDColorList::colorNameWithCMYKColor(color));
}

std::string VLDColorList::colorNameWithRGBColor(const Color& color) {
    return componentKey("RGB_", {color.redComponent(), color.greenComponent(), color.blueComponent()},
                        color.alphaComponent());
}

std::string VLDColorList::colorNameWithCMYKColor(const Color& color) {
    return componentKey(
        "CMYK_",
        {color.cyanComponent(), color.magentaComponent(), color.yellowComponent(), color.blackComponent()},
        color.alphaComponent());
}

std::optional<std::string> VLDColorList::colorNameWithColor(const Color& color) {
    if (!colorIsListable(color))
        return std::nullopt;
    return color.colorSpaceModel() == ColorSpaceModel::cmyk ? colorNameWithCMYKColor(color)
                                                            : colorNameWithRGBColor(color);
}

std::string VLDColorList::colorNameWithPixelInfo(const VLDPixelInfo& info) {
    return pixelKey("AU_", info.pixel);
}

const std::string& VLDColorList::name() const {
    return ownName ? *ownName : ColorList::name();
}

Ref<VLDColorList> VLDColorList::withNameVLD(std::string_view name) {
    Ref<VLDColorList> list = platform::make<VLDColorList>();
    list->ownName = std::string(name);
    if (const Ref<ColorList> stored = userColorListNamed(name))
        for (const std::string& key : stored->allKeys())
            list->setColorForKey(stored->colorWithKey(key), key);
    return list;
}

void VLDColorList::dropColor(const Color& color) {
    if (!colorIsListable(color))
        return;
    if (const std::optional<std::string> key = matchingKey(*this, color))
        removeColorWithKey(*key);
}

// Written and read by hand rather than from a field table: apart from the list's name, every key is a
// colour's own name, so the keys come from the list, not from fields a table could declare.
platform::PlistValue VLDColorList::propertyListRepresentation() const {
    platform::PlistValue list = platform::PlistValue::dictionary();
    if (ownName)
        list.set(platform::PlistKey::constant(kColorListNameKey), platform::PlistValue::string(*ownName));
    for (const std::string& key : allKeys())
        list.set(key, colorToPropertyList(colorWithKey(key).get()));
    return list;
}

void VLDColorList::loadPropertyListRepresentation(const platform::PlistValue& list) {
    const platform::PlistValue stored = list[kColorListNameKey];
    ownName =
        stored.isString() ? std::optional<std::string>(std::string(stored.stringValue())) : std::nullopt;
    removeAllColors();
    const platform::PlistDictionary* entries = list.asDictionary();
    if (!entries)
        return;
    for (const auto& [key, value] : *entries)
        if (key != kColorListNameKey)
            setColorForKey(colorFromPropertyList(value), key);
}

namespace {

// The built-in lists made in this run, forgotten with the run's other colour-list state; main thread only.
struct BuiltInLists {
    Ref<VLDColorList> webSafe, cssKeyword, hsbToolbar, windows16;
};

BuiltInLists& builtInLists() {
    static BuiltInLists lists;
    return lists;
}

} // namespace

void VLDColorList::forgetBuiltInLists() {
    builtInLists() = {};
}

const Ref<VLDColorList>& VLDColorList::webSafeColorList() {
    Ref<VLDColorList>& list = builtInLists().webSafe;
    if (!list)
        list = storedOrBuilt(kWebSafeListName, [](VLDColorList& made) {
            for (std::string_view code : kWebSafeCodes) {
                const std::string key = "WS_" + std::string(code);
                made.setColorForKey(colorFromWebSafeName(key), key);
            }
        });
    return list;
}

const Ref<VLDColorList>& VLDColorList::cssKeywordColorList() {
    Ref<VLDColorList>& list = builtInLists().cssKeyword;
    if (!list)
        list = storedOrBuilt(kCSSKeywordListName, [](VLDColorList& made) {
            for (const KeywordColor& keyword : kCSSKeywords)
                made.setColorForKey(Color::calibratedRGB(keyword.red, keyword.green, keyword.blue),
                                    keyword.key);
        });
    return list;
}

const Ref<VLDColorList>& VLDColorList::velonmarHSBToolbarColorList() {
    Ref<VLDColorList>& list = builtInLists().hsbToolbar;
    if (!list)
        list = storedOrBuilt(kHSBToolbarListName, buildHSBToolbarList);
    return list;
}

const Ref<VLDColorList>& VLDColorList::windows16ColorList() {
    Ref<VLDColorList>& list = builtInLists().windows16;
    if (!list)
        list = [] {
            Ref<VLDColorList> made = platform::make<VLDColorList>(std::string(kWindows16ListName));
            if (const Ref<ColorList> windows = VLDColorListExt::vldBuildWindows16ColorList())
                for (const std::string& key : windows->allKeys())
                    made->setColorForKey(windows->colorWithKey(key), key);
            return made;
        }();
    return list;
}

std::optional<std::string_view> VLDColorList::nameFromVLDColorList(std::int32_t code) {
    if (code == kWebSafeListCode)
        return kWebSafeListName;
    if (code == kCSSKeywordListCode)
        return kCSSKeywordListName;
    return std::nullopt;
}

std::int32_t VLDColorList::colorListFromString(std::string_view name) {
    return name == kCSSKeywordListName ? kCSSKeywordListCode : kWebSafeListCode;
}

void VLDColorList::addColor(const Ref<const Color>& color, bool allowDuplicates) {
    if (!color || !colorIsListable(*color))
        return;
    if (!allowDuplicates && matchingKey(*this, *color))
        return;
    const std::string key = color->colorSpaceModel() == ColorSpaceModel::cmyk
                                ? cmykNameWithColor(*this, *color)
                                : rgbNameWithColor(*this, *color);
    // Every counter is taken: the colour would overwrite another entry.
    if (hasKey(key))
        return;
    setColorForKey(color, key);
}

namespace {

// Pixel counts above which every second, fourth or eighth pixel is sampled per pass.
constexpr std::int64_t kSpacer8Above = 65536;
constexpr std::int64_t kSpacer4Above = 8192;
constexpr std::int64_t kSpacer2Above = 2048;
// Merge passes widen the ignored low bits of each sample up to this many.
constexpr int kMaxMergeBits = 6;
// Below this limit the table keeps its first records (black, white) without merging.
constexpr std::int64_t kMinMergeLimit = 3;

std::uint32_t pixelCode(RGBPixel p) {
    return std::uint32_t(p.red) << 16 | std::uint32_t(p.green) << 8 | p.blue;
}

// Colour codes (24 bits) to record positions, in one open-addressed array: the tables hold up to a
// few hundred thousand colours, where a node per colour would cost more than the sampling itself.
class ColorIndex {
public:
    explicit ColorIndex(std::size_t colors) {
        std::size_t capacity = 16;
        while (capacity < colors * 2)
            capacity *= 2;
        slots.assign(capacity, Slot{});
        mask = capacity - 1;
    }
    // The position stored for code, or position stored for it now; inserted tells which.
    std::size_t& find(std::uint32_t code, std::size_t position, bool* inserted) {
        for (std::size_t i = (code * kHashMultiplier) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (slot.key == code + 1) {
                *inserted = false;
                return slot.position;
            }
            if (slot.key == 0) {
                slot = Slot{code + 1, position};
                *inserted = true;
                return slot.position;
            }
        }
    }

private:
    // Spreads neighbouring colours over the array (Knuth's multiplicative hash).
    static constexpr std::size_t kHashMultiplier = 2654435761u;
    struct Slot {
        std::uint32_t key = 0; // code + 1; 0 is free
        std::size_t position = 0;
    };
    std::vector<Slot> slots;
    std::size_t mask = 0;
};

// The table's records with an index of their colours, so that each sampled pixel finds its record in
// constant time instead of by a scan of the used records.
class SamplingTable {
public:
    explicit SamplingTable(VLDColorList::PixelInfoTable& records)
        : table(records), positions(records.size()) {
        for (std::size_t i = 0; i < table.size() && table[i].count > 0; ++i) {
            bool inserted = false;
            positions.find(pixelCode(table[i].pixel), i, &inserted);
            used = i + 1;
        }
    }
    // False when the table is full and the colour is not in it.
    bool add(RGBPixel pixel) {
        bool inserted = false;
        if (used == table.size()) {
            // Full: a colour already listed still counts; a new one ends the sampling.
            const std::size_t position = positions.find(pixelCode(pixel), used, &inserted);
            if (inserted)
                return false;
            ++table[position].count;
            return true;
        }
        const std::size_t position = positions.find(pixelCode(pixel), used, &inserted);
        if (inserted)
            table[used++] = VLDPixelInfo{pixel, 1};
        else
            ++table[position].count;
        return true;
    }

private:
    VLDColorList::PixelInfoTable& table;
    ColorIndex positions;
    std::size_t used = 0;
};

// The bitmap's pixels as packed 8-bit RGB or RGBA rows: the bitmap's own bytes when it is laid out so,
// else a converted copy held in storage.
const std::uint8_t* packedRGBRows(const platform::BitmapImageRep& bitmap, int* pixelLength, int* rowBytes,
                                  std::vector<unsigned char>* storage) {
    const int samples = bitmap.samplesPerPixel();
    *pixelLength = samples;
    if (bitmap.colorSpaceModel() == ColorSpaceModel::rgb && bitmap.bitsPerSample() == 8 &&
        !bitmap.isPlanar()) {
        *rowBytes = bitmap.bytesPerRow();
        return bitmap.bitmapData();
    }
    // Planar, 16-bit and CMYK bitmaps are read as the RGB they show rather than as raw bytes.
    *storage = bitmap.packedSamples(ColorSpaceModel::rgb, 8, samples == 4, false);
    *rowBytes = bitmap.pixelsWide() * samples;
    return storage->empty() ? nullptr : storage->data();
}

} // namespace

int VLDColorList::sampleSpacerWithImageSize(std::int64_t pixelCount) {
    if (pixelCount > kSpacer8Above)
        return 8;
    if (pixelCount > kSpacer4Above)
        return 4;
    return pixelCount > kSpacer2Above ? 2 : 1;
}

void VLDColorList::loadBlackAndWhiteToPixelInfoTable(PixelInfoTable& table) {
    if (table.size() > 0)
        table[0] = VLDPixelInfo{{0, 0, 0}, 1};
    if (table.size() > 1)
        table[1] = VLDPixelInfo{{255, 255, 255}, 1};
}

void VLDColorList::buildFromBitmap(const platform::BitmapImageRep& bitmap, PixelInfoTable& table,
                                   int spacer) {
    const int samples = bitmap.samplesPerPixel();
    if ((samples != 3 && samples != 4) || spacer < 1)
        return;
    int pixelLength = 0;
    int rowBytes = 0;
    std::vector<unsigned char> storage;
    const std::uint8_t* data = packedRGBRows(bitmap, &pixelLength, &rowBytes, &storage);
    if (!data)
        return;
    const std::int64_t wide = bitmap.pixelsWide();
    const std::int64_t pixelCount = wide * bitmap.pixelsHigh();
    const std::int64_t perPass = pixelCount / spacer;
    SamplingTable sampling(table);
    // Passes p visit the pixels p, p + s, p + 2s, …: a full table then holds colours from all over the
    // image, not only from its top rows.
    for (int pass = 0; pass < spacer; ++pass) {
        for (std::int64_t k = 0; k < perPass; ++k) {
            const std::int64_t i = pass + k * spacer;
            const std::uint8_t* p = data + (i / wide) * rowBytes + (i % wide) * pixelLength;
            if (!sampling.add(RGBPixel{p[0], p[1], p[2]}))
                return;
        }
    }
}

std::size_t VLDColorList::tableCountWithPixelInfoTable(const PixelInfoTable& table) {
    const auto end =
        std::find_if(table.begin(), table.end(), [](const VLDPixelInfo& r) { return r.count == 0; });
    return static_cast<std::size_t>(end - table.begin());
}

void VLDColorList::sortPixelInfo(PixelInfoTable& table, std::size_t first, std::size_t last) {
    if (first >= last || last >= table.size())
        return;
    std::stable_sort(table.begin() + static_cast<std::ptrdiff_t>(first),
                     table.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                     [](const VLDPixelInfo& a, const VLDPixelInfo& b) { return a.count > b.count; });
}

std::size_t VLDColorList::dropPixelInfo(PixelInfoTable& table, std::size_t lowIndex, int bits,
                                        std::size_t lastIndex, std::size_t finalSize) {
    if (lastIndex < finalSize || lastIndex >= table.size())
        return lastIndex + 1;
    const std::uint8_t mask = static_cast<std::uint8_t>(0xFF << bits);
    const auto masked = [mask](RGBPixel p) {
        return pixelCode(
            RGBPixel{std::uint8_t(p.red & mask), std::uint8_t(p.green & mask), std::uint8_t(p.blue & mask)});
    };
    // The nearest earlier record of the same masked colour, found in one sweep. Removing a record moves
    // only later ones, which the backward walk has passed, so these positions stay true.
    std::vector<std::ptrdiff_t> previous(lastIndex + 1, -1);
    ColorIndex lastSeen(lastIndex + 1);
    for (std::size_t i = 0; i <= lastIndex; ++i) {
        bool inserted = false;
        std::size_t& seen = lastSeen.find(masked(table[i].pixel), i, &inserted);
        if (!inserted) {
            previous[i] = static_cast<std::ptrdiff_t>(seen);
            seen = i;
        }
    }
    std::vector<bool> removed(lastIndex + 1, false);
    std::size_t count = lastIndex + 1;
    for (std::size_t e = lastIndex; e > lowIndex && count > finalSize; --e) {
        if (previous[e] < 0)
            continue;
        // One more pixel for the kept record, not the merged record's count.
        ++table[static_cast<std::size_t>(previous[e])].count;
        removed[e] = true;
        --count;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i <= lastIndex; ++i)
        if (!removed[i])
            table[kept++] = table[i];
    std::fill(table.begin() + static_cast<std::ptrdiff_t>(kept),
              table.begin() + static_cast<std::ptrdiff_t>(lastIndex) + 1, VLDPixelInfo{});
    return count;
}

void VLDColorList::compressPixelInfoTable(PixelInfoTable& table, std::size_t startSize,
                                          std::size_t finalSize) {
    std::size_t count = std::min(startSize, table.size());
    if (count <= finalSize)
        return;
    std::size_t low = finalSize / 16;
    const std::size_t step = finalSize / 4;
    for (int bits = 1; low < finalSize && bits <= kMaxMergeBits && count > finalSize; ++bits, low += step) {
        // Black and white keep their places; the most used colours come next and survive merging.
        sortPixelInfo(table, 2, count - 1);
        count = dropPixelInfo(table, low, bits, count - 1, finalSize);
    }
}

void VLDColorList::constructColorListFromPixelInfoTable(const PixelInfoTable& table, std::size_t colorCount) {
    for (std::size_t i = 0; i < colorCount && i < table.size(); ++i) {
        const RGBPixel p = table[i].pixel;
        setColorForKey(Color::calibratedRGB(p.red / 255.0, p.green / 255.0, p.blue / 255.0),
                       colorNameWithPixelInfo(table[i]));
    }
}

std::string VLDColorList::dumpPixelInfo(const PixelInfoTable& table) {
    std::string lines;
    for (std::size_t i = 0; i < table.size() && table[i].count > 0; ++i)
        lines += fmt::format("i: {}  r = {:x} g = {:x} b = {:x} cnt = {}\n", i, table[i].pixel.red,
                             table[i].pixel.green, table[i].pixel.blue, table[i].count);
    return lines;
}

Ref<VLDColorList> VLDColorList::withBitmapImageRep(const platform::BitmapImageRep* bitmap,
                                                   std::int64_t limit) {
    Ref<VLDColorList> list = platform::make<VLDColorList>();
    if (!bitmap) {
        list->setColorForKey(Color::calibratedRGB(0, 0, 0), "Black");
        list->setColorForKey(Color::calibratedRGB(1, 1, 1), "White");
        return list;
    }
    const std::int64_t pixelCount = std::int64_t(bitmap->pixelsWide()) * bitmap->pixelsHigh();
    const int spacer = sampleSpacerWithImageSize(pixelCount);
    PixelInfoTable table(static_cast<std::size_t>(pixelCount / spacer));
    loadBlackAndWhiteToPixelInfoTable(table);
    buildFromBitmap(*bitmap, table, spacer);
    std::size_t count = tableCountWithPixelInfoTable(table);
    if (limit < std::int64_t(count)) {
        const std::size_t target = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
        if (limit >= kMinMergeLimit)
            compressPixelInfoTable(table, count, target);
        count = target;
    }
    list->constructColorListFromPixelInfoTable(table, count);
    return list;
}
