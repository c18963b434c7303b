/*
 * Checks how a typed control string becomes numbered labels, and how a sequence formats, styles,
 * copies and stores them. Parsing splits the string into prefix, number, suffix, increment and
 * optional quoted format; the number piece also supplies the first value, the precision and the
 * text style. Formatting turns a value into text by the chosen form, and that text is then spread
 * over the number's styled runs. The current locale is shared state that affects both parsing and
 * formatting, so tests change it through a scope object. Short colour codes and "-" for missing
 * pieces keep the expected tables readable.
 */
#include "text/VLDLabelSequence.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"

#include "platform/Locale.h"
#include "platform/MutableAttributedString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::AttributedString;
using platform::Color;
using platform::MutableAttributedString;
using platform::PlistValue;
using platform::Ref;
using platform::TextAttributes;

namespace {

// Installs a locale with its own decimal separator while it lasts.
class DecimalSeparatorScope {
public:
    explicit DecimalSeparatorScope(std::string_view separator) {
        platform::Locale locale;
        locale.setDecimalSeparator(separator);
        platform::Locale::setCurrent(locale);
    }
    // Puts back a default locale, not the one that was current before, so these scopes are not
    // meant to be nested.
    ~DecimalSeparatorScope() { platform::Locale::setCurrent(platform::Locale()); }
};

// The red value serves as a label for the run; whole tenths survive the round trip through
// describeRuns, so 0.6 comes back as 6.
TextAttributes colored(double red) {
    return TextAttributes{{std::string(platform::kForegroundColorAttributeName), Color::calibratedRGB(red, 0, 0)}};
}

// Text in runs, each run coloured by its own red value so that runs can be told apart.
Ref<AttributedString> runs(const std::vector<std::pair<std::string, double>>& segments) {
    // Each segment is appended with its own colour, so run borders fall exactly between the
    // segments, even in the middle of a number.
    Ref<MutableAttributedString> text = platform::make<MutableAttributedString>();
    for (const auto& [segment, red] : segments)
        text->appendAttributedString(AttributedString(segment, colored(red)));
    return text;
}

// The runs of text as "characters/red" entries.
std::vector<std::string> describeRuns(const AttributedString& text) {
    std::vector<std::string> described;
    // Covers the full length, so characters that lost their colour show up as a run ending in "/-"
    // instead of disappearing.
    for (const AttributedString::Run& run : text.attributeRuns(platform::makeRange(0, text.length()))) {
        const Ref<const Color> color = run.attributes->color(platform::kForegroundColorAttributeName);
        std::string characters = platform::utf8FromUtf16(text.string().substr(run.range.location, run.range.length));
        described.push_back(characters + "/" + (color ? std::to_string(static_cast<int>(color->redComponent() * 10)) : "-"));
    }
    return described;
}

// A missing string reads "-", while an existing empty one would read "", so the tables can tell a
// piece that was not set from an empty one.
std::string text(const Ref<const AttributedString>& string) {
    return string ? string->utf8String() : "-";
}

Ref<VLDLabelSequence> parsed(std::string_view control) {
    Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
    sequence->parseControlString(AttributedString(control));
    return sequence;
}

// Steps from the first value by the increment, as a laid-out sequence would. The texts hold the
// number without prefix and suffix, which is why "Room 1; 2" is listed as 1, 3, 5.
std::vector<std::string> labels(const VLDLabelSequence& sequence, int count) {
    std::vector<std::string> shown;
    double value = sequence.firstValueLabelSequence();
    for (int i = 0; i < count; ++i, value += sequence.deltaValueLabelSequence())
        shown.push_back(text(sequence.buildAttributedLabelWithValue(value)));
    return shown;
}

} // namespace

