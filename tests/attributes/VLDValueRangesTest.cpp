// The mutable values keep only what they can write and read back: a number that is no number changes
// nothing, an infinite one or one outside the field's range takes the nearest bound, and a stored form
// that carries such numbers reads as the same legal values.

#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDFillet.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "attributes/VLDParagraph.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTablet.h"
#include "attributes/VLDTabs.h"
#include "attributes/VLDWallSpec.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDFont.h"
#include "foundation/VLDPercentFormat.h"

#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

// NaN compares unequal even to itself, so the checks below never expect it directly and use it
// only as an input or as a marker for an unchanged value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The bound for fields that have no narrower one of their own. Infinity given to such a field must
// come back as exactly this number, and its negative is the low bound of the fields that may go
// below zero.
constexpr double kMax = vld_stored::kMaxStoredCoordinate;

// One real field of a value: how a setter sets it, how it is read, its stored key and its range.
struct RealField {
    const char* name;
    // The functions hold or refer to the value they work on, so an entry can be used only as long
    // as that value lives.
    std::function<void(double)> set;
    std::function<double()> get;
    std::function<PlistValue()> stored;
    // Makes a new value from the list on each call and never touches the one that set and get work
    // on, so its result can come only from the list and the new value's starting state.
    std::function<double(const PlistValue&)> readBack;
    const char* key;
    double low;
    double high = kMax;
};

// One number handed to a setter, together with the rule for what the setter must leave behind.
struct Given {
    double value;
    // What is kept, given the field's range and what it held before; NaN for "what it held".
    double kept(double low, double high) const {
        // NaN has to be sorted out before the bounds are applied, because fmax and fmin return
        // their other argument when one is NaN: fmax(NaN, 0) is 0, which would turn "changes
        // nothing" into "becomes the low bound".
        if (std::isnan(value))
            return kNaN;
        // Infinities need no case of their own here. With a range of 0 to 1, -5 and minus infinity
        // give 0, plus infinity gives 1, and 0.25 stays as it is.
        return std::fmin(std::fmax(value, low), high);
    }
};

// Gives field() one name for writing any value. For a tab leader the overload below wins, since a
// plain function is preferred to a template when both match equally well.
template <typename Value> PlistValue writtenForm(const Value& value) {
    return value.propertyListRepresentation();
}
// The null store matches the one readOnto() passes when it loads a leader, so writing and reading
// go by the same form.
PlistValue writtenForm(const VLDTabLeader& leader) {
    return leader.propertyListRepresentationWithArchiveStore(nullptr);
}

// A field of value set and read through its member functions; read makes a value from a stored form.
template <typename Value, typename Set, typename Get, typename Read>
RealField field(const char* name, const Ref<Value>& value, Set set, Get get, Read read, const char* key,
                double low, double high = kMax) {
    // The Ref is copied into the closures, which keeps the value alive after the function that
    // made it has returned. Set and Get are separate template parameters because the setter may
    // belong to a mutable class and the getter to its base, as with the along-arrow shapes. Getter
    // results are converted to double so that one signature serves all fields.
    return {name,
            [value, set](double v) { ((*value).*set)(v); },
            [value, get] { return static_cast<double>(((*value).*get)()); },
            [value] { return writtenForm(*value); },
            [read, get](const PlistValue& list) { return static_cast<double>(((*read(list)).*get)()); },
            key,
            low,
            high};
}

// For classes that make a value from a list in one call. Arrows, along-arrow shapes and fillets
// need two steps and have their own readers in valueFields().
template <typename Value> std::function<Ref<Value>(const PlistValue&)> readTwin() {
    return [](const PlistValue& list) { return Value::withImmutablePropertyList(list); };
}

