#pragma once

#include "platform/AffineTransform.h"
#include "platform/Object.h"

#include <optional>
#include <vector>

class VLDFreeTransformInteractive;
class VLDGraphic;
class VLDGroup;
class VLDXMLElement;
struct SVGGraphicPaint;
struct SVGWriteContext;

// The SVG output of groups and their kinds, each member going through the whole output pipeline: a crop
// clips its members with a clip path made of its crop path, a frame adds the even-odd mat between its
// crop and frame paths and the frame's outline, a join is one path in its lead path's style, an
// interactive group of one member is that member, and a free-transform or pivot group carries the
// transform it shows its members under.

// The element (tree) of group, of whatever kind.
platform::Ref<VLDXMLElement> svgGroupRepresentation(VLDGroup& group, const SVGGraphicPaint& paint,
                                                    const SVGWriteContext& context);

// The members written as members: all of a plain group's, a crop's but its crop path, a frame's but its
// crop and frame paths.
std::vector<platform::Ref<VLDGraphic>> svgGroupArray(const VLDGroup& group);

// A "g" of the members of svgGroupArray, with the group's tag as id (with ids off, its name when it has
// one) and its bitmap shadow as a filter; a group carries no other style.
platform::Ref<VLDXMLElement> svgRepresentationGroup(VLDGroup& group, const SVGGraphicPaint& paint,
                                                    const SVGWriteContext& context);

// The transform a free-transform (or pivot) group shows its members under; nothing when that is the
// identity or cannot be drawn.
std::optional<platform::AffineTransform>
buildSVGFreeTransformTransform(const VLDFreeTransformInteractive& group);
