#include "exchange/dxf/model/DXFAttributedString.h"

#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFFontStyleRecord.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFMTextCodes.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFTextEntity.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDProgramFonts.h"
#include "model/VLDHighlightRange.h"

#include "platform/Color.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using platform::AttributedString;
using platform::Ref;
using platform::TextAttributes;

namespace {

// A style height below this is no readable size for the base font, which then gets the default size.
constexpr double kLeastBaseHeight = 4;
constexpr double kDefaultBaseSize = 12;
constexpr int kRegularWeight = 5;
// White within this reads as white.
constexpr double kWhiteSlack = 0.01;
// Size ratios within this of 1, and width factors within kWidthSlack, write no code.
constexpr double kSizeRatioSlack = 0.05;
constexpr double kLeastBaseFontSize = 0.1;
constexpr double kWidthSlack = 0.07;
// Obliqueness below this many degrees is upright.
constexpr double kLeastObliqueDegrees = 0.9;

// The regular face of family at size. The texts of a file mostly share a few heights and a font, and the
// search through the family's faces is most of a short text's reading, so each thread keeps the last one.
Ref<const platform::Font> regularFontOfFamily(const std::string& family, double size) {
    struct Found {
        std::string family;
        double size = 0;
        Ref<const platform::Font> font;
    };
    thread_local Found last;
    if (!last.font || last.size != size || last.family != family)
        last = {family, size, platform::FontManager::fontWithFamily(family, 0, kRegularWeight, size)};
    return last.font;
}

Ref<const platform::Font> defaultBaseFont(double height) {
    const double size = height < kLeastBaseHeight ? kDefaultBaseSize : height;
    const Ref<const platform::Font> fallback = defaultFont();
    const std::string family =
        fallback ? fallback->familyName() : std::string(platform::Font::kDefaultFamily);
    if (Ref<const platform::Font> font = regularFontOfFamily(family, size))
        return font;
    return fallback ? fallback->withSize(size) : nullptr;
}

// A number with a point whatever the locale.
std::u16string fixed(double value, int digits) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    return std::u16string(buffer, result.ptr);
}

std::u16string ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// The run's text as MTEXT: codes escaped, line ends as \P.
std::u16string mtextPiece(const AttributedString& source, platform::Range range) {
    return excapeNewlines(escapeMTextCharacters(source.string().substr(range.location, range.length)));
}

bool meetsOverline(const VLDRangeArray* overlines, platform::Range range) {
    return overlines && overlines->rangeIntersectingRange(range).location != platform::kNotFound;
}

std::optional<std::string> colourString(const TextAttributes& attributes) {
    const Ref<const platform::Color> colour = attributes.color(platform::kForegroundColorAttributeName);
    return colour ? mtextTrueColorString(*colour, false) : std::nullopt;
}

double fontSize(const TextAttributes& attributes) {
    const Ref<const platform::Font> font = attributes.font();
    return font ? font->pointSize() : 0;
}

// The group of one run after the first: what differs from the base, then the text.
std::u16string escapeSequence(const std::u16string& piece, const TextAttributes& run,
                              const TextAttributes& base, bool overlined) {
    std::u16string out = u"{";
    const std::u16string fontCode = mtextFontCode(run);
    if (fontCode != mtextFontCode(base))
        out += fontCode;
    // Sizes are relative to the base font's size, which the entity's height stands for.
    const double baseSize = fontSize(base);
    if (baseSize > kLeastBaseFontSize) {
        const double ratio = fontSize(run) / baseSize;
        if (std::fabs(ratio - 1) > kSizeRatioSlack)
            out += u"\\H" + fixed(ratio, 2) + u"x;";
    }
    if (const std::optional<std::string> colour = colourString(run); colour && colour != colourString(base))
        out += u"\\c" + ascii(*colour) + u";";
    if (const double degrees = obliquenessToDegrees(run.number(platform::kObliquenessAttributeName));
        std::fabs(degrees) >= kLeastObliqueDegrees)
        out += u"\\Q" + fixed(degrees, 0) + u";";
    if (run.contains(platform::kKernAttributeName))
        out +=
            u"\\T" + fixed(kernToTracking(run.number(platform::kKernAttributeName), fontSize(run)), 2) + u";";
    if (run.contains(platform::kExpansionAttributeName)) {
        const double width = expansionToWidthFactor(run.number(platform::kExpansionAttributeName));
        if (std::fabs(width - 1) >= kWidthSlack)
            out += u"\\W" + fixed(width, 2) + u";";
    }
    if (run.number(platform::kUnderlineStyleAttributeName) != 0)
        out += u"\\L";
    if (overlined)
        out += u"\\O";
    return out + piece + u"}";
}

} // namespace

DXFAttributedString::DXFAttributedString(const std::u16string& source, DXFFontStyleRecord* style,
                                         double height, const DXFHeaderSection* header,
                                         const platform::Color* colour, bool formatted)
    : pointSize(std::isfinite(height) ? std::min(height, DXFMTextParser::kMostFontSize) : 0),
      autocadUnits(header ? header->autocadUnitScale() : 0) {
    if (style)
        style->loadAttributes(base, pointSize);
    if (!base.font())
        if (const Ref<const platform::Font> font = defaultBaseFont(pointSize))
            base.set(platform::kFontAttributeName, font);
    if (colour)
        base.set(platform::kForegroundColorAttributeName, Ref<const platform::Color>::retaining(colour));
    parse(source, formatted);
}

