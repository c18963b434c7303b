#pragma once

#include "platform/AffineTransform.h"
#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/XmlParser.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDLayer;
class VLDGraphic;
namespace platform {
class Color;
}

// The settings of one SVG read, set by the reading operation before it parses: two documents may read SVG
// at once, so nothing of it is process-wide.
struct VLDSVGReadSettings {
    // Detected-generator codes.
    static constexpr std::int32_t kGeneratorUnknown = 114368;
    // Points per SVG pixel (0.8 or 1.0).
    double pixelScale = 1.0;
    std::int32_t generatorCode = kGeneratorUnknown;
};

// Builds a drawing from SVG as the XML parser reports it: paths, rectangles, circles, ellipses, lines,
// polylines and polygons, with their fill and stroke colours, widths, opacities and transforms, become path
// graphics; each group at the top level becomes a layer (named by its id), and graphics outside
// groups go to a layer of their own. Definitions, clipping, text and images are not drawn (images are
// counted). The first error ends the parse.
class VLDXMLParserDelegate : public platform::XmlParserDelegate {
public:
    VLDXMLParserDelegate(std::string fileURL, VLDSVGReadSettings settings);
    ~VLDXMLParserDelegate() override;

    // The parser to stop on an error; set before parsing.
    void setParser(platform::XmlParser* value) { parser = value; }

    const platform::Ref<const platform::ErrorInfo>& delegateParsingError() const { return error; }
    // Nothing read needs a second pass: definitions and style sheets are not substituted.
    bool secondPassNeeded() const { return false; }
    void clearForSecondPass();
    platform::Size svgDrawingSize() const { return drawingSize; }
    // Top layer first.
    std::vector<platform::Ref<VLDLayer>> parserResultLayers() const;
    std::int64_t svgPagesAcross() const { return 1; }
    std::int64_t svgPagesDown() const { return 1; }
    std::int64_t imageCountParser() const { return images; }

    void didStartElement(std::string_view name, const Attributes& attributes) override;
    void didEndElement(std::string_view name) override;

    struct Style {
        // Null for none.
        platform::Ref<const platform::Color> fill;
        platform::Ref<const platform::Color> stroke;
        double strokeWidth = 1;
        double opacity = 1;
        double fillOpacity = 1;
        double strokeOpacity = 1;
        bool evenOdd = false;
    };

private:
    struct Frame {
        Style style;
        platform::AffineTransform transform;
        // The depth of the element that set it up.
        std::size_t depth = 0;
    };

    void startRoot(const Attributes& attributes);
    // The parent's style and transform with the element's own; false after failing on a bad one.
    bool frameForElement(const Attributes& attributes, Frame* frame);
    void startGroup(const Attributes& attributes);
    void addShape(std::string_view name, const Attributes& attributes);
    bool fail(bool (*catalogueError)(platform::Ref<const platform::ErrorInfo>*));
    bool fail(platform::Ref<const platform::ErrorInfo> value);
    void addGraphic(const platform::Ref<VLDGraphic>& graphic);

    std::string url;
    VLDSVGReadSettings readSettings;
    platform::XmlParser* parser = nullptr;
    platform::Ref<const platform::ErrorInfo> error;
    platform::Size drawingSize;
    std::int64_t images = 0;
    std::size_t depth = 0;
    // Depth of the element whose content is not drawn (definitions and the like); 0 for none.
    std::size_t skipDepth = 0;
    bool rootSeen = false;
    std::vector<Frame> frames;
    // Bottom layer first, as they are read; the layer of loose graphics is made when one comes.
    std::vector<platform::Ref<VLDLayer>> layers;
    platform::Ref<VLDLayer> looseLayer;
    // The layer of the top-level group being read; null outside one.
    platform::Ref<VLDLayer> groupLayer;
    std::size_t groupLayerDepth = 0;
};