// Stored settings and leaders are read onto a value made as the owners make it.
template <typename Value>
std::function<Ref<Value>(const PlistValue&)> readOnto(std::function<Ref<Value>()> make) {
    // Calls make on every read, so nothing that an earlier list left behind can show up in a later
    // result.
    return [make](const PlistValue& list) {
        const Ref<Value> value = make();
        // Decided at compile time, because the leader's load takes a second argument. With a plain
        // if, both calls would have to compile for every Value.
        if constexpr (std::is_same_v<Value, VLDTabLeader>)
            value->loadPropertyListRepresentation(list, nullptr);
        else
            value->loadPropertyListRepresentation(list);
        return value;
    };
}

// The real fields of the other value classes, each on a value of its own.
std::vector<RealField> valueFields() {
    // Fields of the same class share one value here, so what one entry sets is still there when
    // the next entry is tested. That does no harm as long as a test sets a legal start first and
    // compares only the entry's own field.
    const auto arrow = platform::make<VLDMutableArrow>();
    // The list is read as the immutable class, and the mutable value is then made from that. The
    // readers for along-arrow shapes and fillets work the same way.
    const auto readArrow = [](const PlistValue& list) {
        return VLDMutableArrow::withArrow(*VLDArrow::withImmutablePropertyList(list));
    };
    const auto along = platform::make<VLDMutableAlongArrowShape>();
    const auto readAlong = [](const PlistValue& list) {
        return VLDMutableAlongArrowShape::withAlongArrowShape(
            *VLDAlongArrowShape::withImmutablePropertyList(list));
    };
    const auto fillet = platform::make<VLDMutableFillet>();
    const auto readFillet = [](const PlistValue& list) {
        return VLDMutableFillet::withFillet(*VLDFillet::withImmutablePropertyList(list));
    };
    const auto hatch = platform::make<VLDMutableHatch>();
    const auto family = platform::make<VLDMutableHatchPath>();
    const auto gradient =
        VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), kGradientConical);
    const auto paragraph = VLDParagraph::initDefaultDefault();
    const auto stop = VLDTabStop::initDefaultDefault();
    const auto tabs = VLDTabs::initDefaultDefault();
    const auto connector = VLDConnectorSpec::initDefaultDefault();
    const auto tablet = platform::make<VLDTablet>();
    const auto leader = platform::make<VLDTabLeader>();
    // Only the leader that is written gets this call. The ones readLeader makes do not, so
    // whatever they need to give back the same numbers has to come from the list.
    leader->setOnLeader(true);
    // The class is named in each readOnto call because it cannot be deduced through std::function
    // from a function pointer or a lambda.
    const auto readParagraph = readOnto<VLDParagraph>(&VLDParagraph::initDefaultDefault);
    const auto readLeader = readOnto<VLDTabLeader>([] { return platform::make<VLDTabLeader>(); });
    const auto readTablet = readOnto<VLDTablet>([] { return platform::make<VLDTablet>(); });
    const auto readConnector = readOnto<VLDConnectorSpec>(&VLDConnectorSpec::initDefaultDefault);
    using M = VLDMutableArrow;
    // The low bound tells whether a field may be negative: arrow size has 0, so -5 must become 0,
    // while arrow pitch has -kMax and must keep -5. Rows without a last argument end at kMax; the
    // connector and tablet rows name the limits of their classes instead. A new row needs the key
    // exactly as the value writes it, since the stored-form test puts its bad numbers under that
    // key.
    return {
        field("arrow size", arrow, &M::setArrowSize, &M::arrowSize, readArrow, "ArrowSize", 0),
        field("arrow pitch", arrow, &M::setArrowPitchInDegrees, &M::arrowPitchInDegrees, readArrow,
              "ArrowAngle", -kMax),
        field("arrow offset", arrow, &M::setArrowOffset, &M::arrowOffset, readArrow, "ArrowOffset", -kMax),
        field("arrow line width fraction", arrow, &M::setArrowLineWidthFraction, &M::arrowLineWidthFraction,
              readArrow, "ArrowLineWidthFraction", 0),
        field("along count", along, &VLDMutableAlongArrowShape::setCountAlongArrowShape,
              &VLDAlongArrowShape::countAlongArrowShape, readAlong, "CountAlongArrowShape", 0),
        field("along repeat", along, &VLDMutableAlongArrowShape::setRepeatAlongArrowShape,
              &VLDAlongArrowShape::repeatAlongArrowShape, readAlong, "RepeatAlongArrowShape", 0),
        field("fillet radius", fillet, &VLDMutableFillet::setRadiusFillet, &VLDFillet::radiusFillet,
              readFillet, "Radius", 0),
        field("hatch scale", hatch, &VLDMutableHatch::setScaleHatch, &VLDHatch::scaleHatch,
              readTwin<VLDMutableHatch>(), "ScaleHatch", 0),
        field("hatch angle", hatch, &VLDMutableHatch::setAngleHatch, &VLDHatch::angleHatch,
              readTwin<VLDMutableHatch>(), "AngleHatchRadians", -kMax),
        field("hatch family angle", family, &VLDMutableHatchPath::setAngleHatchPath,
              &VLDHatchPath::angleHatchPath, readTwin<VLDMutableHatchPath>(), "AngleRadiansHatchPath", -kMax),
        field("gradient overlap", gradient, &VLDMutableGradientFill::setOverlap, &VLDGradientFill::overlap,
              readTwin<VLDMutableGradientFill>(), "GradientOverlap", -kMax),
        field("paragraph head indent", paragraph, &VLDParagraph::setHeadIndent, &VLDParagraph::headIndent,
              readParagraph, "HeadIndent", -kMax),
        field("paragraph tail indent", paragraph, &VLDParagraph::setTailIndent, &VLDParagraph::tailIndent,
              readParagraph, "TailIndent", -kMax),
        field("paragraph spacing", paragraph, &VLDParagraph::setParagraphSpacing,
              &VLDParagraph::paragraphSpacing, readParagraph, "ParagraphSpacing", -kMax),
        field("line spacing", paragraph, &VLDParagraph::setLineSpacing, &VLDParagraph::lineSpacing,
              readParagraph, "LineSpacing", -kMax),
        field("paragraph maximum line height", paragraph, &VLDParagraph::setMaximumLineHeight,
              &VLDParagraph::maximumLineHeight, readParagraph, "MaximumLineHeight", 0),
        field("tab stop position", stop, &VLDTabStop::setPositionTabStop, &VLDTabStop::positionTabStop,
              readOnto<VLDTabStop>(&VLDTabStop::initDefaultDefault), "PositionTabStop", -kMax),
        field("tab interval", tabs, &VLDTabs::setDefaultLengthTab, &VLDTabs::defaultLengthTab,
              readOnto<VLDTabs>(&VLDTabs::initDefaultDefault), "DefaultLengthTab", 0),
        field("leader shift", leader, &VLDTabLeader::setShiftLeader, &VLDTabLeader::shiftLeader, readLeader,
              "ShiftLeader", -kMax),
        field("leader weight", leader, &VLDTabLeader::setWeightLeader, &VLDTabLeader::weightLeader,
              readLeader, "WeightLeader", 0),
        field("leader arrow height", leader, &VLDTabLeader::setArrowHeightFractLeader,
              &VLDTabLeader::arrowHeightFractLeader, readLeader, "ArrowHeightFraction", 0),
        field("snap distance", connector, &VLDConnectorSpec::setSnapDistance, &VLDConnectorSpec::snapDistance,
              readConnector, "SnapDistance", 0, VLDConnectorSpec::kMaxSnapDistance),
        field("join radius", connector, &VLDConnectorSpec::setOrthogonalJoinRadius,
              &VLDConnectorSpec::orthogonalJoinRadius, readConnector, "OrthogonalJoinRadius", 0,
              VLDConnectorSpec::kMaxOrthogonalJoinRadius),
        field("pen min", tablet, &VLDTablet::setPenMin, &VLDTablet::penMin, readTablet, "PenMin", 0,
              VLDTablet::kMaxPenWidth),
        field("pencil fit", tablet, &VLDTablet::setPencilFit, &VLDTablet::pencilFit, readTablet, "PencilFit",
              0, VLDTablet::kMaxFit),
    };
}