DXFAttributedString::DXFAttributedString(const AttributedString& source, const VLDRangeArray* overlineList,
                                         DXFStyleTable& table, DXFHandleRegistry* registry,
                                         std::int32_t dxfRevision) {
    const VLDRange whole(platform::makeRange(0, source.length()));
    const std::vector<VLDAttributeRun> attributeRuns =
        overlineList && overlineList->count() > 0 ? splitAttributeRunsByRanges(whole, source, overlineList)
                                                  : whole.rangesForAttributedString(source);
    if (attributeRuns.empty()) {
        text = excapeNewlines(escapeMTextCharacters(source.string()));
        return;
    }
    base = attributeRuns.front().attributes;
    baseStyle = table.dxfStyleRecordWithNSAttributes(base, registry, dxfRevision);
    if (const Ref<const platform::Font> font = base.font())
        pointSize = font->ascender();
    write(source, overlineList, attributeRuns);
}

DXFAttributedString::~DXFAttributedString() = default;

double DXFAttributedString::baseTextHeight() const {
    const Ref<const platform::Font> font = base.font();
    // The reader asks for a font 1.27 times the height and enlarges one whose ascender falls short until
    // the ascender is that size: the smaller of size and ascender undoes both.
    const double size =
        font ? std::min(font->pointSize(), font->ascender()) : platform::Font::kDefaultPointSize;
    return size / DXFTextEntity::kHeightToFontSize;
}

void DXFAttributedString::parse(const std::u16string& source, bool formatted) {
    text = source;
    runs = DXFMTextParser(base, autocadUnits, formatted).parse(source);
}

void DXFAttributedString::write(const AttributedString& source, const VLDRangeArray* overlineList,
                                const std::vector<VLDAttributeRun>& attributeRuns) {
    const VLDAttributeRun& first = attributeRuns.front();
    // Underline and overline of the first run hold for it alone, so they go into a group of its own.
    std::u16string codes;
    if (first.attributes.number(platform::kUnderlineStyleAttributeName) != 0)
        codes += u"\\L";
    if (meetsOverline(overlineList, first.range))
        codes += u"\\O";
    const std::u16string firstPiece = mtextPiece(source, first.range);
    const Ref<const platform::Color> firstColour =
        first.attributes.color(platform::kForegroundColorAttributeName);
    if (attributeRuns.size() == 1) {
        std::optional<std::string> number;
        if (firstColour)
            number = colorIsNearlyWhite(firstColour.get(), kWhiteSlack)
                         // White text would vanish on the white paper other programs draw on.
                         ? mtextTrueColorString(*platform::Color::calibratedRGB(0, 0, 0), true)
                         : mtextTrueColorString(*firstColour, false);
        if (number)
            text = u"{\\c" + ascii(*number) + u";" + codes + firstPiece + u"}";
        else
            text = codes.empty() ? firstPiece : u"{" + codes + firstPiece + u"}";
        return;
    }
    text =
        wrapWithMTextColor(codes.empty() ? firstPiece : u"{" + codes + firstPiece + u"}", firstColour.get());
    for (std::size_t r = 1; r < attributeRuns.size(); ++r) {
        const VLDAttributeRun& run = attributeRuns[r];
        const bool overlined = meetsOverline(overlineList, run.range);
        const std::u16string piece = mtextPiece(source, run.range);
        const bool plain = mtextRunAttributesMatch(run.attributes, base) && !overlined &&
                           !run.attributes.contains(platform::kObliquenessAttributeName);
        const std::u16string written = plain ? piece : escapeSequence(piece, run.attributes, base, overlined);
        if (!written.empty())
            text += wrapWithMTextColor(written,
                                       run.attributes.color(platform::kForegroundColorAttributeName).get());
    }
}

Ref<const AttributedString> DXFAttributedString::attributedString() {
    if (cached)
        return cached;
    // Most texts are one run: the string is that run, without the copies appending it takes.
    if (runs.size() == 1 && !runs.front().overline && !runs.front().text.empty()) {
        cached =
            platform::make<platform::MutableAttributedString>(runs.front().text, runs.front().attributes);
        return cached;
    }
    const Ref<platform::MutableAttributedString> built = platform::make<platform::MutableAttributedString>();
    for (const Run& run : runs) {
        const std::size_t start = built->length();
        built->appendAttributedString(AttributedString(run.text, run.attributes));
        if (!run.overline)
            continue;
        if (!overlines)
            overlines = platform::make<VLDRangeArray>();
        overlines->addRange(platform::makeRange(start, run.text.size()));
    }
    if (runs.empty())
        cached = platform::make<AttributedString>(std::u16string(), base);
    else
        cached = built;
    return cached;
}

void DXFAttributedString::replaceAttributedString(Ref<const AttributedString> string) {
    cached = std::move(string);
}

std::u16string DXFAttributedString::cleanEscapesWithTextString(const std::u16string& source) {
    std::u16string clean;
    clean.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] != u'\\' || i + 1 == source.size()) {
            clean += source[i];
            continue;
        }
        ++i;
        clean += source[i] == u'P' ? u'\n' : source[i] == u'~' ? u'\u00A0' : source[i];
    }
    return clean;
}
