/*
 * Keeps the value side of an arrowhead attribute: its fields, their stored dictionary form, the
 * matching rules and the names shown in menus. An immutable arrow gets its values from the factory
 * settings, a dictionary or another arrow, while the mutable twin changes the same Fields struct
 * through setters. One table of stored fields drives both reading and writing. Form codes index
 * one table of names and fill classes, which serves storage, menus and the fill test. Style and
 * shapes are held by reference and may be shared, so scaling copies them, changes the copy and
 * puts a frozen value back.
 */
#include "attributes/VLDArrow.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDTransMorphMethod.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"

#include "platform/Color.h"

#include <array>
#include <cmath>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// These strings are the stored format. Renaming one makes existing lists read as if the key were
// absent, so a plain field silently keeps the value it had before reading.
constexpr std::string_view kReferenceArrowKey = "ReferenceArrow";
constexpr std::string_view kStartArrowShapeKey = "StartArrowShape";
constexpr std::string_view kEndArrowShapeKey = "EndArrowShape";
constexpr std::string_view kAlongArrowShapeKey = "AlongArrowShape";
constexpr std::string_view kArrowFormKey = "ArrowForm";
constexpr std::string_view kArrowFrontEndKey = "ArrowFrontEnd";
constexpr std::string_view kArrowBackEndKey = "ArrowBackEnd";
constexpr std::string_view kArrowForEachSegmentKey = "ArrowForEachSegment";
constexpr std::string_view kUseCurveFillAndStrokeKey = "UseCurveFillAndStroke";
constexpr std::string_view kArrowGraphicStyleKey = "ArrowGraphicStyle";
constexpr std::string_view kArrowSizeKey = "ArrowSize";
// Holds the pitch, as stored files name it.
constexpr std::string_view kArrowAngleKey = "ArrowAngle";
constexpr std::string_view kArrowOffsetKey = "ArrowOffset";
constexpr std::string_view kArrowLineWidthFractionKey = "ArrowLineWidthFraction";
// Present only in lists written in the compact form; the staleness test relies on its presence,
// not on its value.
constexpr std::string_view kArrowArchiveVersionKey = "ArrowArchiveVersion";

// Sizes and pitches closer than this draw alike.
constexpr double kSizeMatchTolerance = 0.01;
// Sizes above the factory size go to their own hash bins.
constexpr double kFactoryArrowSize = 8.0;

// Decides filling together with the colour source: filled forms can fill either way, open forms
// only with a style of their own, line forms not at all.
enum class FillClass { filled, open, line };

// Stored and shown names are kept apart so that menu wording and translation can change without
// touching what stored lists contain.
struct FormNames {
    std::string_view stored;
    std::string_view shown;
    FillClass fill;
};

// Indexed by form code. Codes 8 and 9 are stored and shown under names of opposite directions, as
// stored files and menus have always had them.
constexpr std::array<FormNames, kArrowFormCount> kForms = {{
    {"solid", "Solid", FillClass::filled},
    {"open", "Open", FillClass::open},
    {"solid curved", "Curved", FillClass::filled},
    {"open curved", "Open Curved", FillClass::open},
    {"Pie", "Pie", FillClass::filled},
    {"Open Pie", "Open Pie", FillClass::open},
    {"line", "Line", FillClass::line},
    {"bar", "Bar", FillClass::line},
    {"up line", "Down Line", FillClass::line},
    {"down line", "Up Line", FillClass::line},
    {"dot", "Dot", FillClass::filled},
    {"open dot", "Open Dot", FillClass::open},
    {"origin", "Origin Dot", FillClass::open},
    {"Bulls Eye", "Bulls Eye", FillClass::open},
    {"slash", "Slash", FillClass::line},
    {"back slash", "Back Slash", FillClass::line},
    {"X", "X", FillClass::line},
    {"swept", "Swept", FillClass::filled},
    {"open swept", "Open Swept", FillClass::open},
    {"diode", "Diode", FillClass::filled},
    {"open diode", "Open Diode", FillClass::open},
    {"swept diode", "Swept Diode", FillClass::filled},
    {"open swept diode", "Open Swept Diode", FillClass::open},
    {"Feather", "Feather", FillClass::line},
    {"box", "Box", FillClass::filled},
    {"open box", "Open Box", FillClass::open},
    {"datum", "Datum", FillClass::filled},
    {"open datum", "Open Datum", FillClass::open},
    {"integral", "Integral", FillClass::line},
}};

