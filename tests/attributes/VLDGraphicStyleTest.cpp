/*
 * Checks how a graphic style is built, read, written, matched and applied. Most tests edit a
 * mutable twin through a small function, freeze it into an immutable style and compare the getters
 * or the property list with a table row. Two pieces of state run through many of them: the
 * stored-form setting, which decides whether colours are written as dictionaries or compact
 * strings, and the property list an immutable style caches, which must follow that setting. Store
 * tests build on the matching rules: equal hash bins come first, then targetMatches with its
 * tolerances decides whether two styles share an index.
 */
#include "attributes/VLDGraphicStyle.h"

#include "attributes/VLDAttributeValueTemplates.h"

#include "attributes/VLDTransMorphMethod.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorComponentCarry.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDMatchStore.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/LocalizedStrings.h"

#include "StoredFormScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

using GraphicStyleEdit = std::function<void(VLDMutableGraphicStyle&)>;

// A frozen style: the factory values with edit applied.
Ref<const VLDGraphicStyle> graphicStyleStyleWith(const GraphicStyleEdit& edit) {
    // Edits need the mutable class, while caching and sharing belong to the immutable one, so the
    // style is built as a twin and copied at the end. A null edit is allowed and gives the plain
    // factory values, which the tables use for their baseline rows.
    auto style = platform::make<VLDMutableGraphicStyle>();
    if (edit)
        edit(*style);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

PlistValue graphicStyleDict(PlistDictionary entries) {
    return PlistValue::dictionary(std::move(entries));
}

PlistValue graphicStyleStr(std::string_view text) {
    return PlistValue::string(text);
}

// Loops call this helper with different inputs, so the row text goes into each message; the
// failing line alone would not tell which input was at work. Colours are compared by value,
// because a style that was read may hold another colour object than the default one.
void graphicStyleExpectFactoryValues(const VLDGraphicStyle& style, const std::string& row) {
    EXPECT_FALSE(style.drawsFill()) << row;
    EXPECT_TRUE(style.drawsLine()) << row;
    EXPECT_EQ(style.lineWidth(), 1.0) << row;
    EXPECT_EQ(style.miterLimit(), 10.0) << row;
    EXPECT_EQ(style.lineCapStyle(), kLineCapSquare) << row;
    EXPECT_EQ(style.lineJoinStyle(), kLineJoinMiter) << row;
    EXPECT_EQ(style.vldWindingRule(), kWindingRuleNonZero) << row;
    EXPECT_EQ(style.strokePosition(), kStrokePositionFront) << row;
    EXPECT_FALSE(style.alwaysAcceptLineStyle()) << row;
    EXPECT_TRUE(colorsAreEqual(style.fillColor().get(), Color::calibratedRGB(0.92, 1.0, 0.93).get())) << row;
    EXPECT_TRUE(colorsAreEqual(style.lineColor().get(), Color::calibratedRGB(0, 0, 0).get())) << row;
}

// A value of another class that the store might be asked about.
class GraphicStyleOtherValue : public VLDArchiveHash {
public:
    // This impostor gives the class name of a real style, says it matches everything, and answers
    // bin 8, which is also the bin of a factory style. A style that rejects it must therefore look
    // at the real type of the object and not at its name or bin.
    std::string_view className() const override { return "VLDGraphicStyle"; }
    bool targetMatches(const VLDArchiveHash&) const override { return true; }
    unsigned hashIndex() const override { return 8; }
};

} // namespace

TEST(VLDGraphicStyle, FactoryDefaultCarriesItsOwnList) {
    const Ref<const VLDGraphicStyle>& shared = VLDGraphicStyle::sharedDefaultDefault();
    ASSERT_TRUE(shared);
    // Comparing addresses shows that repeated calls hand out one object and do not build an equal
    // style each time.
    EXPECT_EQ(shared.get(), VLDGraphicStyle::sharedDefaultDefault().get());
    graphicStyleExpectFactoryValues(*shared, "shared default");
    graphicStyleExpectFactoryValues(*platform::make<VLDGraphicStyle>(), "plain");
    EXPECT_TRUE(shared->hasImmutablePropertyList());
    // The cached list of the shared default must be the same full list a fresh style writes, so
    // using one in place of the other changes nothing in a saved document.
    EXPECT_EQ(shared->immutablePropertyList(),
              platform::make<VLDGraphicStyle>()->propertyListRepresentation());
}

TEST(VLDGraphicStyle, EmptyDictionaryReadsAsFactoryValuesAndWritesItselfBack) {
    for (int32_t setting : {0, 1}) {
        StoredFormScope form(setting);
        const std::string row = "setting " + std::to_string(setting);
        Ref<const VLDGraphicStyle> style = VLDGraphicStyle::withImmutablePropertyList(graphicStyleDict({}));
        graphicStyleExpectFactoryValues(*style, row);
        // The empty list is kept as it was read. Filling in the factory keys would give the same
        // style, but an unchanged document would then be written back with different contents.
        EXPECT_EQ(style->immutablePropertyList(), graphicStyleDict({})) << row;
        graphicStyleExpectFactoryValues(*VLDGraphicStyle::withImmutablePropertyList(style->immutablePropertyList()), row);
        graphicStyleExpectFactoryValues(*VLDMutableGraphicStyle::withImmutablePropertyList(graphicStyleDict({})), row);
    }
    // A value that is not a dictionary reads as the factory style and is not kept.
    Ref<const VLDGraphicStyle> fromString = VLDGraphicStyle::withImmutablePropertyList(graphicStyleStr("12"));
    // A string cannot serve as the cached list, so the style builds a dictionary of its own when
    // asked. Without that, the text "12" would be written back in place of a style.
    graphicStyleExpectFactoryValues(*fromString, "not a dictionary");
    EXPECT_TRUE(fromString->immutablePropertyList().isDictionary());
}

