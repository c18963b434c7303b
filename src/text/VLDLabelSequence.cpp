/*
 * Turns a control string into a numbering scheme, formats values as styled number text, and stores
 * the scheme in property lists. Parsing takes out a quoted format first, then splits the rest at
 * the first colon or semicolon: the part before gives prefix, number and suffix, the part after
 * gives the increment. The number text stays as a style template whose attribute runs are kept
 * beside it, and each formatted value is laid into those runs. One table of stored fields drives
 * both writing and reading; the archive store and the compatibility setting choose between the
 * compact and the full form.
 */
#include "text/VLDLabelSequence.h"

#include "text/LabelPrintfFormat.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDAttrStrArchive.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDProgramFonts.h"
#include "foundation/VLDStoredFields.h"

#include "platform/Locale.h"
#include "platform/LocalizedStrings.h"
#include "platform/MutableAttributedString.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Range;
using platform::Ref;

namespace {

constexpr std::string_view kPrefixKey = "Prefix";
constexpr std::string_view kSuffixKey = "Suffix";
constexpr std::string_view kNumberKey = "Number";
constexpr std::string_view kStrokeColorKey = "StrokeColor";
constexpr std::string_view kFillColorKey = "FillColor";
constexpr std::string_view kFormatKey = "Format";
constexpr std::string_view kStrokeWidthKey = "StrokeWidth";
constexpr std::string_view kFirstValueKey = "FirstValue";
constexpr std::string_view kDeltaValueKey = "DeltaValue";
// Misspelt in every stored file; read and written as it stands.
constexpr std::string_view kPrecisionKey = "Precison";
constexpr std::string_view kAngleKey = "Angle";
constexpr std::string_view kModeKey = "Mode";
constexpr std::string_view kFormLabelTextKey = "FormLabelText";

// Indexed by code minus kFormFixed, so the order must follow the FormLabelText codes.
constexpr std::string_view kFormNames[] = {"Fixed", "Scientific", "printf"};

// Stroke widths below this are no stroke at all.
constexpr double kSmallestStrokeWidth = 0.001;
// Stroke widths are stored only above this.
constexpr double kSmallestStoredStrokeWidth = 0.0001;
// Stroke-width attributes are percentages of the point size.
constexpr double kStrokeWidthScale = 0.1;
// Precisions beyond what a double shows; a hand-made file may hold anything.
constexpr std::int64_t kLargestPrecision = 40;
// Two characters between the quotes at least, so a lone quote or a pair of them is ordinary text.
constexpr std::size_t kShortestQuotedFormat = 2;

constexpr char16_t kQuote = u'"';

bool isSeparator(char16_t c) {
    return c == u':' || c == u';';
}

// Decides what belongs to a number in a control string. Exponent letters do not, so "1e5" ends its
// run after the "1". Surrogate halves are kept away from g_unichar_type, which expects whole code
// points.
bool isNumeric(char16_t c) {
    if (c == u'+' || c == u'-' || c == u',' || c == u'.')
        return true;
    if (c >= u'0' && c <= u'9')
        return true;
    return c >= 0x80 && (c < 0xD800 || c > 0xDFFF) && g_unichar_type(c) == G_UNICODE_DECIMAL_NUMBER;
}

// The result is never empty: searching for an empty string would succeed at position 0 and look
// like a separator found there.
std::u16string decimalSeparator() {
    const std::string& separator = platform::Locale::current()->decimalSeparator();
    return separator.empty() ? u"." : platform::utf16FromUtf8(separator);
}

// An empty or reversed range gives null rather than an empty text, which is how a missing prefix
// or suffix is represented.
Ref<const AttributedString> substring(const AttributedString& text, std::size_t from, std::size_t to) {
    if (to <= from)
        return nullptr;
    return text.attributedSubstringFromRange(platform::makeRange(from, to - from));
}

// Reads a decimal number the way the C library does in the C locale: leading spaces, a sign, digits
// with one ".", an exponent; reading stops at the first character that does not fit, and 0 when none.
double readDecimalNumber(std::u16string_view text) {
    std::size_t position = 0;
    while (position < text.size() && (text[position] == u' ' || text[position] == u'\t'))
        ++position;
    std::string ascii;
    // Reads past the end as a NUL, which matches no digit, sign or point, so the scans below need
    // no bounds checks of their own.
    auto at = [&](std::size_t i) { return i < text.size() ? text[i] : u'\0'; };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    // The sign is kept apart from the collected digits because std::from_chars does not accept a
    // leading plus.
    bool negative = false;
    if (at(position) == u'+' || at(position) == u'-')
        negative = text[position++] == u'-';
    std::size_t digits = 0;
    while (isDigit(at(position))) {
        ascii += static_cast<char>(text[position++]);
        ++digits;
    }
    if (at(position) == u'.') {
        ascii += '.';
        ++position;
        while (isDigit(at(position))) {
            ascii += static_cast<char>(text[position++]);
            ++digits;
        }
    }
    // A lone sign or point has no digits and reads as 0.
    if (digits == 0)
        return 0;
    // The exponent is collected separately and joined only once a digit follows it, so "2e+" still
    // reads as 2.
    if (at(position) == u'e' || at(position) == u'E') {
        std::size_t exponent = position + 1;
        std::string exponentText = "e";
        if (at(exponent) == u'+' || at(exponent) == u'-')
            exponentText += static_cast<char>(text[exponent++]);
        if (isDigit(at(exponent))) {
            while (isDigit(at(exponent)))
                exponentText += static_cast<char>(text[exponent++]);
            ascii += exponentText;
        }
    }
    double value = 0;
    const std::from_chars_result result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // from_chars leaves value unchanged when the result is out of range, so the exponent's sign
    // decides: "1e-999" becomes 0 and "1e999" becomes HUGE_VAL.
    if (result.ec == std::errc::result_out_of_range)
        value = ascii.find("e-") != std::string::npos ? 0 : HUGE_VAL;
    return negative ? -value : value;
}

// The first maximal run of numeric characters, as {start, end}; start == end when there is none.
std::pair<std::size_t, std::size_t> firstNumericRun(std::u16string_view text) {
    std::size_t start = 0;
    while (start < text.size() && !isNumeric(text[start]))
        ++start;
    std::size_t end = start;
    while (end < text.size() && isNumeric(text[end]))
        ++end;
    return {start, end};
}

// The working text once a quoted format is taken out, or none when the text holds no quoted format.
struct QuotedFormat {
    std::string format;
    Ref<const AttributedString> rest;
};

// Looks at the first two quotes only. For Room "%.1f" 1 the format is %.1f and the rest is "Room
// 1", with the spaces from both sides of the quotes kept.
std::optional<QuotedFormat> takeQuotedFormat(const AttributedString& control) {
    const std::u16string& text = control.string();
    if (text.size() < 2)
        return std::nullopt;
    const std::size_t open = text.find(kQuote);
    // A quote in the last position cannot open anything, and the search for its partner would
    // start beyond the text.
    if (open == std::u16string::npos || open + 1 >= text.size())
        return std::nullopt;
    const std::size_t close = text.find(kQuote, open + 1);
    if (close == std::u16string::npos || close - open - 1 < kShortestQuotedFormat)
        return std::nullopt;
    QuotedFormat taken;
    taken.format = platform::utf8FromUtf16(text.substr(open + 1, close - open - 1));
    // The cut is made on a mutable copy, so the caller's string stays as it was and the remaining
    // characters keep their attributes.
    Ref<MutableAttributedString> rest = control.mutableCopy();
    rest->deleteCharactersInRange(platform::makeRange(open, close - open + 1));
    taken.rest = rest;
    return taken;
}

} // namespace

