/*
 * Reads, writes, compares and applies the line and fill attributes of a graphic. One table of
 * stored fields drives reading a property list, writing one, matching two styles and feeding the
 * match digest, so a change to a field's entry reaches all four. The immutable style is built by
 * the factories and then shared, while the mutable twin edits the same fields through setters and
 * panel values. Writing first asks the innermost KeptForms scope on the thread for a form already
 * written from identical fields, and hands a newly written one to that scope. Drawing code takes
 * the geometry through applyStyleToBezier and the colours separately through applyFillColor and
 * applyLineColor.
 */
#include "attributes/VLDGraphicStyle.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDImageExt.h"
#include "attributes/VLDImageTiles.h"
#include "attributes/VLDTransMorphMethod.h"
#include "foundation/DrawingHelpers.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorComponentCarry.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// In each colour pair the Color key is the archived form of older files and the RGB key is the one
// written now. These strings are the stored format: with a changed key, an attribute in existing
// lists would no longer be found.
constexpr std::string_view kFillColorKey = "FillColor";
constexpr std::string_view kFillRGBKey = "FillRGB";
constexpr std::string_view kLineColorKey = "LineColor";
constexpr std::string_view kLineRGBKey = "LineRGB";
constexpr std::string_view kDrawsFillKey = "DrawsFill";
constexpr std::string_view kDrawsLineKey = "DrawsLine";
constexpr std::string_view kGraphicStyleLineWidthKey = "LineWidth";
constexpr std::string_view kMiterLimitKey = "MiterLimit";
constexpr std::string_view kWindingRuleKey = "WindingRule";
constexpr std::string_view kGraphicStyleLineCapStyleKey = "LineCapStyle";
constexpr std::string_view kLineJoinStyleKey = "LineJoinStyle";
constexpr std::string_view kStrokePositionKey = "StrokePosition";

// Tables in menu order; caps are listed Butt, Square, Round.
constexpr VLDCodeName kJoinNames[] = {
    {kLineJoinMiter, "Miter"}, {kLineJoinRound, "Round"}, {kLineJoinBevel, "Bevel"}};
// Position in the table is not the code: Square stands second but has code 2, and Round stands
// third with code 1. A menu index therefore has to go through the name or the table before it is
// stored as a cap.
constexpr VLDCodeName kCapNames[] = {
    {kLineCapButt, "Butt"}, {kLineCapSquare, "Square"}, {kLineCapRound, "Round"}};
constexpr VLDCodeName kWindingNames[] = {{kWindingRuleNonZero, "Non-Zero"},
                                         {kWindingRuleEvenOdd, "Even-Odd"}};
// The codes are 992 and 993, so here too an index into the table cannot serve as the code.
constexpr VLDCodeName kStrokePositionNames[] = {{kStrokePositionFront, "Front"},
                                                {kStrokePositionBack, "Back"}};

// The second argument is the code an unrecognised name parses to, which need not be the factory
// value. An unknown join name gives bevel (2) although a new style has miter (0), and an unknown
// cap name gives butt (0) although a new style has square (2).
constexpr VLDCodeNameTable kJoinTable(kJoinNames, kLineJoinBevel);
constexpr VLDCodeNameTable kCapTable(kCapNames, kLineCapButt);
constexpr VLDCodeNameTable kWindingTable(kWindingNames, kWindingRuleNonZero);
constexpr VLDCodeNameTable kStrokePositionTable(kStrokePositionNames, kStrokePositionFront);

// The one alpha a faded style's colours never go below, so that faded lines stay faintly visible.
constexpr double kMinimumFadedAlpha = 0.1;

// An archived colour of older files wins over the colour under the current key.
Ref<const Color> colorFromKeys(const PlistValue& list, std::string_view archivedKey, std::string_view key) {
    // The order matters when a list carries both forms: the archived colour is returned and the
    // current key is not looked at. The callers test the result for null to choose their own
    // fallback.
    if (Ref<const Color> archived = readArchivedColor(list, archivedKey))
        return archived;
    return readColor(list, key);
}

PlistValue graphicStyleFlagNumber(bool flag) {
    return PlistValue::integer(flag ? 1 : 0);
}

} // namespace

// VLDGraphicStyle

VLDGraphicStyle::VLDGraphicStyle() {
    // Both colours are set before anything is read, so a list without a line colour still leaves a
    // new style with one.
    fields.lineColor = defaultLineColor();
    fields.fillColor = defaultFillColor();
}

