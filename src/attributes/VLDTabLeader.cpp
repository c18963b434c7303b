#include "attributes/VLDTabLeader.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDStoredFields.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr VLDCodeName kLeaderTypeNames[] = {{kTabLeaderSolid, "Solid"}, {kTabLeaderDots, "Dots"}};
// Solid is the fallback, so an unknown name turns into a type that can be drawn.
constexpr VLDCodeNameTable kLeaderTypeTable(kLeaderTypeNames, kTabLeaderSolid);

// Weights and shifts closer than this, and arrow height fractions, draw the same leader.
constexpr double kLeaderMatchTolerance = 0.01;
// Colour components closer than this are the same leader colour.
constexpr double kLeaderColorTolerance = 0.005;
// A gap as wide as a whole page of tiny dots is still drawn in bounded time.
constexpr int kMaxLeaderDots = 10000;
// The line keeps clear of the text before the gap and of the text at the stop, in line heights.
constexpr double kLeftClearance = 0.15;
constexpr double kRightClearance = 0.2;
// The descent used when the given one would take more than half the free height.
constexpr double kFallbackDescentFraction = 0.2;
// The thinnest line arrowheads on a leader are drawn with.
constexpr double kArrowMinLineWidth = 0.2;
// Line widths of arrowhead styles of bar and diode forms, as fractions of the leader's line.
constexpr double kBarLineFraction = 0.8;
constexpr double kDiodeLineFraction = 0.5;

// A colour stored in the dictionary form; anything else reads as no colour.
Ref<const Color> dictionaryColor(const PlistValue& list, std::string_view key) {
    // A missing key also gives null. Writing leaves out colours that are not in use, so after a
    // load those colours are null and the drawing code has to supply its own.
    const PlistValue value = list[key];
    return value.isDictionary() ? colorFromPropertyList(value) : nullptr;
}

// Leader colours keep the dictionary form whatever the stored-form setting.
void writeDictionaryColor(PlistDictionary& list, std::string_view key, const Ref<const Color>& color) {
    list.set(std::string(key), colorToPropertyList(color.get()));
}

// A dash pattern or arrow written under key: an index in the store, or its own dictionary.
template <typename Value>
void readStoredValue(const PlistValue& list, std::string_view key, VLDArchiveStore* store,
                     Ref<const Value>* value) {
    // A string with no store to look it up in, or a value of another kind, leaves the target as it
    // was. Clearing on a missing key is therefore up to the caller.
    const PlistValue stored = list[key];
    if (stored.isString()) {
        if (store)
            *value = platform::refCast<const Value>(store->objectWithClass(Value::kClassName, stored));
    } else if (stored.isDictionary()) {
        *value = Value::withImmutablePropertyList(stored);
    }
}

// The limit itself does not match: with a tolerance of 0.01, 0.75 and 0.755 are the same, while a
// NaN on either side matches nothing.
bool leaderValuesMatch(double a, double b, double tolerance) {
    return std::fabs(a - b) < tolerance;
}

Ref<BezierPath> leaderLine(Point from, Point to, double lineWidth) {
    Ref<BezierPath> line = BezierPath::path();
    line->moveTo(from);
    line->lineTo(to);
    line->setLineWidth(lineWidth);
    line->setLineCapStyle(platform::LineCapStyle::round);
    return line;
}

} // namespace

VLDTabLeader::VLDTabLeader() : color(Color::black()), alternateColor(Color::gray()) {}

// Defined here, where VLDArrow and VLDDashPattern are complete types; the header only declares
// them.
VLDTabLeader::~VLDTabLeader() = default;

// Copies field by field, so a new member has to be added here as well as to storedFields, or
// copies will carry its default. The colours are shared too, through references to const.
Ref<VLDTabLeader> VLDTabLeader::copy() const {
    Ref<VLDTabLeader> copied = platform::make<VLDTabLeader>();
    copied->on = on;
    copied->type = type;
    copied->shift = shift;
    copied->weight = weight;
    copied->colorFromText = colorFromText;
    copied->color = color;
    copied->useAlternate = useAlternate;
    copied->alternateColor = alternateColor;
    copied->dashPattern = dashPattern;
    copied->arrow = arrow;
    copied->arrowHeightFraction = arrowHeightFraction;
    return copied;
}

