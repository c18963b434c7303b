/*
 * Checks the rules for user-entered names: which names are accepted and what reason is given
 * otherwise, how a taken name gets a number, and how repeats are dropped from a list. The
 * validation and numbering tables run under two decimal separators, because neither result may
 * depend on the locale. The locale and the translations are global, so whatever changes them
 * resets them.
 */
#include "foundation/VLDNameChecks.h"

#include "platform/Locale.h"
#include "platform/LocalizedStrings.h"

#include <gtest/gtest.h>

namespace {

// These English sentences are both the expected reasons and the keys under which translations are
// looked up.
const char* const kEmpty = "no name was entered.";
const char* const kWhite = " names cannot begin with white space.";
const char* const kIllegal = "an illegal character was used in the name.";
const char* const kControl = "a control character was used in the name.";

// Runs body once under a "." and once under a "," decimal locale: names must not depend on it.
template <typename Body> void underBothLocales(Body body) {
    for (const char* decimal : {".", ","}) {
        platform::Locale locale;
        locale.setDecimalSeparator(decimal);
        // Grouping takes whichever character the decimal separator does not use, so the two never
        // coincide.
        locale.setGroupingSeparator(decimal[0] == '.' ? "," : ".");
        platform::Locale::setCurrent(locale);
        SCOPED_TRACE(std::string("decimal separator ") + decimal);
        body();
    }
    // Without this, later tests would run under the comma locale.
    platform::Locale::resetCurrent();
}

} // namespace

TEST(VLDNameChecks, ValidateName) {
    struct Case {
        std::string name;
        const char* reason; // null when accepted
    };
    // A leading tab counts as white space but a trailing one as a control character, and a leading
    // line feed is a control character too. Unassigned code points, noncharacters and bytes that
    // are not UTF-8 are illegal. White space is refused only at the start, so a trailing no-break
    // space passes.
    const Case cases[] = {
        {"", kEmpty},
        {" Plan", kWhite},
        {"\tPlan", kWhite},
        {"\u3000Plan", kWhite},
        {"Plan\t", kControl},
        {"\nPlan", kControl},
        {"Pl\u200Ban", kControl},
        {"Plan\u0378", kIllegal},
        {"Plan\uFFFF", kIllegal},
        {"Plan\xff", kIllegal},
        {"\tPlan\uFFFF", kWhite}, // the first failing test decides
        {"Plan\uFFFF\t", kIllegal},
        {"Plan 1.5", nullptr},
        {"Plan\u00a0", nullptr},
        {"\u00c9bauche", nullptr},
        {"\U0001F600", nullptr},
    };
    underBothLocales([&] {
        for (const Case& c : cases) {
            // Survives only if an accepted name leaves the caller's string alone, which the check
            // below requires.
            std::string reason = "untouched";
            const bool accepted = validateName(c.name, &reason);
            EXPECT_EQ(accepted, c.reason == nullptr) << c.name;
            EXPECT_EQ(reason, c.reason ? c.reason : "untouched") << c.name;
            EXPECT_EQ(validateName(c.name, nullptr), accepted) << "without a reason slot: " << c.name;
        }
    });
}

TEST(VLDNameChecks, ReasonIsLocalised) {
    platform::LocalizedStrings::install({{kEmpty, "aucun nom saisi."}}, true);
    std::string reason;
    EXPECT_FALSE(validateName("", &reason));
    EXPECT_EQ(reason, "aucun nom saisi.");
    EXPECT_FALSE(validateName(" x", &reason));
    EXPECT_EQ(reason, kWhite) << "a missing translation shows the English";
    // Otherwise the French sentence would show up in tests that expect the English.
    platform::LocalizedStrings::reset();
}