// Menu position to form code, so a position must not be used as a code: position 2 is code 17,
// swept. Each of the 29 codes appears once; a new form has to be added here as well as to kForms.
constexpr std::int32_t kFormMenuOrder[] = {0,  1,  17, 18, 2,  3,  4,  5,  6,  8,  9,  7,  19, 20, 21,
                                           22, 10, 11, 24, 25, 26, 27, 12, 13, 14, 15, 28, 16, 23};
// Seven forms, none of them open. Position 1 here is code 17, while the full menu has code 1
// there.
constexpr std::int32_t kFormShortMenuOrder[] = {0, 17, 2, 4, 19, 10, 23};

constexpr VLDCodeName kArrowReferenceNames[] = {{kReferenceArrowOffset, "Offset"},
                                           {kReferenceArrowRelief, "Relief"}};
// The second argument is the code for a name that matches none. That makes an unknown stored name
// read as offset, although a new arrow starts with relief.
constexpr VLDCodeNameTable kArrowReferenceTable(kArrowReferenceNames, kReferenceArrowOffset);

// The bounds check for form codes that come from fields. The mutable setter keeps any code, so -1
// or 29 can arrive here and gives null, which callers must test before use.
const FormNames* formNames(std::int32_t code) {
    return code >= 0 && code < kArrowFormCount ? &kForms[static_cast<std::size_t>(code)] : nullptr;
}

// Indexes kForms without a check, so the order arrays may hold only codes 0 to 28.
template <std::size_t N> std::vector<std::string> shownFormNames(const std::int32_t (&order)[N]) {
    std::vector<std::string> names;
    for (std::int32_t code : order)
        names.push_back(localizedAppString(kForms[static_cast<std::size_t>(code)].shown));
    return names;
}

// A null shape counts as off, so callers may pass the raw pointer of an empty reference.
bool shapeIsOn(const VLDArrowShape* shape) {
    return shape && shape->onArrowShape();
}

// Shapes off (or missing) on both sides are alike; on on one side only they differ.
bool shapesAgree(const VLDArrowShape* stored, const VLDArrowShape* candidate) {
    const bool storedOn = shapeIsOn(stored);
    if (storedOn != shapeIsOn(candidate))
        return false;
    // Dereferencing both is sound here: the two on-states are equal, and a shape that is on is not
    // null. With both off, neither pointer is touched.
    return !storedOn || stored->targetMatches(*candidate);
}

// Working copies held by a twin become immutable values of their own.
template <typename Value, typename Copy>
Ref<const Value> frozen(const Ref<const Value>& value, const Copy& copy) {
    // Only a mutable twin is copied; an immutable value keeps its reference and stays shared, and
    // null passes through as null.
    return value && value->isMutableTwin() ? copy(*value) : value;
}

} // namespace

// VLDArrow

VLDArrow::VLDArrow() {
    // The style is the one reference that must never be null, since the fill test, matching and
    // scaling dereference it unchecked. Shapes may stay null, which means none.
    fields.style = defaultArrowGraphicStyle();
}

