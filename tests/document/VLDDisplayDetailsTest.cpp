// The drawer's number formats: the defaults, the stored form and its bad entries, the fall-back of
// feet-and-inches forms for metric units, and what the report calls write into a field (text, tool tip,
// width, alignment), including the fitting of a title.

#include "document/VLDDisplayDetails.h"

#include "annotations/VLDDimension.h"
#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"

#include "platform/Controls.h"

#include "HeldRangeCases.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// A layer drawn at full size in the given units, its origin at the top left and its axes right and down.
Ref<VLDLayer> layerIn(std::int32_t units) {
    // Nothing but the units is set on the scale, so lengths come out in model numbers: 12.5 on a
    // layer in points is reported as 12.50 further down.
    const Ref<VLDScale> scale = platform::make<VLDScale>();
    scale->setUnits(VLDUnits::unitsFromIndex(units));
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setVLDScale(scale);
    return layer;
}

// A field at x = 0 whose view shows right to rightEdge.
Ref<platform::TextField> fieldWithRoom(double rightEdge) {
    // The field starts 40 wide, which is neither the 62 nor the 50 that the default specs ask for,
    // so a width assertion passes only if the report call resized it. The visible rectangle starts
    // at x = 0, so the right edge is also the room the field has.
    const Ref<platform::TextField> field = platform::make<platform::TextField>();
    field->setFrame(platform::makeRect(0, 0, 40, 20));
    field->setSuperviewVisibleRect(platform::makeRect(0, 0, rightEdge, 100));
    return field;
}

// One row of expected defaults. The accessor is a plain function pointer, so the lambdas in the
// table must stay without captures, and it takes const details, so the const overloads are the
// ones read.
struct SpecDefaults {
    const char* name;
    const VLDDisplaySpec& (*spec)(const VLDDisplayDetails&);
    std::int32_t units;
    std::int32_t form;
    std::int64_t precision;
    double width;
    double example;
};

} // namespace

// Pins the values a new object starts with. The unit and form codes are written as bare numbers
// instead of VLDDimension names, so renumbering an enumerator fails here even though the code
// would still compile.
TEST(DisplayDetails, FreshDetailsHaveTheDocumentedFormats) {
    const Ref<VLDDisplayDetails> details = platform::make<VLDDisplayDetails>();
    const SpecDefaults cases[] = {
        {"lengths",
         [](const VLDDisplayDetails& d) -> const VLDDisplaySpec& { return d.lengthsDisplaySpec(); }, 432, 853,
         2, 62, 100.01},
        {"angles", [](const VLDDisplayDetails& d) -> const VLDDisplaySpec& { return d.anglesDisplaySpec(); },
         435, 853, 2, 62, 100.01},
        {"percentages",
         [](const VLDDisplayDetails& d) -> const VLDDisplaySpec& { return d.percentDisplaySpec(); }, 435, 853,
         1, 50, 1.01},
        {"help tips",
         [](const VLDDisplayDetails& d) -> const VLDDisplaySpec& { return d.helpTipDisplaySpec(); }, 434, 853,
         3, 62, 100.01},
    };
    // The widths and example values are doubles compared exactly. That holds because they are
    // expected back as the same literals, with no arithmetic in between.
    for (const SpecDefaults& c : cases) {
        const VLDDisplaySpec& spec = c.spec(*details);
        EXPECT_EQ(spec.unitsDisplaySpec(), c.units) << c.name;
        EXPECT_EQ(spec.formDisplaySpec(), c.form) << c.name;
        EXPECT_EQ(spec.precisionDisplaySpec(), c.precision) << c.name;
        EXPECT_EQ(spec.fieldWidthDisplaySpec(), c.width) << c.name;
        EXPECT_EQ(spec.exampleValueDisplaySpec(), c.example) << c.name;
        EXPECT_EQ(spec.textAlignDisplaySpec(), VLDDisplaySpec::kAlignRight) << c.name;
    }
    // The angle and percent formats are objects apart from the specs and carry a precision of
    // their own: the angle format starts at 1 digit while the angles spec above starts at 2.
    EXPECT_EQ(details->angleFormat().angleForm(), VLDAngleFormat::kAngleFormDegrees);
    EXPECT_EQ(details->angleFormat().angleRotation(), VLDAngleFormat::kAngleRotationCounterClockwise);
    EXPECT_EQ(details->angleFormat().angleDirection(), VLDAngleFormat::kAngleDirectionRight);
    EXPECT_EQ(details->angleFormat().precisionAngle(), 1);
    EXPECT_EQ(details->percentFormat().percentForm(), VLDPercentFormat::kPercentFormPercent);
    EXPECT_EQ(details->percentFormat().precisionPercent(), 1);
    EXPECT_EQ(details->dimensionAreaFormDisplayDetails(), VLDDimension::kAreaNatural);
    EXPECT_EQ(details->inspectingSpecIndex(), VLDDisplayDetails::kLengthsSpec);
    // The formatters are not there until loadDisplayDimensions is called, and until then a report
    // writes an empty text.
    EXPECT_FALSE(details->hasDisplayDimensions());
}