// A free name comes back unchanged. For a taken one, a number at its end is counted on from, and
// without one numbering starts at _01. An alternative replaces the name only when the name is
// taken; if it is taken as well, it is the one that gets numbered, so "Copy_7" becomes "Copy_08".
TEST(VLDNameChecks, UniqueNameWithNumericSuffix) {
    struct Case {
        std::string name;
        std::vector<std::string> existing;
        const char* alternative;
        std::string expected;
    };
    // Numbers up to 999999 get one 0 in front whatever their length: 12 leads to 013 and 99 to
    // 0100, but 999999 to 1000000. "a12" counts on from the 2 only, and a name of digits alone is
    // kept whole, so "12" gives "12_01". In the last case 999999999 leads to 1000000000, which is
    // taken and too long to count on, so _01 is added to it.
    const Case cases[] = {
        {"A", {"A"}, nullptr, "A_01"},
        {"A", {}, nullptr, "A"},
        {"A", {"B"}, nullptr, "A"},
        {"x", {"x", "x_01"}, nullptr, "x_02"},
        {"a12", {"a12"}, nullptr, "a1_03"},
        {"Layer", {"Layer"}, nullptr, "Layer_01"},
        {"Layer_01", {"Layer_01"}, nullptr, "Layer_02"},
        {"Layer_09", {"Layer_09"}, nullptr, "Layer_010"},
        {"Layer 12", {"Layer 12"}, nullptr, "Layer _013"},
        {"Brush_7", {"Brush_7"}, nullptr, "Brush_08"},
        {"Brush_98", {"Brush_98"}, nullptr, "Brush_099"},
        {"Brush_99", {"Brush_99"}, nullptr, "Brush_0100"},
        {"Brush_999998", {"Brush_999998"}, nullptr, "Brush_0999999"},
        {"Brush_999999", {"Brush_999999"}, nullptr, "Brush_1000000"},
        {"12", {"12"}, nullptr, "12_01"},
        {"7", {"7"}, nullptr, "7_01"},
        {"\u00e9\u00e92", {"\u00e9\u00e92"}, nullptr, "\u00e9\u00e9_03"},
        {"Copy", {"Copy"}, "Copy of Plan", "Copy of Plan"},
        {"Copy", {"Copy", "Copy of Plan"}, "Copy of Plan", "Copy of Plan_01"},
        {"Copy", {"Copy", "Copy_7"}, "Copy_7", "Copy_08"},
        // Numbers too long to count on become part of the name.
        {"L_12345678901234567890", {"L_12345678901234567890"}, nullptr, "L_12345678901234567890_01"},
        {"L_999999999", {"L_999999999", "L_1000000000"}, nullptr, "L_1000000000_01"},
    };
    underBothLocales([&] {
        for (const Case& c : cases) {
            const std::string alternative = c.alternative ? c.alternative : "";
            // Passes null when a case has no alternative, so that the empty string is not offered
            // as one.
            EXPECT_EQ(uniqueNameWithNumericSuffix(c.name, c.existing, c.alternative ? &alternative : nullptr),
                      c.expected)
                << c.name;
        }
    });
}

TEST(VLDNameChecks, NumberingCountsPastEveryTakenName) {
    std::vector<std::string> existing = {"Layer"};
    for (int i = 1; i <= 120; ++i) {
        // The base stays "Layer", so each call has to step over all names added so far; the last
        // one finds 1 to 119 taken.
        const std::string next = uniqueNameWithNumericSuffix("Layer", existing);
        EXPECT_EQ(std::count(existing.begin(), existing.end(), next), 0);
        existing.push_back(next);
    }
    EXPECT_EQ(existing.back(), "Layer_0120");
}

// The first occurrence of each string stays in place and later ones go, so a, b, a, a, c, b
// becomes a, b, c. Case matters.
TEST(VLDNameChecks, RemoveRepeatedStrings) {
    struct Case {
        std::vector<std::string> strings;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"a", "b", "a", "a", "c", "b"}, {"a", "b", "c"}},
        {{}, {}},
        {{"A", "a", "A"}, {"A", "a"}},
        {{"e\u0301", "\u00e9"}, {"e\u0301", "\u00e9"}}, // equality is literal, not canonical
    };
    for (const Case& c : cases) {
        // The function edits its argument, so it works on a copy and the failure message can still
        // print the input.
        std::vector<std::string> strings = c.strings;
        removeRepeatedStrings(strings);
        EXPECT_EQ(strings, c.expected) << ::testing::PrintToString(c.strings);
    }
}