TEST(VLDGraphicStyle, CodeNamesAndFallbacks) {
    struct Case {
        const char* name;
        // The four parsers return codes of their own kinds; widening them to int64_t lets one
        // table hold all rows.
        std::function<int64_t(std::string_view)> parse;
        std::string_view text;
        int64_t expected;
    };
    auto join = [](std::string_view s) { return VLDGraphicStyle::lineJoinFromString(s, false); };
    auto cap = [](std::string_view s) { return VLDGraphicStyle::lineCapFromString(s, false); };
    auto winding = [](std::string_view s) { return VLDGraphicStyle::windingRuleFromString(s, false); };
    auto stroke = [](std::string_view s) { return VLDGraphicStyle::strokePositionFromString(s, false); };
    // The fallback depends on the attribute and need not be the factory value: an unknown join
    // gives Bevel (2) although the factory join is Miter, and an unknown cap gives Butt (0)
    // although the factory cap is Square. Stroke positions are numbered from 992, so a zero there
    // would not be a valid default.
    const Case cases[] = {
        {"join Miter", join, "Miter", 0},
        {"join Round", join, "Round", 1},
        {"join Bevel", join, "Bevel", 2},
        {"join Foo falls to bevel", join, "Foo", 2},
        {"join lower case", join, "miter", 2},
        {"cap Butt", cap, "Butt", 0},
        {"cap Round", cap, "Round", 1},
        {"cap Square", cap, "Square", 2},
        {"cap Foo falls to butt", cap, "Foo", 0},
        {"winding Even-Odd", winding, "Even-Odd", 1},
        {"winding Non-Zero", winding, "Non-Zero", 0},
        {"winding Foo", winding, "Foo", 0},
        {"stroke Front", stroke, "Front", 992},
        {"stroke Back", stroke, "Back", 993},
        {"stroke Foo falls to front", stroke, "Foo", 992},
        {"stroke empty", stroke, "", 992},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.parse(c.text), c.expected) << c.name;

    EXPECT_EQ(VLDGraphicStyle::lineCapName(kLineCapSquare, false), "Square");
    EXPECT_EQ(VLDGraphicStyle::lineJoinName(kLineJoinBevel, false), "Bevel");
    EXPECT_EQ(VLDGraphicStyle::windingRuleName(kWindingRuleEvenOdd, false), "Even-Odd");
    EXPECT_EQ(VLDGraphicStyle::strokePositionName(kStrokePositionBack, false), "Back");
    // Going from code to name there is no fallback: 3 and 994 lie one past the last known code and
    // yield no name. Writers depend on this to leave the key out.
    EXPECT_FALSE(VLDGraphicStyle::lineCapName(3, false));
    EXPECT_FALSE(VLDGraphicStyle::strokePositionName(994, false));
    // The order of the cap names is not the order of the codes. Round has code 1 but stands at
    // index 2, and Square has code 2 but stands at index 1, so a position in this list must not be
    // used as a cap code. The joins below do follow their codes.
    EXPECT_EQ(VLDGraphicStyle::lineCapNameStrings(), (std::vector<std::string>{"Butt", "Square", "Round"}));
    EXPECT_EQ(VLDGraphicStyle::lineJoinNameStrings(), (std::vector<std::string>{"Miter", "Round", "Bevel"}));
    EXPECT_EQ(VLDGraphicStyle::windingRuleNameStrings(), (std::vector<std::string>{"Non-Zero", "Even-Odd"}));
    EXPECT_EQ(VLDGraphicStyle::strokePositionNameStrings(), (std::vector<std::string>{"Front", "Back"}));

    // Localised names are compared only when asked; stored names stay English.
    platform::LocalizedStrings::install({{"Round", "Rund"}, {"Back", "Hinten"}});
    EXPECT_EQ(VLDGraphicStyle::lineCapName(kLineCapRound, true), "Rund");
    EXPECT_EQ(VLDGraphicStyle::lineCapName(kLineCapRound, false), "Round");
    EXPECT_EQ(VLDGraphicStyle::lineCapFromString("Rund", true), kLineCapRound);
    // With localised comparison on, the English word is no longer recognised once a translation is
    // installed, so "Round" drops to the Butt fallback. Text from a stored list therefore has to
    // be parsed with the flag off.
    EXPECT_EQ(VLDGraphicStyle::lineCapFromString("Round", true), kLineCapButt);
    auto twin = platform::make<VLDMutableGraphicStyle>();
    // The name setters work with the displayed words, so they take "Hinten" and "Rund" here, and
    // strokePositionName answers in the same language.
    twin->setStrokePositionWithName("Hinten");
    twin->setLineJoinStyleWithName("Rund");
    EXPECT_EQ(twin->strokePosition(), kStrokePositionBack);
    EXPECT_EQ(twin->lineJoinStyle(), kLineJoinRound);
    EXPECT_EQ(twin->strokePositionName(), "Hinten");
    EXPECT_EQ(twin->propertyListRepresentation()["StrokePosition"], graphicStyleStr("Back"));
    // The installed words would otherwise stay in force for later tests. The checks since the
    // install are EXPECTs, which carry on after a failure; an ASSERT would return early and skip
    // this reset.
    platform::LocalizedStrings::reset();
}