// Null takes the dashes away, and the type then decides how the leader is drawn.
void VLDTabLeader::setDashPatternLeader(Ref<const VLDDashPattern> value) {
    dashPattern = std::move(value);
}

void VLDTabLeader::setArrowLeader(Ref<const VLDArrow> value) {
    arrow = std::move(value);
}

// The key strings are the stored format, so renaming one makes leaders already written lose that
// setting on loading. OnLeader has no condition on its comparison, which is why a leader that is
// on differs from one that is off even though the other fields are skipped for a leader that is
// off.
std::span<const VLDStoredField<VLDTabLeader>> VLDTabLeader::storedFields() {
    using Field = VLDStoredField<VLDTabLeader>;
    // What is compared depends on what draws: nothing of a leader that is off, no dashes, arrows or
    // colours of dots, no own colours of a leader in the text's colour.
    static constexpr auto drawn = [](const VLDTabLeader& leader) { return leader.on; };
    static constexpr auto lined = [](const VLDTabLeader& leader) {
        return leader.on && leader.type != kTabLeaderDots;
    };
    static constexpr auto ownColor = [](const VLDTabLeader& leader) {
        return lined(leader) && !leader.colorFromText;
    };
    static constexpr Field fields[] = {
        // A type without a name is written as solid; only a text is read.
        Field::namedCode<&VLDTabLeader::type>(
            "TypeLeader",
            [](std::int64_t code) -> std::optional<std::string> {
                // False asks for the unlocalised name, so that the stored text reads back whatever
                // the user's language. A code such as 0 is written as "Solid" and comes back as
                // 9080.
                return kLeaderTypeTable.name(code, false).value_or("Solid");
            },
            [](std::string_view name) { return kLeaderTypeTable.fromString(name, false); })
            .readWith([](VLDTabLeader& leader, const PlistValue& list, std::string_view key) {
                // A missing or non-text value keeps the current type, but a text that is not a
                // known name sets it to solid.
                if (const std::string* name = list[key].asString())
                    leader.type = typeLeaderFromName(*name, false);
            })
            .comparedWhen(drawn),
        // Each colour only while it is in use; a colour that is not a dictionary clears it.
        Field::custom(
            "AlternateColorLeader",
            [](const VLDTabLeader& leader, PlistDictionary& list, std::string_view key) {
                // An alternate colour that is switched off is not written, so it does not survive
                // saving and loading. Whether the leader takes the text's colour plays no part
                // here.
                if (leader.useAlternate && leader.alternateColor)
                    writeDictionaryColor(list, key, leader.alternateColor);
            },
            [](VLDTabLeader& leader, const PlistValue& list, std::string_view key) {
                leader.alternateColor = dictionaryColor(list, key);
            },
            [](const VLDTabLeader& a, const VLDTabLeader& b) {
                return colorsMatchWithinTolerance(a.alternateColor.get(), b.alternateColor.get(),
                                                  kLeaderColorTolerance);
            })
            .comparedWhen([](const VLDTabLeader& leader) { return ownColor(leader) && leader.useAlternate; }),
        Field::custom(
            "ColorLeader",
            [](const VLDTabLeader& leader, PlistDictionary& list, std::string_view key) {
                // The leader's own colour is dropped from the list while the text's colour is
                // used; after a load, switching to the own colour gives black until one is set.
                if (!leader.colorFromText && leader.color)
                    writeDictionaryColor(list, key, leader.color);
            },
            [](VLDTabLeader& leader, const PlistValue& list, std::string_view key) {
                leader.color = dictionaryColor(list, key);
            },
            [](const VLDTabLeader& a, const VLDTabLeader& b) {
                return colorsMatchWithinTolerance(a.color.get(), b.color.get(), kLeaderColorTolerance);
            })
            .comparedWhen(ownColor),
        Field::flag("OnLeader", &VLDTabLeader::on),
        Field::flag("UseAlternateColorLeader", &VLDTabLeader::useAlternate).comparedWhen(ownColor),
        Field::flag("ColorFromText", &VLDTabLeader::colorFromText).comparedWhen(lined),
        Field::real("ShiftLeader", &VLDTabLeader::shift)
            .asFiniteReal()
            .matchedWithin(kLeaderMatchTolerance)
            .comparedWhen(drawn),
        Field::real("WeightLeader", &VLDTabLeader::weight)
            .asLength()
            .matchedWithin(kLeaderMatchTolerance)
            .comparedWhen(drawn),
        // Compared with the arrow it sizes.
        Field::real("ArrowHeightFraction", &VLDTabLeader::arrowHeightFraction).asLength().notCompared(),
        // Older leaders were written without dashes by leaving the key out; dashes match whatever their
        // phase.
        Field::withContext(
            "DashPatternLeader",
            [](const VLDTabLeader& leader, PlistDictionary& list, std::string_view key,
               VLDStoredContext& in) {
                // No dashes means no key, and the reader below depends on that to tell an undashed
                // leader from a dashed one.
                if (leader.dashPattern)
                    list.set(std::string(key),
                             leader.dashPattern->propertyListRepresentationWithArchiveStore(in.store));
            },
            [](VLDTabLeader& leader, const PlistValue& list, std::string_view key, VLDStoredContext& in) {
                // Only a missing key clears the pattern. A reference that cannot be looked up for
                // want of a store is left to readStoredValue, which keeps the current pattern.
                if (list[key].isNull())
                    leader.dashPattern = nullptr;
                else
                    readStoredValue(list, key, in.store, &leader.dashPattern);
            },
            [](const VLDTabLeader& a, const VLDTabLeader& b) {
                // Two leaders without dashes match and one with dashes against one without does
                // not; the matching call is reached only with both patterns present.
                if (!a.dashPattern || !b.dashPattern)
                    return !a.dashPattern && !b.dashPattern;
                return a.dashPattern->matchesPattern(*b.dashPattern, false);
            })
            .comparedWhen(lined),
        // A missing arrow keeps the one there is: arrows were always written.
        Field::withContext(
            "ArrowLeader",
            [](const VLDTabLeader& leader, PlistDictionary& list, std::string_view key,
               VLDStoredContext& in) {
                // A leader without an arrow writes no key, and the reader takes a missing key as
                // no change. Such a list loaded onto a leader that has an arrow leaves that arrow
                // in place.
                if (leader.arrow)
                    list.set(std::string(key),
                             leader.arrow->propertyListRepresentationWithArchiveStore(in.store));
            },
            [](VLDTabLeader& leader, const PlistValue& list, std::string_view key, VLDStoredContext& in) {
                readStoredValue(list, key, in.store, &leader.arrow);
            },
            [](const VLDTabLeader& a, const VLDTabLeader& b) {
                if (!a.arrow || !b.arrow)
                    return !a.arrow && !b.arrow;
                // The height fraction counts only when both leaders have arrows, as it sizes
                // nothing else.
                return a.arrow->isEqualToArrow(*b.arrow) &&
                       leaderValuesMatch(a.arrowHeightFraction, b.arrowHeightFraction, kLeaderMatchTolerance);
            })
            .comparedWhen(lined),
    };
    // The span points into the static table, so it stays valid after the call.
    return fields;
}