// Changes something in all four specs, both formats and the two loose settings, then sends it
// through the stored form and through copy(). A key that was written but not read would leave the
// new object at its default and make the two lists differ.
TEST(DisplayDetails, ThePropertyListRoundTripsAndACopyIsDeep) {
    const Ref<VLDDisplayDetails> details = platform::make<VLDDisplayDetails>();
    // The form goes first because the precision is held to the range of the current form.
    // Fractions allow 0 to 6, so the 4 that follows is kept.
    details->lengthsDisplaySpec().setFormDisplaySpec(VLDDimension::kFormFractions);
    details->lengthsDisplaySpec().setPrecisionDisplaySpec(4);
    details->anglesDisplaySpec().setUnitsDisplaySpec(VLDDimension::kUnitsFull);
    // 120.5 here and 0.375 below have exact binary values, so the comparison of the stored lists
    // is not upset by rounding on the way to the property list and back.
    details->helpTipDisplaySpec().setFieldWidthDisplaySpec(120.5);
    details->percentDisplaySpec().setTextAlignDisplaySpec(VLDDisplaySpec::kAlignCenter);
    details->percentDisplaySpec().setExampleValueDisplaySpec(0.375);
    details->angleFormat().setAngleForm(VLDAngleFormat::kAngleFormRadians);
    details->percentFormat().setPercentForm(VLDPercentFormat::kPercentFormRatio);
    details->setDimensionAreaFormDisplayDetails(VLDDimension::kAreaSquareMeters);
    details->setInspectingSpecIndex(VLDDisplayDetails::kAnglesSpec);

    const PlistValue stored = details->propertyListRepresentation();
    // Forms are stored by name and the index as a string, so these two checks tie down the file
    // format itself. The comparison further down would not notice if writer and reader changed
    // together.
    EXPECT_EQ(stored["LengthsDisplaySpec"]["FormDisplaySpec"].stringValue(), "Fractions");
    EXPECT_EQ(stored["InspectingSpecIndex"].stringValue(), "2");
    const Ref<VLDDisplayDetails> read = platform::make<VLDDisplayDetails>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_EQ(read->propertyListRepresentation(), stored);

    const Ref<VLDDisplayDetails> copy = details->copy();
    EXPECT_EQ(copy->propertyListRepresentation(), stored);
    // The copy is changed after it has been compared. If copy() shared its specs or formats, the
    // original would now show precision 1 and degrees instead of 4 and radians.
    copy->lengthsDisplaySpec().setPrecisionDisplaySpec(1);
    copy->angleFormat().setAngleForm(VLDAngleFormat::kAngleFormDegrees);
    EXPECT_EQ(details->lengthsDisplaySpec().precisionDisplaySpec(), 4) << "the copy's specs are its own";
    EXPECT_EQ(details->angleFormat().angleForm(), VLDAngleFormat::kAngleFormRadians) << "and its formats";
}