TEST(VLDGraphicStyle, ReadsEachKeyOntoTheFactoryValues) {
    struct Case {
        const char* name;
        PlistValue list;
        std::function<bool(const VLDGraphicStyle&)> check;
    };
    // A missing key and an unreadable one are different cases. Without LineCapStyle the factory
    // Square stays, but the integer 2 gives Butt, even though 2 is the code of Square, because the
    // reader wants a name. Numbers are more forgiving: a width may be a string or a number, and
    // one that overflows, such as "1e999", or has the wrong kind leaves 1 in place.
    const Case cases[] = {
        {"missing DrawsLine strokes", graphicStyleDict({{"DrawsFill", graphicStyleStr("YES")}}),
         [](const VLDGraphicStyle& s) { return s.drawsLine() && s.drawsFill(); }},
        {"lower-case no is NO", graphicStyleDict({{"DrawsLine", graphicStyleStr("no")}}),
         [](const VLDGraphicStyle& s) { return !s.drawsLine(); }},
        {"lower-case yes is NO too", graphicStyleDict({{"DrawsFill", graphicStyleStr("yes")}}),
         [](const VLDGraphicStyle& s) { return !s.drawsFill(); }},
        {"cap Butt", graphicStyleDict({{"LineCapStyle", graphicStyleStr("Butt")}}),
         [](const VLDGraphicStyle& s) { return s.lineCapStyle() == kLineCapButt; }},
        {"unreadable cap", graphicStyleDict({{"LineCapStyle", PlistValue::integer(2)}}),
         [](const VLDGraphicStyle& s) { return s.lineCapStyle() == kLineCapButt; }},
        {"join Foo", graphicStyleDict({{"LineJoinStyle", graphicStyleStr("Foo")}}),
         [](const VLDGraphicStyle& s) { return s.lineJoinStyle() == kLineJoinBevel; }},
        {"stroke position Foo", graphicStyleDict({{"StrokePosition", graphicStyleStr("Foo")}}),
         [](const VLDGraphicStyle& s) { return s.strokePosition() == kStrokePositionFront; }},
        {"even-odd", graphicStyleDict({{"WindingRule", graphicStyleStr("Even-Odd")}}),
         [](const VLDGraphicStyle& s) { return s.vldWindingRule() == kWindingRuleEvenOdd; }},
        {"width as string", graphicStyleDict({{"LineWidth", graphicStyleStr("2.25")}}),
         [](const VLDGraphicStyle& s) { return s.lineWidth() == 2.25; }},
        {"width as number",
         graphicStyleDict({{"LineWidth", PlistValue::real(0.5)}, {"MiterLimit", PlistValue::integer(4)}}),
         [](const VLDGraphicStyle& s) { return s.lineWidth() == 0.5 && s.miterLimit() == 4; }},
        {"overflowing width keeps 1", graphicStyleDict({{"LineWidth", graphicStyleStr("1e999")}}),
         [](const VLDGraphicStyle& s) { return s.lineWidth() == 1.0; }},
        {"width as array keeps 1", graphicStyleDict({{"LineWidth", PlistValue::array()}}),
         [](const VLDGraphicStyle& s) { return s.lineWidth() == 1.0; }},
        {"compact fill colour", graphicStyleDict({{"FillRGB", graphicStyleStr("rgb 1 0 0 1")}}),
         [](const VLDGraphicStyle& s) {
             return colorsAreEqual(s.fillColor().get(), Color::calibratedRGB(1, 0, 0).get());
         }},
        {"dictionary line colour",
         graphicStyleDict({{"LineRGB", colorToPropertyList(Color::deviceCMYK(0, 1, 0, 0).get())}}),
         [](const VLDGraphicStyle& s) {
             // Looking at the colour space shows that the dictionary form keeps CMYK as it is and
             // does not turn it into RGB on reading.
             return s.lineColor()->colorSpaceName() == platform::kDeviceCMYKColorSpace;
         }},
        {"unreadable colour keeps the default",
         graphicStyleDict({{"FillRGB", graphicStyleStr("lab 1 2 3")}, {"LineRGB", PlistValue::integer(3)}}),
         [](const VLDGraphicStyle& s) {
             // Comparing addresses proves that the default colour objects themselves are still in
             // place, not colours that happen to look the same.
             return s.fillColor().get() == VLDGraphicStyle::defaultFillColor().get() &&
                    s.lineColor().get() == VLDGraphicStyle::defaultLineColor().get();
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.check(*VLDGraphicStyle::withImmutablePropertyList(c.list))) << c.name;
        // The immutable class and its twin each have their own entry point for reading, so every
        // row goes through both; a rule changed in only one of them fails with the twin label.
        EXPECT_TRUE(c.check(*VLDMutableGraphicStyle::withImmutablePropertyList(c.list)))
            << c.name << " (twin)";
    }
}

TEST(VLDGraphicStyle, ArchivedColoursOfOlderFiles) {
    Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    platform::PlistData archived;
    // An ASSERT, since the dictionaries below would hold no usable archive if this step failed.
    ASSERT_TRUE(platform::archivedDataWithObject(blue.get(), &archived, nullptr));
    const PlistValue red = graphicStyleStr("rgb 1 0 0 1");

    // Our own archived colour wins over the current key.
    Ref<const VLDGraphicStyle> wins =
        VLDGraphicStyle::withImmutablePropertyList(graphicStyleDict({{"FillColor", PlistValue::data(archived)},
                                                         {"FillRGB", red},
                                                         {"LineColor", PlistValue::data(archived)}}));
    // Fill carries both keys with different colours, blue archived and red current, so blue can
    // only come from the archive. Line has the archive alone.
    EXPECT_TRUE(colorsAreEqual(wins->fillColor().get(), blue.get()));
    EXPECT_TRUE(colorsAreEqual(wins->lineColor().get(), blue.get()));

    // A blob another program wrote is never decoded: the current key, else the default, serves.
    const PlistValue foreign = PlistValue::data(std::string_view("bplist00\xd4\x01\x02", 11));
    Ref<const VLDGraphicStyle> opaque = VLDGraphicStyle::withImmutablePropertyList(
        graphicStyleDict({{"FillColor", foreign}, {"FillRGB", red}, {"LineColor", foreign}}));
    // One list covers both steps of the fallback. Fill has a current key beside the foreign blob
    // and becomes red; line has nothing else to turn to and ends on the default colour object.
    EXPECT_TRUE(colorsAreEqual(opaque->fillColor().get(), Color::calibratedRGB(1, 0, 0).get()));
    EXPECT_EQ(opaque->lineColor().get(), VLDGraphicStyle::defaultLineColor().get());
}

TEST(VLDGraphicStyle, WritesColoursInTheFormOfTheSetting) {
    // Most of these values differ from the factory ones, so a key that is written but not read
    // back shows up in the comparison. Drawing both fill and line matters as well: each colour is
    // written only when it is needed, and the stroke position counts in matching only when both
    // are drawn.
    Ref<const VLDGraphicStyle> style = graphicStyleStyleWith([](VLDMutableGraphicStyle& s) {
        s.setDrawsFill(true);
        s.setFillColor(Color::calibratedRGB(0.25, 0.5, 0.75, 1));
        s.setLineColor(Color::deviceWhite(0.5, 1));
        s.setLineWidth(0.15);
        s.setLineCapStyle(kLineCapRound);
        s.setStrokePosition(kStrokePositionBack);
    });
    for (int32_t setting : {0, 1}) {
        StoredFormScope form(setting);
        const std::string row = "setting " + std::to_string(setting);
        const PlistValue list = style->propertyListRepresentation();
        // Setting 0 writes a colour as a dictionary and setting 1 as a compact string; the checks
        // below expect the other keys to be the same in both forms.
        EXPECT_EQ(list["FillRGB"].isString(), setting != 0) << row;
        EXPECT_EQ(list["LineRGB"].isString(), setting != 0) << row;
        EXPECT_EQ(list["DrawsFill"], graphicStyleStr("YES")) << row;
        EXPECT_EQ(list["DrawsLine"], graphicStyleStr("YES")) << row;
        EXPECT_EQ(list["LineWidth"], graphicStyleStr("0.15")) << row;
        EXPECT_EQ(list["MiterLimit"], graphicStyleStr("10")) << row;
        EXPECT_EQ(list["LineCapStyle"], graphicStyleStr("Round")) << row;
        EXPECT_EQ(list["LineJoinStyle"], graphicStyleStr("Miter")) << row;
        EXPECT_EQ(list["WindingRule"], graphicStyleStr("Non-Zero")) << row;
        EXPECT_EQ(list["StrokePosition"], graphicStyleStr("Back")) << row;
        Ref<const VLDGraphicStyle> back = VLDGraphicStyle::withImmutablePropertyList(list);
        // Reading back must give a matching style in either form, so switching the setting loses
        // nothing that matching looks at.
        EXPECT_TRUE(back->targetMatches(*style)) << row;
        EXPECT_EQ(back->strokePosition(), kStrokePositionBack) << row;
    }
    // Reals follow this thread's archive precision.
    NumberStringPrecisionScope precision(3);
    EXPECT_EQ(style->propertyListRepresentation()["LineWidth"], graphicStyleStr("0.15"));
    Ref<const VLDGraphicStyle> fine = graphicStyleStyleWith([](VLDMutableGraphicStyle& s) { s.setLineWidth(1.23456); });
    // The precision counts decimals and not significant digits: 1.23456 at 3 becomes "1.235",
    // where three significant digits would give "1.23". The 0.15 above is not padded to "0.150".
    EXPECT_EQ(fine->propertyListRepresentation()["LineWidth"], graphicStyleStr("1.235"));
}

TEST(VLDGraphicStyle, ColoursAreWrittenOnlyWhenDrawn) {
    struct Case {
        const char* name;
        GraphicStyleEdit edit;
        bool fillKey, lineKey;
    };
    // The fill key needs both the flag and a colour, so a null fill colour leaves it out. The line
    // key is written when the line is drawn or when line styles are always accepted, which is why
    // the third row still has it with DrawsLine off.
    const Case cases[] = {
        {"factory: line only", nullptr, false, true},
        {"neither", [](VLDMutableGraphicStyle& s) { s.setDrawsLine(false); }, false, false},
        {"neither but always accepted",
         [](VLDMutableGraphicStyle& s) {
             s.setDrawsLine(false);
             s.setAlwaysAcceptLineStyle(true);
         },
         false, true},
        {"fill only",
         [](VLDMutableGraphicStyle& s) {
             s.setDrawsLine(false);
             s.setDrawsFill(true);
         },
         true, false},
        {"fill without a colour",
         [](VLDMutableGraphicStyle& s) {
             s.setDrawsFill(true);
             s.setFillColor(nullptr);
         },
         false, true},
        {"odd codes have no name", [](VLDMutableGraphicStyle& s) { s.setLineCapStyle(7); }, false, true},
    };
    for (const Case& c : cases) {
        const PlistValue list = graphicStyleStyleWith(c.edit)->propertyListRepresentation();
        // Looking up an absent key yields a null value, so isNull tells whether the key was
        // written.
        EXPECT_EQ(!list["FillRGB"].isNull(), c.fillKey) << c.name;
        EXPECT_EQ(!list["LineRGB"].isNull(), c.lineKey) << c.name;
    }
    // Code 7 has no name, so the whole key is dropped. Such a list reads back with the factory
    // Square cap, not with 7.
    EXPECT_TRUE(graphicStyleStyleWith([](VLDMutableGraphicStyle& s) { s.setLineCapStyle(7); })
                    ->propertyListRepresentation()["LineCapStyle"]
                    .isNull());

    // The always-accept flag is not stored, and does not keep styles apart.
    Ref<const VLDGraphicStyle> accepted = graphicStyleStyleWith([](VLDMutableGraphicStyle& s) {
        s.setDrawsLine(false);
        s.setAlwaysAcceptLineStyle(true);
    });
    Ref<const VLDGraphicStyle> back =
        VLDGraphicStyle::withImmutablePropertyList(accepted->propertyListRepresentation());
    EXPECT_FALSE(back->alwaysAcceptLineStyle());
    // Accepting a line style follows from drawing the line or from the flag. The copy read back
    // has lost the flag and draws no line, so it answers false, yet it still matches the original
    // because neither of them draws anything.
    EXPECT_TRUE(accepted->acceptLineStyle());
    EXPECT_FALSE(back->acceptLineStyle());
    EXPECT_TRUE(back->targetMatches(*accepted));
}

TEST(VLDGraphicStyle, HashBinsAndMatchTolerances) {
    struct Case {
        const char* name;
        GraphicStyleEdit stored, candidate;
        bool matches;
    };
    // These helpers return edits that run later, in the loop over the table, so they capture their
    // arguments by value; references to the parameters would be dangling by then.
    auto width = [](double w) { return [w](VLDMutableGraphicStyle& s) { s.setLineWidth(w); }; };
    auto miter = [](double m) { return [m](VLDMutableGraphicStyle& s) { s.setMiterLimit(m); }; };
    // With neither fill nor line drawn, the colours and the width cannot be seen. The pair using
    // this helper differs in both and is still expected to match.
    auto neither = [](Ref<const Color> c, double w) {
        return [c, w](VLDMutableGraphicStyle& s) {
            s.setDrawsLine(false);
            s.setLineColor(c);
            s.setFillColor(c);
            s.setLineWidth(w);
        };
    };
    auto both = [](int32_t position) {
        return [position](VLDMutableGraphicStyle& s) {
            s.setDrawsFill(true);
            s.setStrokePosition(position);
        };
    };
    // The line is switched off but given a fixed colour, so a later row can change that colour and
    // show that it plays no part for a style that only fills.
    auto fillOnly = [](Ref<const Color> c, unsigned winding) {
        return [c, winding](VLDMutableGraphicStyle& s) {
            s.setDrawsLine(false);
            s.setDrawsFill(true);
            s.setFillColor(c);
            s.setVLDWindingRule(winding);
            s.setLineColor(Color::calibratedRGB(1, 0, 0));
        };
    };
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    const Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    // The pairs bracket each tolerance from both sides: widths 0.0009 apart match and 0.002 apart
    // do not, miter limits 0.04 apart match and 0.06 apart do not. The stroke position separates
    // two styles only when both fill and line are drawn, since order is invisible otherwise.
    const Case cases[] = {
        {"widths 1.0 and 1.0009", width(1.0), width(1.0009), true},
        {"widths 1.0 and 1.002", width(1.0), width(1.002), false},
        {"miter limits 10 and 10.04", miter(10.0), miter(10.04), true},
        {"miter limits 10 and 10.06", miter(10.0), miter(10.06), false},
        {"caps differ", nullptr, [](VLDMutableGraphicStyle& s) { s.setLineCapStyle(kLineCapRound); }, false},
        {"joins differ", nullptr, [](VLDMutableGraphicStyle& s) { s.setLineJoinStyle(kLineJoinRound); },
         false},
        {"line colours differ", nullptr, [&](VLDMutableGraphicStyle& s) { s.setLineColor(red); }, false},
        {"line colours within 5e-4",
         [](VLDMutableGraphicStyle& s) { s.setLineColor(Color::calibratedRGB(0, 0, 0.0004)); }, nullptr,
         true},
        {"neither drawn, anything else differs", neither(red, 1), neither(blue, 7), true},
        {"draws line differs", nullptr, [](VLDMutableGraphicStyle& s) { s.setDrawsLine(false); }, false},
        {"draws fill differs", nullptr, [](VLDMutableGraphicStyle& s) { s.setDrawsFill(true); }, false},
        {"stroke position, filled and stroked", both(kStrokePositionFront), both(kStrokePositionBack), false},
        {"stroke position, stroked only", nullptr,
         [](VLDMutableGraphicStyle& s) { s.setStrokePosition(kStrokePositionBack); }, true},
        {"fill colours differ", fillOnly(red, 0), fillOnly(blue, 0), false},
        {"winding differs", fillOnly(red, 0), fillOnly(red, 1), false},
        {"undrawn line of a fill differs", fillOnly(red, 0),
         [&](VLDMutableGraphicStyle& s) {
             // The base edit has to run first, because the lines after it change single fields on
             // top of it. Cap and join enter the bin even when no line is drawn: fill only with a
             // square cap is 8 + 1 + 2 = 11, and the butt cap adds 4 to make 15, so the two never
             // get compared.
             fillOnly(red, 0)(s);
             s.setLineWidth(5);
             s.setLineCapStyle(kLineCapButt);
         },
         false /* caps enter the hash bin */},
        {"undrawn line colour of a fill differs", fillOnly(red, 0),
         [&](VLDMutableGraphicStyle& s) {
             // Here cap and join stay the same, so both styles land in one bin and targetMatches
             // decides. It passes over the width and colour of a line that is not drawn.
             fillOnly(red, 0)(s);
             s.setLineWidth(5);
             s.setLineColor(blue);
         },
         true},
        {"always accepted differs", nullptr,
         [](VLDMutableGraphicStyle& s) { s.setAlwaysAcceptLineStyle(true); }, true},
    };
    for (const Case& c : cases) {
        Ref<const VLDGraphicStyle> stored = graphicStyleStyleWith(c.stored);
        Ref<const VLDGraphicStyle> candidate = graphicStyleStyleWith(c.candidate);
        // The store only compares within a bin, so a match also needs equal bins.
        const bool found = stored->hashIndex() == candidate->hashIndex() && stored->targetMatches(*candidate);
        EXPECT_EQ(found, c.matches) << c.name;
    }

    struct Bin {
        const char* name;
        GraphicStyleEdit edit;
        unsigned bin;
    };
    // The rows show one bit for each property: filled adds 1, not stroked adds 2, a butt cap
    // instead of a square one adds 4, and a miter join gives 8, which a round join takes away. All
    // four together make 15. Two styles that ought to match must not differ in any of these bits,
    // or the store will not find the match.
    const Bin bins[] = {
        {"factory: square cap, miter join", nullptr, 8},
        {"filled", [](VLDMutableGraphicStyle& s) { s.setDrawsFill(true); }, 9},
        {"not stroked", [](VLDMutableGraphicStyle& s) { s.setDrawsLine(false); }, 10},
        {"butt cap", [](VLDMutableGraphicStyle& s) { s.setLineCapStyle(kLineCapButt); }, 12},
        {"round join", [](VLDMutableGraphicStyle& s) { s.setLineJoinStyle(kLineJoinRound); }, 0},
        {"everything",
         [](VLDMutableGraphicStyle& s) {
             s.setDrawsFill(true);
             s.setDrawsLine(false);
             s.setLineCapStyle(kLineCapButt);
         },
         15},
    };
    for (const Bin& b : bins)
        EXPECT_EQ(graphicStyleStyleWith(b.edit)->hashIndex(), b.bin) << b.name;
}

TEST(VLDGraphicStyle, TwinsMatchStoredValuesOtherClassesNever) {
    Ref<const VLDGraphicStyle> stored = VLDGraphicStyle::sharedDefaultDefault();
    auto twin = platform::make<VLDMutableGraphicStyle>();
    // A twin must match an equal stored style, or an edited copy that ends up unchanged would be
    // stored a second time.
    EXPECT_TRUE(stored->targetMatches(*twin));
    EXPECT_EQ(twin->className(), "VLDMutableGraphicStyle");
    // The twin reports its own class name, so the store folds it onto the immutable name before
    // choosing where to file it.
    EXPECT_EQ(VLDArchiveStore::foldedClassName(twin->className()), "VLDGraphicStyle");
    EXPECT_FALSE(stored->targetMatches(GraphicStyleOtherValue()));
}

TEST(VLDGraphicStyle, MatchingStylesShareOneIndexInAStore) {
    auto store = platform::make<VLDArchiveStore>();
    Ref<const VLDGraphicStyle> first = graphicStyleStyleWith([](VLDMutableGraphicStyle& s) { s.setLineWidth(2); });
    // The width 2.0005 lies within the matching tolerance of 2, while 3 does not. The second style
    // should therefore share the first one's index, and the third should get its own.
    Ref<const VLDGraphicStyle> second = graphicStyleStyleWith([](VLDMutableGraphicStyle& s) { s.setLineWidth(2.0005); });
    Ref<const VLDGraphicStyle> other = graphicStyleStyleWith([](VLDMutableGraphicStyle& s) { s.setLineWidth(3); });
    auto twin = VLDMutableGraphicStyle::withGraphicStyle(*first);

    const PlistValue a = first->propertyListRepresentationWithArchiveStore(store.get());
    const PlistValue b = second->propertyListRepresentationWithArchiveStore(store.get());
    // The twin is passed last among the equal ones, so it has to find the entry already filed by
    // the immutable style.
    const PlistValue t = twin->propertyListRepresentationWithArchiveStore(store.get());
    const PlistValue c = other->propertyListRepresentationWithArchiveStore(store.get());
    ASSERT_TRUE(a.isString());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, t);
    EXPECT_NE(a, c);
    // One match store for four styles, one of them a twin, shows that the twin did not open a
    // store under its own class name.
    ASSERT_EQ(store->matchStores().size(), 1u);
    EXPECT_EQ(store->matchStores()[0]->matchClass(), "VLDGraphicStyle");
    // Without a store the full list is written.
    EXPECT_EQ(first->propertyListRepresentationWithArchiveStore(nullptr), first->immutablePropertyList());

    // Read back, each index gives one shared style rebuilt from its stored list.
    auto reread = platform::make<VLDArchiveStore>();
    reread->loadPropertyListRepresentation(store->propertyListRepresentation());
    Ref<const VLDArchiveHash> readA = reread->objectWithClass("VLDGraphicStyle", a);
    Ref<const VLDArchiveHash> readC = reread->objectWithClass("VLDGraphicStyle", c);
    ASSERT_TRUE(readA);
    ASSERT_TRUE(readC);
    // Asking twice for the same index must return the same object; building a new one on each call
    // would give equal values but lose the sharing.
    EXPECT_EQ(readA.get(), reread->objectWithClass("VLDGraphicStyle", a).get());
    const auto* styleA = dynamic_cast<const VLDGraphicStyle*>(readA.get());
    const auto* styleC = dynamic_cast<const VLDGraphicStyle*>(readC.get());
    ASSERT_TRUE(styleA && styleC);
    // The shared entry holds the list of the style stored first. The second style went in with
    // 2.0005 and now reads as exactly 2, so small differences within the tolerance are lost by
    // design of the matching.
    EXPECT_EQ(styleA->lineWidth(), 2);
    EXPECT_EQ(styleC->lineWidth(), 3);
    EXPECT_TRUE(styleA->hasImmutablePropertyList());

    // Owners read what they wrote: index strings through the store, dictionaries directly.
    EXPECT_EQ(attributeValueFromPropertyValue<VLDGraphicStyle>(b, reread.get()).get(), styleA);
    // A full dictionary needs no store to be read, which is why null is passed here.
    Ref<const VLDGraphicStyle> direct =
        attributeValueFromPropertyValue<VLDGraphicStyle>(other->propertyListRepresentation(), nullptr);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->lineWidth(), 3);
    // Rows that must yield nothing: a good index with no store to look in, an index that was never
    // handed out, a negative one, a number where a string is expected, and a null value.
    const PlistValue unusable[] = {a, graphicStyleStr("99"), graphicStyleStr("-1"), PlistValue::integer(0), PlistValue()};
    for (const PlistValue& value : unusable) {
        // The address picks out the first row, which alone is looked up without a store. This and
        // the row number in the message only work because the loop takes its elements by
        // reference; a copy would have another address.
        const VLDArchiveStore* lookIn = &value == &unusable[0] ? nullptr : reread.get();
        EXPECT_FALSE(attributeValueFromPropertyValue<VLDGraphicStyle>(value, lookIn))
            << "row " << (&value - unusable);
    }
}

