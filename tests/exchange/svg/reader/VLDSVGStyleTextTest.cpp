/*
 * Pins down how style text becomes attributes and how style sheets become substitution rules. The
 * table tests give each row a fresh output map and error, run one text through parseSVGStyleText
 * or parseCSSStyleSheetText, and compare the whole map, so a stray entry fails a row as surely as
 * a missing one. Parsing keeps blanks beside the colons, and trimSVGAttributeWhitespace takes them
 * off as a second step, which is why some expected names and values carry spaces. An error does
 * not empty the output: what was read beside the bad part is still expected there.
 */
#include "exchange/svg/reader/VLDSVGStyleText.h"

#include "platform/ErrorInfo.h"

#include "SVGReadFixture.h"

#include <gtest/gtest.h>

using platform::ErrorInfo;
using platform::Ref;

using svgread::codeOf;

// Each row begins with fill set to green, so a row expecting green shows that its text wrote
// nothing, and a row expecting another fill shows that a declaration wins over an attribute
// already present.
TEST(SVGStyleText, DeclarationsMergeOverAttributesAndTrimAfterwards) {
    struct Case {
        const char* style;
        std::int64_t code;
        SVGAttributes merged;
    };
    // In "fill: red; stroke : blue" the blank after the semicolon goes but those beside the colons
    // stay, giving the value " red" and the name "stroke ". A semicolon within the parentheses of
    // url(#a;b) ends nothing. A declaration with two colons is left out whole, not cut at the
    // second one.
    const Case cases[] = {
        {"fill: red; stroke : blue", 0, {{"fill", " red"}, {"stroke ", " blue"}}},
        {"fill:url(#g1);stroke:none", 0, {{"fill", "url(#g1)"}, {"stroke", "none"}}},
        {"fill:url(#a;b)", 0, {{"fill", "url(#a;b)"}}},
        {"fill:red;", 0, {{"fill", "red"}}},
        {"fill:blue", 0, {{"fill", "blue"}}},
        {"x", 0, {{"fill", "green"}}},
        // An empty declaration is passed over, one that does not read is left out.
        {";fill:red", 0, {{"fill", "red"}}},
        {"fill:red;stroke;stroke-width:2", 29, {{"fill", "red"}, {"stroke-width", "2"}}},
        {"fill", 29, {{"fill", "green"}}},
        {":red", 29, {{"fill", "green"}}},
        {"fill:red:blue", 29, {{"fill", "green"}}},
        // Comments stand anywhere and part nothing.
        {"/*a*/fill:red/*b;c*/", 0, {{"fill", "red"}}},
        {"fill:/*x*/red;/*y*/stroke:blue", 0, {{"fill", "red"}, {"stroke", "blue"}}},
        // An important declaration holds against later ones that are not, not against a later important one.
        {"fill:red !important; fill:blue", 0, {{"fill", "red "}}},
        {"fill:red ! IMPORTANT;fill:blue!important;fill:white", 0, {{"fill", "blue"}}},
        {"fill:blue;fill:red!important", 0, {{"fill", "red"}}},
        {"fill:unimportant", 0, {{"fill", "unimportant"}}},
    };
    for (const Case& c : cases) {
        SVGAttributes attributes{{"fill", "green"}};
        Ref<const ErrorInfo> error;
        const bool read = parseSVGStyleText(c.style, &attributes, &error);
        // The return value and the code have to agree: false goes with a code other than 0, even
        // where some declarations were merged.
        EXPECT_EQ(read, c.code == 0) << c.style;
        EXPECT_EQ(codeOf(error), c.code) << c.style;
        EXPECT_EQ(attributes, c.merged) << c.style;
    }
    // Names are trimmed as well as values. A value of blanks alone shrinks to one blank and not to
    // an empty string: two spaces become one, and a single one stays.
    const SVGAttributes trimmed =
        trimSVGAttributeWhitespace({{"stroke ", " blue"}, {"x", "  10  "}, {"y", "  "}, {"z", " "}});
    EXPECT_EQ(trimmed, (SVGAttributes{{"stroke", "blue"}, {"x", "10"}, {"y", " "}, {"z", " "}}));
}

