#pragma once

#include "platform/Object.h"

#include <string>

// The fixed vocabulary of SVG files: element and attribute names, style words and fragments, values,
// separators, entities and XML punctuation. The writer and the reader use these shared strings rather
// than literals of their own, so a word is spelt once for both directions.
class VLDSVGKeywordStrings : public platform::Object {
public:
    struct Elements {
        const std::string svg = "svg", defs = "defs", g = "g", path = "path", rect = "rect",
                          circle = "circle", ellipse = "ellipse", line = "line", polyline = "polyline",
                          polygon = "polygon", text = "text", tspan = "tspan", image = "image", use = "use",
                          marker = "marker", clipPath = "clipPath", pattern = "pattern",
                          linearGradient = "linearGradient", radialGradient = "radialGradient", stop = "stop",
                          filter = "filter", feGaussianBlur = "feGaussianBlur",
                          feColorMatrix = "feColorMatrix", feOffset = "feOffset", feMerge = "feMerge",
                          feMergeNode = "feMergeNode", font = "font", fontFace = "font-face", glyph = "glyph",
                          missingGlyph = "missing-glyph", flowRoot = "flowRoot", flowRegion = "flowRegion",
                          flowPara = "flowPara", flowSpan = "flowSpan";
    };
    struct Attributes {
        const std::string id = "id", className = "class", style = "style", d = "d", x = "x", y = "y",
                          dx = "dx", dy = "dy", width = "width", height = "height", rx = "rx", ry = "ry",
                          cx = "cx", cy = "cy", fx = "fx", fy = "fy", r = "r", x1 = "x1", y1 = "y1",
                          x2 = "x2", y2 = "y2", points = "points", transform = "transform",
                          viewBox = "viewBox", preserveAspectRatio = "preserveAspectRatio",
                          version = "version", baseProfile = "baseProfile", xlinkHref = "xlink:href",
                          xmlSpace = "xml:space", offset = "offset", gradientUnits = "gradientUnits",
                          gradientTransform = "gradientTransform", spreadMethod = "spreadMethod",
                          patternUnits = "patternUnits", clipPathUnits = "clipPathUnits",
                          markerUnits = "markerUnits", markerWidth = "markerWidth",
                          markerHeight = "markerHeight", orient = "orient", refX = "refX", refY = "refY",
                          in = "in", result = "result", type = "type", values = "values",
                          stdDeviation = "stdDeviation", unicode = "unicode", horizAdvX = "horiz-adv-x",
                          unitsPerEm = "units-per-em", fontFamily = "font-family",
                          underlinePosition = "underline-position",
                          underlineThickness = "underline-thickness", kerning = "kerning", rotate = "rotate";
    };
    // Used as attribute names and inside style texts.
    struct StyleProperties {
        const std::string fill = "fill", stroke = "stroke", strokeWidth = "stroke-width", opacity = "opacity",
                          fillOpacity = "fill-opacity", strokeOpacity = "stroke-opacity",
                          clipPath = "clip-path", clipRule = "clip-rule", stopColor = "stop-color",
                          stopOpacity = "stop-opacity", fontSize = "font-size", fontWeight = "font-weight",
                          fontStyle = "font-style", textAnchor = "text-anchor",
                          textDecoration = "text-decoration", baselineShift = "baseline-shift",
                          display = "display", color = "color";
    };
    struct StyleFragments {
        const std::string fill = "fill:", fillNone = "fill:none", fillOpacity = "fill-opacity:",
                          fillRule = "fill-rule:", stroke = "stroke:", strokeNone = "stroke:none",
                          strokeOpacity = "stroke-opacity:", strokeWidth = "stroke-width:",
                          strokeLinecap = "stroke-linecap:", strokeLinejoin = "stroke-linejoin:",
                          strokeMiterlimit = "stroke-miterlimit:",
                          fillNoneStrokeNone = "fill:none;stroke:none", overflowVisible = "overflow:visible";
    };
    struct Values {
        const std::string none = "none", black = "black", butt = "butt", square = "square", round = "round",
                          miter = "miter", bevel = "bevel", evenodd = "evenodd", nonzero = "nonzero",
                          userSpaceOnUse = "userSpaceOnUse", objectBoundingBox = "objectBoundingBox",
                          pad = "pad", reflect = "reflect", repeat = "repeat", matrix = "matrix",
                          sourceGraphic = "SourceGraphic", sourceAlpha = "SourceAlpha", normal = "normal",
                          bold = "bold", italic = "italic", underline = "underline", overline = "overline",
                          lineThrough = "line-through", automatic = "auto", preserve = "preserve",
                          inherit = "inherit", currentColor = "currentColor", png = "png", yes = "true",
                          no = "false", zero = "0", zeroPointZero = "0.0", onePointZero = "1.0",
                          version11 = "1.1", version12 = "1.2", basic = "basic", tiny = "tiny";
    };
    // Font families the reader recognises.
    struct FontFamilies {
        const std::string times = "Times", helvetica = "Helvetica", appleChancery = "Apple Chancery",
                          copperplate = "Copperplate", courier = "Courier", symbol = "symbol";
    };
    // Keys of our own that the reader keeps a size under.
    struct Keys {
        const std::string holdWidth = "vldSVGHoldWidth", holdHeight = "vldSVGHoldHeight";
    };
    struct Tokens {
        const std::string url = "url(", openParenthesis = "(", closeParenthesis = ")", semicolon = ";",
                          colon = ":", comma = ",", period = ".", closePath = "z", tab = "\t",
                          // The writer's separator between an attribute's name and its value, and the
                          // reader's copy of it.
            attributeSeparator = "=", readerSeparator = "=", singleQuote = "'", doubleQuote = "\"",
                          empty = "", space = " ",
                          // One level of nesting in tidy output.
            indentStep = "   ";
    };
    struct Entities {
        const std::string lessThan = "&lt;", ampersand = "&amp;", greaterThan = "&gt;", quote = "&quot;",
                          apostrophe = "&apos;", space = "&#x20;";
    };
    struct Punctuation {
        const std::string tagOpen = "<", tagClose = ">", closingTagOpen = "</", emptyTagClose = "/>",
                          slash = "/", commentOpen = "<!--", commentClose = " -->", lineFeed = "\n",
                          carriageReturn = "\r";
    };

    const Elements element{};
    const Attributes attribute{};
    const StyleProperties styleProperty{};
    const StyleFragments styleFragment{};
    const Values value{};
    const FontFamilies fontFamily{};
    const Keys key{};
    const Tokens token{};
    const Entities entity{};
    const Punctuation xml{};
    // The comment line at the top of every SVG file, with the empty line after it.
    const std::string headerComment =
        "<!-- Created with Velonmar for Mac ( https://www.tobrenn.com ) -->\n\n";
};

// Creates the shared vocabulary; the program's entry calls it once before anything else runs. A later
// call finds it made and returns at once.
void setUpSVGKeywordStrings();
// The shared vocabulary, set up on first use when the program's entry did not (tests, tools).
const VLDSVGKeywordStrings& svgKeywordStrings();