// Loading is tolerant: an entry that cannot be used leaves the value the object already had, and a
// number outside its range is moved to the nearest limit.
TEST(DisplayDetails, StoredEntriesThatAreMissingWrongOrUnknownKeepTheCurrentValue) {
    // The list is what gets loaded; the fields after it are the state expected afterwards,
    // including the values that the list should leave alone.
    struct Case {
        const char* name;
        PlistValue list;
        std::int32_t areaForm;
        std::int64_t index;
        std::int32_t lengthsForm;
        std::int64_t lengthsPrecision;
        double lengthsWidth;
    };
    // Wraps key and value pairs in a dictionary value. The pairs are copied into it, because the
    // elements of an initializer list are const and cannot be moved from.
    const auto dictionary = [](std::initializer_list<std::pair<const char*, PlistValue>> entries) {
        PlistDictionary list;
        for (const auto& [key, value] : entries)
            list.set(key, value);
        return PlistValue::dictionary(std::move(list));
    };
    // Nests the entries under the lengths spec, the one whose form, precision and width the loop
    // checks.
    const auto spec = [&](std::initializer_list<std::pair<const char*, PlistValue>> entries) {
        return dictionary({{"LengthsDisplaySpec", dictionary(entries)}});
    };
    // Where nothing usable is stored the starting state shows through: index 2, form 855,
    // precision 3 and width 80. Width 3 rises to 32 and 1e9 drops to 512, but "nan" is ignored,
    // since NaN fails comparisons with both limits and a simple clamp would let it pass. Precision
    // 99 becomes 14 under form 855, while 12 becomes 6 once the same list has switched the form to
    // fractions, so the limit follows the newly loaded form.
    const Case cases[] = {
        {"no AreaForm keeps the area form", dictionary({{"InspectingSpecIndex", PlistValue::string("3")}}),
         VLDDimension::kAreaSquareFeet, 3, 855, 3, 80},
        {"an index read from a string", dictionary({{"InspectingSpecIndex", PlistValue::string("1")}}),
         VLDDimension::kAreaSquareFeet, 1, 855, 3, 80},
        {"an index out of range", dictionary({{"InspectingSpecIndex", PlistValue::string("9")}}),
         VLDDimension::kAreaSquareFeet, 2, 855, 3, 80},
        {"an unknown area form", dictionary({{"AreaForm", PlistValue::string("Square Parsecs")}}),
         VLDDimension::kAreaSquareFeet, 2, 855, 3, 80},
        {"a wrong-typed spec", dictionary({{"LengthsDisplaySpec", PlistValue::string("Decimal")}}),
         VLDDimension::kAreaSquareFeet, 2, 855, 3, 80},
        {"an unknown form name", spec({{"FormDisplaySpec", PlistValue::string("Cubits")}}),
         VLDDimension::kAreaSquareFeet, 2, 855, 3, 80},
        {"a width held to 32", spec({{"FieldWidthDisplaySpec", PlistValue::string("3")}}),
         VLDDimension::kAreaSquareFeet, 2, 855, 3, 32},
        {"a width held to 512", spec({{"FieldWidthDisplaySpec", PlistValue::string("1e9")}}),
         VLDDimension::kAreaSquareFeet, 2, 855, 3, 512},
        {"a width that is no number", spec({{"FieldWidthDisplaySpec", PlistValue::string("nan")}}),
         VLDDimension::kAreaSquareFeet, 2, 855, 3, 80},
        {"a precision held to the decimal pop-up", spec({{"PrecisionDisplaySpec", PlistValue::string("99")}}),
         VLDDimension::kAreaSquareFeet, 2, 855, 14, 80},
        {"a fraction form holds the precision to sixty-fourths",
         spec({{"FormDisplaySpec", PlistValue::string("Fractions")},
               {"PrecisionDisplaySpec", PlistValue::string("12")}}),
         VLDDimension::kAreaSquareFeet, 2, 854, 6, 80},
        {"a negative precision", spec({{"PrecisionDisplaySpec", PlistValue::string("-4")}}),
         VLDDimension::kAreaSquareFeet, 2, 855, 0, 80},
        {"not a dictionary at all", PlistValue::string("junk"), VLDDimension::kAreaSquareFeet, 2, 855, 3, 80},
    };
    // A fresh object for each case keeps one list's changes out of the next. All the starting
    // values set here differ from the defaults, so keeping the current value can be told apart
    // from resetting it: a reset would show width 62 and precision 2, not 80 and 3.
    for (const Case& c : cases) {
        const Ref<VLDDisplayDetails> details = platform::make<VLDDisplayDetails>();
        details->setDimensionAreaFormDisplayDetails(VLDDimension::kAreaSquareFeet);
        details->setInspectingSpecIndex(VLDDisplayDetails::kAnglesSpec);
        details->lengthsDisplaySpec().setFormDisplaySpec(VLDDimension::kFormFeetInches);
        details->lengthsDisplaySpec().setPrecisionDisplaySpec(3);
        details->lengthsDisplaySpec().setFieldWidthDisplaySpec(80);
        details->loadPropertyListRepresentation(c.list);
        EXPECT_EQ(details->dimensionAreaFormDisplayDetails(), c.areaForm) << c.name;
        EXPECT_EQ(details->inspectingSpecIndex(), c.index) << c.name;
        EXPECT_EQ(details->lengthsDisplaySpec().formDisplaySpec(), c.lengthsForm) << c.name;
        EXPECT_EQ(details->lengthsDisplaySpec().precisionDisplaySpec(), c.lengthsPrecision) << c.name;
        EXPECT_EQ(details->lengthsDisplaySpec().fieldWidthDisplaySpec(), c.lengthsWidth) << c.name;
    }
}

