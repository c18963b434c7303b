/*
 * Converts between DXF colours and platform colours, holding a colour number (index) and a packed
 * true colour (rgb), each with its own present flag. Reading goes through withLinePairs, which
 * scans a record's pairs; export goes through withNSColor and then loadEntityLinePairs, which
 * writes just the fields whose flags are set. Where both are set, nscolorAllowWhite shows the true
 * colour while numberOnly keeps the number. byteFormat tells which end of rgb holds red, and state
 * tells which convention the numbers 0 and 7 follow.
 */
#include "exchange/dxf/model/DXFColor.h"

#include "attributes/VLDColorListExt.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "foundation/VLDColorComparison.h"

#include "platform/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

using platform::Color;
using platform::Ref;

namespace {

constexpr std::uint64_t kIndexColorCount = 256;
constexpr std::uint64_t kForeground = 7;
constexpr std::uint64_t kByBlock = 0;
// Black is the foreground colour: 0 would be BYBLOCK, which takes the colour of whatever inserts it.
constexpr std::uint64_t kExportBlack = 7;
// The numbers a search for the nearest colour may give: 0 is BYBLOCK and 7 the foreground, neither a
// colour of its own.
constexpr std::uint64_t kFirstSearchedNumber = 1;
constexpr std::uint64_t kLastSearchedNumber = 255;
constexpr std::uint64_t kExportWhite = 250;
constexpr std::uint64_t kTrueWhite = 0xFFFFFF;
constexpr std::uint64_t kByteMask = 0xFF;
// One more than this, 2^63, is the magnitude of INT64_MIN and the ceiling longLongValue counts up
// to.
constexpr std::uint64_t kLargestSigned = std::uint64_t(INT64_MAX);

// The leading whole number of a text after blanks, held to the 64-bit range; 0 when there is none.
std::int64_t longLongValue(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    std::uint64_t magnitude = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[at] - '0');
        // The limit is tested before multiplying, so the product cannot wrap. Once the magnitude
        // reaches 2^63, further digits leave it there.
        magnitude =
            magnitude > (kLargestSigned + 1 - digit) / 10 ? kLargestSigned + 1 : magnitude * 10 + digit;
    }
    // 2^63 has no positive signed form to negate, so INT64_MIN is returned directly; without a
    // minus sign it is cut to INT64_MAX.
    if (negative)
        return magnitude > kLargestSigned ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(std::min(magnitude, kLargestSigned));
}

// Built on the first call and then shared, so looking up a number makes no new colour. The
// position in the table is the colour number itself.
const std::array<Ref<const Color>, kIndexColorCount>& dxfIndexColorTable() {
    static const std::array<Ref<const Color>, kIndexColorCount> table = [] {
        std::array<Ref<const Color>, kIndexColorCount> made;
        for (std::size_t n = 0; n < made.size(); ++n) {
            const RGBPixel bytes = VLDColorListExt::dxfIndexColorBytes(static_cast<int>(n));
            made[n] = Color::calibratedRGB(bytes.red / 255.0, bytes.green / 255.0, bytes.blue / 255.0);
            made[n]->keepForProgramLife();
        }
        return made;
    }();
    return table;
}

// Components of a colour already in calibrated or device RGB are taken unconverted; others try
// calibrated RGB first, then device RGB. When neither works the result is false and bytes is left
// untouched. Alpha plays no part.
bool rgbBytes(const Color& color, std::array<std::uint32_t, 3>* bytes) {
    Ref<const Color> rgb;
    if (color.colorSpaceName() == platform::kCalibratedRGBColorSpace ||
        color.colorSpaceName() == platform::kDeviceRGBColorSpace)
        rgb = Ref<const Color>::retaining(&color);
    else if (!(rgb = color.colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace)))
        rgb = color.colorUsingColorSpaceName(platform::kDeviceRGBColorSpace);
    if (!rgb)
        return false;
    const double components[] = {rgb->redComponent(), rgb->greenComponent(), rgb->blueComponent()};
    for (std::size_t i = 0; i < 3; ++i) {
        // Adding a half rounds to the nearest byte: 0.5 scales to 127.5 and gives 128. The negated
        // comparison below also catches NaN, which becomes 255 instead of reaching the integer
        // conversion.
        const double scaled = std::floor(components[i] * 255 + 0.5);
        // Below 0 is a large number when taken as unsigned, and so becomes 255 as well.
        (*bytes)[i] = !(scaled >= 0) || scaled > 255 ? 255 : static_cast<std::uint32_t>(scaled);
    }
    return true;
}

// Either value passed as a code tells loadEntityLinePairs to leave that field out.
bool writesCode(std::int64_t code) {
    return code != 0 && code != static_cast<std::int64_t>(DXFColor::kNoEndIndex);
}

} // namespace

