#include "exchange/VLDXMLParserDelegate.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/ExchangeText.h"
#include "foundation/VLDErrorCatalogue.h"
#include "geometry/VLDSVGPathData.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Color;
using platform::Point;
using platform::Ref;

namespace {

// A drawing without a size of its own gets a letter page.
constexpr platform::Size kFallbackDrawingSize{612, 792};
// Sizes beyond this (points) are taken as missing: no page is that large.
constexpr double kMaxDrawingSide = 1.0e6;
constexpr double kPointsPerPica = 12;
constexpr double kMillimetresPerInch = 25.4;

// Elements whose content is never drawn.
constexpr std::string_view kUndrawnElements[] = {
    "defs",           "symbol",         "clipPath", "mask",   "pattern",       "marker",
    "linearGradient", "radialGradient", "filter",   "style",  "metadata",      "title",
    "desc",           "text",           "use",      "switch", "foreignObject", "script"};

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};
// The common keyword colours; others read as black.
constexpr NamedColor kNamedColors[] = {
    {"black", 0x000000},   {"white", 0xffffff},   {"red", 0xff0000},       {"green", 0x008000},
    {"blue", 0x0000ff},    {"yellow", 0xffff00},  {"cyan", 0x00ffff},      {"aqua", 0x00ffff},
    {"magenta", 0xff00ff}, {"fuchsia", 0xff00ff}, {"gray", 0x808080},      {"grey", 0x808080},
    {"silver", 0xc0c0c0},  {"maroon", 0x800000},  {"olive", 0x808000},     {"lime", 0x00ff00},
    {"navy", 0x000080},    {"purple", 0x800080},  {"teal", 0x008080},      {"orange", 0xffa500},
    {"brown", 0xa52a2a},   {"pink", 0xffc0cb},    {"lightgray", 0xd3d3d3}, {"darkgray", 0xa9a9a9},
};

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

const std::string* attribute(const platform::XmlParserDelegate::Attributes& attributes,
                             std::string_view name) {
    for (const auto& [key, value] : attributes)
        if (key == name)
            return &value;
    return nullptr;
}

// The numbers of a list separated by blanks and commas; false at anything else.
bool numberList(std::string_view text, std::vector<double>* numbers) {
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            ++at;
            continue;
        }
        const std::string_view rest = text.substr(at);
        const double value = platform::stringDoubleValue(rest);
        // The number's extent: sign, digits, point, exponent.
        std::size_t length = 0;
        if (length < rest.size() && (rest[length] == '+' || rest[length] == '-'))
            ++length;
        bool digits = false;
        while (length < rest.size() &&
               (std::isdigit(static_cast<unsigned char>(rest[length])) || rest[length] == '.')) {
            digits = true;
            ++length;
        }
        if (digits && length < rest.size() && (rest[length] == 'e' || rest[length] == 'E')) {
            std::size_t e = length + 1;
            if (e < rest.size() && (rest[e] == '+' || rest[e] == '-'))
                ++e;
            if (e < rest.size() && std::isdigit(static_cast<unsigned char>(rest[e]))) {
                length = e;
                while (length < rest.size() && std::isdigit(static_cast<unsigned char>(rest[length])))
                    ++length;
            }
        }
        if (!digits || !std::isfinite(value))
            return false;
        numbers->push_back(value);
        at += length;
    }
    return true;
}

// A length in points: plain numbers and "px" are pixels; nothing for what is no length.
std::optional<double> lengthInPoints(std::string_view text, double pixelScale) {
    text = exchangeTrimmed(text);
    if (text.empty())
        return std::nullopt;
    const double value = platform::stringDoubleValue(text);
    std::size_t end = 0;
    while (end < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' || text[end] == '-' ||
            text[end] == '+' || text[end] == 'e' || text[end] == 'E'))
        ++end;
    if (end == 0 || !std::isfinite(value))
        return std::nullopt;
    const std::string unit = lowered(exchangeTrimmed(text.substr(end)));
    if (unit.empty() || unit == "px")
        return value * pixelScale;
    if (unit == "pt")
        return value;
    if (unit == "pc")
        return value * kPointsPerPica;
    if (unit == "in")
        return value * platform::kPointsPerInch;
    if (unit == "mm")
        return value * platform::kPointsPerInch / kMillimetresPerInch;
    if (unit == "cm")
        return value * platform::kPointsPerInch * 10 / kMillimetresPerInch;
    return std::nullopt;
}