// The setters apply the same limits as loading does, so a value set in memory cannot change merely
// by being saved and opened again.
TEST(DisplayDetails, SpecSettersHoldTheStoredRanges) {
    using S = VLDDisplaySpec;
    // The width has a lower and an upper limit. The example value names a lower one alone and
    // leaves the upper to the default of HeldRange.
    const HeldRange<S> fields[] = {
        {"FieldWidthDisplaySpec", [](S& s, double v) { s.setFieldWidthDisplaySpec(v); },
         [](const S& s) { return s.fieldWidthDisplaySpec(); }, S::kMinimumFieldWidth, S::kMaximumFieldWidth},
        {"ExampleValueDisplaySpec", [](S& s, double v) { s.setExampleValueDisplaySpec(v); },
         [](const S& s) { return s.exampleValueDisplaySpec(); }, vld_stored::kMinStoredReal},
    };
    // The shared check is handed a factory, not an object, so it can begin from an untouched spec
    // whenever it needs one.
    expectHeldRanges<S>(fields, [] { return platform::make<S>(); });

    // A precision is held to what the form's pop-up offers, so what is written reads back.
    const Ref<S> spec = platform::make<S>();
    spec->setFormDisplaySpec(VLDDimension::kFormFractions);
    // Below the range gives 0, above it gives 6, and 5 stays as it is. The first pair spells out
    // its type because the bare braces after it cannot supply one for the loop to deduce.
    for (const auto& [given, kept] : {std::pair<std::int64_t, std::int64_t>{-4, 0}, {99, 6}, {5, 5}}) {
        spec->setPrecisionDisplaySpec(given);
        EXPECT_EQ(spec->precisionDisplaySpec(), kept) << "given " << given;
        // The second spec starts from the defaults and must take over the form as well as the
        // precision.
        const Ref<S> read = platform::make<S>();
        read->loadPropertyListRepresentation(spec->propertyListRepresentation());
        EXPECT_EQ(read->precisionDisplaySpec(), kept) << "given " << given << " reads back whole";
    }
}

// A refused code leaves the earlier value in place; it is neither clamped nor reset. Both settings
// start away from their defaults, natural area and the lengths spec, so a reset would be noticed.
TEST(DisplayDetails, SettersRefuseAFormWithoutANameAndAnIndexOfNoSpec) {
    const Ref<VLDDisplayDetails> details = platform::make<VLDDisplayDetails>();
    details->setDimensionAreaFormDisplayDetails(VLDDimension::kAreaSquareFeet);
    details->setInspectingSpecIndex(VLDDisplayDetails::kHelpTipSpec);
    // One below the range, one just past the last spec, as the help tip spec has index 3, and one
    // far outside. The same three codes serve for the area form, where none of them has a name.
    for (const std::int32_t code : {-1, 4, 99999}) {
        details->setDimensionAreaFormDisplayDetails(code);
        details->setInspectingSpecIndex(code);
    }
    EXPECT_EQ(details->dimensionAreaFormDisplayDetails(), VLDDimension::kAreaSquareFeet);
    EXPECT_EQ(details->inspectingSpecIndex(), VLDDisplayDetails::kHelpTipSpec);
    // The area form is stored by name. A code without a name would have nothing to write, which is
    // why the setter has to turn it away before it gets this far.
    const PlistValue list = details->propertyListRepresentation();
    EXPECT_EQ(list["InspectingSpecIndex"].stringValue(), "3");
    EXPECT_FALSE(list["AreaForm"].stringValue().empty()) << "the form written is one that reads back";
}