// The reals of a wall, set through its settings as the walls panel sets them.
RealField wallField(const char* name, const Ref<VLDWallSpec>& wall, double VLDWallSpec::Settings::*member,
                    const char* key, double low, double high) {
    // Works with a pointer to a data member in place of a setter and a getter, because a wall
    // hands out and takes its reals together in one Settings struct.
    return {name,
            [wall, member](double v) {
                // The whole struct is copied, one member is changed and the struct is handed back,
                // so the other wall entries, which share this wall, keep their numbers. The plain
                // assignment applies no range; that is left to setSettings.
                VLDWallSpec::Settings settings = wall->settings();
                settings.*member = v;
                wall->setSettings(settings);
            },
            [wall, member] { return wall->settings().*member; },
            [wall] { return wall->propertyListRepresentation(); },
            [member](const PlistValue& list) {
                // Starting from the factory spec makes an unread key visible: a thickness of 0.25
                // would come back as the factory 4 and fail the comparison.
                const Ref<VLDWallSpec> read = VLDWallSpec::initDefaultDefault();
                read->loadPropertyListRepresentation(list);
                return read->settings().*member;
            },
            key,
            low,
            high};
}

// The reals of the foundation values and of walls.
std::vector<RealField> settingsFields() {
    const auto mod = platform::make<VLDColorModification>();
    const auto readMod =
        readOnto<VLDColorModification>([] { return platform::make<VLDColorModification>(); });
    // Both the font that is written and the fonts that lists are read onto come from
    // makeArchiveTarget, so the two start out alike and the list has to account for the size that
    // was set.
    const auto font = makeArchiveTarget<VLDFont>();
    const auto readFont = readOnto<VLDFont>([] { return makeArchiveTarget<VLDFont>(); });
    const auto wall = VLDWallSpec::initDefaultDefault();
    using C = VLDColorModification;
    using W = VLDWallSpec::Settings;
    // Several ranges here are narrow. Opacity runs from 0 to 1, so 1e300 must become 1 and -5 must
    // become 0. The key "WallThickesss" is spelled as the wall writes it; with another spelling
    // the stored-form test would put its bad number under a key the wall does not use, and would
    // pass without testing anything.
    return {
        field("colour opacity", mod, &C::setOpacityColorMod, &C::opacityColorMod, readMod,
              "VLDOpacityColorMod", 0, 1),
        field("colour tint fraction", mod, &C::setTintFractionColorMod, &C::tintFractionColorMod, readMod,
              "VLDTintFractionColorMod", 0, 1),
        field("font size", font, &VLDFont::setFontPointSize, &VLDFont::fontPointSize, readFont, "Size", 0),
        wallField("wall thickness", wall, &W::wallThickness, "WallThickesss", 0,
                  VLDWallSpec::kMaxWallThickness),
        wallField("wall miter limit", wall, &W::miterLimit, "WallMiterLimit", VLDWallSpec::kMinMiterLimit,
                  VLDWallSpec::kMaxMiterLimit),
        wallField("window thickness", wall, &W::windowThicknessFraction, "WindowThicknessFraction", 0, 1),
        wallField("bay window out", wall, &W::bayWindowOutFraction, "BayWindowOutFraction", 0,
                  VLDWallSpec::kMaxBayWindowOutFraction),
        wallField("door arc", wall, &W::doorArcDegrees, "DoorArcDegrees", 0, VLDWallSpec::kMaxDoorDegrees),
    };
}