// A coordinate attribute in user units; 0 when absent.
double userNumber(const platform::XmlParserDelegate::Attributes& attributes, std::string_view name) {
    const std::string* text = attribute(attributes, name);
    if (!text)
        return 0;
    const std::optional<double> value = lengthInPoints(*text, 1.0);
    return value ? *value : 0;
}

std::optional<Ref<const Color>> parsedColor(std::string_view text, bool* none) {
    *none = false;
    text = exchangeTrimmed(text);
    const std::string lower = lowered(text);
    if (lower == "none" || lower == "transparent") {
        *none = true;
        return Ref<const Color>();
    }
    if (!lower.empty() && lower[0] == '#') {
        const std::string hex = lower.substr(1);
        if (hex.size() != 3 && hex.size() != 6)
            return std::nullopt;
        if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
            return std::nullopt;
        unsigned value = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
        if (hex.size() == 3)
            value = ((value >> 8) & 0xf) * 0x110000 + ((value >> 4) & 0xf) * 0x1100 + (value & 0xf) * 0x11;
        return Color::deviceRGB(((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0,
                                (value & 0xff) / 255.0);
    }
    if (lower.starts_with("rgb(") && lower.ends_with(")")) {
        std::string inner = lower.substr(4, lower.size() - 5);
        const bool percent = inner.find('%') != std::string::npos;
        std::replace(inner.begin(), inner.end(), '%', ' ');
        std::vector<double> parts;
        if (!numberList(inner, &parts) || parts.size() != 3)
            return std::nullopt;
        const double scale = percent ? 100.0 : 255.0;
        return Color::deviceRGB(std::clamp(parts[0] / scale, 0.0, 1.0),
                                std::clamp(parts[1] / scale, 0.0, 1.0),
                                std::clamp(parts[2] / scale, 0.0, 1.0));
    }
    if (lower.starts_with("url(")) {
        // Gradients and patterns are not read: a fallback colour after the reference stands in, else grey.
        const std::size_t close = lower.find(')');
        if (close != std::string::npos && !exchangeTrimmed(std::string_view(lower).substr(close + 1)).empty())
            return parsedColor(std::string_view(lower).substr(close + 1), none);
        return Color::deviceRGB(0.5, 0.5, 0.5);
    }
    for (const NamedColor& named : kNamedColors)
        if (named.name == lower)
            return Color::deviceRGB(((named.rgb >> 16) & 0xff) / 255.0, ((named.rgb >> 8) & 0xff) / 255.0,
                                    (named.rgb & 0xff) / 255.0);
    if (lower == "currentcolor" ||
        std::all_of(lower.begin(), lower.end(), [](unsigned char c) { return std::isalpha(c); }))
        return Color::black();
    return std::nullopt;
}

// The transform list of a "transform" attribute, the first function outermost; nothing when malformed.
std::optional<AffineTransform> parsedTransform(std::string_view text) {
    AffineTransform result;
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ','))
            ++at;
        if (at >= text.size())
            return result;
        const std::size_t open = text.find('(', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find(')', open);
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string name(exchangeTrimmed(text.substr(at, open - at)));
        std::vector<double> v;
        if (!numberList(text.substr(open + 1, close - open - 1), &v))
            return std::nullopt;
        AffineTransform step;
        if (name == "matrix" && v.size() == 6) {
            step.setTransformStruct({v[0], v[1], v[2], v[3], v[4], v[5]});
        } else if (name == "translate" && (v.size() == 1 || v.size() == 2)) {
            step = AffineTransform::translation(v[0], v.size() == 2 ? v[1] : 0);
        } else if (name == "scale" && (v.size() == 1 || v.size() == 2)) {
            step = AffineTransform::scaling(v[0], v.size() == 2 ? v[1] : v[0]);
        } else if (name == "rotate" && (v.size() == 1 || v.size() == 3)) {
            const double cx = v.size() == 3 ? v[1] : 0;
            const double cy = v.size() == 3 ? v[2] : 0;
            step = AffineTransform::translation(-cx, -cy);
            step.appendTransform(AffineTransform::rotationByDegrees(v[0]));
            step.appendTransform(AffineTransform::translation(cx, cy));
        } else if ((name == "skewX" || name == "skewY") && v.size() == 1) {
            const double t = std::tan(v[0] * std::numbers::pi / 180);
            step.setTransformStruct(name == "skewX" ? platform::AffineTransformStruct{1, 0, t, 1, 0, 0}
                                                    : platform::AffineTransformStruct{1, t, 0, 1, 0, 0});
        } else {
            return std::nullopt;
        }
        // Later functions act first.
        result.prependTransform(step);
        at = close + 1;
    }
}