const Ref<const Color>& VLDGraphicStyle::defaultFillColor() {
    // Made once and then shared, so styles left at the default hold the same colour object.
    // KeptForms::find compares colours by address and relies on such sharing to recognise equal
    // styles.
    static const Ref<const Color> color = Color::calibratedRGB(0.92, 1.0, 0.93, 1.0);
    return color;
}

const Ref<const Color>& VLDGraphicStyle::defaultLineColor() {
    static const Ref<const Color> color = Color::calibratedRGB(0, 0, 0, 1.0);
    return color;
}

const Ref<const VLDGraphicStyle>& VLDGraphicStyle::sharedDefaultDefault() {
    static const Ref<const VLDGraphicStyle> shared = makeFactoryDefault<VLDGraphicStyle>();
    return shared;
}

Ref<const VLDGraphicStyle> VLDGraphicStyle::withImmutablePropertyList(const PlistValue& list) {
    // Reading starts from the factory values the constructor has set, so a key absent from the
    // list leaves its factory value. The result is handed out as a const reference, which is why
    // the changes are made before returning.
    Ref<VLDGraphicStyle> style = platform::make<VLDGraphicStyle>();
    style->readPropertyList(list);
    style->keepPropertyList(list);
    return style;
}

Ref<const VLDGraphicStyle> VLDGraphicStyle::withGraphicStyle(const VLDGraphicStyle& source) {
    Ref<VLDGraphicStyle> style = platform::make<VLDGraphicStyle>();
    // Copies the whole field set, alwaysAcceptLineStyle included, and shares the colour objects
    // rather than duplicating them.
    style->fields = source.fields;
    style->keepPropertyListOf(source);
    return style;
}

std::span<const VLDStoredField<VLDGraphicStyle::Fields>> VLDGraphicStyle::storedFields() {
    using Field = VLDStoredField<Fields>;
    // Used as the condition for what matters only when the fill is drawn. As the fill colour is
    // also written under it, an unfilled style loses its own fill colour in a write and read: it
    // comes back as the default fill.
    static constexpr auto fills = [](const Fields& f) { return f.drawsFill; };
    // Used to compare the line attributes only when a line is drawn, so two styles without a line
    // match even if their widths are 1 and 5.
    static constexpr auto lines = [](const Fields& f) { return f.drawsLine; };
    // Static because the function returns a span onto this array, which has to outlive the call.
    static constexpr Field fields[] = {
        // Colours are read from the archived form of older files first. A missing fill colour is the
        // default fill colour; a missing line colour leaves the one there (or the default).
        Field::color(kFillRGBKey, &Fields::fillColor)
            .writtenWhen(fills)
            .comparedWhen(fills)
            .readWith([](Fields& f, const PlistValue& list, std::string_view) {
                // The fill colour is replaced even when neither key is present. Loading a partial
                // list into a mutable style that has a red fill thus resets that fill to the
                // default, unlike the line colour below, which stays.
                Ref<const Color> fill = colorFromKeys(list, kFillColorKey, kFillRGBKey);
                f.fillColor = fill ? std::move(fill) : defaultFillColor();
            }),
        Field::color(kLineRGBKey, &Fields::lineColor)
            .writtenWhen([](const Fields& f) { return f.alwaysAcceptLineStyle || f.drawsLine; })
            .comparedWhen(lines)
            .readWith([](Fields& f, const PlistValue& list, std::string_view) {
                if (Ref<const Color> line = colorFromKeys(list, kLineColorKey, kLineRGBKey))
                    f.lineColor = std::move(line);
                else if (!f.lineColor)
                    f.lineColor = defaultLineColor();
            }),
        Field::flag(kDrawsFillKey, &Fields::drawsFill),
        Field::flag(kDrawsLineKey, &Fields::drawsLine),
        Field::real(kGraphicStyleLineWidthKey, &Fields::lineWidth)
            .asLength()
            .matchedWithin(kLineWidthMatchTolerance)
            .comparedWhen(lines),
        Field::real(kMiterLimitKey, &Fields::miterLimit)
            .asLength()
            .matchedWithin(kMiterLimitMatchTolerance)
            .comparedWhen(lines),
        Field::code<&Fields::windingRule>(kWindingRuleKey, kWindingTable).comparedWhen(fills),
        Field::code<&Fields::lineCapStyle>(kGraphicStyleLineCapStyleKey, kCapTable).comparedWhen(lines),
        Field::code<&Fields::lineJoinStyle>(kLineJoinStyleKey, kJoinTable).comparedWhen(lines),
        Field::code<&Fields::strokePosition>(kStrokePositionKey, kStrokePositionTable)
            .comparedWhen([](const Fields& f) { return f.drawsLine && f.drawsFill; }),
    };
    return fields;
}

