/*
 * Reads, writes, turns round and paints a brush's artwork, held as outlines with styles and as
 * named sets of them. An object read from a dictionary keeps that dictionary and writes it back,
 * while one made through a constructor builds its list from its fields. Sets hand reading,
 * writing, measuring and turning to their members. Painting is a free function that chooses
 * between the brush path's own style and the host's.
 */
#include "effects/VLDBrushPaths.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezWelding.h"
#include "geometry/VLDSVGPathData.h"

#include "platform/Color.h"
#include "platform/GraphicsContext.h"

using platform::BezierPath;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kOutlineKey = "SBrushPath";
constexpr std::string_view kStyleKey = "GStyleBrushPath";
constexpr std::string_view kMembersKey = "BrushPaths";
constexpr std::string_view kBrushPathNameKey = "NameBrushPath";

// Outline numbers are written with the archive's digits.
constexpr int kOutlinePrecision = 12;

// A stroke thinner than this does not show in the artwork.
constexpr double kMinBrushLineWidth = 0.5;

// A brush path read without a style is filled black without a line.
Ref<const VLDGraphicStyle> defaultBrushPathStyle() {
    // Built on the first call and shared by later ones, so it is handed out as const.
    static const Ref<const VLDGraphicStyle> style = [] {
        const Ref<VLDMutableGraphicStyle> changed =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        changed->setFillColor(platform::Color::black());
        changed->setDrawsFill(true);
        changed->setDrawsLine(false);
        return VLDGraphicStyle::withGraphicStyle(*changed);
    }();
    return style;
}

} // namespace

VLDBrushPath::VLDBrushPath(Ref<BezierPath> outline, Ref<const VLDGraphicStyle> style)
    : outline(std::move(outline)), style(std::move(style)) {}

Ref<const VLDBrushPath> VLDBrushPath::withImmutablePropertyList(const PlistValue& list) {
    Ref<BezierPath> outline;
    // Without text the outline stays null; with text it is at least an empty path, even if nothing
    // in it could be read.
    if (const std::string* text = list[kOutlineKey].asString()) {
        outline = BezierPath::path();
        std::uint64_t kinds = 0;
        // Bad text keeps what was read before it.
        appendSVGPathData(*text, *outline, kinds, nullptr, 1);
    }
    Ref<const VLDGraphicStyle> style;
    const PlistValue stored = list[kStyleKey];
    // Three cases: no entry gives the default style, a dictionary is read, and an entry of another
    // type leaves the style null, so that drawing falls back on the host's.
    if (stored.isNull())
        style = defaultBrushPathStyle();
    else if (stored.isDictionary())
        style = VLDGraphicStyle::withImmutablePropertyList(stored);
    Ref<VLDBrushPath> read = platform::make<VLDBrushPath>(std::move(outline), std::move(style));
    // Only a dictionary is kept, because propertyListRepresentation returns whatever is kept in
    // place of the fields. Changing the outline afterwards would therefore not reach the written
    // list.
    if (list.isDictionary())
        read->kept = list;
    return read;
}

Rect VLDBrushPath::boundsBrushPath() const {
    return outline && outline->elementCount() > 1 ? outline->bounds() : Rect{};
}

// Written and read by hand rather than from a field table: a path read from a list writes that list back as
// it was, keys it does not know included, and a missing style reads as the default one.
PlistValue VLDBrushPath::propertyListRepresentation() const {
    if (!kept.isNull())
        return kept;
    PlistDictionary list;
    if (outline)
        list.set(platform::PlistKey::constant(kOutlineKey),
                 PlistValue::string(svgPathWithPrecision(*outline, kOutlinePrecision)));
    // A null style writes no key, and a list without that key reads back with the default style.
    if (style)
        list.set(platform::PlistKey::constant(kStyleKey), style->immutablePropertyList());
    return PlistValue::dictionary(std::move(list));
}

Ref<const VLDBrushPath> VLDBrushPath::runningLeftToRight() const {
    if (!outline || outline->elementCount() < 2)
        return nullptr;
    // Room for a curve's three points, which elementAt writes whatever the first element is.
    platform::Point first[3];
    if (outline->elementAt(0, first) != platform::PathElement::moveTo)
        return nullptr;
    const platform::Point start = first[0];
    // Searches from the end for the last line or curve, and the first one found decides. An
    // outline from x = 100 whose last line ends at x = 10 is reversed; with equal x it counts as
    // already running left to right. Element 0 is the opening move, so the search stops at 1.
    for (int index = outline->elementCount() - 1; index >= 1; --index) {
        platform::Point points[3];
        const platform::PathElement kind = outline->elementAt(index, points);
        if (kind != platform::PathElement::lineTo && kind != platform::PathElement::curveTo)
            continue;
        const platform::Point end = kind == platform::PathElement::curveTo ? points[2] : points[0];
        if (start.x <= end.x)
            return nullptr;
        // The copy shares the style but has no kept dictionary, so it is written with the reversed
        // outline and not the old one.
        return platform::make<VLDBrushPath>(reversePath(outline), style);
    }
    return nullptr;
}