// Reads one presentation property into the style; false for a value that cannot be read.
bool applyProperty(VLDXMLParserDelegate::Style& style, std::string_view name, std::string_view value) {
    value = exchangeTrimmed(value);
    bool none = false;
    if (name == "fill" || name == "stroke") {
        if (value == "inherit")
            return true;
        const std::optional<Ref<const Color>> color = parsedColor(value, &none);
        if (!color)
            return false;
        (name == "fill" ? style.fill : style.stroke) = *color;
        return true;
    }
    const auto number = [&](double* slot) {
        const std::optional<double> read = lengthInPoints(value, 1.0);
        if (read)
            *slot = *read;
        return read.has_value() || value == "inherit";
    };
    if (name == "stroke-width")
        return number(&style.strokeWidth);
    if (name == "opacity")
        return number(&style.opacity);
    if (name == "fill-opacity")
        return number(&style.fillOpacity);
    if (name == "stroke-opacity")
        return number(&style.strokeOpacity);
    if (name == "fill-rule") {
        style.evenOdd = value == "evenodd";
        return true;
    }
    // Other properties are not drawn.
    return true;
}

bool applyStyleAttributes(VLDXMLParserDelegate::Style& style,
                          const platform::XmlParserDelegate::Attributes& attributes) {
    for (const auto& [name, value] : attributes)
        if (name != "style" && !applyProperty(style, name, value))
            return false;
    if (const std::string* declarations = attribute(attributes, "style")) {
        std::string_view rest = *declarations;
        while (!rest.empty()) {
            const std::size_t end = rest.find(';');
            const std::string_view declaration = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            const std::size_t colon = declaration.find(':');
            if (colon == std::string_view::npos) {
                if (!exchangeTrimmed(declaration).empty())
                    return false;
                continue;
            }
            if (!applyProperty(style, exchangeTrimmed(declaration.substr(0, colon)),
                               declaration.substr(colon + 1)))
                return false;
        }
    }
    return true;
}

Ref<const Color> withAlpha(const Ref<const Color>& color, double alpha) {
    if (!color || alpha >= 1)
        return color;
    double rgba[4] = {0, 0, 0, 1};
    color->getRGBA(rgba);
    return Color::deviceRGB(rgba[0], rgba[1], rgba[2], rgba[3] * std::clamp(alpha, 0.0, 1.0));
}

// How much the transform stretches lengths, for line widths.
double lengthScale(const AffineTransform& t) {
    const platform::AffineTransformStruct m = t.transformStruct();
    return std::sqrt(std::fabs(m.m11 * m.m22 - m.m12 * m.m21));
}

} // namespace

VLDXMLParserDelegate::VLDXMLParserDelegate(std::string fileURL, VLDSVGReadSettings settings)
    : url(std::move(fileURL)), readSettings(settings) {}

VLDXMLParserDelegate::~VLDXMLParserDelegate() = default;

void VLDXMLParserDelegate::clearForSecondPass() {
    error = nullptr;
    images = 0;
    depth = 0;
    skipDepth = 0;
    rootSeen = false;
    frames.clear();
    layers.clear();
    looseLayer = nullptr;
    groupLayer = nullptr;
}

std::vector<Ref<VLDLayer>> VLDXMLParserDelegate::parserResultLayers() const {
    std::vector<Ref<VLDLayer>> result(layers.rbegin(), layers.rend());
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i]->setLayerState(i == 0 ? VLDLayer::kLayerStateActive : VLDLayer::kLayerStateOn);
    return result;
}

bool VLDXMLParserDelegate::fail(bool (*catalogueError)(Ref<const platform::ErrorInfo>*)) {
    Ref<const platform::ErrorInfo> made;
    catalogueError(&made);
    return fail(std::move(made));
}

bool VLDXMLParserDelegate::fail(Ref<const platform::ErrorInfo> value) {
    if (!error)
        error = std::move(value);
    if (parser)
        parser->abortParsing();
    return false;
}