TEST(VLDLabelSequence, ControlStringsDivideIntoTheirParts) {
    struct Case {
        const char* control;
        const char* prefix;
        const char* number;
        const char* suffix;
        // The leading part of the number piece that reads as a number: "1.2.3" gives 1.2, and
        // "1e3" gives 1 with "e3" left to the suffix.
        double first;
        // Counts the characters after the first decimal separator of the number piece, so "1.00"
        // gives 2 and "1.2.3" gives 3. Without a number the default of 2 stays.
        std::int64_t precision;
        // Zero when the text after the separator is no number, as in "1:x", and also when there is
        // no number piece at all, as in ":5".
        double increment;
        // Quoted text counts as a format when it holds a percent sign, before or after the rest.
        // Quotes around "x" or around nothing stay in the prefix as typed.
        const char* format;
    };
    // The number starts at the first digit, sign or decimal separator, whatever follows. In "No.
    // 1.5:+0.5" the point after "No" is therefore the number piece, worth 0 with precision 0, and
    // " 1.5" becomes the suffix. Both ":" and ";" lead to the increment, and a second separator
    // ends it, so "1:2:3" steps by 2.
    const Case cases[] = {
        {"1.00:+1", "-", "1.00", "-", 1, 2, 1, "-"},
        {"1", "-", "1", "-", 1, 0, 0, "-"},
        {"-3.25:-0.25", "-", "-3.25", "-", -3.25, 2, -0.25, "-"},
        {"A1B", "A", "1", "B", 1, 0, 0, "-"},
        {"Room 1; 2", "Room ", "1", "-", 1, 0, 2, "-"},
        {"N° 12.50 €:2.5", "N° ", "12.50", " €", 12.5, 2, 2.5, "-"},
        {"  7 : 2", "  ", "7", " ", 7, 0, 2, "-"},
        {"1:2:3", "-", "1", "-", 1, 0, 2, "-"},
        {"1:x", "-", "1", "-", 1, 0, 0, "-"},
        {"1:", "-", "1", "-", 1, 0, 0, "-"},
        {"1e3:1", "-", "1", "e3", 1, 0, 1, "-"},
        {"1,5:0,5", "-", "1,5", "-", 1, 0, 0, "-"},
        {"1.2.3:1", "-", "1.2.3", "-", 1.2, 3, 1, "-"},
        {"No. 1.5:+0.5", "No", ".", " 1.5", 0, 0, 0.5, "-"},
        {"abc", "abc", "-", "-", 0, 2, 0, "-"},
        {":5", "-", "-", "-", 0, 2, 0, "-"},
        {";5", "-", "-", "-", 0, 2, 0, "-"},
        {"", "-", "-", "-", 0, 2, 0, "-"},
        {"1.00:+1\"%03.0f\"", "-", "1.00", "-", 1, 2, 1, "%03.0f"},
        {"\"%03.0f\"1.00:+1", "-", "1.00", "-", 1, 2, 1, "%03.0f"},
        {"\"%d\"5:1", "-", "5", "-", 5, 0, 1, "%d"},
        {"\"x\"1:2", "\"x\"", "1", "-", 1, 0, 2, "-"},
        {"\"\"1:2", "\"\"", "1", "-", 1, 0, 2, "-"},
        {"1:2\"", "-", "1", "-", 1, 0, 2, "-"},
        {"\"%d\"", "-", "-", "-", 0, 2, 0, "%d"},
        {"\"%d\":4", "-", "-", "-", 0, 2, 0, "%d"},
        {"٣:١", "-", "٣", "-", 0, 0, 0, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const Ref<VLDLabelSequence> sequence = parsed(c.control);
        EXPECT_EQ(text(sequence->prefixAttrStr()), c.prefix);
        EXPECT_EQ(text(sequence->numberAttrStr()), c.number);
        EXPECT_EQ(text(sequence->suffixAttrStr()), c.suffix);
        EXPECT_DOUBLE_EQ(sequence->firstValueLabelSequence(), c.first);
        EXPECT_EQ(sequence->precisionLabelSequence(), c.precision);
        EXPECT_DOUBLE_EQ(sequence->deltaValueLabelSequence(), c.increment);
        EXPECT_EQ(sequence->formatStr().value_or("-"), c.format);
    }
}

TEST(VLDLabelSequence, ReparsingForgetsTheOldFormatButKeepsTheForm) {
    Ref<VLDLabelSequence> sequence = parsed("\"%d\"5:1");
    sequence->setFormLabelText(VLDLabelSequence::kFormPrintf);
    // The %d conversion cuts the fraction off, so 7.9 becomes 7.
    EXPECT_EQ(sequence->formatedLabelStringWithValue(7.9), "7");
    sequence->parseControlString(AttributedString("Room 1; 2"));
    EXPECT_EQ(sequence->formLabelText(), VLDLabelSequence::kFormPrintf);
    EXPECT_FALSE(sequence->formatStr());
    // The form is still printf, but with no format it falls back to fixed notation with the new
    // precision 0, which rounds 7.9 to 8.
    EXPECT_EQ(sequence->formatedLabelStringWithValue(7.9), "8");
}

TEST(VLDLabelSequence, SequencesShowTheirLabels) {
    EXPECT_EQ(labels(*parsed("1.00:+1"), 3), (std::vector<std::string>{"1.00", "2.00", "3.00"}));
    EXPECT_EQ(labels(*parsed("1"), 3), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(labels(*parsed("Room 1; 2"), 3), (std::vector<std::string>{"1", "3", "5"}));
    // With no number piece the first value and the increment are 0 and the precision is 2, so the
    // same 0.00 repeats.
    EXPECT_EQ(labels(*parsed(":5"), 2), (std::vector<std::string>{"0.00", "0.00"}));
}

TEST(VLDLabelSequence, PiecesKeepTheStylesTheyWereTypedIn) {
    Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
    // The pieces do not line up with the runs: the prefix spans two of them and must keep both
    // colours, while the separator and increment sit in a run that no label shows.
    sequence->parseControlString(*runs({{"Ro", 0.2}, {"om ", 0.4}, {"1", 0.6}, {"; 2", 0.8}}));
    EXPECT_EQ(describeRuns(*sequence->prefixAttrStr()), (std::vector<std::string>{"Ro/2", "om /4"}));
    EXPECT_EQ(describeRuns(*sequence->buildAttributedLabelWithValue(3)), (std::vector<std::string>{"3/6"}));
    ASSERT_TRUE(sequence->textFillColor());
    // The sequence's fill colour comes from the number's run (0.6), not from the prefix that the
    // string begins with.
    EXPECT_DOUBLE_EQ(sequence->textFillColor()->redComponent(), 0.6);
}

TEST(VLDLabelSequence, NumberFormsFormatOneValue) {
    struct Case {
        // The locale's separator replaces the decimal point of the formatted number itself. Points
        // in the surrounding text stay, so with a comma "No. %.1f" gives "No. 2,5" and "%d." gives
        // "2.".
        const char* separator;
        std::int32_t form;
        // Used by the printf form alone: the fixed form ignores "%d" here. Null leaves the format
        // unset and "" sets an empty one; both fall back to fixed notation.
        const char* format;
        // A negative precision counts as 0, so -3 shows 2.5 as "2"; the tie goes to the even
        // digit.
        std::int64_t precision;
        // Integer conversions need a whole number first: the fraction is cut towards zero (-2.7
        // gives -2), values beyond the 64-bit range stop at its limit (1e300), and NaN becomes 0.
        // Converting such doubles directly would be undefined behaviour.
        double value;
        const char* shown;
    };
    using S = VLDLabelSequence;
    const Case cases[] = {
        {".", S::kFormFixed, nullptr, 2, 2.5, "2.50"},
        {".", S::kFormScientific, nullptr, 2, 2.5, "2.50e+00"},
        {",", S::kFormFixed, nullptr, 2, 2.5, "2,50"},
        {",", S::kFormScientific, nullptr, 2, 2.5, "2,50e+00"},
        {".", S::kFormFixed, "%d", 0, 2.5, "2"},
        {".", S::kFormPrintf, nullptr, 1, 2.5, "2.5"},
        {".", S::kFormPrintf, "", 1, 2.5, "2.5"},
        {".", S::kFormPrintf, "%03.0f", 2, 3, "003"},
        {".", S::kFormPrintf, "%d", 2, -2.7, "-2"},
        {".", S::kFormPrintf, "%d", 2, 2.7, "2"},
        {".", S::kFormPrintf, "%x", 2, 255.9, "ff"},
        {".", S::kFormPrintf, "%d", 2, 1e300, "9223372036854775807"},
        {".", S::kFormPrintf, "%d", 2, std::nan(""), "0"},
        {",", S::kFormPrintf, "%.1f", 2, 2.5, "2,5"},
        {",", S::kFormPrintf, "No. %.1f", 2, 2.5, "No. 2,5"},
        {",", S::kFormPrintf, "%d.", 2, 2.5, "2."},
        {".", S::kFormPrintf, "N° %+.1f €", 2, 2.5, "N° +2.5 €"},
        {".", S::kFormPrintf, "%5.1f%%", 2, 2.5, "  2.5%"},
        {".", S::kFormPrintf, "%ld", 2, 12.5, "12"},
        {".", S::kFormPrintf, "%i", 2, -12.5, "-12"},
        {".", S::kFormPrintf, "%-4dx", 2, 7, "7   x"},
        {".", S::kFormFixed, nullptr, -3, 2.5, "2"},
        {".", S::kFormFixed, nullptr, 2, 1e300 * 1e300, "inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format ? c.format : "(none)") + " form " + std::to_string(c.form) +
                     " value " + std::to_string(c.value));
        // Has to live until the value is formatted, and ends with each iteration so that the next
        // row starts from the default locale.
        DecimalSeparatorScope locale(c.separator);
        Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
        sequence->setFormLabelText(c.form);
        if (c.format)
            sequence->setFormatStr(std::string(c.format));
        sequence->setPrecisionLabelSequence(c.precision);
        EXPECT_EQ(sequence->formatedLabelStringWithValue(c.value), c.shown);
    }
}

TEST(VLDLabelSequence, FormatsFromOutsideNeverReadAMissingArgument) {
    // Each would read past the one value (or write through it) if handed to printf as it stands; none is
    // one number's format, so the value shows as Fixed with the sequence's precision.
    struct Case {
        const char* format;
        const char* shown;
    };
    // A format with no usable number conversion, a star, or two number conversions is dropped
    // whole, and 2.5 appears as 2.50. When exactly one number conversion is usable, that one is
    // filled in and other percent sequences stay as plain text: "%s %d" gives "%s 2" and "%d%"
    // gives "2%".
    const Case cases[] = {
        {"%s", "2.50"},        {"%n", "2.50"},          {"%*d", "2.50"},        {"%.*f", "2.50"},
        {"%d %d", "2.50"},     {"%f%s", "2.500000%s"},       {"%", "2.50"},          {"%%", "2.50"},
        {"100%", "2.50"},      {"%p", "2.50"},          {"%c", "2.50"},         {"%1$d", "2.50"},
        {"%s %d", "%s 2"},     {"%q%d", "%q2"},         {"%d%", "2%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
        sequence->setFormLabelText(VLDLabelSequence::kFormPrintf);
        sequence->setFormatStr(std::string(c.format));
        EXPECT_EQ(sequence->formatedLabelStringWithValue(2.5), c.shown);
    }
}

TEST(VLDLabelSequence, HugeWidthsAndPrecisionsAreCapped) {
    Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
    sequence->setFormLabelText(VLDLabelSequence::kFormPrintf);
    sequence->setFormatStr(std::string("%.1000000000f"));
    // The digit "2" and the point, followed by 40 decimals, which is the cap.
    EXPECT_EQ(sequence->formatedLabelStringWithValue(2.5).size(), 2u + 40u);
    // This width does not fit in 64 bits, so reading it digit by digit must stop at the cap of 64
    // before it overflows.
    sequence->setFormatStr(std::string("%99999999999999999999d"));
    EXPECT_EQ(sequence->formatedLabelStringWithValue(2.5).size(), 64u);
    sequence->setFormLabelText(VLDLabelSequence::kFormFixed);
    sequence->setPrecisionLabelSequence(1'000'000'000'000);
    // The cap on decimals also holds for the precision field, which reaches the fixed form without
    // passing through a format string.
    EXPECT_EQ(sequence->formatedLabelStringWithValue(2.5).size(), 2u + 40u);
}

TEST(VLDLabelSequence, CommaLocaleCountsDecimalsAfterTheComma) {
    // Set before parsing, because the separator decides how many decimals the number piece is
    // found to have.
    DecimalSeparatorScope locale(",");
    const Ref<VLDLabelSequence> sequence = parsed("1,5");
    EXPECT_EQ(sequence->precisionLabelSequence(), 1);
    // The comma counts for the precision and for the output, while the first value is read up to
    // the comma and is 1.
    EXPECT_DOUBLE_EQ(sequence->firstValueLabelSequence(), 1);
    EXPECT_EQ(text(sequence->buildAttributedLabelWithValue(2.5)), "2,5");
}

TEST(VLDLabelSequence, StyledRunsTakeTheFormattedText) {
    struct Case {
        // The number piece is its own template: its run lengths decide how the characters of a new
        // value are shared out among the styles.
        std::vector<std::pair<std::string, double>> templateRuns;
        const char* format;
        double value;
        std::vector<std::string> result;
    };
    // A text as long as the template maps character by character. A longer one with a decimal
    // point fills the early runs to their length and gives the rest to the last: 10.00 over "1"
    // and ".00" becomes "1" and "0.00". Without a point the first run grows instead: 345 becomes
    // "34" and "5". A shorter text drops leading runs: 45 over three single digits uses the second
    // and third.
    const Case cases[] = {
        {{{"1.00", 0.1}}, "%.2f", 10, {"10.00/1"}},
        {{{"1", 0.1}, {".00", 0.2}}, "%.2f", 2, {"2/1", ".00/2"}},
        {{{"1", 0.1}, {".00", 0.2}}, "%.2f", 10, {"1/1", "0.00/2"}},
        {{{"1", 0.1}, {".", 0.2}, {"00", 0.3}}, "%.2f", 123.45, {"1/1", "2/2", "3.45/3"}},
        {{{"1", 0.1}, {".", 0.2}, {"00", 0.3}}, "%.1f", 9.5, {"9/2", ".5/3"}},
        {{{"12", 0.1}, {".5", 0.2}}, "%.2f", 3.25, {"3./1", "25/2"}},
        {{{"1", 0.1}, {"2", 0.2}}, "%.0f", 345, {"34/1", "5/2"}},
        {{{"1", 0.1}, {"2", 0.2}, {"3", 0.3}}, "%.0f", 45, {"4/2", "5/3"}},
        {{{"1", 0.1}, {".0", 0.2}, {"0", 0.3}}, "%.2f", 123.45, {"1/1", "23/2", ".45/3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
        Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
        // Set directly, without parsing, so the template has exactly the runs of the table row.
        sequence->setNumberAttrStr(runs(c.templateRuns));
        sequence->setFormLabelText(VLDLabelSequence::kFormPrintf);
        sequence->setFormatStr(std::string(c.format));
        EXPECT_EQ(describeRuns(*sequence->buildAttributedLabelWithValue(c.value)), c.result);
    }
}

TEST(VLDLabelSequence, StrokeWidthOfTheNumberSetsTheDrawingMode) {
    struct Case {
        double strokeAttribute;
        std::int32_t mode;
        double width;
    };
    // The sign picks the mode: a positive stroke width draws the outline alone, a negative one
    // fills as well, and the resulting width is positive in both cases. A value as small as 0.0005
    // counts as no stroke.
    const Case cases[] = {{0, VLDLabelSequence::kDrawFill, 0},
                          {0.0005, VLDLabelSequence::kDrawFill, 0},
                          {3, VLDLabelSequence::kDrawStroke, 6},
                          {-3, VLDLabelSequence::kDrawFillStroke, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strokeAttribute);
        TextAttributes attributes{{std::string(platform::kFontAttributeName), platform::Font::defaultFont(20)},
                                  {std::string(platform::kStrokeColorAttributeName), Color::calibratedRGB(0, 0, 1)}};
        // The zero row leaves the attribute out, so it covers text that was never given a stroke
        // width.
        if (c.strokeAttribute != 0)
            attributes.set(platform::kStrokeWidthAttributeName, c.strokeAttribute);
        Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
        sequence->parseControlString(AttributedString("1.00:1", attributes));
        EXPECT_EQ(sequence->textDrawingMode(), c.mode);
        EXPECT_DOUBLE_EQ(sequence->textStrokeWidth(), c.width);
        // The stroke colour is taken over even when the mode is fill, where nothing is stroked.
        ASSERT_TRUE(sequence->textStrokeColor());
        EXPECT_DOUBLE_EQ(sequence->textStrokeColor()->blueComponent(), 1);
    }
}

TEST(VLDLabelSequence, CopiesShowTheSameLabels) {
    Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
    // The number "1.50" is split over two styles, so the copy has to carry the runs and not just
    // the characters.
    sequence->parseControlString(*runs({{"N° ", 0.2}, {"1", 0.4}, {".50", 0.6}, {" €:2.5", 0.8}}));
    sequence->setAngleLabelSequence(0.5);
    const Ref<VLDLabelSequence> copied = sequence->copy();
    // 11.5 shows as 11.50, one character longer than the template, so the copy must also share out
    // the extra character in the same way.
    for (double value : {1.5, 4.0, 11.5}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(copied->buildAttributedLabelWithValue(value)->isEqualToAttributedString(
            *sequence->buildAttributedLabelWithValue(value)));
    }
    EXPECT_TRUE(copied->prefixAttrStr()->isEqualToAttributedString(*sequence->prefixAttrStr()));
    EXPECT_TRUE(copied->suffixAttrStr()->isEqualToAttributedString(*sequence->suffixAttrStr()));
    EXPECT_DOUBLE_EQ(copied->deltaValueLabelSequence(), 2.5);
    EXPECT_DOUBLE_EQ(copied->angleLabelSequence(), 0.5);
}

TEST(VLDLabelSequence, StoredFormsKeepEveryField) {
    // The same fields have to survive in both writing forms, so the whole round trip runs once for
    // each.
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "archive-store form" : "plain form");
        ThreadWritingForm form(compact ? kReverseCompatibleMobileFriendly : kReverseCompatibleDefault);
        Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
        // Parses to prefix "Room ", number "1.5" in two styles, suffix "a", format %05.1f and
        // increment 3. Every text piece is present, so none can get lost unnoticed.
        sequence->parseControlString(*runs({{"Room ", 0.2}, {"1", 0.4}, {".5", 0.6}, {"a\"%05.1f\":3", 0.8}}));
        sequence->setFormLabelText(VLDLabelSequence::kFormPrintf);
        sequence->setAngleLabelSequence(0.25);
        // The writer and the reader below are given the same store, each before it writes or
        // loads.
        sequence->setArchiveStoreRef(store.get());
        const PlistValue stored = sequence->propertyListRepresentation();
        // The key is spelled "Precison" in stored data, and the reader expects that spelling.
        // Changing it on either side would lose the precision of sequences already saved.
        EXPECT_EQ(stored["Precison"].stringValue(), "1");
        EXPECT_TRUE(stored["Precision"].isNull());
        EXPECT_EQ(stored["FormLabelText"].stringValue(), "printf");

        Ref<VLDLabelSequence> read = VLDLabelSequence::create();
        read->setArchiveStoreRef(store.get());
        read->loadPropertyListRepresentation(stored);
        EXPECT_EQ(read->precisionLabelSequence(), 1);
        EXPECT_EQ(read->formLabelText(), VLDLabelSequence::kFormPrintf);
        EXPECT_EQ(read->formatStr().value_or("-"), "%05.1f");
        EXPECT_DOUBLE_EQ(read->deltaValueLabelSequence(), 3);
        EXPECT_DOUBLE_EQ(read->angleLabelSequence(), 0.25);
        // The three pieces are dereferenced next, so a missing one has to end the test here.
        ASSERT_TRUE(read->prefixAttrStr() && read->suffixAttrStr() && read->numberAttrStr());
        EXPECT_EQ(describeRuns(*read->prefixAttrStr()), (std::vector<std::string>{"Room /2"}));
        EXPECT_EQ(describeRuns(*read->suffixAttrStr()), (std::vector<std::string>{"a/8"}));
        // Compares text and styles of a formatted label, 012.5, which depends on the format, the
        // form and the number's runs all having been restored.
        EXPECT_EQ(describeRuns(*read->buildAttributedLabelWithValue(12.5)),
                  describeRuns(*sequence->buildAttributedLabelWithValue(12.5)));
    }
}

TEST(VLDLabelSequence, DamagedStoredValuesKeepOrZeroTheirFields) {
    Ref<VLDLabelSequence> sequence = parsed("Room 1.00:+1");
    platform::PlistDictionary stored;
    // Not the key that is read (see the stored form above), so the parsed precision of 2 must
    // remain.
    stored.set("Precision", PlistValue::string("7"));
    stored.set("FirstValue", PlistValue::string("many"));
    stored.set("FormLabelText", PlistValue::string("Roman"));
    stored.set("Number", PlistValue::string("not a string archive"));
    // Outside the known drawing modes; after loading, the mode must not exceed the last of them.
    stored.set("Mode", PlistValue::string("99"));
    sequence->loadPropertyListRepresentation(PlistValue::dictionary(stored));
    EXPECT_EQ(sequence->precisionLabelSequence(), 2);
    // Text that is no number reads as 0, whereas the increment, whose key is absent, keeps its
    // parsed 1.
    EXPECT_DOUBLE_EQ(sequence->firstValueLabelSequence(), 0);
    EXPECT_DOUBLE_EQ(sequence->deltaValueLabelSequence(), 1);
    EXPECT_EQ(sequence->formLabelText(), VLDLabelSequence::kFormFixed);
    EXPECT_LE(sequence->textDrawingMode(), VLDLabelSequence::kDrawFillStroke);
    EXPECT_EQ(text(sequence->prefixAttrStr()), "Room ");
    // A number that cannot be decoded leaves the previous piece in place, so the sequence still
    // has a template to draw with.
    EXPECT_EQ(text(sequence->numberAttrStr()), "1.00");
}

TEST(VLDLabelSequence, FormNamesAndCodes) {
    using S = VLDLabelSequence;
    EXPECT_EQ(S::formLabelTextName(S::kFormScientific, false), "Scientific");
    // An unknown code has an empty name, while an unknown name falls back to the fixed form, so
    // loading ends with a usable form whatever the text says.
    EXPECT_EQ(S::formLabelTextName(8815, false), "");
    EXPECT_EQ(S::formLabelTextFromString("printf", false), S::kFormPrintf);
    EXPECT_EQ(S::formLabelTextFromString("Roman", false), S::kFormFixed);
    EXPECT_EQ(S::formLabelTextNameStrings().size(), 3u);
}