// The store finds an equal style among many without testing each: whatever a fill's components, one
// within the colour tolerance of a stored one finds it (wherever the two fall on the store's grid), and
// of several stored styles it matches, the first; one just beyond the tolerance finds none.
TEST(VLDGraphicStyle, StoresOfManyFillsFindMatchesWithinTheTolerance) {
    // Only red and green vary. Blue and all other fields stay fixed, so the distance between two
    // styles is known from these two numbers alone.
    const auto filled = [](double red, double green) {
        return graphicStyleStyleWith([red, green](VLDMutableGraphicStyle& s) {
            s.setDrawsFill(true);
            s.setFillColor(Color::calibratedRGB(red, green, 0.25));
        });
    };
    const double t = kColorEqualityTolerance;
    VLDArchiveStore store;
    std::vector<std::pair<double, std::string>> stored;
    // Stored values 2.5 tolerances apart, so each probe below has one match alone.
    for (double red = 0; red <= 1; red += 2.5 * t) {
        // The index returned on storing is kept beside its red value, so each probe can be checked
        // against the exact entry and not merely for some match.
        const std::optional<std::string> index = store.storePropertyListForImmutableTargetO(filled(red, 0.5));
        ASSERT_TRUE(index);
        stored.emplace_back(red, *index);
    }
    for (const auto& [red, index] : stored) {
        // The offsets stay just inside the tolerance on both sides. With steps of 2.5 t, a probe
        // at +0.98 t is still 1.52 t away from the next stored value, so exactly one entry is in
        // reach.
        for (const double offset : {-0.98 * t, -0.5 * t, 0.0, 0.5 * t, 0.98 * t})
            EXPECT_EQ(store.archiveMatchIndexForTarget(*filled(red + offset, 0.5)), index)
                << "red " << red << " offset " << offset;
        // Red is exact here and green is 1.02 t off. All stored styles have green 0.5, so no
        // neighbour can match either, and an answer would mean that the search accepts too much.
        EXPECT_EQ(store.archiveMatchIndexForTarget(*filled(red, 0.5 + 1.02 * t)), std::nullopt) << red;
    }
    // Two stored styles matching the probe: the first stored is the answer, whichever cell each lies in.
    for (double red = 0.1; red < 0.2; red += 0.37 * t) {
        // Each round starts with an empty store, so entries of earlier rounds cannot answer. The
        // step of 0.37 t is not a whole part of the tolerance, which moves the pair to a new place
        // on the grid each time.
        VLDArchiveStore pair;
        const std::optional<std::string> first = pair.storePropertyListForImmutableTargetO(filled(red, 0.5));
        pair.storePropertyListForImmutableTargetO(filled(red + 0.9 * t, 0.5));
        // The probe lies 0.45 t from either value, so distance cannot choose between them; the
        // order of storing must.
        EXPECT_EQ(pair.archiveMatchIndexForTarget(*filled(red + 0.45 * t, 0.5)), first) << red;
    }
}