// The closures capture the three values by reference and do not keep them alive, so the caller
// must hold them for as long as it uses the entries. They come from the caller because the shadow
// and the dash are set up there first.
std::vector<RealField> realFields(VLDMutableGraphicStyle& style, VLDMutableShadow& shadow,
                                  VLDMutableDashPattern& dash) {
    const auto styleForm = [&style] { return style.propertyListRepresentation(); };
    const auto shadowForm = [&shadow] { return shadow.propertyListRepresentation(); };
    const auto dashForm = [&dash] { return dash.propertyListRepresentation(); };
    const auto styleRead = [](const PlistValue& list) {
        return VLDMutableGraphicStyle::withImmutablePropertyList(list);
    };
    const auto shadowRead = [](const PlistValue& list) {
        return VLDMutableShadow::withImmutablePropertyList(list);
    };
    const auto dashRead = [](const PlistValue& list) {
        return VLDMutableDashPattern::withImmutablePropertyList(list);
    };
    // The entries are written out as aggregates and leave off the last member, so all of them end
    // at kMax. Each readBack takes its number from a temporary Ref, which lives until the end of
    // that expression.
    return {
        {"line width", [&style](double v) { style.setLineWidth(v); }, [&style] { return style.lineWidth(); },
         styleForm, [styleRead](const PlistValue& l) { return styleRead(l)->lineWidth(); }, "LineWidth", 0},
        {"miter limit", [&style](double v) { style.setMiterLimit(v); },
         [&style] { return style.miterLimit(); }, styleForm,
         [styleRead](const PlistValue& l) { return styleRead(l)->miterLimit(); }, "MiterLimit", 0},
        {"shadow blur", [&shadow](double v) { shadow.setShadowBlurRadius(v); },
         [&shadow] { return shadow.shadowBlurRadius(); }, shadowForm,
         [shadowRead](const PlistValue& l) { return shadowRead(l)->shadowBlurRadius(); }, "ShadowBlurRadius",
         0},
        {"shadow drop", [&shadow](double v) { shadow.setShadowDrop(v); },
         [&shadow] { return shadow.shadowDrop(); }, shadowForm,
         [shadowRead](const PlistValue& l) { return shadowRead(l)->shadowDrop(); }, "ShadowHeight", -kMax},
        {"dash phase", [&dash](double v) { dash.setPhaseDash(v); }, [&dash] { return dash.phaseDash(); },
         dashForm, [dashRead](const PlistValue& l) { return dashRead(l)->phaseDash(); }, "DashPhaseFraction",
         -kMax},
    };
}