void VLDGraphicStyle::readPropertyList(const PlistValue& list) {
    readStoredFields(storedFields(), list, fields);
}

PlistValue VLDGraphicStyle::propertyListRepresentation() const {
    // The lookup comes before any writing, since skipping the writing is its whole gain. Outside a
    // KeptForms scope it gives null and the form is built here.
    if (PlistValue kept = KeptForms::find(fields); !kept.isNull())
        return kept;
    PlistDictionary list;
    list.reserve(storedFields().size());
    writeStoredFields(storedFields(), fields, list);
    PlistValue form = PlistValue::dictionary(std::move(list));
    // Kept after the writing is complete, so that a later style with identical fields can take
    // this form.
    KeptForms::keep(fields, form);
    return form;
}

namespace {

// The kept forms in force on this thread; null outside a scope.
thread_local VLDGraphicStyle::KeptForms* keptForms = nullptr;

// Compares representations, not values: 0.0 and -0.0 differ, and a NaN equals a NaN with the same
// bits. A form is thus reused only for a number that is exactly the one it was written from.
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

// Remembers the scope in force so that scopes can nest. While the inner one lives, find and keep
// use its slots alone and the outer one's forms are not consulted.
VLDGraphicStyle::KeptForms::KeptForms() : outer(keptForms) {
    keptForms = this;
}

VLDGraphicStyle::KeptForms::~KeptForms() {
    // Restores the pointer saved at construction. Scopes must therefore end on the thread that
    // began them and in reverse order, as local variables do; otherwise the thread would be left
    // pointing at the wrong scope.
    keptForms = outer;
}

PlistValue VLDGraphicStyle::KeptForms::find(const Fields& fields) {
    if (!keptForms)
        return {};
    // The number precision and the stored-form setting are part of the match, because the same
    // fields written under other settings need not give the same form.
    const std::int32_t digits = numberStringPrecision();
    const std::int32_t storedForm = reverseCompatible();
    for (const Kept& k : keptForms->kept) {
        const Fields& f = k.fields;
        // A null form marks a slot not yet filled, and is tested first so that its default fields
        // are never taken for a match. Colours are compared by object, so an equal colour held in
        // another object is a miss and costs only a new writing. A field added to Fields has to be
        // added here too, or styles differing only in it would share one form.
        if (!k.form.isNull() && k.digits == digits && k.storedForm == storedForm &&
            f.lineColor.get() == fields.lineColor.get() && f.fillColor.get() == fields.fillColor.get() &&
            f.drawsFill == fields.drawsFill && f.drawsLine == fields.drawsLine &&
            sameBits(f.lineWidth, fields.lineWidth) && sameBits(f.miterLimit, fields.miterLimit) &&
            f.lineCapStyle == fields.lineCapStyle && f.lineJoinStyle == fields.lineJoinStyle &&
            f.windingRule == fields.windingRule && f.strokePosition == fields.strokePosition &&
            f.alwaysAcceptLineStyle == fields.alwaysAcceptLineStyle)
            return k.form;
    }
    return {};
}

void VLDGraphicStyle::KeptForms::keep(const Fields& fields, const PlistValue& form) {
    if (!keptForms)
        return;
    // The slots are used in a ring: with four of them the forms go to 0, 1, 2, 3 and then 0 again,
    // so the fifth form replaces the first. A hit in find does not renew a slot's place.
    Kept& k = keptForms->kept[keptForms->next];
    keptForms->next = (keptForms->next + 1) % kKeptCount;
    // The copied fields hold references to the colours. That keeps the colour objects alive while
    // the slot does, so a new colour cannot turn up at a remembered address and match by mistake.
    k = {fields, numberStringPrecision(), reverseCompatible(), form};
}

bool VLDGraphicStyle::cachedPropertyListIsStale(const PlistValue& cached) const {
    // The line's colour is inspected when it is written, else the fill's.
    if (acceptLineStyle() && fields.lineColor)
        return storedColorFormIsStale(cached, kLineRGBKey, kLineColorKey);
    if (fields.drawsFill && fields.fillColor)
        return storedColorFormIsStale(cached, kFillRGBKey, kFillColorKey);
    // With neither colour to inspect, the cached list counts as current.
    return false;
}

PlistValue VLDGraphicStyle::drawsFillNumber() const {
    return graphicStyleFlagNumber(fields.drawsFill);
}

PlistValue VLDGraphicStyle::drawsLineNumber() const {
    return graphicStyleFlagNumber(fields.drawsLine);
}

PlistValue VLDGraphicStyle::lineWidthNumber() const {
    return PlistValue::real(fields.lineWidth);
}

PlistValue VLDGraphicStyle::miterLimitNumber() const {
    return PlistValue::real(fields.miterLimit);
}

std::optional<std::string> VLDGraphicStyle::lineJoinStyleName() const {
    return lineJoinName(fields.lineJoinStyle, true);
}

std::optional<std::string> VLDGraphicStyle::lineCapStyleName() const {
    return lineCapName(fields.lineCapStyle, true);
}

std::optional<std::string> VLDGraphicStyle::strokePositionName() const {
    return strokePositionName(fields.strokePosition, true);
}

std::optional<std::string> VLDGraphicStyle::vldWindingRuleName() const {
    return windingRuleName(fields.windingRule, true);
}

unsigned VLDGraphicStyle::hashIndex() const {
    // The four bits give 0 to 15. The factory style, unfilled, stroked, square-capped and mitered,
    // gives 0 + 0 + 0 + 8 = 8.
    return (fields.drawsFill ? 1u : 0u) + (fields.drawsLine ? 0u : 2u) +
           (fields.lineCapStyle == kLineCapButt ? 4u : 0u) +
           (fields.lineJoinStyle == kLineJoinMiter ? 8u : 0u);
}

bool VLDGraphicStyle::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    // The cast also accepts the mutable twin, so an immutable style can match a mutable candidate.
    // Any other kind of value is no match.
    const auto* other = dynamic_cast<const VLDGraphicStyle*>(&target);
    if (!other)
        return false;
    return storedFieldsMatch(storedFields(), fields, other->fields);
}