TEST(VLDGraphicStyle, SwitchingTheStoredFormRebuildsTheCache) {
    StoredFormScope form(0);
    Ref<const VLDGraphicStyle> lineStyle =
        graphicStyleStyleWith([](VLDMutableGraphicStyle& s) { s.setLineColor(Color::calibratedRGB(1, 0, 0)); });
    // A style that only fills, to go with the one that only strokes, so both colour keys are put
    // through the switch.
    Ref<const VLDGraphicStyle> fillStyle = graphicStyleStyleWith([](VLDMutableGraphicStyle& s) {
        s.setDrawsLine(false);
        s.setDrawsFill(true);
    });
    for (const Ref<const VLDGraphicStyle>& style : {lineStyle, fillStyle}) {
        // A colour that is not drawn is not written, so the key to look at depends on the style.
        const char* key = style->drawsLine() ? "LineRGB" : "FillRGB";
        EXPECT_TRUE(style->immutablePropertyList()[key].isDictionary()) << key;
        // The check above has already filled the cache with dictionaries. Changing the setting now
        // shows that the next call notices the outdated form and does not return the old list.
        setReverseCompatible(kReverseCompatibleMobileFriendly);
        EXPECT_TRUE(style->immutablePropertyList()[key].isString()) << key;
        // An interned value is stored in the current form too.
        auto store = platform::make<VLDArchiveStore>();
        // The result is not needed; the call is made to file the style, and the list it left in
        // the store is examined next.
        style->propertyListRepresentationWithArchiveStore(store.get());
        EXPECT_TRUE(store->propertyListRepresentation()["Archive_Stores"]
                        .at(0)["Match_Hashes"]
                        .at(0)["BinMatches"]
                        .at(0)[key]
                        .isString())
            << key;
        // Going back must rebuild as well, since the cache now holds the compact form. The loop
        // also needs setting 0 again before the next style.
        setReverseCompatible(0);
        EXPECT_TRUE(style->immutablePropertyList()[key].isDictionary()) << key;
    }

    // A cache holding only an older archived colour is rebuilt for the compact form.
    Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    platform::PlistData archived;
    ASSERT_TRUE(platform::archivedDataWithObject(blue.get(), &archived, nullptr));
    Ref<const VLDGraphicStyle> older =
        VLDGraphicStyle::withImmutablePropertyList(graphicStyleDict({{"LineColor", PlistValue::data(archived)}}));
    // Under setting 0 the old key is left as read, so the cache is still the original list.
    EXPECT_FALSE(older->immutablePropertyList()["LineColor"].isNull());
    setReverseCompatible(kReverseCompatibleMobileFriendly);
    const PlistValue rebuilt = older->immutablePropertyList();
    // The rebuilt list is written from the style's fields, so the archived key is gone and the
    // same blue appears under the current key. Keeping both would let the archived colour win over
    // any later change to the current one.
    EXPECT_TRUE(rebuilt["LineColor"].isNull());
    EXPECT_EQ(rebuilt["LineRGB"], colorToCompactPropertyList(blue.get()));
}

