#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Color;
}

// Which convention a colour number follows. In a DXF file 0 is BYBLOCK, 7 the foreground colour and 256
// BYLAYER; in the program's colour index 0 is black and 7 white. Only 0 and 7 differ between the two.
enum DXFColorState : std::int32_t {
    DXFColorStateDXF = 1288,
    DXFColorStateNative = 1289,
};

// The byte order of a true colour: red in bits 16-23 (group 420's order), red in bits 0-7, or none.
enum DXFColorByteFormat : std::int32_t {
    DXFColorByteFormatRGB = 8745,
    DXFColorByteFormatBGR = 8746,
    DXFColorByteFormatNone = 8747,
};

// The colour of a DXF record: a colour number of the colour index, a 24-bit true colour, or both (the
// true colour wins when the colour is shown; both are written).
class DXFColor : public platform::Object {
public:
    // The scan of withLinePairs runs to the end of the pairs.
    static constexpr std::size_t kNoEndIndex = std::size_t(INT64_MAX);
    // Colour numbers of the file's reading that stand for no colour of the table.
    static constexpr std::uint64_t kColorByBlock = 0;
    static constexpr std::uint64_t kColorForeground = 7;
    static constexpr std::uint64_t kColorByLayer = 256;

    // Every field zero: no number, no true colour, and neither a state nor a byte format of the enums.
    DXFColor() = default;
    // Reads a colour from pairs[start] on, up to end (or the last pair): the first indexCode pair is the
    // number, the first rgbCode pair the true colour (RGB order); the scan stops once both are read, or
    // after the pair of stopCode. Starts from the number 7, absent. endIndex receives the index of the
    // first pair not looked at.
    static platform::Ref<DXFColor> withLinePairs(const DXFLinePairList& pairs, std::size_t start,
                                                 std::size_t end, std::int64_t indexCode,
                                                 std::int64_t rgbCode, std::int64_t stopCode,
                                                 std::size_t* endIndex);
    // A true colour alone, of no byte order yet, in the DXF convention.
    static platform::Ref<DXFColor> withColorTrueColorNumber(std::uint64_t trueColor);
    // A number alone in the DXF convention.
    static platform::Ref<DXFColor> withColorIndex(std::uint64_t index);
    // What a graphic's colour is written as: opaque black as number 0, opaque white as number 250 with
    // the true colour 0xFFFFFF beside it, any other colour as its true colour alone.
    static platform::Ref<DXFColor> withNSColor(const platform::Color& color);

    // Appends (indexCode, number) when a number is present, then (rgbCode, true colour) when a true
    // colour is present; a code of 0 or kNoEndIndex writes nothing. The number is written as stored.
    void loadEntityLinePairs(DXFLinePairList& pairs, std::int64_t indexCode, std::int64_t rgbCode) const;

    bool dxfIndexColorPresent() const { return indexPresent; }
    std::uint64_t dxfColorIndex() const { return index; }
    bool dxfRGBColorPresent() const { return rgbPresent; }
    std::uint64_t dxfColorRGB() const { return rgb; }
    DXFColorState dxfColorState() const { return state; }
    void setDXFColorState(DXFColorState newState) { state = newState; }
    DXFColorByteFormat byteFormatDXFColor() const { return byteFormat; }
    void setByteFormatDXFColor(DXFColorByteFormat format) { byteFormat = format; }
    void setDXFColorIndex(std::uint64_t number);
    // The byte format is left as it is.
    void setDXFColorRGB(std::uint64_t trueColor);

    // The colour as a number alone, for releases that know no true colour: the number itself, else the
    // number of the nearest colour of the colour index (black the foreground 7); null for no colour.
    platform::Ref<DXFColor> numberOnly() const;
    // The colour index's colour of the number; null for a number of 256 or more.
    platform::Ref<const platform::Color> indexDXFColor() const;
    // The true colour when there is one (black for an unknown byte format); else the number's colour,
    // except that 7 is black unless allowWhite; else black.
    platform::Ref<const platform::Color> nscolorAllowWhite(bool allowWhite) const;
    // Exchanges the numbers 0 and 7 when the colour changes convention; the state becomes target.
    void swapBlackWhiteToColorState(DXFColorState target);

private:
    bool indexPresent = false;
    std::uint64_t index = 0;
    bool rgbPresent = false;
    std::uint64_t rgb = 0;
    DXFColorState state = DXFColorState(0);
    DXFColorByteFormat byteFormat = DXFColorByteFormat(0);
};

// Red, green and blue at 8 bits (component × 255 rounded), packed red × 65536 + green × 256 + blue, or
// blue × 65536 + green × 256 + red; false for a colour with no RGB form.
bool packedRGBFromColor(const platform::Color& color, std::uint32_t* packed);
bool packedBGRFromColor(const platform::Color& color, std::uint32_t* packed);
// The decimal text of the BGR number, as MTEXT colour codes carry it; nothing for a colour with no RGB
// form, nor for black unless force.
std::optional<std::string> mtextTrueColorString(const platform::Color& color, bool force);