// Every condition of the compared fields is decided by the fill and line flags, which are compared exactly.
void VLDGraphicStyle::addMatchDigest(VLDMatchDigest& digest) const {
    addStoredFieldsDigest(storedFields(), fields, digest);
}

void VLDGraphicStyle::applyStyleToBezier(platform::BezierPath& path, double minLineWidth) const {
    // The minimum affects only the path, not the stored width: a width of 0.25 with a minimum of
    // 0.5 is set as 0.5, while a width of 2 stays 2.
    path.setLineWidth(std::max(minLineWidth, fields.lineWidth));
    path.setMiterLimit(fields.miterLimit);
    path.setLineJoinStyle(cgLineJoinFromJoinStyle(fields.lineJoinStyle));
    path.setLineCapStyle(cgLineCapFromCapStyle(fields.lineCapStyle));
    // Any code other than even-odd is applied as non-zero, so an unknown stored code still gives a
    // definite rule.
    path.setWindingRule(fields.windingRule == kWindingRuleEvenOdd ? platform::WindingRule::evenOdd
                                                                  : platform::WindingRule::nonZero);
}

Ref<const Color> VLDGraphicStyle::applyFillColor() const {
    // The drawsFill flag is not consulted, so a colour returned here does not mean that the style
    // is filled.
    return fields.fillColor;
}

Ref<const Color> VLDGraphicStyle::applyLineColor() const {
    const Ref<const Color>& color = fields.lineColor;
    // A missing colour is returned as null and a plain one unchanged; what follows handles
    // patterns only.
    if (!color || color->colorSpaceName() != platform::kPatternColorSpace)
        return color;
    if (const Ref<platform::Image>& image = color->patternImage()) {
        const Ref<platform::BitmapImageRep> bitmap = bitmapImageRep(*image);
        // Averaging is tried only for a bitmap in device or calibrated RGB. A pattern without an
        // image, without a bitmap, in another colour space or without an average falls through to
        // black, so a pattern never yields null.
        if (bitmap && (bitmap->colorSpaceName() == platform::kDeviceRGBColorSpace ||
                       bitmap->colorSpaceName() == platform::kCalibratedRGBColorSpace)) {
            if (Ref<const Color> average = averageColorOfBitmap(*bitmap))
                return average;
        }
    }
    return Color::black();
}