TEST(VLDGraphicStyle, CopiesTakeOverTheCacheTwinsNever) {
    // A stored list with a key of its own shows that the list is kept as read, not rebuilt.
    const PlistValue stored = graphicStyleDict({{"LineWidth", graphicStyleStr("3")}, {"Note", graphicStyleStr("kept")}});
    Ref<const VLDGraphicStyle> read = VLDGraphicStyle::withImmutablePropertyList(stored);
    // The copy is expected to carry the "Note" key, which no field of the style could reproduce;
    // it can only have come from taking over the cached list.
    Ref<const VLDGraphicStyle> copy = VLDGraphicStyle::withGraphicStyle(*read);
    EXPECT_EQ(copy->immutablePropertyList(), stored);

    Ref<VLDMutableGraphicStyle> twin = VLDMutableGraphicStyle::withGraphicStyle(*read);
    EXPECT_EQ(twin->lineWidth(), 3);
    // Copying into a twin brings the values but not the list, because the next setter call would
    // make that list wrong.
    EXPECT_FALSE(twin->hasImmutablePropertyList());
    twin->setLineWidth(4);
    EXPECT_EQ(twin->immutablePropertyList()["LineWidth"], graphicStyleStr("4"));
    // Asking a twin for its list builds one without keeping it. If the list with width 4 were
    // kept, the check after setting 5 would still see "4".
    EXPECT_FALSE(twin->hasImmutablePropertyList());
    twin->setLineWidth(5);
    EXPECT_EQ(twin->immutablePropertyList()["LineWidth"], graphicStyleStr("5"));
    EXPECT_FALSE(VLDMutableGraphicStyle::withImmutablePropertyList(stored)->hasImmutablePropertyList());

    // A copy of a twin has no cache until it is asked for one.
    Ref<const VLDGraphicStyle> frozen = VLDGraphicStyle::withGraphicStyle(*twin);
    EXPECT_FALSE(frozen->hasImmutablePropertyList());
    // The list is built on this first request and kept from then on, as the next check shows. It
    // has the twin's width at the time of the copy.
    EXPECT_EQ(frozen->immutablePropertyList()["LineWidth"], graphicStyleStr("5"));
    EXPECT_TRUE(frozen->hasImmutablePropertyList());
    // The edits to the twin must not reach the style it was made from.
    EXPECT_EQ(read->lineWidth(), 3);
}

