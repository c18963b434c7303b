/*
 * Turns a paint-order value into a bottom-first list of graphics. The value is parsed into a full
 * order of three layers, falling back to the usual one, and the shape is then either placed whole
 * or split into a filling part and a stroking copy, with the markers put in at their own layer.
 * Splitting changes the style of the shape passed in, so its first style is held until both parts
 * are made.
 */
#include "exchange/svg/reader/VLDSVGPaintOrder.h"

#include "attributes/VLDGraphicStyle.h"
#include "model/VLDGraphic.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

using platform::Ref;

namespace svgpaintorderdetail {

enum class Layer { fill, stroke, markers };
constexpr std::array<Layer, 3> kUsualOrder{Layer::fill, Layer::stroke, Layer::markers};

// The three layers in the order the value names them; nothing for a value that does not read.
std::optional<std::array<Layer, 3>> layersOf(std::string_view value) {
    std::array<Layer, 3> order{};
    std::size_t count = 0;
    // Looks only at the part filled so far, and gives order.begin() + count for a layer not yet
    // named. The unfilled slots are zero, which equals Layer::fill, so a search of the whole array
    // would find a fill that nobody named.
    const auto named = [&](Layer layer) { return std::find(order.begin(), order.begin() + count, layer); };
    std::size_t i = 0;
    while (i < value.size()) {
        if (value[i] == ' ' || value[i] == '\t' || value[i] == '\n' || value[i] == '\r') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < value.size() && value[end] != ' ' && value[end] != '\t' && value[end] != '\n' &&
               value[end] != '\r')
            ++end;
        const std::string_view word = value.substr(i, end - i);
        i = end;
        if (word == "normal" && count == 0 && value.find_first_not_of(" \t\r\n", i) == std::string_view::npos)
            return std::nullopt;
        const std::optional<Layer> layer = word == "fill"      ? std::optional(Layer::fill)
                                           : word == "stroke"  ? std::optional(Layer::stroke)
                                           : word == "markers" ? std::optional(Layer::markers)
                                                               : std::nullopt;
        // A word of its own kind, or a name given twice, makes the value unreadable.
        if (!layer || named(*layer) != order.begin() + count)
            return std::nullopt;
        // The refusal of repeats above also keeps count at three or less, so this write stays
        // inside the array.
        order[count++] = *layer;
    }
    if (count == 0)
        return std::nullopt;
    // Layers left out follow in the usual order: "stroke" gives stroke, fill, markers, and
    // "markers" gives markers, fill, stroke.
    for (const Layer layer : {Layer::fill, Layer::stroke, Layer::markers})
        if (named(layer) == order.begin() + count)
            order[count++] = layer;
    return order;
}

// The part of shape that paints only its fill, or only its stroke: the fill part is the shape itself.
Ref<VLDGraphic> paintingOnly(const Ref<VLDGraphic>& shape, const VLDGraphicStyle& shapeStyle, bool fill,
                             const std::function<void(VLDGraphic&)>& tagGraphic) {
    // The copy may be taken after the shape has already become fill-only, so both parts get their
    // style from shapeStyle and not from the graphic.
    const Ref<VLDGraphic> part = fill ? shape : shape->copy();
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(shapeStyle);
    if (fill)
        style->setDrawsLine(false);
    else
        style->setDrawsFill(false);
    part->setGraphicStyle(style);
    if (!fill)
        tagGraphic(*part);
    return part;
}

} // namespace svgpaintorderdetail

using namespace svgpaintorderdetail;

std::vector<Ref<VLDGraphic>> svgPaintOrdered(const Ref<VLDGraphic>& shape,
                                             std::vector<Ref<VLDGraphic>> markers,
                                             std::string_view paintOrder,
                                             const std::function<void(VLDGraphic&)>& tagGraphic) {
    const std::array<Layer, 3> order = layersOf(paintOrder).value_or(kUsualOrder);
    const auto position = [&](Layer layer) {
        return std::find(order.begin(), order.end(), layer) - order.begin();
    };
    // The style as the shape came, before its parts take theirs.
    const Ref<const VLDGraphicStyle> shapeStyle = shape->graphicStyle();
    // A shape with no style, or one that paints only a fill or only a stroke, has nothing to
    // split.
    const bool both = shapeStyle && shapeStyle->drawsLine() && shapeStyle->drawsFill();
    // One graphic paints both when its stroke follows its fill with no markers between them.
    const bool together = !both || position(Layer::stroke) == position(Layer::fill) + 1 ||
                          (markers.empty() && position(Layer::fill) < position(Layer::stroke));
    std::vector<Ref<VLDGraphic>> painted;
    bool shapePlaced = false;
    // For a shape that paints both, "stroke" gives the stroking copy, the shape, then the markers.
    // "fill markers stroke" gives the shape, the markers, then the copy, or just the shape when
    // there are no markers.
    for (const Layer layer : order) {
        if (layer == Layer::markers) {
            painted.insert(painted.end(), markers.begin(), markers.end());
        } else if (!together) {
            // Not being together implies both, so shapeStyle is not null here.
            painted.push_back(paintingOnly(shape, *shapeStyle, layer == Layer::fill, tagGraphic));
        } else if (!shapePlaced) {
            // Fill and stroke each reach this branch, and the flag keeps the shape from being
            // listed twice.
            painted.push_back(shape);
            shapePlaced = true;
        }
    }
    return painted;
}

// Compares positions in the completed order, so "markers" alone gives false and "markers stroke"
// gives true.
bool svgPaintOrderStrokesFirst(std::string_view paintOrder) {
    const std::array<Layer, 3> order = layersOf(paintOrder).value_or(kUsualOrder);
    return std::find(order.begin(), order.end(), Layer::stroke) <
           std::find(order.begin(), order.end(), Layer::fill);
}