// Keeps numberRuns in step with the template. The runs are cleared before the check, so a null or
// empty number leaves none, and buildAttributedLabelWithValue takes that as having no template.
void VLDLabelSequence::setNumberAttrStr(Ref<const AttributedString> value) {
    number = std::move(value);
    numberRuns.clear();
    if (number && number->length() > 0)
        numberRuns = attributeRunsInRange(*number, platform::makeRange(0, number->length()));
}

// The increment is reset to 0, not to the 1 of a new sequence, so a control string without one
// repeats the first value. The suffix needs no reset here because each path through
// divideControlString assigns it. The drawing mode comes last, since it is read from the number
// just parsed.
void VLDLabelSequence::parseControlString(const AttributedString& control) {
    firstValue = 0;
    precision = 2;
    deltaValue = 0;
    prefix = nullptr;
    setNumberAttrStr(nullptr);
    format.reset();
    divideControlString(control);
    loadTextDrawingMode();
}

void VLDLabelSequence::divideControlString(const AttributedString& control) {
    std::optional<QuotedFormat> quoted = takeQuotedFormat(control);
    if (quoted)
        format = std::move(quoted->format);
    // May refer to the text held inside quoted, so quoted has to live as long as working is used.
    const AttributedString& working = quoted ? *quoted->rest : control;
    const std::u16string& text = working.string();
    // A text that starts with a separator ends parsing at once: ":+1" leaves no texts, and its
    // increment stays 0.
    if (text.empty() || isSeparator(text.front())) {
        prefix = nullptr;
        suffix = nullptr;
        setNumberAttrStr(nullptr);
        return;
    }
    // npos is the largest size value, so the minimum is the earlier of the two separators, or npos
    // when neither occurs.
    const std::size_t separator = std::min(text.find(u':'), text.find(u';'));
    const std::size_t headEnd = std::min(separator, text.size());
    // The first character is not a separator here, so the head has at least one character and
    // substring does not return null.
    readHead(*substring(working, 0, headEnd));
    if (separator < text.size()) {
        // Words around the increment are skipped: "Room 1.00:+1" gives 1 and "1: by 5" gives 5. A
        // tail without a numeric run leaves the 0 set by the reset.
        const std::u16string_view tail = std::u16string_view(text).substr(separator + 1);
        const auto [start, end] = firstNumericRun(tail);
        if (end > start)
            deltaValue = readDecimalNumber(tail.substr(start, end - start));
    }
}