// Feet and yard forms make no sense for metric lengths, so makeConsistentWithUnits replaces them
// with decimal, in the lengths spec alone.
TEST(DisplayDetails, OnlyTheLengthsFeetFormsFallBackToDecimalForOtherUnits) {
    struct Case {
        std::int32_t units;
        std::int32_t form;
        std::int32_t expected;
    };
    // Feet and inches keep their forms, and metres and millimetres lose them. The last row shows
    // that the form matters as well as the unit: plain fractions are not a feet form and stay,
    // even in metres.
    const Case cases[] = {
        {VLDUnits::kFeet, VLDDimension::kFormFeetInches, VLDDimension::kFormFeetInches},
        {VLDUnits::kInches, VLDDimension::kFormFractionFeetInches, VLDDimension::kFormFractionFeetInches},
        {VLDUnits::kMeters, VLDDimension::kFormFeetInches, VLDDimension::kFormDecimal},
        {VLDUnits::kMillimeters, VLDDimension::kFormYardsFeet, VLDDimension::kFormDecimal},
        {VLDUnits::kMeters, VLDDimension::kFormFractions, VLDDimension::kFormFractions},
    };
    for (const Case& c : cases) {
        const Ref<VLDDisplayDetails> details = platform::make<VLDDisplayDetails>();
        // The other three specs get the same feet-and-inches form that the lengths spec loses for
        // metres, so a change that reached them would show up in the checks at the end of the
        // loop.
        details->lengthsDisplaySpec().setFormDisplaySpec(c.form);
        for (VLDDisplaySpec* other :
             {&details->anglesDisplaySpec(), &details->helpTipDisplaySpec(), &details->percentDisplaySpec()})
            other->setFormDisplaySpec(VLDDimension::kFormFeetInches);
        details->makeConsistentWithUnits(*VLDUnits::unitsFromIndex(c.units));
        EXPECT_EQ(details->lengthsDisplaySpec().formDisplaySpec(), c.expected) << c.units << " " << c.form;
        EXPECT_EQ(details->anglesDisplaySpec().formDisplaySpec(), VLDDimension::kFormFeetInches);
        EXPECT_EQ(details->helpTipDisplaySpec().formDisplaySpec(), VLDDimension::kFormFeetInches);
        EXPECT_EQ(details->percentDisplaySpec().formDisplaySpec(), VLDDimension::kFormFeetInches);
    }
}

// Covers both ways a drawing comes by its details: copied from the application's settings when it
// is made, and replaced by the stored ones when it is read.
TEST(DisplayDetails, ADrawingKeepsItsOwnDetailsAndANewOneCopiesTheDefault) {
    const Ref<VLDDisplayDetails> appDefault = platform::make<VLDDisplayDetails>();
    appDefault->lengthsDisplaySpec().setPrecisionDisplaySpec(5);
    FakeDocumentAppHooks services;
    // The document is made without arguments and finds its defaults through the services, so the
    // default must be in place before the document is constructed.
    services.settings.displayDetails = appDefault;
    const Ref<VLDDocument> drawing = platform::make<VLDDocument>();
    ASSERT_NE(drawing->displayDetails().get(), appDefault.get()) << "a copy, not the default itself";
    EXPECT_EQ(drawing->displayDetails()->lengthsDisplaySpec().precisionDisplaySpec(), 5);
    // Changing the default later must not reach a drawing that is already open, which is what a
    // shared object would cause.
    appDefault->lengthsDisplaySpec().setPrecisionDisplaySpec(1);
    EXPECT_EQ(drawing->displayDetails()->lengthsDisplaySpec().precisionDisplaySpec(), 5);

    drawing->displayDetails()->anglesDisplaySpec().setPrecisionDisplaySpec(4);
    const PlistValue stored = documentDictionaryForDocument(*drawing, true, DocumentSaveSettings{});
    ASSERT_TRUE(stored["VLDDisplayGraphicDetails"].isDictionary());
    // This document starts as a copy of the default, whose lengths precision is 1 by now and whose
    // angles precision is still 2. The 5 and 4 expected below can therefore come from nothing but
    // the stored dictionary.
    const Ref<VLDDocument> reopened = platform::make<VLDDocument>();
    loadPrimaryProperties(*reopened, stored);
    EXPECT_EQ(reopened->displayDetails()->anglesDisplaySpec().precisionDisplaySpec(), 4);
    EXPECT_EQ(reopened->displayDetails()->lengthsDisplaySpec().precisionDisplaySpec(), 5);
}