// Built on the first call and shared from then on by the arrows that have no style of their own.
// The mutable style is only a builder; what is kept is an immutable value made from it.
const Ref<const VLDGraphicStyle>& VLDArrow::defaultArrowGraphicStyle() {
    static const Ref<const VLDGraphicStyle> style = [] {
        Ref<VLDMutableGraphicStyle> s = platform::make<VLDMutableGraphicStyle>();
        s->setLineColor(Color::calibratedRGB(0, 0, 0, 1.0));
        s->setFillColor(Color::calibratedRGB(0.92, 0.92, 1.0, 1.0));
        s->setDrawsFill(true);
        s->setDrawsLine(true);
        s->setLineWidth(0.25);
        s->setLineCapStyle(kLineCapButt);
        s->setLineJoinStyle(kLineJoinMiter);
        s->setStrokePosition(kStrokePositionFront);
        s->setMiterLimit(10.0);
        return VLDGraphicStyle::withGraphicStyle(*s);
    }();
    return style;
}

const Ref<const VLDArrow>& VLDArrow::sharedDefaultDefault() {
    static const Ref<const VLDArrow> shared = makeFactoryDefault<VLDArrow>();
    return shared;
}

Ref<const VLDArrow> VLDArrow::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDArrow> arrow = platform::make<VLDArrow>();
    arrow->readPropertyList(list);
    arrow->keepPropertyList(list);
    return arrow;
}

// Copies all fields first, then replaces the four references one by one. Without the freezing, a
// later change to a working copy in the source twin would show through in this immutable arrow.
Ref<const VLDArrow> VLDArrow::withArrow(const VLDArrow& source) {
    Ref<VLDArrow> arrow = platform::make<VLDArrow>();
    Fields& f = arrow->fields;
    f = source.fields;
    f.style = frozen(f.style, [](const VLDGraphicStyle& s) { return VLDGraphicStyle::withGraphicStyle(s); });
    f.startShape =
        frozen(f.startShape, [](const VLDArrowShape& s) { return VLDArrowShape::withArrowShape(s); });
    f.endShape = frozen(f.endShape, [](const VLDArrowShape& s) { return VLDArrowShape::withArrowShape(s); });
    f.alongShape = frozen(
        f.alongShape, [](const VLDAlongArrowShape& s) { return VLDAlongArrowShape::withAlongArrowShape(s); });
    arrow->keepPropertyListOf(source);
    return arrow;
}

// Each entry pairs a key with a field and the rule for writing it. What the write conditions leave
// out, an off shape or the style under path colours, is also ignored by targetMatches, so dropping
// it does not alter a match.
std::span<const VLDStoredField<VLDArrow::Fields>> VLDArrow::storedFields() {
    using Field = VLDStoredField<Fields>;
    // The four converters pass false for localize, so stored names do not depend on the user's
    // language.
    static constexpr auto referenceName = [](std::int64_t code) {
        return referenceArrowName(static_cast<std::int32_t>(code), false);
    };
    static constexpr auto referenceCode = [](std::string_view name) -> std::int64_t {
        return referenceArrowFromString(name, false);
    };
    static constexpr auto formName = [](std::int64_t code) {
        return arrowFormName(static_cast<std::int32_t>(code), false);
    };
    static constexpr auto formCode = [](std::string_view name) -> std::int64_t {
        return arrowFormFromString(name, false);
    };
    // Shapes and the style are replaced whole on reading: what the list holds, else none and the default
    // style. A shape is written only while it is on, the style only without path colours.
    static constexpr Field fields[] = {
        Field::namedCode<&Fields::reference>(kReferenceArrowKey, referenceName, referenceCode),
        Field::nested<&Fields::startShape>(kStartArrowShapeKey).writtenWhen([](const Fields& f) {
            // An off shape is left out of the list, so its settings do not survive storing:
            // reading the list back gives no shape at all.
            return shapeIsOn(f.startShape.get());
        }),
        Field::nested<&Fields::endShape>(kEndArrowShapeKey).writtenWhen([](const Fields& f) {
            return shapeIsOn(f.endShape.get());
        }),
        Field::nested<&Fields::alongShape>(kAlongArrowShapeKey).writtenWhen([](const Fields& f) {
            return shapeIsOn(f.alongShape.get());
        }),
        Field::namedCode<&Fields::form>(kArrowFormKey, formName, formCode),
        Field::flag(kArrowFrontEndKey, &Fields::front),
        Field::flag(kArrowBackEndKey, &Fields::back),
        Field::flag(kArrowForEachSegmentKey, &Fields::eachSegment),
        Field::flag(kUseCurveFillAndStrokeKey, &Fields::pathColors),
        Field::nested<&Fields::style, &VLDArrow::defaultArrowGraphicStyle>(kArrowGraphicStyleKey)
            .writtenWhen([](const Fields& f) { return !f.pathColors; }),
        Field::real(kArrowSizeKey, &Fields::size).asLength(),
        Field::real(kArrowAngleKey, &Fields::pitch).asFiniteReal(),
        Field::real(kArrowOffsetKey, &Fields::offset).asFiniteReal(),
        Field::real(kArrowLineWidthFractionKey, &Fields::lineWidthFraction).asLength(),
        // Marks a list written in the compact form.
        Field::custom(
            kArrowArchiveVersionKey,
            [](const Fields&, PlistDictionary& list, std::string_view key) {
                // Written only in the compact form, so that a cached list shows which form it was
                // made in. The entry has no read function, as no field holds this value.
                if (compactStoredForm())
                    list.set(std::string(key), realPropertyValue(reverseCompatible()));
            },
            nullptr),
    };
    return fields;
}