// Splits the head around its first numeric run. "Room 1.00 m" gives the prefix "Room ", the number
// "1.00" and the suffix " m"; any later numbers stay in the suffix.
void VLDLabelSequence::readHead(const AttributedString& head) {
    const std::u16string& text = head.string();
    const auto [start, end] = firstNumericRun(text);
    // Without a number the whole head is the prefix, and the first value 0 and precision 2 from
    // the reset remain.
    if (start == end) {
        prefix = substring(head, 0, text.size());
        suffix = nullptr;
        setNumberAttrStr(nullptr);
        return;
    }
    prefix = substring(head, 0, start);
    suffix = substring(head, end, text.size());
    const std::u16string_view digits = std::u16string_view(text).substr(start, end - start);
    firstValue = readDecimalNumber(digits);
    const std::size_t point = digits.find(decimalSeparator());
    // Counts the characters after the first decimal separator. With "." as the separator, "1.00"
    // has size 4 and its point at 1, so the precision is 2; "7" gives 0.
    precision = point == std::u16string_view::npos ? 0 : static_cast<std::int64_t>(digits.size() - point - 1);
    setNumberAttrStr(substring(head, start, end));
}

// Without a number template the mode, colours and stroke width all keep their current values.
void VLDLabelSequence::loadTextDrawingMode() {
    if (!number || number->length() == 0)
        return;
    const platform::TextAttributes& attributes = number->attributesAtIndex(0);
    fillColor = copyOfColor(attributes.color(platform::kForegroundColorAttributeName).get());
    strokeColor = copyOfColor(attributes.color(platform::kStrokeColorAttributeName).get());
    const platform::AttributeValue* width = attributes.find(platform::kStrokeWidthAttributeName);
    // A missing or negligible width means plain fill; the early return leaves strokeWidth as it
    // was.
    if (!width || std::fabs(width->number()) < kSmallestStrokeWidth) {
        drawingMode = kDrawFill;
        return;
    }
    const Ref<const platform::Font> font = attributes.font();
    const double pointSize = font ? font->pointSize() : platform::Font::kDefaultPointSize;
    strokeWidth = pointSize * std::fabs(width->number()) * kStrokeWidthScale;
    // The sign of the attribute chooses the mode: positive draws the outline only, negative fills
    // as well. That is why the width itself is taken from the absolute value.
    drawingMode = width->number() > 0 ? kDrawStroke : kDrawFillStroke;
}

// The printf form without a format of its own falls through to the fixed one. Precision 3 gives
// "%.3f", or "%.3e" for scientific. The setter accepts any precision, so it is clamped here: 50
// becomes 40 and -1 becomes 0.
std::string VLDLabelSequence::labelFormatStr() const {
    if (form == kFormPrintf && format && !format->empty())
        return *format;
    const std::int64_t digits = std::clamp<std::int64_t>(precision, 0, kLargestPrecision);
    return "%." + std::to_string(digits) + (form == kFormScientific ? "e" : "f");
}