// The width is the one the spec prefers, cut down where the field would come too close to the
// right edge of what its view shows.
TEST(DisplayDetails, AFieldTakesItsPreferredWidthShortOfTheVisibleEdge) {
    struct Case {
        double room;
        double width;
    };
    // The field keeps 8 points clear of the edge: 70 leaves exactly the preferred 62, 69 leaves
    // 61, and 40 leaves 32, which is also the least width a spec may have. With 200 there is room
    // to spare and the preferred width wins.
    const Case cases[] = {{200, 62}, {40, 32}, {70, 62}, {69, 61}};
    for (const Case& c : cases) {
        const Ref<platform::TextField> field = fieldWithRoom(c.room);
        VLDDisplayDetails::resizeField(*field, *platform::make<VLDDisplaySpec>());
        EXPECT_EQ(field->frame().size.width, c.width) << "room " << c.room;
        EXPECT_EQ(field->frame().size.height, 20) << "the height stays";
    }
    // A field that sits in no view keeps clear of no edge.
    const Ref<platform::TextField> loose = platform::make<platform::TextField>();
    // No visible rectangle is set here. The field grows from 10 to the full 62 although it starts
    // at x = 30.
    loose->setFrame(platform::makeRect(30, 0, 10, 20));
    VLDDisplayDetails::resizeField(*loose, *platform::make<VLDDisplaySpec>());
    EXPECT_EQ(loose->frame().size.width, 62);
}

// Takes one field through the length, ratio and angle reports in turn, so whatever a report fails
// to overwrite would remain from the one before it.
TEST(DisplayDetails, LengthsAnglesAndRatiosAreWrittenWithASecondFormAsToolTip) {
    const Ref<VLDDisplayDetails> details = platform::make<VLDDisplayDetails>();
    const Ref<VLDLayer> points = layerIn(VLDUnits::kPoints);
    const Ref<platform::TextField> field = fieldWithRoom(300);

    details->reportLength(field.get(), 12.5, points.get());
    EXPECT_EQ(field->stringValue(), "") << "nothing before the formatters are loaded";
    details->loadDisplayDimensions();
    details->reportLength(field.get(), 12.5, points.get());
    // The text uses the 2 digits of the lengths spec and the tip the 3 digits of the help tip
    // spec. The tip is compared over six characters, which leaves out whatever follows the number.
    EXPECT_EQ(field->stringValue(), "12.50");
    EXPECT_EQ(field->toolTip().substr(0, 6), "12.500");
    EXPECT_EQ(field->alignment(), VLDDisplaySpec::kAlignRight);
    EXPECT_EQ(field->frame().size.width, 62);

    struct RatioCase {
        const char* name;
        std::int32_t form;
        std::int32_t units;
        std::int64_t precision;
        const char* text;
        const char* tip;
    };
    // The tip is a percentage even where the field shows a ratio, and it gains digits when the
    // field itself shows many, as in the row with four. In the last row 0.25 lies exactly half way
    // between 0.2 and 0.3, and the even digit is expected, hence "0.2 R".
    const RatioCase ratios[] = {
        {"percent, punctuation", VLDPercentFormat::kPercentFormPercent, VLDDimension::kUnitsPunctuation, 1,
         "25.0%", "25.00%"},
        {"percent, abbreviated", VLDPercentFormat::kPercentFormPercent, VLDDimension::kUnitsAbbreviate, 1,
         "25.0 Pct", "25.00%"},
        {"percent at four digits keeps them in the tip", VLDPercentFormat::kPercentFormPercent,
         VLDDimension::kUnitsNothing, 4, "25.0000", "25.0000%"},
        {"ratio, full units", VLDPercentFormat::kPercentFormRatio, VLDDimension::kUnitsFull, 2, "0.25 Ratio",
         "25.0%"},
        {"ratio, punctuation has no mark", VLDPercentFormat::kPercentFormRatio,
         VLDDimension::kUnitsPunctuation, 2, "0.25", "25.0%"},
        {"ratio at one digit keeps it in the tip", VLDPercentFormat::kPercentFormRatio,
         VLDDimension::kUnitsAbbreviate, 1, "0.2 R", "25.0%"},
    };
    for (const RatioCase& c : ratios) {
        details->percentFormat().setPercentForm(c.form);
        details->percentDisplaySpec().setUnitsDisplaySpec(c.units);
        details->percentDisplaySpec().setPrecisionDisplaySpec(c.precision);
        // Loaded again after the form, units and precision have changed, so that the report below
        // works from the settings of this case and not from those of the last.
        details->loadDisplayDimensions();
        details->reportRatio(field.get(), 0.25, points.get());
        EXPECT_EQ(field->stringValue(), c.text) << c.name;
        EXPECT_EQ(field->toolTip(), c.tip) << c.name;
        // The percent spec prefers 50. The length report left the field at 62, so the first case
        // also proves that a field can shrink again.
        EXPECT_EQ(field->frame().size.width, 50) << c.name;
    }

    struct AngleCase {
        std::int64_t precision;
        std::size_t tipDecimals;
    };
    // The tip shows two decimals more than the field for precisions 0 and 2, giving 2 and 4, but
    // no extra ones at 5.
    for (const AngleCase& c : {AngleCase{2, 4}, AngleCase{5, 5}, AngleCase{0, 2}}) {
        details->anglesDisplaySpec().setPrecisionDisplaySpec(c.precision);
        // In the flipped drawing a model angle of −45° reads 45° counter-clockwise.
        details->reportAngle(field.get(), 2 * std::numbers::pi - std::numbers::pi / 4, points.get());
        const std::string& tip = field->toolTip();
        // The digits are counted from the decimal point up to the first character that is no
        // digit, so a unit mark after the number does not disturb the count.
        const std::size_t point = tip.find('.');
        ASSERT_NE(point, std::string::npos) << tip;
        std::size_t digits = 0;
        // The cast is needed because a byte of a non-ASCII mark can be negative as a char, and
        // passing such a value to isdigit is undefined.
        while (point + 1 + digits < tip.size() &&
               std::isdigit(static_cast<unsigned char>(tip[point + 1 + digits])))
            ++digits;
        EXPECT_EQ(digits, c.tipDecimals) << "precision " << c.precision << ": " << tip;
        // Two characters are enough to check the angle and hold for all three precisions, with or
        // without decimals after them.
        EXPECT_EQ(field->stringValue().substr(0, 2), "45") << field->stringValue();
        // The tip is written in another form by way of the same format object, so a report must
        // put the form back or the next one would start from the wrong unit.
        EXPECT_EQ(details->angleFormat().angleForm(), VLDAngleFormat::kAngleFormDegrees) << "switched back";
    }
}