TEST(VLDGraphicStyle, AppliesItselfToAPath) {
    struct Case {
        const char* name;
        GraphicStyleEdit edit;
        double minLineWidth, width;
        platform::LineCapStyle cap;
        platform::LineJoinStyle join;
        platform::WindingRule winding;
    };
    // The second argument of applyStyleToBezier is a lower bound on the width: 0.1 with a minimum
    // of 0.5 gives 0.5, while 4 with the same minimum stays 4. A minimum of 0 leaves the factory
    // width of 1 alone.
    const Case cases[] = {
        {"factory", nullptr, 0, 1, platform::LineCapStyle::square, platform::LineJoinStyle::miter,
         platform::WindingRule::nonZero},
        {"thin line widened", [](VLDMutableGraphicStyle& s) { s.setLineWidth(0.1); }, 0.5, 0.5,
         platform::LineCapStyle::square, platform::LineJoinStyle::miter, platform::WindingRule::nonZero},
        {"round, bevel, even-odd",
         [](VLDMutableGraphicStyle& s) {
             s.setLineCapStyle(kLineCapRound);
             s.setLineJoinStyle(kLineJoinBevel);
             s.setVLDWindingRule(kWindingRuleEvenOdd);
             s.setLineWidth(4);
         },
         0.5, 4, platform::LineCapStyle::round, platform::LineJoinStyle::bevel,
         platform::WindingRule::evenOdd},
    };
    for (const Case& c : cases) {
        auto path = platform::make<platform::BezierPath>();
        Ref<const VLDGraphicStyle> style = graphicStyleStyleWith(c.edit);
        style->applyStyleToBezier(*path, c.minLineWidth);
        EXPECT_EQ(path->lineWidth(), c.width) << c.name;
        EXPECT_EQ(path->miterLimit(), style->miterLimit()) << c.name;
        EXPECT_EQ(path->lineCapStyle(), c.cap) << c.name;
        EXPECT_EQ(path->lineJoinStyle(), c.join) << c.name;
        EXPECT_EQ(path->windingRule(), c.winding) << c.name;

        // And the twin takes them back from the path.
        auto twin = platform::make<VLDMutableGraphicStyle>();
        // The twin sees only what the path holds. For the thin line it therefore gets 0.5 and not
        // the 0.1 of the original style, which is why the width is checked against the table and
        // the codes against the style.
        twin->loadGraphicStyleFromBezier(*path);
        EXPECT_EQ(twin->lineWidth(), c.width) << c.name;
        EXPECT_EQ(twin->lineCapStyle(), style->lineCapStyle()) << c.name;
        EXPECT_EQ(twin->lineJoinStyle(), style->lineJoinStyle()) << c.name;
        EXPECT_EQ(twin->vldWindingRule(), style->vldWindingRule()) << c.name;
    }
}

TEST(VLDGraphicStyle, LineColourOfPatternsIsAnAverageOrBlack) {
    // Builds a pattern two pixels wide. The first pixel has red and green at the given value and
    // the second has red at 0, so an average differs from either pixel in red. With one sample the
    // first array element is the gray level.
    auto patternOf = [](std::string_view space, int samples, unsigned value) {
        Ref<platform::BitmapImageRep> bitmap =
            platform::BitmapImageRep::create(2, 1, 8, samples, false, false, space);
        for (int x = 0; x < 2; ++x) {
            unsigned pixel[3] = {x ? 0u : value, value, 0};
            bitmap->setPixel(pixel, x, 0);
        }
        return Color::patternWithImage(platform::Image::imageWithBitmapImageRep(bitmap));
    };
    Ref<const VLDGraphicStyle> rgb = graphicStyleStyleWith([&](VLDMutableGraphicStyle& s) {
        s.setLineColor(patternOf(platform::kDeviceRGBColorSpace, 3, 255));
    });
    Ref<const Color> average = rgb->applyLineColor();
    ASSERT_TRUE(average);
    // The pattern was in device RGB, but its average is given in calibrated RGB. Red is (255 + 0)
    // / 2 out of 255, so 0.5; green is full in both pixels and stays 1; blue is 0.
    EXPECT_EQ(average->colorSpaceName(), platform::kCalibratedRGBColorSpace);
    EXPECT_NEAR(average->redComponent(), 0.5, 1e-9);
    EXPECT_NEAR(average->greenComponent(), 1, 1e-9);
    EXPECT_NEAR(average->blueComponent(), 0, 1e-9);
    EXPECT_EQ(average->alphaComponent(), 1);

    Ref<const VLDGraphicStyle> gray = graphicStyleStyleWith([&](VLDMutableGraphicStyle& s) {
        s.setLineColor(patternOf(platform::kCalibratedWhiteColorSpace, 1, 200));
    });
    // No average is taken for a gray pattern: the answer is opaque black, although its first pixel
    // is 200.
    EXPECT_TRUE(colorIsOpaqueBlack(gray->applyLineColor().get()));

    Ref<const VLDGraphicStyle> plain = VLDGraphicStyle::sharedDefaultDefault();
    // A colour that is not a pattern is handed back as the same object, with no conversion.
    EXPECT_EQ(plain->applyLineColor().get(), plain->lineColor().get());
    EXPECT_EQ(plain->applyFillColor().get(), plain->fillColor().get());
}