// The selector decides the map: .name goes to the classes, #name to the ids, and a class followed
// by element names to the qualified rules. Compound selectors such as ".a.b" and plain element
// selectors such as "rect" are skipped without an error.
TEST(SVGStyleText, StyleSheetsFillClassIdAndQualifiedRules) {
    struct Case {
        const char* sheet;
        std::int64_t code;
        std::map<std::string, std::string, std::less<>> classes;
        std::map<std::string, std::string, std::less<>> ids;
        // Keyed by the class; the vector holds the element names in order and the declarations as
        // its last entry, as in menu giving text, tspan, "fill:red".
        std::map<std::string, std::vector<std::string>, std::less<>> qualified;
    };
    // Bodies for one selector are joined with a semicolon, and a line break inside a body becomes
    // one space. A comment left open swallows the rest of the sheet. In the last row the rule for
    // .b survives though the text after it fails with 53.
    const Case cases[] = {
        {".fil0 {fill:none}\n.str0 {stroke:#1F1A17;stroke-width:7}",
         0,
         {{"fil0", "fill:none"}, {"str0", "stroke:#1F1A17;stroke-width:7"}},
         {},
         {}},
        {".st0{fill:#FF0000;}", 0, {{"st0", "fill:#FF0000;"}}, {}, {}},
        {"#logo {fill:blue}", 0, {}, {{"logo", "fill:blue"}}, {}},
        // Rules for one selector add up.
        {"#a {fill:red} .b {fill:red} #a {stroke:blue} .b {stroke:blue}",
         0,
         {{"b", "fill:red;stroke:blue"}},
         {{"a", "fill:red;stroke:blue"}},
         {}},
        {".menu text {font-size:12px}", 0, {}, {}, {{"menu", {"text", "font-size:12px"}}}},
        {".menu text, .menu tspan {fill:red}", 0, {}, {}, {{"menu", {"text", "tspan", "fill:red"}}}},
        {".a, .b {fill:red} .a.b {fill:red} .a .b {fill:red}", 0, {}, {}, {}},
        {"/* all */ .a {fill:red}", 0, {{"a", "fill:red"}}, {}, {}},
        {"/* open .a {fill:red}", 0, {}, {}, {}},
        {"rect {fill:red} .a\t{\r\nfill:red}", 0, {{"a", " fill:red"}}, {}, {}},
        {". {fill:red}", 52, {}, {}, {}},
        {".a {}", 54, {}, {}, {}},
        {".a {x}", 54, {}, {}, {}},
        {".b {fill:red} .a fill", 53, {{"b", "fill:red"}}, {}, {}},
    };
    for (const Case& c : cases) {
        // Made anew for each row, since rules add up and would otherwise run on from one sheet
        // into the next.
        VLDSVGStyleSubstitutions rules;
        Ref<const ErrorInfo> error;
        EXPECT_EQ(parseCSSStyleSheetText(c.sheet, &rules, &error), c.code == 0) << c.sheet;
        EXPECT_EQ(codeOf(error), c.code) << c.sheet;
        EXPECT_EQ(*rules.substitutions("ClassSubstution"), c.classes) << c.sheet;
        EXPECT_EQ(*rules.substitutions("IDSubstution"), c.ids) << c.sheet;
        EXPECT_EQ(rules.qualifiedClassSubstitution, c.qualified) << c.sheet;
    }
}

// Names are split at spaces and tabs, and the first with a rule is taken: "  small\tred " passes
// over small and gives red.
TEST(SVGStyleText, TheFirstClassWithARuleIsChosen) {
    const std::map<std::string, std::string, std::less<>> rules{{"red", "fill:red"}, {"big", "fill:blue"}};
    EXPECT_EQ(firstSubstitutedClassName("big red", rules), "big");
    EXPECT_EQ(firstSubstitutedClassName("  small\tred ", rules), "red");
    EXPECT_EQ(firstSubstitutedClassName("small", rules), std::nullopt);
}

// The font shorthand sets each of the font's properties, "normal" where it gives none; one without a size
// and a family is left out and the declarations beside it still count.
TEST(SVGStyleText, TheFontShorthandSetsTheFontsProperties) {
    struct Case {
        const char* style;
        SVGAttributes merged;
    };
    // Builds the full expected map, the untouched green fill included. There is no entry for a
    // line height, so "12pt/1.5" has to come out as the size 12pt alone.
    const auto font = [](const char* style, const char* variant, const char* weight, const char* stretch,
                         const char* size, const char* family) {
        return SVGAttributes{{"fill", "green"},       {"font-style", style},     {"font-variant", variant},
                             {"font-weight", weight}, {"font-stretch", stretch}, {"font-size", size},
                             {"font-family", family}};
    };
    const Case cases[] = {
        {"font: 50px 'Noto Sans'", font("normal", "normal", "normal", "normal", "50px", "'Noto Sans'")},
        {"font: italic small-caps 700 condensed 12pt/1.5 \"A B\", serif",
         font("italic", "small-caps", "700", "condensed", "12pt", "\"A B\", serif")},
        {"font:bold 120% / 2 sans-serif", font("normal", "normal", "bold", "normal", "120%", "sans-serif")},
        {"font: oblique larger monospace",
         font("oblique", "normal", "normal", "normal", "larger", "monospace")},
        {"font: caption; fill: red", {{"fill", "red"}}},
        {"font: bold 12px; fill: red", {{"fill", "red"}}},
        {"font: 700 serif", {{"fill", "green"}}},
    };
    for (const Case& c : cases) {
        SVGAttributes attributes{{"fill", "green"}};
        Ref<const ErrorInfo> error;
        parseSVGStyleText(c.style, &attributes, &error);
        // Trimmed before comparing, because the blank after a property's colon is still in the
        // value that the parser stores.
        EXPECT_EQ(trimSVGAttributeWhitespace(attributes), c.merged) << c.style;
    }
}