void VLDArrow::readPropertyList(const PlistValue& list) {
    readStoredFields(storedFields(), list, fields);
}

PlistValue VLDArrow::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), fields, list);
    return PlistValue::dictionary(std::move(list));
}

bool VLDArrow::cachedPropertyListIsStale(const PlistValue& cached) const {
    // Stale when the marker and the current setting disagree. With the compact form on, a list
    // without the marker gives true == true, stale; with it off, the same list gives true == false
    // and is kept.
    return cached[kArrowArchiveVersionKey].isNull() == compactStoredForm();
}

// Gives the localized name, the same form setArrowFormParameter looks up. A code outside the table
// gives a null value instead of a name.
PlistValue VLDArrow::arrowFormParameter() const {
    std::optional<std::string> name = arrowFormName(fields.form, true);
    return name ? PlistValue::string(*name) : PlistValue();
}

PlistValue VLDArrow::arrowAtFrontEndParameter() const {
    return PlistValue::boolean(fields.front);
}

PlistValue VLDArrow::arrowAtBackEndParameter() const {
    return PlistValue::boolean(fields.back);
}

PlistValue VLDArrow::arrowForEachSegmentParameter() const {
    return PlistValue::boolean(fields.eachSegment);
}

PlistValue VLDArrow::useCurveFillAndStrokeColorParameter() const {
    return PlistValue::boolean(fields.pathColors);
}

PlistValue VLDArrow::arrowSizeParameter() const {
    return PlistValue::real(fields.size);
}

PlistValue VLDArrow::arrowPitchInDegreesParameter() const {
    return PlistValue::real(fields.pitch);
}

PlistValue VLDArrow::arrowOffsetParameter() const {
    return PlistValue::real(fields.offset);
}

PlistValue VLDArrow::arrowLineWidthFractionParameter() const {
    return PlistValue::real(fields.lineWidthFraction);
}

bool VLDArrow::arrowIsOn() const {
    const VLDAlongArrowShape* along = fields.alongShape.get();
    // The each-segment flag has no part in this: an arrow with only that flag set counts as off. A
    // shape along the path that is on with a repeat of 0 does not count either.
    return fields.front || fields.back ||
           (along && along->onArrowShape() && along->repeatAlongArrowShape() > 0);
}

bool VLDArrow::arrowHasFill() const {
    const FormNames* names = formNames(fields.form);
    if (!names || names->fill == FillClass::line)
        return false;
    // With path colours, code 19 (diode) fills and code 20 (open diode) does not. With a style of
    // its own both follow that style's fill flag, which is why the form's class is not consulted
    // below.
    if (fields.pathColors)
        return names->fill == FillClass::filled;
    return fields.style->drawsFill();
}