void VLDXMLParserDelegate::didStartElement(std::string_view name, const Attributes& attributes) {
    ++depth;
    if (error || skipDepth != 0)
        return;
    if (!rootSeen) {
        if (name != "svg") {
            fail(&svgParseError);
            return;
        }
        rootSeen = true;
        startRoot(attributes);
        return;
    }
    if (std::find(std::begin(kUndrawnElements), std::end(kUndrawnElements), name) !=
        std::end(kUndrawnElements)) {
        skipDepth = depth;
        return;
    }
    if (name == "image") {
        ++images;
        skipDepth = depth;
        return;
    }
    if (name == "g" || name == "svg" || name == "a") {
        startGroup(attributes);
        return;
    }
    addShape(name, attributes);
    // A shape's children (animations and the like) are not drawn.
    skipDepth = depth;
}

void VLDXMLParserDelegate::didEndElement(std::string_view) {
    if (skipDepth == depth)
        skipDepth = 0;
    else if (skipDepth == 0 && !frames.empty() && frames.back().depth == depth)
        frames.pop_back();
    if (groupLayer && depth == groupLayerDepth)
        groupLayer = nullptr;
    --depth;
}

void VLDXMLParserDelegate::startRoot(const Attributes& attributes) {
    const double scale = readSettings.pixelScale;
    std::optional<double> width = attribute(attributes, "width")
                                      ? lengthInPoints(*attribute(attributes, "width"), scale)
                                      : std::nullopt;
    std::optional<double> height = attribute(attributes, "height")
                                       ? lengthInPoints(*attribute(attributes, "height"), scale)
                                       : std::nullopt;
    std::vector<double> box;
    const std::string* viewBox = attribute(attributes, "viewBox");
    const bool hasBox = viewBox && numberList(*viewBox, &box) && box.size() == 4 && box[2] > 0 && box[3] > 0;
    if (hasBox) {
        if (!width)
            width = box[2] * scale;
        if (!height)
            height = box[3] * scale;
    }
    const auto usable = [](std::optional<double> side) {
        return side && *side > 0 && *side <= kMaxDrawingSide;
    };
    drawingSize = usable(width) && usable(height) ? platform::Size{*width, *height} : kFallbackDrawingSize;

    Frame root;
    // User units to points: the view box fills the drawing, or pixels scale by the read's pixel size.
    if (hasBox) {
        root.transform = AffineTransform::translation(-box[0], -box[1]);
        root.transform.appendTransform(
            AffineTransform::scaling(drawingSize.width / box[2], drawingSize.height / box[3]));
    } else {
        root.transform = AffineTransform::scaling(scale, scale);
    }
    root.style.fill = Color::black();
    if (!applyStyleAttributes(root.style, attributes)) {
        fail(&svgBadStyleError);
        return;
    }
    root.depth = depth;
    frames.push_back(root);
}

bool VLDXMLParserDelegate::frameForElement(const Attributes& attributes, Frame* frame) {
    *frame = frames.back();
    if (!applyStyleAttributes(frame->style, attributes))
        return fail(&svgBadStyleError);
    if (const std::string* transform = attribute(attributes, "transform")) {
        const std::optional<AffineTransform> own = parsedTransform(*transform);
        if (!own)
            return fail(&svgTransformError);
        frame->transform.prependTransform(*own);
    }
    return true;
}

void VLDXMLParserDelegate::startGroup(const Attributes& attributes) {
    Frame frame;
    if (!frameForElement(attributes, &frame))
        return;
    frame.depth = depth;
    frames.push_back(frame);
    // A group directly inside the drawing is a layer.
    if (depth == 2 && !groupLayer) {
        groupLayer = platform::make<VLDLayer>();
        const std::string* id = attribute(attributes, "id");
        groupLayer->setLayerName(id && !id->empty() ? *id : "Layer " + std::to_string(layers.size() + 1));
        groupLayer->setLayerLoaded(true);
        groupLayerDepth = depth;
        layers.push_back(groupLayer);
    }
}