std::optional<std::string> VLDGraphicStyle::vldColorSpaceName() const {
    if (fields.drawsFill && fields.drawsLine)
        return std::string(commonColorSpaceDisplayName(fields.fillColor.get(), fields.lineColor.get()));
    if (fields.drawsFill)
        return std::string(colorSpaceDisplayNameOfColor(fields.fillColor.get()));
    return std::string(colorSpaceDisplayNameOfColor(fields.lineColor.get()));
}

std::optional<std::string> VLDGraphicStyle::lineJoinName(unsigned code, bool localize) {
    return kJoinTable.name(code, localize);
}

unsigned VLDGraphicStyle::lineJoinFromString(std::string_view name, bool localize) {
    return static_cast<unsigned>(kJoinTable.fromString(name, localize));
}

const std::vector<std::string>& VLDGraphicStyle::lineJoinNameStrings() {
    // The localised names are fetched on the first call and stay the same for the life of the
    // process; the other three name lists work alike. The single-name functions ask the table at
    // each call.
    static const std::vector<std::string> names = kJoinTable.localizedNames();
    return names;
}

std::optional<std::string> VLDGraphicStyle::lineCapName(unsigned code, bool localize) {
    return kCapTable.name(code, localize);
}

unsigned VLDGraphicStyle::lineCapFromString(std::string_view name, bool localize) {
    return static_cast<unsigned>(kCapTable.fromString(name, localize));
}

const std::vector<std::string>& VLDGraphicStyle::lineCapNameStrings() {
    static const std::vector<std::string> names = kCapTable.localizedNames();
    return names;
}

std::optional<std::string> VLDGraphicStyle::windingRuleName(unsigned code, bool localize) {
    return kWindingTable.name(code, localize);
}

unsigned VLDGraphicStyle::windingRuleFromString(std::string_view name, bool localize) {
    return static_cast<unsigned>(kWindingTable.fromString(name, localize));
}

const std::vector<std::string>& VLDGraphicStyle::windingRuleNameStrings() {
    static const std::vector<std::string> names = kWindingTable.localizedNames();
    return names;
}

std::optional<std::string> VLDGraphicStyle::strokePositionName(std::int32_t code, bool localize) {
    return kStrokePositionTable.name(code, localize);
}

std::int32_t VLDGraphicStyle::strokePositionFromString(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kStrokePositionTable.fromString(name, localize));
}

const std::vector<std::string>& VLDGraphicStyle::strokePositionNameStrings() {
    static const std::vector<std::string> names = kStrokePositionTable.localizedNames();
    return names;
}

// VLDMutableGraphicStyle

Ref<VLDMutableGraphicStyle> VLDMutableGraphicStyle::withGraphicStyle(const VLDGraphicStyle& source) {
    Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    copyGraphicStyleAttributes(style.get(), &source);
    // Copied separately because copyGraphicStyleAttributes leaves this flag out. Without this line
    // a copy of an unstroked style that accepts line attributes would stop accepting them.
    style->fields.alwaysAcceptLineStyle = source.alwaysAcceptLineStyle();
    return style;
}

Ref<VLDMutableGraphicStyle> VLDMutableGraphicStyle::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    style->readPropertyList(list);
    return style;
}

void VLDMutableGraphicStyle::setDrawsFillWithNumber(const PlistValue& number) {
    // Any non-zero integer turns the flag on, so 2 counts as true, and reading it back through
    // drawsFillNumber gives 1.
    fields.drawsFill = number.integerValue() != 0;
}

void VLDMutableGraphicStyle::setDrawsLineWithNumber(const PlistValue& number) {
    fields.drawsLine = number.integerValue() != 0;
}

void VLDMutableGraphicStyle::setLineWidthWithNumber(const PlistValue& number) {
    // Goes through the setter rather than the field so that a panel value is held to the same
    // range as any other width.
    setLineWidth(number.doubleValue());
}

void VLDMutableGraphicStyle::setMiterLimitWithNumber(const PlistValue& number) {
    setMiterLimit(number.doubleValue());
}

void VLDMutableGraphicStyle::setLineJoinStyleWithName(std::string_view name) {
    // Takes the localised names that lineJoinStyleName returns. A name that matches nothing does
    // not leave the old join in place but sets the parser's fallback; the other name setters
    // behave the same way.
    fields.lineJoinStyle = lineJoinFromString(name, true);
}

void VLDMutableGraphicStyle::setLineCapStyleWithName(std::string_view name) {
    fields.lineCapStyle = lineCapFromString(name, true);
}