TEST(DisplayDetails, ATitleShrinksToFitButNeverBelowFivePoints) {
    // Every character 6 points wide at 10 points, in proportion to the size.
    const auto measure = [](std::string_view text, double size) {
        // A fixed rule replaces real font metrics, so the expected sizes do not depend on the
        // fonts installed. "Rectangle" has 9 characters and measures 70.2 at 13 points.
        return static_cast<double>(text.size()) * 0.6 * size;
    };
    struct Case {
        const char* name;
        const char* title;
        double width;
        double size;
    };
    // At 12 points "Rectangle" would measure 64.8, less than 70, yet 11 is expected, so the
    // fitting asks for more room than the bare text takes. "Ab" measures 15.6 against a width of 5
    // and still keeps 13. The long title has 36 characters and measures 108 even at 5 points, so
    // there the floor ends the shrinking, not the fit.
    const Case cases[] = {
        {"fits", "Rectangle", 100, 13},
        {"two characters never shrink", "Ab", 5, 13},
        {"shrinks a point at a time", "Rectangle", 70, 11},
        {"stops at five points", "A very long title for a narrow field", 20, 5},
    };
    for (const Case& c : cases) {
        platform::TextField field;
        // A small size stands in for what an earlier long title left behind. Fitting that began
        // from the current size would never get back to 13.
        field.setFontSize(6);
        field.setFrame(platform::makeRect(0, 0, c.width, 20));
        VLDDisplayDetails::setStringShrinkingToFit(field, c.title, measure);
        EXPECT_EQ(field.stringValue(), c.title) << c.name;
        EXPECT_EQ(field.fontSize(), c.size)
            << c.name << ": from the regular size, whatever the last title left";
    }
}