// Because of the tolerances this equality does not carry over from pair to pair: shifts of 0 and
// 0.008 match, as do 0.008 and 0.016, but 0 and 0.016 do not. Do not build a hash or a grouping on
// it.
bool VLDTabLeader::isEqualToTabLeader(const VLDTabLeader& other) const {
    return storedFieldsMatch(storedFields(), *this, other);
}

// The leader itself gets no entry in the store and is always returned as a full dictionary; the
// store only reaches the dash pattern and the arrow through the context.
PlistValue VLDTabLeader::propertyListRepresentationWithArchiveStore(VLDArchiveStore* store) const {
    PlistDictionary list;
    VLDStoredContext context{store};
    writeStoredFields(storedFields(), *this, list, &context);
    return PlistValue::dictionary(std::move(list));
}

// Reads onto the current values. References in the list are indexes into a store, so the store
// passed here has to be the one that holds the entries they were written for.
void VLDTabLeader::loadPropertyListRepresentation(const PlistValue& list, VLDArchiveStore* store) {
    if (!list.isDictionary())
        return;
    VLDStoredContext context{store};
    readStoredFields(storedFields(), list, *this, &context);
}

std::optional<std::string> VLDTabLeader::nameFromTypeLeader(std::int32_t code, bool localize) {
    return kLeaderTypeTable.name(code, localize);
}