void VLDXMLParserDelegate::addShape(std::string_view name, const Attributes& attributes) {
    Frame frame;
    if (!frameForElement(attributes, &frame))
        return;
    Ref<BezierPath> path = BezierPath::path();
    if (name == "path") {
        const std::string* data = attribute(attributes, "d");
        std::uint64_t kinds = 0;
        Ref<const platform::ErrorInfo> pathError;
        if (data && !appendSVGPathData(*data, *path, kinds, &pathError, 1.0)) {
            fail(pathError ? pathError : Ref<const platform::ErrorInfo>());
            if (!error)
                fail(&svgGeometryError);
            return;
        }
    } else if (name == "rect") {
        const platform::Rect r =
            platform::makeRect(userNumber(attributes, "x"), userNumber(attributes, "y"),
                               userNumber(attributes, "width"), userNumber(attributes, "height"));
        double rx = userNumber(attributes, "rx");
        double ry = userNumber(attributes, "ry");
        if (!attribute(attributes, "ry"))
            ry = rx;
        if (!attribute(attributes, "rx"))
            rx = ry;
        if (r.size.width <= 0 || r.size.height <= 0)
            return;
        path = rx > 0 || ry > 0 ? BezierPath::pathWithRoundedRect(r, std::min(rx, r.size.width / 2),
                                                                  std::min(ry, r.size.height / 2))
                                : BezierPath::pathWithRect(r);
    } else if (name == "circle" || name == "ellipse") {
        const double cx = userNumber(attributes, "cx");
        const double cy = userNumber(attributes, "cy");
        const double rx = name == "circle" ? userNumber(attributes, "r") : userNumber(attributes, "rx");
        const double ry = name == "circle" ? rx : userNumber(attributes, "ry");
        if (rx <= 0 || ry <= 0)
            return;
        path = BezierPath::pathWithOvalInRect(platform::makeRect(cx - rx, cy - ry, 2 * rx, 2 * ry));
    } else if (name == "line") {
        path->moveTo({userNumber(attributes, "x1"), userNumber(attributes, "y1")});
        path->lineTo({userNumber(attributes, "x2"), userNumber(attributes, "y2")});
    } else if (name == "polyline" || name == "polygon") {
        std::vector<double> numbers;
        const std::string* points = attribute(attributes, "points");
        if (points && !numberList(*points, &numbers)) {
            fail(&svgPointsIllegalCharacterError);
            return;
        }
        if (numbers.size() % 2 != 0) {
            fail(&svgOddPointCountError);
            return;
        }
        std::vector<Point> list;
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
            list.push_back({numbers[i], numbers[i + 1]});
        if (list.size() < 2)
            return;
        if (name == "polygon")
            svgClosedLoadPoints(*path, list);
        else
            svgLoadPoints(*path, list);
    } else {
        // Elements this reader does not know are passed over.
        return;
    }
    if (path->isEmpty())
        return;
    path->transformUsing(frame.transform);
    const platform::Rect bounds = path->bounds();
    if (!std::isfinite(bounds.origin.x) || !std::isfinite(bounds.origin.y) ||
        !std::isfinite(bounds.size.width) || !std::isfinite(bounds.size.height)) {
        fail(&svgGeometryError);
        return;
    }

    const Style& s = frame.style;
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    const bool open = name == "line" || name == "polyline";
    style->setDrawsFill(s.fill && !open);
    if (s.fill)
        style->setFillColor(withAlpha(s.fill, s.opacity * s.fillOpacity));
    style->setDrawsLine(static_cast<bool>(s.stroke) && s.strokeWidth > 0);
    if (s.stroke)
        style->setLineColor(withAlpha(s.stroke, s.opacity * s.strokeOpacity));
    style->setLineWidth(std::max(0.0, s.strokeWidth * lengthScale(frame.transform)));
    style->setVLDWindingRule(s.evenOdd ? kWindingRuleEvenOdd : kWindingRuleNonZero);
    const Ref<VLDBezier> graphic =
        platform::make<VLDBezier>(VLDGraphicStyle::withGraphicStyle(*style), nullptr, nullptr);
    graphic->setBezPath(path);
    addGraphic(graphic);
}

void VLDXMLParserDelegate::addGraphic(const Ref<VLDGraphic>& graphic) {
    VLDLayer* layer = groupLayer.get();
    if (!layer) {
        // Loose graphics between groups keep their place in the stack of layers.
        if (!looseLayer || layers.empty() || layers.back() != looseLayer) {
            looseLayer = platform::make<VLDLayer>();
            looseLayer->setLayerName("Layer " + std::to_string(layers.size() + 1));
            looseLayer->setLayerLoaded(true);
            layers.push_back(looseLayer);
        }
        layer = looseLayer.get();
    }
    layer->addGraphic(graphic);
}