Ref<DXFColor> DXFColor::withLinePairs(const DXFLinePairList& pairs, std::size_t start, std::size_t end,
                                      std::int64_t indexCode, std::int64_t rgbCode, std::int64_t stopCode,
                                      std::size_t* endIndex) {
    Ref<DXFColor> color = platform::make<DXFColor>();
    // The number starts as 7 but its flag stays unset, so a record without a colour pair shows
    // black and writes no number.
    color->index = kForeground;
    color->state = DXFColorStateDXF;
    const std::size_t last = end != kNoEndIndex ? std::min(end, pairs.size()) : pairs.size();
    bool stop = false;
    std::size_t at = start;
    for (; at < last; ++at) {
        // Until both fields are found, a repeated code overwrites the earlier value; after that no
        // further pair is looked at.
        if ((color->indexPresent && color->rgbPresent) || stop)
            break;
        const DXFLinePair& pair = *pairs[at];
        const std::int64_t code = pair.codeLinePair();
        if (code == indexCode) {
            // A negative number wraps when made unsigned: -1 becomes 2^64 - 1, which lies outside
            // the table, so indexDXFColor gives null for it.
            if (!pair.stringLinePair().empty())
                color->setDXFColorIndex(static_cast<std::uint64_t>(longLongValue(pair.stringLinePair())));
            stop = false;
        } else if (code == rgbCode) {
            // A negative true colour is no colour: the number's colour shows rather than whatever the
            // low bits of its two's complement happen to hold.
            const std::int64_t value = longLongValue(pair.stringLinePair());
            if (!pair.stringLinePair().empty() && value >= 0) {
                color->setDXFColorRGB(static_cast<std::uint64_t>(value));
                color->byteFormat = DXFColorByteFormatRGB;
            }
            stop = false;
        } else if (code == stopCode) {
            stop = true;
        }
    }
    // This is one past the last pair examined, the stop pair included, so a caller can go on from
    // here. With nothing to scan it equals start.
    if (endIndex)
        *endIndex = at;
    return color;
}

Ref<DXFColor> DXFColor::withColorTrueColorNumber(std::uint64_t trueColor) {
    Ref<DXFColor> color = platform::make<DXFColor>();
    color->setDXFColorRGB(trueColor);
    color->state = DXFColorStateDXF;
    return color;
}

Ref<DXFColor> DXFColor::withColorIndex(std::uint64_t number) {
    Ref<DXFColor> color = platform::make<DXFColor>();
    color->byteFormat = DXFColorByteFormatNone;
    color->state = DXFColorStateDXF;
    color->setDXFColorIndex(number);
    return color;
}

// Black and white are tested first because they get a number as well as a true colour. Any other
// colour gets a true colour alone, and one that cannot be converted to RGB sets neither field, so
// nothing is written for it.
Ref<DXFColor> DXFColor::withNSColor(const Color& source) {
    Ref<DXFColor> color = platform::make<DXFColor>();
    color->byteFormat = DXFColorByteFormatNone;
    color->state = DXFColorStateNative;
    std::uint32_t packed = 0;
    if (colorIsOpaqueBlack(&source)) {
        // The true colour beside the number keeps black black where a reader shows 7 light on dark.
        color->setDXFColorIndex(kExportBlack);
        color->setDXFColorRGB(0);
        color->byteFormat = DXFColorByteFormatRGB;
    } else if (colorIsOpaqueWhite(&source)) {
        // Number 250 alone reads back as dark grey; the true colour beside it keeps the white.
        color->setDXFColorIndex(kExportWhite);
        color->setDXFColorRGB(kTrueWhite);
        color->byteFormat = DXFColorByteFormatRGB;
    } else if (packedRGBFromColor(source, &packed)) {
        color->setDXFColorRGB(packed);
        color->byteFormat = DXFColorByteFormatRGB;
    }
    return color;
}

void DXFColor::loadEntityLinePairs(DXFLinePairList& pairs, std::int64_t indexCode,
                                   std::int64_t rgbCode) const {
    if (writesCode(indexCode) && indexPresent)
        pairs.push_back(platform::make<DXFIntegerLinePair>(indexCode, static_cast<std::int64_t>(index)));
    if (writesCode(rgbCode) && rgbPresent)
        pairs.push_back(platform::make<DXFIntegerLinePair>(rgbCode, static_cast<std::int64_t>(rgb)));
}

void DXFColor::setDXFColorIndex(std::uint64_t number) {
    index = number;
    indexPresent = true;
}

void DXFColor::setDXFColorRGB(std::uint64_t trueColor) {
    rgb = trueColor;
    rgbPresent = true;
}