// The narrowing is harmless, as the table holds only 9080 and 9081.
std::int32_t VLDTabLeader::typeLeaderFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kLeaderTypeTable.fromString(name, localize));
}

// Built on the first call and kept, so the names stay in the language in force at that moment.
const std::vector<std::string>& VLDTabLeader::allNamesTypeLeader() {
    static const std::vector<std::string> names = kLeaderTypeTable.localizedNames();
    return names;
}

// Built once from a mutable copy of the default style, then turned back into an immutable one. All
// leaders share the result, so drawing has to start from a copy of it.
const Ref<const VLDGraphicStyle>& VLDTabLeader::leaderArrowStyle() {
    static const Ref<const VLDGraphicStyle> style = [] {
        Ref<VLDMutableGraphicStyle> made =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        made->setDrawsFill(true);
        made->setDrawsLine(false);
        made->setFillColor(Color::black());
        made->setLineJoinStyle(kLineJoinRound);
        return VLDGraphicStyle::withGraphicStyle(*made);
    }();
    return style;
}

std::optional<std::string> VLDTabLeader::vldColorSpaceName() const {
    if (colorFromText)
        return std::nullopt;
    if (useAlternate)
        return std::string(commonColorSpaceDisplayName(color.get(), alternateColor.get()));
    return std::string(colorSpaceDisplayNameOfColor(color.get()));
}

std::vector<PlistValue> VLDTabLeader::mappedColorDictionariesWithColorSpaceName(std::string_view name) const {
    const Ref<const Color> first = color ? color : Color::black();
    const Ref<const Color> second = alternateColor ? alternateColor : Color::black();
    return {colorPropertyListInColorSpace(*first, name), colorPropertyListInColorSpace(*second, name)};
}

std::vector<PlistValue> VLDTabLeader::unmappedColorDictionaries() const {
    const Ref<const Color> first = color ? color : Color::black();
    const Ref<const Color> second = alternateColor ? alternateColor : Color::black();
    return {colorToPropertyList(first.get()), colorToPropertyList(second.get())};
}

void VLDTabLeader::mapWithColorDictionaries(const std::vector<PlistValue>& dictionaries) {
    if (dictionaries.size() != 2)
        return;
    if (color)
        color = colorFromPropertyList(dictionaries[0]);
    if (alternateColor)
        alternateColor = colorFromPropertyList(dictionaries[1]);
}

// The start's x is the left edge of the first dot, but its y is the centre height of all of them.
void VLDTabLeader::drawDotsFrom(platform::GraphicsContext& context, Point start, Point end, double diameter,
                                const Color& dotColor) {
    // Written as a negated comparison so that a NaN coordinate is turned away too.
    if (!(start.x < end.x) || !std::isfinite(diameter))
        return;
    Ref<BezierPath> dots = BezierPath::path();
    const double top = start.y - diameter / 2;
    // The count is also what ends the loop for a diameter of 0, where the left edge never moves
    // forward.
    for (int i = 0; i < kMaxLeaderDots; ++i) {
        const double left = start.x + 2 * diameter * i;
        // Only a dot's left edge is tested, so the last one may reach past the end. From 0 to 9
        // with a diameter of 2, dots start at 0, 4 and 8, and the last ends at 10.
        if (i > 0 && !(left < end.x))
            break;
        dots->appendOvalInRect(platform::makeRect(left, top, diameter, diameter));
    }
    context.fillPath(*dots, dotColor);
}

