#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class VLDBezier;

// How a path's coordinates are written: as the user sees them in the graphic details drawer, in the
// layer's units, origin and axis directions. The drawing view or the exporter fills it from the document's
// display details and the application's settings; a coordinate that cannot be formatted is no string.
struct PathTextCoordinates {
    std::function<std::optional<std::string>(double x)> across;
    std::function<std::optional<std::string>(double y)> down;
    // The text table separator: a comma, a tab, a blank, or two of them.
    std::string separator = "\t";
    // The name of the graphic's layer; a layer without one writes a blank.
    std::optional<std::string> layerName;
    // The index the line gives: a graphic inside a group has none of its own on the layer and writes the
    // index of the group that stands there. Unset, the graphic's own.
    std::optional<std::size_t> layerIndex;
};

// The text forms of a path graphic's drawing path. The copy forms append their lines to lines, a line
// break being a string "\n" of its own.

// One CSV line: layer name, index in the layer, then a group of fields per element; nothing for an empty
// path. A field holding a comma, a quote or a line break is quoted, its quotes doubled, so that a name or
// a number with a decimal comma keeps its column.
std::optional<std::string> exportCSVString(const VLDBezier& graphic, const PathTextCoordinates& coordinates);
// The text as one CSV field: as it is, or quoted when it must be.
std::string csvField(const std::string& text);
// x and y (and a curve's controls) per vertex; a closed subpath's start is not repeated.
void textTextForGraphic(const VLDBezier& graphic, const PathTextCoordinates& coordinates,
                        std::vector<std::string>* lines);
// One row per element led by its code letter, padded to seven columns when the path has a curve.
void tableTextForGraphic(const VLDBezier& graphic, const PathTextCoordinates& coordinates,
                         std::vector<std::string>* lines);
// The SVG path data at the program's number precision.
void svgTextForGraphic(const VLDBezier& graphic, std::vector<std::string>* lines);
// Points along the path: the vertices, and 9 points evenly spaced by length inside each curve (24 in a
// strongly curved one).
void interpolateTextForGraphic(const VLDBezier& graphic, const PathTextCoordinates& coordinates,
                               std::vector<std::string>* lines);