// Joins the three lists so that both tests below run over the same fields. A field added to any of
// them is tested for its setter as well as for its stored form.
std::vector<RealField> allFields(VLDMutableGraphicStyle& style, VLDMutableShadow& shadow,
                                 VLDMutableDashPattern& dash) {
    std::vector<RealField> fields = realFields(style, shadow, dash);
    // The returned vector lives until the loop ends, so its entries can be taken by non-const
    // reference and moved out instead of copying their closures.
    for (RealField& other : valueFields())
        fields.push_back(std::move(other));
    for (RealField& other : settingsFields())
        fields.push_back(std::move(other));
    return fields;
}

} // namespace

// Each field is given six numbers and checked twice for each: once for what the setter left, and
// once for what a new value reads from the written form.
TEST(ValueRanges, SettersKeepOnlyFiniteValuesInTheFieldsRangeAndWhatIsWrittenReadsBack) {
    const Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    const Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodBitmap);
    const Ref<VLDMutableDashPattern> dash = platform::make<VLDMutableDashPattern>();
    dash->setDash(true);
    dash->setPatternDash({6, 3});

    for (const RealField& field : allFields(*style, *shadow, *dash)) {
        // 0.25 is there to show that a usable number is not altered where the range allows it, and
        // 1e300 that a finite number is held to the bounds just as an infinite one is.
        for (const Given given :
             {Given{kNaN}, Given{kInf}, Given{-kInf}, Given{-5}, Given{1e300}, Given{0.25}}) {
            // A legal value to start from, which a number that is no number leaves.
            const double start = field.high > 2 ? std::max(2.0, field.low) : (field.low + field.high) / 2;
            // For a range of 0 to 1 the start is 0.5; with a high bound above 2 it is 2, or the
            // low bound if that is larger. Setting it again before every input keeps the result of
            // the previous input out of the NaN check.
            field.set(start);
            field.set(given.value);
            const double kept = given.kept(field.low, field.high);
            // Turns the NaN marker into the start value. For opacity, NaN must leave 0.5, while
            // infinity must give 1.
            const double expected = std::isnan(kept) ? start : kept;
            // Compared exactly, because a number outside the range has to become the bound itself
            // and not something close to it.
            EXPECT_EQ(field.get(), expected) << field.name << " given " << given.value;
            // Compared with what the field holds now, not with the expected number, so a wrong
            // setter is not reported again as a reading error. The looser comparison leaves room
            // for the last bits to change on the way through the stored form.
            EXPECT_DOUBLE_EQ(field.readBack(field.stored()), field.get())
                << field.name << " given " << given.value << " reads back whole";
        }
    }
}