std::string VLDLabelSequence::formatedLabelStringWithValue(double value) const {
    std::optional<LabelPrintfFormat> checked = LabelPrintfFormat::parse(labelFormatStr());
    // A format that is not one number's (from a file or a typing slip) shows the value as Fixed does.
    if (!checked) {
        const std::int64_t digits = std::clamp<std::int64_t>(precision, 0, kLargestPrecision);
        checked = LabelPrintfFormat::parse("%." + std::to_string(digits) + "f");
    }
    // The locale's separator is used for the value, and buildAttributedLabelWithValue searches the
    // template for the same one.
    std::string text = checked->format(value, platform::Locale::current()->decimalSeparator());
    return text.empty() ? "?" : text;
}

// Lays the formatted value over the template's runs in one of three ways: aligned right when it is
// no longer than the template, with extra characters in front, or with extra characters put inside
// a later run. The runs are taken to describe the present number, so runs set through
// setAttributeRangesForNumber need a matching number in place.
Ref<const AttributedString> VLDLabelSequence::buildAttributedLabelWithValue(double value) const {
    const std::u16string formatted = platform::utf16FromUtf8(formatedLabelStringWithValue(value));
    if (numberRuns.empty())
        return platform::make<AttributedString>(formatted, attributesLabelSequence());
    const std::u16string_view s = formatted;
    const std::size_t templateLength = number->length();
    const std::size_t runCount = numberRuns.size();
    Ref<MutableAttributedString> result = platform::make<MutableAttributedString>();
    // Empty pieces and pieces starting past the text are dropped; substr shortens one that reaches
    // beyond the end.
    auto append = [&](std::size_t from, std::size_t length, const platform::TextAttributes& attributes) {
        if (length > 0 && from < s.size())
            result->appendAttributedString(
                AttributedString(std::u16string(s.substr(from, length)), attributes));
    };
    // With the template "10.00" in runs "10" and ".00", the value "7.50" gives cut = 1. The first
    // run keeps only "7" and the second takes ".50", so the fraction keeps its style.
    if (s.size() <= templateLength) {
        // The text lies on the right end of the template; runs wholly left of it vanish.
        const std::size_t cut = templateLength - s.size();
        for (const VLDAttributeRun& run : numberRuns) {
            const std::size_t from = std::max(run.range.location, cut);
            const std::size_t to = run.range.location + run.range.length;
            if (to > from)
                append(from - cut, to - from, run.attributes);
        }
        return result;
    }
    const std::size_t extra = s.size() - templateLength;
    const std::size_t point = number->string().find(decimalSeparator());
    // With the template "10" in runs "1" and "0", the value "1234" has two extra characters: "12"
    // and then "3" take the first style, "4" the second.
    if (runCount == 1 || point == std::u16string::npos) {
        // Extra leading digits take the first run's style.
        append(0, extra, numberRuns.front().attributes);
        for (const VLDAttributeRun& run : numberRuns)
            append(run.range.location + extra, run.range.length, run.attributes);
        return result;
    }
    // The integer part grows inside the run holding or following the decimal separator.
    bool grown = false;
    // Runs starting at or before the separator keep their place and length. The first run after
    // it, or else the last run, takes the extra characters, and those behind move right by as
    // many. The last run takes them if none did before, so no character of the value is lost.
    for (std::size_t i = 0; i < runCount; ++i) {
        const VLDAttributeRun& run = numberRuns[i];
        if (!grown && i + 1 < runCount && run.range.location <= point) {
            append(run.range.location, run.range.length, run.attributes);
        } else if (!grown) {
            append(run.range.location, run.range.length + extra, run.attributes);
            grown = true;
        } else {
            append(run.range.location + extra, run.range.length, run.attributes);
        }
    }
    return result;
}

platform::TextAttributes VLDLabelSequence::attributesLabelSequence() const {
    if (number && number->length() > 0)
        return number->attributesAtIndex(0);
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, defaultFont());
    return attributes;
}