bool VLDArrow::isEqualToArrow(const VLDArrow& other) const {
    const Fields& a = fields;
    const Fields& b = other.fields;
    if (a.form != b.form || a.front != b.front || a.reference != b.reference || a.back != b.back)
        return false;
    // With both ends off, size and pitch are not compared: sizes 6 and 20 count as equal. The
    // flags of a and b already agree here, so testing a alone is enough.
    if (!a.front && !a.back)
        return true;
    // The limit is strict: sizes 8 and 8.005 agree, 8 and 8.02 do not.
    return std::fabs(a.size - b.size) < kSizeMatchTolerance &&
           std::fabs(a.pitch - b.pitch) < kSizeMatchTolerance;
}

// Packs four yes-or-no facts into a number from 0 to 15. An open arrow at the back end with size
// 10 gives 1 + 2 + 8 = 11; the factory arrow gives 0.
unsigned VLDArrow::hashIndex() const {
    return (fields.form != kArrowFormSolid ? 1u : 0u) + (fields.back ? 2u : 0u) + (fields.front ? 4u : 0u) +
           (fields.size > kFactoryArrowSize ? 8u : 0u);
}

bool VLDArrow::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    const auto* other = dynamic_cast<const VLDArrow*>(&target);
    // The twin test works one way: a mutable receiver matches only another mutable arrow, while an
    // immutable receiver accepts both kinds, because the cast also succeeds for the twin.
    if (!other || (isMutableTwin() && !other->isMutableTwin()) || !isEqualToArrow(*other))
        return false;
    const Fields& a = fields;
    const Fields& b = other->fields;
    // The offset is compared exactly, unlike size and pitch, which have a tolerance.
    if (a.eachSegment != b.eachSegment || a.offset != b.offset || a.pathColors != b.pathColors)
        return false;
    // Only the colour source in use is compared. Two arrows with path colours match even if their
    // own styles differ, and two with own styles match even if their line width fractions differ.
    if (a.pathColors ? a.lineWidthFraction != b.lineWidthFraction : !a.style->targetMatches(*b.style))
        return false;
    if (!shapesAgree(a.startShape.get(), b.startShape.get()) ||
        !shapesAgree(a.endShape.get(), b.endShape.get()) ||
        !shapesAgree(a.alongShape.get(), b.alongShape.get()))
        return false;
    // The comparison of the arrows leaves out the size while no end is on, yet a shape along the path is
    // drawn at that size.
    return !shapeIsOn(a.alongShape.get()) || std::fabs(a.size - b.size) < kSizeMatchTolerance;
}

std::optional<std::string> VLDArrow::arrowFormName(std::int32_t code, bool localize) {
    const FormNames* names = formNames(code);
    if (!names)
        return std::nullopt;
    return localize ? localizedAppString(names->shown) : std::string(names->stored);
}

// Scans by code and returns the first match, so the flag matters: stored "up line" is code 8,
// while code 8 is shown as "Down Line", and the shown "Up Line" is code 9 before translation. An
// empty name falls through to solid.
std::int32_t VLDArrow::arrowFormFromString(std::string_view name, bool localize) {
    for (std::int32_t code = 0; code < kArrowFormCount; ++code) {
        const FormNames& names = kForms[static_cast<std::size_t>(code)];
        if (localize ? localizedAppString(names.shown) == name : names.stored == name)
            return code;
    }
    return kArrowFormSolid;
}

// Localized once, on the first call, and kept; a language change after that does not reach the
// list. The short list and the reference names work the same way.
const std::vector<std::string>& VLDArrow::arrowFormNameStrings() {
    static const std::vector<std::string> names = shownFormNames(kFormMenuOrder);
    return names;
}

const std::vector<std::string>& VLDArrow::arrowFormNameStringsShort() {
    static const std::vector<std::string> names = shownFormNames(kFormShortMenuOrder);
    return names;
}

std::optional<std::string> VLDArrow::referenceArrowName(std::int32_t code, bool localize) {
    return kArrowReferenceTable.name(code, localize);
}

