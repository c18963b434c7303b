#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VLDPath;
struct VLDOutlineFigure;

// One shape element of SVG output: the element name and its attributes in order. The SVG writer turns it
// into its element tree.
struct VLDSVGElementAttributes {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // The value of the first attribute of that name; empty when there is none.
    std::string valueForAttribute(std::string_view attribute) const;
};

// The element of a figure at the program's number precision: "rect" (with "rx" and "ry" for rounded
// corners), "ellipse", "circle", "line", "polygon" or "polyline" of the vertices, a "transform" for a
// turned figure; the "path" element where the vertices hold a curve or the figure is a path.
VLDSVGElementAttributes svgElementForFigure(const VLDOutlineFigure& figure);
// The element of a path graphic's outline figure.
VLDSVGElementAttributes svgShapeElement(const VLDPath& graphic);