std::string VLDLabelSequence::formLabelTextName(std::int32_t code, bool localize) {
    if (code < kFormFixed || code > kFormPrintf)
        return {};
    const std::string_view name = kFormNames[code - kFormFixed];
    // The printf name is the same in every language, so it is not looked up.
    if (localize && code != kFormPrintf)
        return platform::LocalizedStrings::localized(name);
    return std::string(name);
}

// A name must be matched with the same localize choice it was made with; a localised name need not
// match the plain ones.
std::int32_t VLDLabelSequence::formLabelTextFromString(std::string_view name, bool localize) {
    for (std::int32_t code = kFormFixed; code <= kFormPrintf; ++code)
        if (formLabelTextName(code, localize) == name)
            return code;
    return kFormFixed;
}

const std::vector<std::string>& VLDLabelSequence::formLabelTextNameStrings() {
    // Built on the first call and kept, so the names stay in the language that was current then.
    static const std::vector<std::string> names = {formLabelTextName(kFormFixed, true),
                                                   formLabelTextName(kFormScientific, true),
                                                   formLabelTextName(kFormPrintf, true)};
    return names;
}

// The texts are shared, being const, while the colours go through copyOfColor.
Ref<VLDLabelSequence> VLDLabelSequence::copy() const {
    Ref<VLDLabelSequence> copied = create();
    copied->firstValue = firstValue;
    copied->deltaValue = deltaValue;
    copied->precision = precision;
    copied->angle = angle;
    copied->format = format;
    copied->form = form;
    copied->drawingMode = drawingMode;
    copied->strokeWidth = strokeWidth;
    copied->strokeColor = copyOfColor(strokeColor.get());
    copied->fillColor = copyOfColor(fillColor.get());
    copied->prefix = prefix;
    copied->suffix = suffix;
    // The runs are computed anew from the number, so runs set separately through
    // setAttributeRangesForNumber are not carried over.
    copied->setNumberAttrStr(number);
    return copied;
}

// A null text, or one that cannot be encoded in the full form, writes no key; on reading, a
// missing key keeps what the sequence had.
void VLDLabelSequence::writeAttributedString(PlistDictionary& list, std::string_view key,
                                             const Ref<const AttributedString>& text, bool compact) const {
    if (!text)
        return;
    if (compact) {
        VLDAttrStrArchive archive;
        archive.setAttrStr(text);
        archive.setArchiveStoreRef(archiveStore);
        list.set(std::string(key), archive.propertyListRepresentation());
    } else if (std::optional<platform::PlistData> data = keyedAttributedStringData(text)) {
        list.set(std::string(key), PlistValue::data(std::move(*data)));
    }
}

// A store alone is not enough: the compatibility setting must also differ from its default.
bool VLDLabelSequence::writtenCompact() const {
    return archiveStore && reverseCompatible() != kReverseCompatibleDefault;
}

// The kind of the stored value tells its form, not the current setting. Data is tried as keyed
// first and then as archived; anything else is read as a list with the help of archiveStore, so
// the store has to be set before loading.
Ref<const AttributedString> VLDLabelSequence::readAttributedString(const PlistValue& stored) const {
    if (stored.asData()) {
        if (Ref<const AttributedString> keyed = attributedStringFromKeyedData(stored))
            return keyed;
        return attributedStringFromArchivedData(stored);
    }
    return attributedStringFromList(stored, archiveStore);
}