// Changes both objects passed in, so callers hand over working copies. The fill and line colours
// are left to the caller.
void VLDTabLeader::loadGraphicStyle(VLDMutableGraphicStyle& style, VLDMutableArrow& leaderArrow,
                                    double refHeight, double lineWidth) const {
    leaderArrow.setArrowOffset(0);
    leaderArrow.setReferenceArrow(kReferenceArrowRelief);
    const double pitch = (180 - leaderArrow.arrowPitchInDegrees()) * std::numbers::pi / 180;
    // Half the head's height divided by the tangent of its angle to the line gives its length.
    // With a reference height of 10, a fraction of 0.75 and a pitch of 150 degrees, the angle is
    // 30 degrees and the size 3.75 / 0.577, about 6.5.
    const double size = refHeight * 0.5 * arrowHeightFraction / std::tan(pitch);
    // A flat pitch has no height to fit; the arrow keeps its own size.
    const double fitted = std::isfinite(size) ? size : leaderArrow.arrowSize();
    auto set = [&](double arrowSize, bool line, bool fill, double width) {
        leaderArrow.setArrowSize(arrowSize);
        style.setDrawsLine(line);
        style.setDrawsFill(fill);
        style.setLineWidth(width);
    };
    switch (leaderArrow.arrowForm()) {
    // Filled shapes: the line is off, so its width of 1 has no effect.
    case kArrowFormSolid:
    case kArrowFormSolidCurved:
    case kArrowFormPie:
    case kArrowFormOpenPie:
    case kArrowFormSwept:
    case kArrowFormBox:
    case kArrowFormDatum:
        set(fitted, false, true, 1.0);
        break;
    // These forms take half the fitted size, so 6.5 becomes 3.25.
    case kArrowFormDot:
    case kArrowFormOrigin:
    case kArrowFormBullsEye:
        set(fitted / 2, false, true, 1.0);
        break;
    // Open strokes have nothing to fill, so only the line is drawn, at half the fitted size.
    case kArrowFormUpLine:
    case kArrowFormDownLine:
    case kArrowFormSlash:
    case kArrowFormBackSlash:
    case kArrowFormIntegral:
        set(fitted / 2, true, false, 1.0);
        break;
    case kArrowFormBar:
        set(fitted, true, false, kBarLineFraction * lineWidth);
        break;
    case kArrowFormDiode:
        set(fitted, true, true, kDiodeLineFraction * lineWidth);
        break;
    // Other forms keep the arrow's own size and whatever fill and line settings the style came
    // with.
    default:
        break;
    }
}

Ref<const Color> VLDTabLeader::drawingColor(const Ref<const Color>& textColor, bool lineAlternate) const {
    if (colorFromText)
        return textColor ? textColor : Color::black();
    if (!lineAlternate && useAlternate)
        return alternateColor ? alternateColor : Color::lightGray();
    return color ? color : Color::black();
}