VLDBrushPaths::VLDBrushPaths(std::vector<Ref<const VLDBrushPath>> paths, std::optional<std::string> name)
    : members(std::move(paths)), name(std::move(name)) {}

Ref<const VLDBrushPaths> VLDBrushPaths::withImmutablePropertyList(const PlistValue& list) {
    std::vector<Ref<const VLDBrushPath>> members;
    if (const platform::PlistArray* stored = list[kMembersKey].asArray())
        for (const PlistValue& element : *stored)
            if (element.isDictionary())
                members.push_back(VLDBrushPath::withImmutablePropertyList(element));
    std::optional<std::string> name;
    if (const std::string* text = list[kBrushPathNameKey].asString())
        name = *text;
    Ref<VLDBrushPaths> read = platform::make<VLDBrushPaths>(std::move(members), std::move(name));
    // The kept list still holds the elements skipped above, so they survive a read and a write.
    if (list.isDictionary())
        read->kept = list;
    return read;
}

const VLDBrushPath* VLDBrushPaths::brushPathWithIndex(std::size_t index) const {
    return index < members.size() ? members[index].get() : nullptr;
}

Rect VLDBrushPaths::boundsBrushPaths() const {
    if (members.empty())
        return Rect{};
    // Starting from a member rather than a zero rect keeps the union from including an area that
    // belongs to no member.
    Rect bounds = members.front()->boundsBrushPath();
    for (const Ref<const VLDBrushPath>& member : members)
        bounds = unionRectAllowingEmpty(bounds, member->boundsBrushPath());
    return bounds;
}

// Written and read by hand rather than from a field table: a set read from a list writes that list back as
// it was, keys it does not know included.
PlistValue VLDBrushPaths::propertyListRepresentation() const {
    if (!kept.isNull())
        return kept;
    platform::PlistArray written;
    for (const Ref<const VLDBrushPath>& member : members)
        written.push_back(member->propertyListRepresentation());
    PlistDictionary list;
    list.set(platform::PlistKey::constant(kMembersKey), PlistValue::array(std::move(written)));
    if (name)
        list.set(platform::PlistKey::constant(kBrushPathNameKey), PlistValue::string(*name));
    return PlistValue::dictionary(std::move(list));
}

Ref<const VLDBrushPaths> VLDBrushPaths::runningLeftToRight() const {
    std::vector<Ref<const VLDBrushPath>> turned;
    bool anyTurned = false;
    for (const Ref<const VLDBrushPath>& member : members) {
        Ref<const VLDBrushPath> checked = member->runningLeftToRight();
        // Must be read before the next statement, which moves checked and leaves it null. Members
        // that need no turning are shared with the new set, in the same order.
        anyTurned = anyTurned || checked;
        turned.push_back(checked ? std::move(checked) : member);
    }
    return anyTurned ? platform::make<VLDBrushPaths>(std::move(turned), name) : nullptr;
}

void drawBrushPath(platform::GraphicsContext& context, const BezierPath& path, std::int32_t brushStyle,
                   const VLDGraphicStyle* ownStyle, const VLDGraphicStyle* hostStyle) {
    // Any brushStyle other than kBrushStyleFromBrush prefers the host's style.
    const VLDGraphicStyle* style = brushStyle == kBrushStyleFromBrush ? (ownStyle ? ownStyle : hostStyle)
                                                                      : (hostStyle ? hostStyle : ownStyle);
    if (!style) {
        const Ref<BezierPath> filled = path.copy();
        filled->setWindingRule(platform::WindingRule::nonZero);
        context.fillPath(*filled, *platform::Color::black());
        return;
    }
    // Host colours keep the transparency of the brush path's own.
    const bool borrowsAlpha = brushStyle == kBrushStyleFromPath && ownStyle && style != ownStyle;
    const auto alphaOf = [&](Ref<const platform::Color> color, const Ref<const platform::Color>& own) {
        return borrowsAlpha && own ? color->colorWithAlphaComponent(own->alphaComponent()) : color;
    };
    // Line dash and winding rule are set on a copy, so the caller's path is not altered.
    const Ref<BezierPath> painted = path.copy();
    const auto stroke = [&] {
        if (!style->drawsLine())
            return;
        style->applyStyleToBezier(*painted, kMinBrushLineWidth);
        // Has to follow applyStyleToBezier, so that any dash set there is cleared and the line is
        // drawn solid.
        painted->setLineDash({}, 0);
        context.strokePath(*painted,
                           *alphaOf(style->applyLineColor(), ownStyle ? ownStyle->lineColor() : nullptr));
    };
    const auto fill = [&] {
        if (!style->drawsFill())
            return;
        painted->setWindingRule(style->vldWindingRule() == 1 ? platform::WindingRule::evenOdd
                                                             : platform::WindingRule::nonZero);
        context.fillPath(*painted,
                         *alphaOf(style->applyFillColor(), ownStyle ? ownStyle->fillColor() : nullptr));
    };
    // The later paint covers the earlier: with the line at the back, the fill hides the part of
    // the stroke that lies inside the outline.
    if (style->strokePosition() == kStrokePositionBack) {
        stroke();
        fill();
    } else {
        fill();
        stroke();
    }
}