std::span<const VLDStoredField<VLDLabelSequence>> VLDLabelSequence::storedFields() {
    using Field = VLDStoredField<VLDLabelSequence>;
    using Sequence = VLDLabelSequence;
    // With the largest finite double as the bound, only infinities fall outside the range.
    constexpr double kAny = std::numeric_limits<double>::max();
    // A text in the form the writing asks for; the full form's field reads it, whatever the form it was
    // written in. Text that does not decode keeps what the sequence had, like a missing key.
    using TextReader = void (*)(Sequence&, const PlistValue&, std::string_view);
    // Each text key has two table entries, one per form. Their write conditions exclude each
    // other, so one of them writes, and only the full entry has a reader, so a key is not read
    // twice.
    constexpr auto text = []<auto Member, bool Compact>(std::string_view key) {
        // Member is a template argument and not a capture, which lets the lambda convert to the
        // plain function pointer that the table holds.
        constexpr TextReader reader = [](Sequence& sequence, const PlistValue& list, std::string_view name) {
            const PlistValue stored = list[name];
            if (stored.isNull())
                return;
            Ref<const AttributedString> read = sequence.readAttributedString(stored);
            if (!read)
                return;
            // The number has to go through its setter, or numberRuns would still describe the
            // previous template.
            if constexpr (Member == &Sequence::number)
                sequence.setNumberAttrStr(std::move(read));
            else
                sequence.*Member = std::move(read);
        };
        const Field field = Field::custom(
            key,
            [](const Sequence& sequence, PlistDictionary& list, std::string_view name) {
                sequence.writeAttributedString(list, name, sequence.*Member, Compact);
            },
            Compact ? TextReader{} : reader);
        return field.writtenWhen(
            [](const Sequence& sequence) { return sequence.writtenCompact() == Compact; });
    };
    // A colour in the form the writing asks for; any form reads, and one that does not is none.
    constexpr auto color = []<auto Member>(std::string_view key) {
        return Field::custom(
            key,
            [](const Sequence& sequence, PlistDictionary& list, std::string_view name) {
                const Ref<const platform::Color>& value = sequence.*Member;
                // No colour writes no key.
                if (!value)
                    return;
                PlistValue stored = sequence.writtenCompact() ? colorToCompactPropertyList(value.get())
                                                              : colorToPropertyList(value.get());
                if (!stored.isNull())
                    list.set(std::string(name), std::move(stored));
            },
            [](Sequence& sequence, const PlistValue& list, std::string_view name) {
                if (const PlistValue stored = list[name]; !stored.isNull())
                    sequence.*Member = colorFromPropertyList(stored);
            });
    };
    // Static because the caller gets a span over it, which must stay valid after the return.
    static constexpr Field table[] = {
        // The compact form writes the texts first, the full form the colours.
        text.template operator()<&Sequence::prefix, true>(kPrefixKey),
        text.template operator()<&Sequence::suffix, true>(kSuffixKey),
        text.template operator()<&Sequence::number, true>(kNumberKey),
        color.template operator()<&Sequence::strokeColor>(kStrokeColorKey),
        color.template operator()<&Sequence::fillColor>(kFillColorKey),
        text.template operator()<&Sequence::prefix, false>(kPrefixKey),
        text.template operator()<&Sequence::suffix, false>(kSuffixKey),
        text.template operator()<&Sequence::number, false>(kNumberKey),
        Field::optionalText<&Sequence::format>(kFormatKey),
        Field::real(kStrokeWidthKey, &Sequence::strokeWidth)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::repaired)
            .writtenWhen([](const Sequence& sequence) {
                // Compares the magnitude, so a negative width is stored as well.
                return std::fabs(sequence.strokeWidth) > kSmallestStoredStrokeWidth;
            }),
        // Any finite value numbers labels; an infinite one is read as none, so no label reads "inf".
        // The first value that is none is the first of a new sequence, as it always was.
        Field::real(kFirstValueKey, &Sequence::firstValue)
            .inRange(-kAny, kAny, VLDOutOfRange::repaired)
            .repairedTo(0)
            .infiniteAsNoNumber(),
        Field::real(kDeltaValueKey, &Sequence::deltaValue)
            .inRange(-kAny, kAny, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::realOf<&Sequence::precision>(kPrecisionKey)
            .withPrecision(0)
            .inRange(0, kLargestPrecision, VLDOutOfRange::repaired),
        Field::real(kAngleKey, &Sequence::angle)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::realOf<&Sequence::drawingMode>(kModeKey).withPrecision(0).inRange(kDrawFill, kDrawFillStroke,
                                                                                 VLDOutOfRange::repaired),
        Field::namedCode<&Sequence::form>(
            kFormLabelTextKey,
            [](std::int64_t code) -> std::optional<std::string> {
                // The unlocalised name is stored, so a file reads the same under any language.
                return formLabelTextName(static_cast<std::int32_t>(code), false);
            },
            [](std::string_view name) -> std::int64_t { return formLabelTextFromString(name, false); }),
    };
    return table;
}

// The store reference has to be set before this call if the compact form is wanted, since the
// fields ask writtenCompact as they are written.
PlistValue VLDLabelSequence::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDLabelSequence::loadPropertyListRepresentation(const PlistValue& propertyList) {
    // Anything other than a dictionary leaves the sequence unchanged.
    if (propertyList.isDictionary())
        readStoredFields(storedFields(), propertyList, *this);
}
