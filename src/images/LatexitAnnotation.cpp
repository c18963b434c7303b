// The marked fields an equation editor writes into the PDF of a typeset equation: finding and reading
// them, and writing them into PDF data that lacks them.
#include "images/LatexitEquation.h"

#include "foundation/VLDPercentCoding.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextEncoding.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

using platform::AttributedString;
using platform::Ref;

namespace {

// The encoding the fields are read and written in, one byte per character.
constexpr const char* kFieldEncoding = "MACINTOSH";
constexpr char kUnmappedCharacter = '?';
// The text attributes of strings read from the fields.
constexpr std::string_view kFieldFontFamily = "Lucida Grande";
// The keyword of a PDF trailer before the offset of its cross-reference table.
constexpr std::string_view kStartxref = "startxref";
constexpr double kFieldFontSize = 14;

struct FieldMarkers {
    std::string_view open;
    std::string_view close;
};
constexpr FieldMarkers kPreambleField{"/Preamble (ESannop", "ESannopend"};
constexpr FieldMarkers kEscapedPreambleField{"/EscapedPreamble (ESannoep", "ESannoepend"};
constexpr FieldMarkers kModeField{"/Type (EEtype", "EEtypeend"};
constexpr FieldMarkers kSubjectField{"/Subject (ESannot", "ESannotend"};
constexpr FieldMarkers kEscapedSubjectField{"/EscapedSubject (ESannoes", "ESannoesend"};
constexpr FieldMarkers kMagnificationField{"/Magnification (EEmag", "EEmagend"};
constexpr FieldMarkers kColorField{"/Color (EEcol", "EEcolend"};
constexpr FieldMarkers kBackgroundField{"/BKColor (EEbkc", "EEbkcend"};
constexpr FieldMarkers kBaselineField{"/Baseline (EEbas", "EEbasend"};
constexpr FieldMarkers kTitleField{"/Title (EEtitle", "EEtitleend"};

// The characters the editor's fields spell out, in the order they are replaced both ways.
constexpr std::pair<std::string_view, std::string_view> kFieldEscapes[] = {
    {"\\", "ESslash"}, {"{", "ESleftbrack"}, {"}", "ESrightbrack"}, {"$", "ESdollar"}};

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t found; (found = text.find(from, at)) != std::string::npos; at = found + from.size())
        result.append(text, at, found - at).append(to);
    result.append(text, at, std::string::npos);
    return result;
}

std::string escapeFieldText(std::string text) {
    for (const auto& [character, escape] : kFieldEscapes)
        text = replaceAll(std::move(text), character, escape);
    return text;
}

std::string unescapeFieldText(std::string text) {
    for (const auto& [character, escape] : kFieldEscapes)
        text = replaceAll(std::move(text), escape, character);
    return text;
}

// The fields stand inside parenthesised PDF strings: their own parentheses and backslashes are written
// with a backslash, or an unbalanced one would end the string and break the file.
std::string pdfStringEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

std::string pdfStringUnescaped(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size())
            ++i;
        plain.push_back(text[i]);
    }
    return plain;
}

// The stretches of a PDF that are stream data, where a marker is only bytes of the stream.
class StreamData {
public:
    explicit StreamData(std::string_view pdf) {
        static constexpr std::string_view kStream = "stream";
        static constexpr std::string_view kEndStream = "endstream";
        std::size_t at = 0;
        while ((at = pdf.find(kStream, at)) != std::string_view::npos) {
            if (at >= 3 && pdf.substr(at - 3, 3) == "end") {
                at += kStream.size();
                continue;
            }
            const std::size_t start = at + kStream.size();
            const std::size_t end = pdf.find(kEndStream, start);
            stretches.emplace_back(start, end == std::string_view::npos ? pdf.size() : end);
            if (end == std::string_view::npos)
                break;
            at = end + kEndStream.size();
        }
    }

