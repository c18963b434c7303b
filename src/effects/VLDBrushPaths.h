#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDGraphicStyle;
namespace platform {
class GraphicsContext;
class Image;
} // namespace platform

// Brush styles: the artwork painted with the host path's style, or with each brush path's own.
inline constexpr std::int32_t kBrushStyleFromPath = 0;
inline constexpr std::int32_t kBrushStyleFromBrush = 1;

// One outline of a brush's artwork with the style it is painted with. Immutable and shared.
class VLDBrushPath : public platform::Object {
public:
    // A null style stays null (the drawing then takes the host's).
    VLDBrushPath(platform::Ref<platform::BezierPath> outline, platform::Ref<const VLDGraphicStyle> style);
    // "SBrushPath" (SVG path data) for the outline; "GStyleBrushPath" a style dictionary, a missing one
    // giving a black fill without line. Anything unreadable leaves that part empty.
    static platform::Ref<const VLDBrushPath> withImmutablePropertyList(const platform::PlistValue& list);

    // Null when the stored outline was missing.
    const platform::Ref<platform::BezierPath>& pathBrushPath() const { return outline; }
    const platform::Ref<const VLDGraphicStyle>& gStyleBrushPath() const { return style; }
    // The outline's bounds; the zero rect for an outline of fewer than two elements.
    platform::Rect boundsBrushPath() const;

    // The read dictionary, or one built from the outline and the style.
    platform::PlistValue propertyListRepresentation() const;

    // The archive bin: the outline's element count modulo 16 (0 without an outline).
    unsigned hashIndex() const;
    // Equal outlines (points within 1e-4), and with matchGraphicStyles equal styles (a missing style
    // matches only a missing one).
    bool targetMatches(const VLDBrushPath& other, bool matchGraphicStyles) const;

    // A copy whose outline runs the other way when it ends left of where it starts (the last line or
    // curve, moves and closes aside, decides); null when the outline already runs left to right or has
    // fewer than two elements.
    platform::Ref<const VLDBrushPath> runningLeftToRight() const;

private:
    platform::Ref<platform::BezierPath> outline;
    platform::Ref<const VLDGraphicStyle> style;
    platform::PlistValue kept;
};

// A brush's artwork: a named, ordered set of brush paths, painted in order.
class VLDBrushPaths : public platform::Object {
public:
    VLDBrushPaths(std::vector<platform::Ref<const VLDBrushPath>> paths, std::optional<std::string> name);
    // "BrushPaths" (an array of brush path dictionaries; other elements are skipped) and "NameBrushPath".
    static platform::Ref<const VLDBrushPaths> withImmutablePropertyList(const platform::PlistValue& list);

    const std::vector<platform::Ref<const VLDBrushPath>>& brushPaths() const { return members; }
    std::size_t nBrushPaths() const { return members.size(); }
    // Null out of range.
    const VLDBrushPath* brushPathWithIndex(std::size_t index) const;
    const std::optional<std::string>& nameBrushPath() const { return name; }
    // The union of the members' bounds; the zero rect for an empty set.
    platform::Rect boundsBrushPaths() const;

    platform::PlistValue propertyListRepresentation() const;

    // 0 for an empty set, else the first member's bin.
    unsigned hashIndex() const;
    // As many members, matching pair by pair in order; with matchName the names too (a missing name
    // matches only a missing one).
    bool targetMatches(const VLDBrushPaths& other, bool matchGraphicStyles, bool matchName) const;
    bool targetMatches(const VLDBrushPaths& other) const { return targetMatches(other, true, true); }
    // The style of the first member that has one; null when none does.
    const VLDGraphicStyle* brushGraphicStyle() const;

    // The set with every member running left to right; null when none had to be turned round.
    platform::Ref<const VLDBrushPaths> runningLeftToRight() const;

private:
    std::vector<platform::Ref<const VLDBrushPath>> members;
    std::optional<std::string> name;
    platform::PlistValue kept;
};

// Gives the named sets of the list distinct names: the first of each run of equal names keeps it, later
// ones take numeric suffixes ("Leaf", "Leaf_01", "Leaf_02"); unnamed sets stay unnamed and are avoided by
// no one.
void makeBrushPathSetNamesUnique(std::vector<platform::Ref<const VLDBrushPaths>>& sets);

// The picture shown while the set is dragged: its members (those of two elements or more) fitted into an
// image 90 long on its longer side and at least 10 on the shorter, painted in their own styles at 0.55
// opacity. Null for a missing or empty set.
platform::Ref<platform::Image> brushPathsDragImage(const VLDBrushPaths* set);

// Paints one outline: "From Brush" prefers the brush path's own style, "From Path" the host's, each
// falling back on the other; with neither, a black fill. A style stroked at the back paints its line
// before its fill. "From Path" colours take the alpha of the brush path's own colours.
void drawBrushPath(platform::GraphicsContext& context, const platform::BezierPath& path,
                   std::int32_t brushStyle, const VLDGraphicStyle* ownStyle,
                   const VLDGraphicStyle* hostStyle);