std::int32_t VLDArrow::referenceArrowFromString(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kArrowReferenceTable.fromString(name, localize));
}

const std::vector<std::string>& VLDArrow::referenceArrowNameStrings() {
    static const std::vector<std::string> names = kArrowReferenceTable.localizedNames();
    return names;
}

// VLDMutableArrow

Ref<VLDMutableArrow> VLDMutableArrow::withArrow(const VLDArrow& source) {
    // Style and shapes are taken over by reference and not frozen, unlike in the immutable
    // withArrow.
    Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
    arrow->fields = source.fields;
    return arrow;
}

void VLDMutableArrow::setArrowGraphicStyle(Ref<const VLDGraphicStyle> style) {
    // Replacing null here keeps the rule that the style is never null, on which the unchecked
    // dereferences depend.
    fields.style = style ? std::move(style) : defaultArrowGraphicStyle();
}

void VLDMutableArrow::setArrowFormParameter(const PlistValue& name) {
    fields.form = arrowFormFromString(name.stringValue(), true);
}

void VLDMutableArrow::setArrowAtFrontEndParameter(const PlistValue& on) {
    fields.front = on.boolValue();
}

void VLDMutableArrow::setArrowAtBackEndParameter(const PlistValue& on) {
    fields.back = on.boolValue();
}

void VLDMutableArrow::setArrowForEachSegmentParameter(const PlistValue& on) {
    fields.eachSegment = on.boolValue();
}

void VLDMutableArrow::setUseCurveFillAndStrokeColorParameter(const PlistValue& use) {
    fields.pathColors = use.boolValue();
}

void VLDMutableArrow::setArrowSizeParameter(const PlistValue& size) {
    // The four number parameters go through the typed setters, not straight to the fields, so
    // panel input meets the same limits: a value that is not a number leaves the old one in place.
    setArrowSize(size.doubleValue());
}

void VLDMutableArrow::setArrowPitchInDegreesParameter(const PlistValue& degrees) {
    setArrowPitchInDegrees(degrees.doubleValue());
}

void VLDMutableArrow::setArrowOffsetParameter(const PlistValue& offset) {
    setArrowOffset(offset.doubleValue());
}

void VLDMutableArrow::setArrowLineWidthFractionParameter(const PlistValue& fraction) {
    setArrowLineWidthFraction(fraction.doubleValue());
}

// Changes nothing and returns false when no arrowhead is on or the method does not scale arrows.
// Pitch is an angle and the line width fraction a ratio, so both stay as they are, as do the start
// and end shapes.
bool VLDMutableArrow::applyMorphMethod(const VLDTransMorphMethod& method) {
    if (!arrowIsOn() || !method.scaleArrowsMorphMethod())
        return false;
    if (shapeIsOn(fields.alongShape.get())) {
        // The shape in the field is const and may be held by other arrows too, so the repeat is
        // changed in a mutable copy and a frozen value takes its place.
        Ref<VLDMutableAlongArrowShape> along =
            VLDMutableAlongArrowShape::withAlongArrowShape(*fields.alongShape);
        along->setRepeatAlongArrowShape(method.scaledAttributeLength(along->repeatAlongArrowShape()));
        fields.alongShape = VLDAlongArrowShape::withAlongArrowShape(*along);
    }
    setArrowSize(method.scaledAttributeLength(fields.size));
    setArrowOffset(method.scaledAttributeLength(fields.offset));
    // The field may refer to the one default style shared between arrows; scaling it in place
    // would alter them all. The style is scaled even with path colours on, so it fits if the arrow
    // later switches to it.
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*fields.style);
    style->applyMorphMethod(method);
    fields.style = VLDGraphicStyle::withGraphicStyle(*style);
    return true;
}

void VLDMutableArrow::loadPropertyListRepresentation(const PlistValue& list) {
    // Reads onto the present values, not the factory ones, and keeps no cached list, unlike
    // withImmutablePropertyList.
    readPropertyList(list);
}