    bool contains(std::size_t position) const {
        for (const auto& [start, end] : stretches)
            if (position >= start && position < end)
                return true;
        return false;
    }
    std::size_t find(std::string_view pdf, std::string_view needle, std::size_t from) const {
        for (std::size_t at = pdf.find(needle, from); at != std::string_view::npos;
             at = pdf.find(needle, at + 1))
            if (!contains(at))
                return at;
        return std::string_view::npos;
    }
    std::size_t rfind(std::string_view pdf, std::string_view needle) const {
        for (std::size_t at = pdf.rfind(needle); at != std::string_view::npos;
             at = at == 0 ? std::string_view::npos : pdf.rfind(needle, at - 1))
            if (!contains(at))
                return at;
        return std::string_view::npos;
    }

private:
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
};

// A field's raw bytes: after the first opening marker up to the next one, cut at the closing marker.
// A field whose closing marker is missing is absent: its value could not be told from the file after it.
std::optional<std::string_view> rawField(std::string_view pdf, const StreamData& streams,
                                         const FieldMarkers& field) {
    const std::size_t open = streams.find(pdf, field.open, 0);
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t start = open + field.open.size();
    const std::size_t nextOpen = streams.find(pdf, field.open, start);
    const std::string_view region =
        pdf.substr(start, nextOpen == std::string_view::npos ? std::string_view::npos : nextOpen - start);
    const std::size_t close = region.find(field.close);
    if (close == std::string_view::npos || streams.contains(start + close))
        return std::nullopt;
    return region.substr(0, close);
}

std::optional<std::string> textField(std::string_view pdf, const StreamData& streams,
                                     const FieldMarkers& field) {
    const std::optional<std::string_view> raw = rawField(pdf, streams, field);
    if (!raw)
        return std::nullopt;
    return platform::decodeEightBitText(pdfStringUnescaped(*raw), kFieldEncoding);
}