void VLDTabLeader::drawLeaderLineInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                        const Ref<const Color>& textColor, double baselineDescent,
                                        bool lineAlternate,
                                        const VLDColorModification& colorModification) const {
    // Arrowheads are drawn by a working copy in a style of their own, so the stored arrow never changes.
    Ref<VLDMutableArrow> leaderArrow;
    // Set exactly when leaderArrow is, so the tests of leaderArrow further down cover both.
    Ref<VLDMutableGraphicStyle> arrowStyle;
    if (arrow && arrow->arrowWillDraw()) {
        leaderArrow = VLDMutableArrow::withArrow(*arrow);
        arrowStyle = VLDMutableGraphicStyle::withGraphicStyle(*leaderArrowStyle());
        leaderArrow->setUseCurveFillAndStrokeColor(false);
    }

    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    // The line's thickness. A height of 24 with the default weight of 1/12 gives 2; a weight of 0
    // is raised to 0.015, giving 0.36.
    const double t = (weight >= kMinWeight ? weight : kMinWeight) * h;
    const double free = h - t;
    // With h 24 and t 2 the free height is 22, so a descent of 5 is kept, while one of 12 exceeds
    // half of 22 and becomes 4.4.
    const double descent = free / 2 < baselineDescent ? kFallbackDescentFraction * free : baselineDescent;
    const double baseline = y + h - descent;
    // The distance the line's centre can rise from the baseline before its upper edge meets the
    // top of the rect. In the same example it is 22 - (5 - 1) = 18.
    const double refHeight = free - (descent - t / 2);
    // y grows downwards, so a positive shift is subtracted. With the baseline at y + 19, a shift
    // of 0 stays there and a shift of 1 gives y + 1, just touching the top. The limits keep the
    // full thickness inside the rect: a shift of -0.5 would give y + 28 and is held at y + 23.
    const double lineY = std::min(std::max(baseline - shift * refHeight, y + t / 2), y + h - t / 2);
    // The extra t leaves room for the round cap, which takes up half of it. With h 24 and t 2 the
    // line starts 5.6 after the gap's left edge and ends 6.8 before its right edge.
    const double left = x + kLeftClearance * h + t;
    const double right = x + w - (kRightClearance * h + t);

    const Ref<const Color> drawn = drawingColor(textColor, lineAlternate);
    if (leaderArrow) {
        loadGraphicStyle(*arrowStyle, *leaderArrow, refHeight, t);
        // The arrow applies the colour modification to its own style when it draws.
        arrowStyle->setFillColor(drawn);
        // Both colours are set because the arrow's form decides whether it is filled, stroked or
        // both. The style is handed to the arrow only after this, once it is complete.
        arrowStyle->setLineColor(drawn);
        leaderArrow->setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*arrowStyle));
    }
    // For the line and the dots only; giving this colour to the arrow style as well would apply
    // the modification twice.
    const Ref<const Color> current = colorModification.modifyColor(drawn);

    // A dash pattern takes precedence over the type, so dots are drawn only without one. This
    // branch returns before the arrow code, so dotted leaders have no arrowheads.
    if (!dashPattern && type == kTabLeaderDots) {
        // The centres lie half a thickness above lineY, so the dots rest on that height instead of
        // straddling it.
        drawDotsFrom(context, {left, lineY - t / 2}, {right, lineY - t / 2}, t, *current);
        return;
    }
    // A type code that is neither solid nor dots draws nothing unless there are dashes.
    if (!dashPattern && type != kTabLeaderSolid)
        return;
    // Dashes run from the tab stop back to the text, so that every leader meets its stop with a dash.
    const Point from = dashPattern ? Point{right, lineY} : Point{left, lineY};
    const Point to = dashPattern ? Point{left, lineY} : Point{right, lineY};
    Ref<BezierPath> line = leaderLine(from, to, t);
    if (leaderArrow) {
        // Drawn backwards, the arrow's ends swap to keep its heads where they were.
        if (dashPattern) {
            const bool front = leaderArrow->arrowAtFrontEnd();
            leaderArrow->setArrowAtFrontEnd(leaderArrow->arrowAtBackEnd());
            leaderArrow->setArrowAtBackEnd(front);
        }
        // The relief step's path replaces the line, so width and cap are set again, on a copy that
        // belongs to this drawing.
        line = leaderArrow->adjustReliefWithPath(line)->copy();
        line->setLineWidth(t);
        line->setLineCapStyle(platform::LineCapStyle::round);
    }
    // Has to follow the relief step, so that the dashes land on the path that is actually stroked.
    if (dashPattern)
        dashPattern->setDashPatternInBezier(*line);
    // The line goes first so that the arrowheads lie on top of it. They are placed along a new,
    // undashed line between the full end points, not along the path adjusted for relief.
    context.strokePath(*line, *current);
    if (leaderArrow)
        leaderArrow->drawArrowsForPath(context, *leaderLine(from, to, t), *arrowStyle, colorModification,
                                       kArrowMinLineWidth);
}