TEST(VLDGraphicStyle, ColourSpaceNameOfWhatIsDrawn) {
    struct Case {
        const char* name;
        GraphicStyleEdit edit;
        std::string expected;
    };
    const Ref<const Color> cmyk = Color::deviceCMYK(0, 0, 0, 1);
    // Line and fill get different colour spaces, so the answer tells which of them was looked at.
    // Only drawn colours count, two different spaces give "Various", and with nothing drawn the
    // line colour decides.
    const Case cases[] = {
        {"line only", nullptr, "RGB"},
        {"line CMYK, fill RGB not drawn", [&](VLDMutableGraphicStyle& s) { s.setLineColor(cmyk); },
         "Device CMYK"},
        {"both, different",
         [&](VLDMutableGraphicStyle& s) {
             s.setLineColor(cmyk);
             s.setDrawsFill(true);
         },
         "Various"},
        {"fill only",
         [&](VLDMutableGraphicStyle& s) {
             s.setLineColor(cmyk);
             s.setDrawsLine(false);
             s.setDrawsFill(true);
         },
         "RGB"},
        {"neither: the line's",
         [&](VLDMutableGraphicStyle& s) {
             s.setLineColor(Color::deviceWhite(0.5));
             s.setDrawsLine(false);
         },
         "Gray Scale"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphicStyleStyleWith(c.edit)->vldColorSpaceName(), c.expected) << c.name;
}

TEST(VLDMutableGraphicStyle, EditingOperations) {
    // Fading: alpha max(0.1, fill alpha × fraction) on both colours.
    struct Fade {
        const char* name;
        double fillAlpha, fraction, expected;
    };
    // The floor of 0.1 keeps a fully faded style faintly visible: 1 × 0 gives 0 and is raised to
    // 0.1. The last row, 0.4 × 0.5 = 0.2, lies above the floor and is used as it is.
    const Fade fades[] = {
        {"fraction 0", 1, 0, 0.1}, {"half", 1, 0.5, 0.5}, {"translucent fill", 0.4, 0.5, 0.2}};
    for (const Fade& f : fades) {
        auto style = platform::make<VLDMutableGraphicStyle>();
        style->setFillColor(Color::calibratedRGB(1, 0, 0, f.fillAlpha));
        style->fadeColorsWithFraction(f.fraction);
        EXPECT_NEAR(style->fillColor()->alphaComponent(), f.expected, 1e-12) << f.name;
        // The line gets the same alpha as the fill, worked out from the fill's alpha and not from
        // its own.
        EXPECT_NEAR(style->lineColor()->alphaComponent(), f.expected, 1e-12) << f.name;
        EXPECT_EQ(style->fillColor()->redComponent(), 1) << f.name;
    }

    // Morphing scales the width by the horizontal factor only when asked.
    auto style = platform::make<VLDMutableGraphicStyle>();
    style->setLineWidth(2);
    VLDTransMorphMethod method;
    // The two factors differ so that the check can tell which one is used: a width of 2 becomes 6
    // with the horizontal 3, and would be 10 with the vertical 5.
    method.setScaleFactorMorphMethod({3, 5});
    method.setScaleLineWidthMorphMethod(false);
    EXPECT_FALSE(style->applyMorphMethod(method));
    EXPECT_EQ(style->lineWidth(), 2);
    method.setScaleLineWidthMorphMethod(true);
    EXPECT_TRUE(style->applyMorphMethod(method));
    EXPECT_EQ(style->lineWidth(), 6);
    // A mirroring factor scales by its size; one that would overflow keeps the width.
    method.setScaleFactorMorphMethod({-0.5, 1});
    // The sign is dropped: 6 × 0.5 = 3, where the signed product would be a negative width.
    EXPECT_TRUE(style->applyMorphMethod(method));
    EXPECT_EQ(style->lineWidth(), 3);
    method.setScaleFactorMorphMethod({1e308, 1});
    style->setLineWidth(10);
    // 10 × 1e308 is beyond the range of a double, so the width stays 10. The call still returns
    // true, so true does not prove that the width changed.
    EXPECT_TRUE(style->applyMorphMethod(method));
    EXPECT_EQ(style->lineWidth(), 10);

    // Number and name setters.
    style->setDrawsFillWithNumber(PlistValue::integer(1));
    // A real of 0.4 reads as NO although it is not zero, so a flag must not be passed as a
    // fraction.
    style->setDrawsLineWithNumber(PlistValue::real(0.4));
    style->setMiterLimitWithNumber(PlistValue::real(2.5));
    style->setLineWidthWithNumber(PlistValue::integer(3));
    style->setWindingRuleWithName("Even-Odd");
    // An unknown name is not ignored: it replaces the factory Square cap with the Butt fallback,
    // as the parser does.
    style->setLineCapStyleWithName("Nonsense");
    EXPECT_TRUE(style->drawsFill());
    EXPECT_FALSE(style->drawsLine());
    EXPECT_EQ(style->miterLimit(), 2.5);
    EXPECT_EQ(style->lineWidth(), 3);
    EXPECT_EQ(style->vldWindingRule(), kWindingRuleEvenOdd);
    EXPECT_EQ(style->windingRuleName(), "Even-Odd");
    EXPECT_EQ(style->lineCapStyle(), kLineCapButt);
    EXPECT_EQ(style->drawsFillNumber(), PlistValue::integer(1));
    // The number is given back as a real even though the width was set from an integer, so callers
    // cannot expect to see the kind they put in.
    EXPECT_EQ(style->lineWidthNumber(), PlistValue::real(3));

    // One component carried to a colour of the same model changes only that component.
    auto source = platform::make<VLDMutableGraphicStyle>();
    source->setFillColor(Color::calibratedRGB(0.2, 0.4, 0.6));
    // The two colours differ in green alone, 0.4 against 0.9, so the change describes that one
    // component.
    const PlistValue change =
        colorComponentChange(*source->fillColor(), *Color::calibratedRGB(0.2, 0.9, 0.6));
    ASSERT_FALSE(change.isNull());
    auto target = platform::make<VLDMutableGraphicStyle>();
    target->setFillColor(Color::calibratedRGB(1, 0, 0));
    // Applied to pure red, the change gives (1, 0.9, 0). Red remains 1 and does not become the 0.2
    // of the colour the change was taken from.
    target->setFillColorComponentCheck(change);
    EXPECT_NEAR(target->fillColor()->redComponent(), 1, 1e-9);
    EXPECT_NEAR(target->fillColor()->greenComponent(), 0.9, 1e-9);
    // The value read from a style stands for its whole colour, unlike the change above, so the
    // line takes on the complete fill colour of the source.
    target->setLineColorComponentCheck(source->fillColorComponentCheck());
    EXPECT_TRUE(colorsAreEqual(target->lineColor().get(), source->fillColor().get()));
    EXPECT_TRUE(source->lineColorComponentCheck().isDictionary());
}

TEST(VLDMutableGraphicStyle, LoadingOverlaysThePresentKeys) {
    auto style = platform::make<VLDMutableGraphicStyle>();
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    style->setLineColor(red);
    style->setFillColor(red);
    style->setLineWidth(7);
    style->loadPropertyListRepresentation(graphicStyleDict({{"MiterLimit", graphicStyleStr("3")}}));
    // The line colour stays without a key, the fill colour falls back to the default.
    EXPECT_EQ(style->lineColor().get(), red.get());
    // The two colours are treated differently when their keys are missing, so loading a partial
    // list can reset a fill colour set earlier. Width has no key either and keeps its 7.
    EXPECT_EQ(style->fillColor().get(), VLDGraphicStyle::defaultFillColor().get());
    EXPECT_EQ(style->lineWidth(), 7);
    EXPECT_EQ(style->miterLimit(), 3);
    // The line colour is kept only if there is one. After null, loading an empty list puts the
    // default in, so the style does not stay without a line colour.
    style->setLineColor(nullptr);
    style->loadPropertyListRepresentation(graphicStyleDict({}));
    EXPECT_EQ(style->lineColor().get(), VLDGraphicStyle::defaultLineColor().get());
}

TEST(VLDGraphicStyle, FreeHelpers) {
    PlistDictionary list{{"DrawsFill", graphicStyleStr("YES")}, {"LineWidth", graphicStyleStr("2")}};
    // DrawsLine is not in the list, and a missing DrawsLine reads as YES, so clearing DrawsFill
    // alone would not be enough; the line has to be turned off in the list too. The width must
    // survive.
    setStyleDrawsNothing(&list);
    setStyleDrawsNothing(nullptr);
    Ref<const VLDGraphicStyle> nothing =
        VLDGraphicStyle::withImmutablePropertyList(PlistValue::dictionary(list));
    EXPECT_FALSE(nothing->drawsFill());
    EXPECT_FALSE(nothing->drawsLine());
    EXPECT_EQ(nothing->lineWidth(), 2);

    Ref<const VLDGraphicStyle> from = graphicStyleStyleWith([](VLDMutableGraphicStyle& s) {
        s.setLineWidth(4);
        s.setStrokePosition(kStrokePositionBack);
        s.setVLDWindingRule(kWindingRuleEvenOdd);
        s.setAlwaysAcceptLineStyle(true);
    });
    auto to = platform::make<VLDMutableGraphicStyle>();
    copyGraphicStyleAttributes(to.get(), from.get());
    // A null on either side leaves the target alone; the checks below would show lost values if
    // one of these calls had reset it.
    copyGraphicStyleAttributes(nullptr, from.get());
    copyGraphicStyleAttributes(to.get(), nullptr);
    EXPECT_EQ(to->lineWidth(), 4);
    EXPECT_EQ(to->strokePosition(), kStrokePositionBack);
    EXPECT_EQ(to->vldWindingRule(), kWindingRuleEvenOdd);
    // The always-accept flag was set on the source but is not among the copied attributes, just as
    // it is not stored in a property list.
    EXPECT_FALSE(to->alwaysAcceptLineStyle());
}