// Goes round the setters: the bad number is put into the list as text, and only the reader can
// bring it into range. Which legal value the reader chooses is left open, so this asks less than
// the setter test does.
TEST(ValueRanges, StoredFormsWithUnusableNumbersReadAsLegalValues) {
    const Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    const Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodBitmap);
    const Ref<VLDMutableDashPattern> dash = platform::make<VLDMutableDashPattern>();
    dash->setDash(true);
    dash->setPatternDash({6, 3});

    for (const RealField& field : allFields(*style, *shadow, *dash)) {
        for (const char* text : {"nan", "inf", "-inf", "-5", "1e300"}) {
            // Taken anew for every text. No setter of a field is called in this test, so each list
            // differs from the plain written form in this one key only.
            PlistValue list = field.stored();
            // An ASSERT, since the steps after it need a dictionary to put the key into; a failure
            // ends the whole test here.
            ASSERT_TRUE(list.asDictionary()) << field.name;
            list.set(field.key, PlistValue::string(text));
            const double read = field.readBack(list);
            EXPECT_TRUE(std::isfinite(read)) << field.name << " stored as " << text;
            EXPECT_GE(read, field.low) << field.name << " stored as " << text;
            EXPECT_LE(read, field.high) << field.name << " stored as " << text;
        }
    }
}

TEST(ValueRanges, DashLengthsAreNeverNegativeNorUnusable) {
    const Ref<VLDMutableDashPattern> dash = platform::make<VLDMutableDashPattern>();
    dash->setDash(true);
    // Bad entries are replaced and not dropped, so the remaining lengths keep their places: NaN
    // and -1 become 0, infinity becomes kMax, and 4 stays. Unlike a single field, a NaN in a new
    // list has no earlier length to leave, so it counts as 0.
    dash->setPatternDash({kNaN, -1, kInf, 4});
    EXPECT_EQ(dash->patternDash(), (std::vector<double>{0, 0, kMax, 4}));
    // Here there is an earlier length, the 4 at index 3, and NaN leaves it alone.
    dash->setDashLengthAt(3, kNaN);
    EXPECT_EQ(dash->patternDash()[3], 4) << "no number changes nothing";
    // Follows the rule for whole lists: -2 and NaN become 0, and 5 stays.
    dash->setStoredDashLengths({-2, 5, kNaN}, 2);
    EXPECT_EQ(dash->storedDashLengths(), (std::vector<double>{0, 5, 0}));

    PlistValue list = dash->propertyListRepresentation();
    platform::PlistArray stored;
    for (const char* text : {"nan", "-1", "inf", "4"})
        stored.push_back(PlistValue::string(text));
    // Replaces the written sequence with the same four entries that went through setPatternDash
    // above, this time as text that only the reader sees.
    list.set("DashSequence", PlistValue::array(std::move(stored)));
    const Ref<VLDMutableDashPattern> read = VLDMutableDashPattern::withImmutablePropertyList(list);
    for (const double length : read->patternDash()) {
        EXPECT_TRUE(std::isfinite(length));
        EXPECT_GE(length, 0);
    }
    // The loop looks at each length by itself and would not notice a lost entry. The legal 4 must
    // still come last, after the three bad ones.
    EXPECT_EQ(read->patternDash().back(), 4);
}