double leadingDouble(std::string_view text) {
    const std::string terminated(text);
    const double value = std::strtod(terminated.c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

std::int32_t leadingInteger(std::string_view text) {
    const double value = leadingDouble(text);
    return static_cast<std::int32_t>(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

Ref<const AttributedString> fieldString(std::string_view utf8) {
    platform::TextAttributes attributes;
    Ref<const platform::Font> font = platform::Font::withFamily(kFieldFontFamily, kFieldFontSize);
    attributes.set(platform::kFontAttributeName, font ? font : platform::Font::defaultFont(kFieldFontSize));
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
    return platform::make<AttributedString>(utf8, attributes);
}

// The escaped fields hold '?' for characters their encoding lacks, the percent-coded ones hold them
// exactly: the exact text is taken when it is the same text but for those characters.
std::string exactForm(std::string lossy, const std::optional<std::string>& coded) {
    if (!coded)
        return lossy;
    std::optional<std::string> exact = percentDecodedString(*coded);
    if (!exact || *exact == lossy)
        return lossy;
    const std::string encoded = platform::encodeUTF8TextLossy(*exact, kFieldEncoding, kUnmappedCharacter);
    return platform::decodeEightBitText(encoded, kFieldEncoding) == lossy ? std::move(*exact) : lossy;
}

std::size_t characterCount(std::string_view utf8) {
    return platform::utf16FromUtf8(utf8).size();
}

std::string annotationColorText(const platform::Color* color, const Ref<const platform::Color>& fallback) {
    Ref<const platform::Color> rgb =
        color ? color->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace) : nullptr;
    if (!rgb)
        rgb = fallback->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace);
    return fmt::format("{:f} {:f} {:f} {:f}", rgb->redComponent(), rgb->greenComponent(),
                       rgb->blueComponent(), rgb->alphaComponent());
}

std::string fieldBytes(const Ref<const AttributedString>& text) {
    const std::string utf8 = text ? text->utf8String() : std::string();
    return pdfStringEscaped(
        platform::encodeUTF8TextLossy(escapeFieldText(utf8), kFieldEncoding, kUnmappedCharacter));
}

std::string annotationText(const LatexitEquation& equation) {
    const std::string preamble = equation.preamble() ? equation.preamble()->utf8String() : std::string();
    const std::string source = equation.sourceText() ? equation.sourceText()->utf8String() : std::string();
    const std::string title = pdfStringEscaped(platform::encodeUTF8TextLossy(
        equation.title().value_or(std::string()), kFieldEncoding, kUnmappedCharacter));
    return fmt::format("\nobj\n<<\n/Encoding /MacRomanEncoding\n"
                       "/Preamble (ESannop{}ESannopend)\n/EscapedPreamble (ESannoep{}ESannoepend)\n"
                       "/Subject (ESannot{}ESannotend)\n/EscapedSubject (ESannoes{}ESannoesend)\n"
                       "/Type (EEtype{}EEtypeend)\n/Color (EEcol{}EEcolend)\n/BKColor (EEbkc{}EEbkcend)\n"
                       "/Title (EEtitle{}EEtitleend)\n/Magnification (EEmag{:f}EEmagend)\n"
                       "/Baseline (EEbas{:f}EEbasend)\n>>\nendobj\n",
                       fieldBytes(equation.preamble()), percentEncodedUserString(preamble),
                       fieldBytes(equation.sourceText()), percentEncodedUserString(source), equation.mode(),
                       annotationColorText(equation.color().get(), platform::Color::black()),
                       annotationColorText(equation.backgroundColor().get(), platform::Color::white()), title,
                       equation.pointSize(), equation.baseline());
}

// The offset written on the line after the one at lineStart; 0 when that line holds no number, nothing
// when the number does not fit 64 bits.
std::optional<std::uint64_t> offsetAfterLine(std::string_view pdf, std::size_t lineStart) {
    std::size_t at = pdf.find_first_of("\r\n", lineStart);
    if (at == std::string_view::npos)
        return 0;
    at = pdf.find_first_not_of("\r\n \t", at);
    if (at == std::string_view::npos)
        return 0;
    std::uint64_t offset = 0;
    const auto [end, error] = std::from_chars(pdf.data() + at, pdf.data() + pdf.size(), offset);
    if (error == std::errc::result_out_of_range)
        return std::nullopt;
    return error == std::errc() ? offset : 0;
}

// Whether the data ends with the trailer whose "startxref" keyword lies at startxref: blanks, the keyword
// at the start of its line, the offset and "%%EOF". The annotated data is cut there and given a trailer of
// its own, so anything else after it (a later update behind a stream that never ends) would be lost.
bool endsWithTrailerAt(std::string_view pdf, std::size_t lineStart, std::size_t startxref) {
    constexpr std::string_view kBlanks = " \t\r\n\f";
    if (pdf.substr(lineStart, startxref - lineStart).find_first_not_of(kBlanks) != std::string_view::npos)
        return false;
    std::string_view rest = pdf.substr(startxref + kStartxref.size());
    const auto skip = [&rest](std::string_view set) {
        rest.remove_prefix(std::min(rest.find_first_not_of(set), rest.size()));
    };
    skip(kBlanks);
    skip("0123456789");
    skip(kBlanks);
    if (rest.starts_with("%%EOF"))
        rest.remove_prefix(5);
    skip(kBlanks);
    return rest.empty();
}

} // namespace

Ref<const platform::Color> colorFromAnnotationText(std::string_view text) {
    if (text.size() < 3)
        return nullptr;
    const std::string terminated(text);
    const char* at = terminated.c_str();
    float components[4];
    for (float& component : components) {
        char* end = nullptr;
        component = std::strtof(at, &end);
        if (end == at || !std::isfinite(component))
            return nullptr;
        at = end;
    }
    return platform::Color::calibratedRGB(components[0], components[1], components[2], components[3]);
}

Ref<LatexitEquation> LatexitEquation::equationWithAnnotatedPDFData(std::string_view pdf) {
    const StreamData streams(pdf);
    Ref<LatexitEquation> equation = make();
    bool anyField = false;
    const auto text = [&](const FieldMarkers& field) {
        std::optional<std::string> value = textField(pdf, streams, field);
        anyField = anyField || value.has_value();
        return value;
    };

    // An empty preamble is no preamble: the stored form keeps none, so it reads back the same.
    std::string preambleText;
    if (std::optional<std::string> preamble = text(kPreambleField))
        preambleText = exactForm(unescapeFieldText(std::move(*preamble)),
                                 textField(pdf, streams, kEscapedPreambleField));
    else if (std::optional<std::string> coded = text(kEscapedPreambleField))
        preambleText = percentDecodedString(*coded).value_or(std::string());
    if (!preambleText.empty())
        equation->setPreamble(fieldString(preambleText));
    if (const std::optional<std::string> mode = text(kModeField))
        equation->setMode(leadingInteger(*mode));

    std::string source = exactForm(unescapeFieldText(text(kSubjectField).value_or(std::string())),
                                   textField(pdf, streams, kEscapedSubjectField));
    if (characterCount(source) < 2)
        if (const std::optional<std::string> coded = text(kEscapedSubjectField))
            source = percentDecodedString(*coded).value_or(std::string());
    if (characterCount(source) >= 2) {
        if (equation->mode() == kEqnarrayMode)
            source = "\\begin{eqnarray*}\n" + source + "\n\\end{eqnarray*}";
        equation->setSourceText(fieldString(source));
    }

    if (const std::optional<std::string> magnification = text(kMagnificationField))
        equation->setPointSize(leadingDouble(*magnification));
    const std::optional<std::string> color = text(kColorField);
    equation->setColor(color ? colorFromAnnotationText(*color) : platform::Color::black());
    const std::optional<std::string> background = text(kBackgroundField);
    equation->setBackgroundColor(background ? colorFromAnnotationText(*background)
                                            : platform::Color::white());
    if (const std::optional<std::string> baseline = text(kBaselineField))
        equation->setBaseline(leadingDouble(*baseline));
    if (std::optional<std::string> title = text(kTitleField); title && !title->empty())
        equation->setTitle(std::move(*title));
    equation->setDate(platform::Date::now());
    return anyField ? equation : nullptr;
}

platform::PlistData annotatePDFData(const LatexitEquation& equation, std::string_view pdf) {
    const platform::PlistData unchanged(pdf.begin(), pdf.end());
    const StreamData streams(pdf);
    const std::size_t startxref = streams.rfind(pdf, kStartxref);
    if (startxref == std::string_view::npos)
        return unchanged;
    const std::size_t lineBreak = pdf.find_last_of("\r\n", startxref);
    const std::size_t lineStart = lineBreak == std::string_view::npos || startxref == 0 ? 0 : lineBreak + 1;
    if (!endsWithTrailerAt(pdf, lineStart, startxref))
        return unchanged;
    std::size_t table = streams.rfind(pdf, "\nxref");
    if (table != std::string_view::npos && table >= lineStart)
        table = std::string_view::npos;
    const std::optional<std::uint64_t> oldOffset = offsetAfterLine(pdf, startxref);
    if (!oldOffset)
        return unchanged;

    // Already in the field encoding: its text fields are encoded one by one, the rest is ASCII.
    const std::string annotation = annotationText(equation);
    std::uint64_t newOffset = *oldOffset;
    if (table != std::string_view::npos && __builtin_add_overflow(*oldOffset, annotation.size(), &newOffset))
        return unchanged;

    const std::size_t cut = table != std::string_view::npos ? table : lineStart;
    std::string result;
    result.reserve(pdf.size() + annotation.size() + 32);
    result.append(pdf.substr(0, cut)).append(annotation);
    if (table != std::string_view::npos)
        result.append(pdf.substr(table, lineStart - table));
    result.append(fmt::format("startxref\n{}\n%%EOF", newOffset));
    return platform::PlistData(result.begin(), result.end());
}