void VLDMutableGraphicStyle::setStrokePositionWithName(std::string_view name) {
    fields.strokePosition = strokePositionFromString(name, true);
}

void VLDMutableGraphicStyle::setVLDWindingRuleWithName(std::string_view name) {
    fields.windingRule = windingRuleFromString(name, true);
}

PlistValue VLDMutableGraphicStyle::fillColorComponentCheck() const {
    return colorToPropertyList(fields.fillColor.get());
}

PlistValue VLDMutableGraphicStyle::lineColorComponentCheck() const {
    return colorToPropertyList(fields.lineColor.get());
}

void VLDMutableGraphicStyle::setFillColorComponentCheck(const PlistValue& change) {
    // The address of the field is passed so that the reference itself can be replaced. Colours are
    // const and may be shared with other styles, so a change must not be made inside the colour
    // object.
    applyColorComponentChange(change, &fields.fillColor);
}

void VLDMutableGraphicStyle::setLineColorComponentCheck(const PlistValue& change) {
    applyColorComponentChange(change, &fields.lineColor);
}

void VLDMutableGraphicStyle::loadPropertyListRepresentation(const PlistValue& list) {
    readPropertyList(list);
}

bool VLDMutableGraphicStyle::applyMorphMethod(const VLDTransMorphMethod& method) {
    if (!method.scaleLineWidthMorphMethod())
        return false;
    // The scaled width passes through the setter, so the result of a large scale is still held to
    // the storable range.
    setLineWidth(method.scaledAttributeLength(fields.lineWidth));
    return true;
}

void VLDMutableGraphicStyle::loadGraphicStyleFromBezier(const platform::BezierPath& path) {
    // Colours, the fill and line flags and the stroke position are left as they are, since nothing
    // here reads them from the path.
    setMiterLimit(path.miterLimit());
    setLineWidth(path.lineWidth());
    // The codes are taken by plain casts, which is right only while the code constants equal the
    // platform's enumerators. A difference would compile and silently store another style.
    fields.lineJoinStyle = static_cast<unsigned>(path.lineJoinStyle());
    fields.lineCapStyle = static_cast<unsigned>(path.lineCapStyle());
    fields.windingRule = static_cast<unsigned>(path.windingRule());
}

void VLDMutableGraphicStyle::fadeColorsWithFraction(double fraction) {
    const double fillAlpha = fields.fillColor ? fields.fillColor->alphaComponent() : 0;
    // One alpha, derived from the fill alone, serves both colours, whatever the line's own alpha
    // was. A fill alpha of 0.8 at fraction 0.5 gives 0.4; 0.2 at 0.25 would give 0.05 and is
    // raised to 0.1, as is the 0 used for a missing fill. It is computed before the loop because
    // the loop replaces the fill first.
    const double alpha = std::max(kMinimumFadedAlpha, fillAlpha * fraction);
    for (Ref<const Color>* slot : {&fields.fillColor, &fields.lineColor}) {
        if (!*slot)
            continue;
        if (Ref<const Color> faded = (*slot)->colorWithAlphaComponent(alpha))
            *slot = std::move(faded);
    }
}

void setStyleDrawsNothing(PlistDictionary* list) {
    if (!list)
        return;
    // Both flags are set explicitly because an absent key would leave the factory value on
    // reading, and the factory style draws its line. The list's other entries stay untouched.
    list->set(platform::PlistKey::constant(kDrawsFillKey), yesNoPropertyValue(false));
    list->set(platform::PlistKey::constant(kDrawsLineKey), yesNoPropertyValue(false));
}

void copyGraphicStyleAttributes(VLDMutableGraphicStyle* to, const VLDGraphicStyle* from) {
    if (!to || !from)
        return;
    // The setters are used, so width and miter limit are held to their range on the way. The
    // colours are shared, not duplicated. The alwaysAcceptLineStyle flag of the target is kept, so
    // a caller that wants it has to copy it as withGraphicStyle does.
    to->setLineColor(from->lineColor());
    to->setFillColor(from->fillColor());
    to->setDrawsFill(from->drawsFill());
    to->setDrawsLine(from->drawsLine());
    to->setLineWidth(from->lineWidth());
    to->setMiterLimit(from->miterLimit());
    to->setLineCapStyle(from->lineCapStyle());
    to->setLineJoinStyle(from->lineJoinStyle());
    to->setVLDWindingRule(from->vldWindingRule());
    to->setStrokePosition(from->strokePosition());
}