namespace {

// A count of decimals of a format, set and read through its member functions.
struct DecimalsField {
    const char* name;
    // Counts are passed as 64-bit integers and not as doubles, because the largest of them,
    // 9223372036854775807, cannot be held exactly in a double.
    std::function<void(std::int64_t)> set;
    std::function<std::int64_t()> get;
    std::function<PlistValue()> stored;
    std::function<std::int64_t(const PlistValue&)> readBack;
    const char* key;
};

template <typename Format>
DecimalsField decimals(const char* name, void (Format::*set)(std::int64_t),
                       std::int64_t (Format::*get)() const, const char* key) {
    // Format is deduced from the class both member functions belong to, so the rows need not name
    // it. The signatures are fixed, so a format whose precision has another type will not compile
    // here.
    const Ref<Format> format = platform::make<Format>();
    return {name,
            [format, set](std::int64_t v) { ((*format).*set)(v); },
            [format, get] { return ((*format).*get)(); },
            [format] { return format->propertyListRepresentation(); },
            [get](const PlistValue& list) {
                // Each list is read onto a newly made format, which keeps the counts set on the
                // written one out of the result.
                const Ref<Format> read = platform::make<Format>();
                read->loadPropertyListRepresentation(list);
                return ((*read).*get)();
            },
            key};
}

} // namespace

TEST(ValueRanges, ShownDecimalsStayWithinWhatTheFormattersTake) {
    const DecimalsField cases[] = {
        decimals("angle decimals", &VLDAngleFormat::setPrecisionAngle, &VLDAngleFormat::precisionAngle,
                 "PrecisionAngles"),
        decimals("percent decimals", &VLDPercentFormat::setPrecisionPercent,
                 &VLDPercentFormat::precisionPercent, "PrecisionPercents"),
        decimals("length decimals", &VLDFineScale::setPrecisionFineScale, &VLDFineScale::precisionFineScale,
                 "PrecisionFineScale"),
    };
    // Hides the struct of the same name above for the rest of this test. The expected count is
    // written out beside each input instead of being worked out from a range.
    struct Given {
        std::int64_t value;
        std::int64_t kept;
    };
    // One count below the range, one inside it and one far above. The 4 has to come back
    // unchanged, so it must lie between the two limits.
    const Given given[] = {{-5, vld_stored::kFewestShownDecimals},
                           {4, 4},
                           {std::numeric_limits<std::int64_t>::max(), vld_stored::kMostShownDecimals}};
    for (const DecimalsField& c : cases) {
        for (const Given& g : given) {
            c.set(g.value);
            EXPECT_EQ(c.get(), g.kept) << c.name << " given " << g.value;
            EXPECT_EQ(c.readBack(c.stored()), g.kept) << c.name << " given " << g.value << " reads back";
        }
        PlistValue list = c.stored();
        // This number fits 64 bits but not 32, whose largest signed value is 2147483647. Read from
        // text, it must end at the same upper limit as a huge count given to the setter.
        list.set(c.key, PlistValue::string("99999999999"));
        EXPECT_EQ(c.readBack(list), vld_stored::kMostShownDecimals) << c.name;
        list.set(c.key, PlistValue::string("-3"));
        EXPECT_EQ(c.readBack(list), vld_stored::kFewestShownDecimals) << c.name;
    }
}