// An existing number is kept as it is; a true colour is matched to a number only when there is
// none. Null means that neither field is present.
Ref<DXFColor> DXFColor::numberOnly() const {
    if (indexPresent || !rgbPresent)
        return indexPresent ? withColorIndex(index) : nullptr;
    // With 0x102030, red is 48 in BGR order and 16 otherwise; green is the middle byte, 32, either
    // way.
    const std::uint64_t red = byteFormat == DXFColorByteFormatBGR ? rgb & kByteMask : rgb >> 16 & kByteMask;
    const std::uint64_t green = rgb >> 8 & kByteMask;
    const std::uint64_t blue = byteFormat == DXFColorByteFormatBGR ? rgb >> 16 & kByteMask : rgb & kByteMask;
    if (red == 0 && green == 0 && blue == 0)
        return withColorIndex(kExportBlack);
    std::uint64_t nearest = kFirstSearchedNumber;
    std::int64_t nearestDistance = INT64_MAX;
    // Compares squared distances over the three bytes, at most 3 * 255 * 255 = 195075. The strict
    // comparison keeps the lowest number on a tie, and 7 is skipped because it is reserved for
    // pure black above.
    for (std::uint64_t n = kFirstSearchedNumber; n <= kLastSearchedNumber; ++n) {
        if (n == kExportBlack)
            continue;
        const RGBPixel bytes = VLDColorListExt::dxfIndexColorBytes(static_cast<int>(n));
        const std::int64_t dr = std::int64_t(bytes.red) - std::int64_t(red);
        const std::int64_t dg = std::int64_t(bytes.green) - std::int64_t(green);
        const std::int64_t db = std::int64_t(bytes.blue) - std::int64_t(blue);
        if (const std::int64_t distance = dr * dr + dg * dg + db * db; distance < nearestDistance) {
            nearest = n;
            nearestDistance = distance;
        }
    }
    return withColorIndex(nearest);
}

// Numbers from 256 up have no entry and give null, which nscolorAllowWhite turns into black.
Ref<const Color> DXFColor::indexDXFColor() const {
    return index < kIndexColorCount ? dxfIndexColorTable()[index] : nullptr;
}

// The true colour wins over the number. The result is never null: black stands in for a number
// outside the table, for 7 when allowWhite is false, and for a true colour whose byteFormat is
// neither RGB nor BGR.
Ref<const Color> DXFColor::nscolorAllowWhite(bool allowWhite) const {
    Ref<const Color> color;
    if (rgbPresent) {
        const double high = static_cast<double>(rgb >> 16 & kByteMask) / 255;
        const double middle = static_cast<double>(rgb >> 8 & kByteMask) / 255;
        const double low = static_cast<double>(rgb & kByteMask) / 255;
        if (byteFormat == DXFColorByteFormatRGB)
            color = Color::calibratedRGB(high, middle, low);
        else if (byteFormat == DXFColorByteFormatBGR)
            color = Color::calibratedRGB(low, middle, high);
    } else if (indexPresent && (allowWhite || index != kForeground)) {
        color = indexDXFColor();
    }
    return color ? color : Color::calibratedRGB(0, 0, 0);
}

void DXFColor::swapBlackWhiteToColorState(DXFColorState target) {
    if (!indexPresent)
        return;
    const bool exchanges = (state == DXFColorStateDXF && target == DXFColorStateNative) ||
                           (state == DXFColorStateNative && target == DXFColorStateDXF);
    // 0 and 7 trade places on each change of state, so going to native and back restores the
    // number. Asking for the state already held changes nothing, which makes a repeated call
    // harmless.
    if (exchanges && (index == kByBlock || index == kForeground))
        index = index == kByBlock ? kForeground : kByBlock;
    state = target;
}

// Orange with bytes 255, 128, 0 packs to 0xFF8000. On failure packed is left as it was.
bool packedRGBFromColor(const Color& color, std::uint32_t* packed) {
    std::array<std::uint32_t, 3> bytes{};
    if (!rgbBytes(color, &bytes))
        return false;
    *packed = bytes[0] << 16 | bytes[1] << 8 | bytes[2];
    return true;
}

// Red goes in the low byte here, so the same orange packs to 0x0080FF.
bool packedBGRFromColor(const Color& color, std::uint32_t* packed) {
    std::array<std::uint32_t, 3> bytes{};
    if (!rgbBytes(color, &bytes))
        return false;
    *packed = bytes[2] << 16 | bytes[1] << 8 | bytes[0];
    return true;
}

// The text is the BGR value in decimal: pure red gives 255, pure blue 16711680. Black packs to 0
// and yields no text unless force is set; a colour that cannot be converted yields none even then.
std::optional<std::string> mtextTrueColorString(const Color& color, bool force) {
    std::uint32_t packed = 0;
    if (!packedBGRFromColor(color, &packed) || (!force && packed == 0))
        return std::nullopt;
    return fmt::format("{}", packed);
}
