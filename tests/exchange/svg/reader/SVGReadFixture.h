/*
 * Parses SVG text held in memory and keeps both the resulting layers and the delegate, which tests
 * ask for errors, warnings and counts. readSVG fills a Read; its layers stay empty when parsing
 * fails or the delegate reports an error, so paths() then finds nothing and errorCode() tells why.
 */
#pragma once

// Reads SVG text the way the document's read operation does: one pass, and a second when the first asks.

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/svg/reader/VLDXMLParserDelegate.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/XmlParser.h"

#include <memory>
#include <string>
#include <vector>

namespace svgread {

struct Read {
    std::unique_ptr<VLDXMLParserDelegate> delegate;
    bool parsed = false;
    int passes = 0;
    std::vector<platform::Ref<VLDLayer>> layers;

    // Gives 0 when there is no error, so a test can compare with 0 without checking for null.
    std::int64_t errorCode() const {
        return delegate->delegateParsingError() ? delegate->delegateParsingError()->code() : 0;
    }
    // The path graphics of the drawing, top layer first, group members in order.
    std::vector<const VLDBezier*> paths() const {
        std::vector<const VLDBezier*> found;
        // A lambda cannot name itself, so it receives itself as an argument in order to descend
        // into groups within groups.
        const auto walk = [&](const auto& self, const VLDGraphic& graphic) -> void {
            if (const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic))
                found.push_back(bezier);
            else if (const auto* group = dynamic_cast<const VLDGroup*>(&graphic))
                for (const auto& member : group->groupArray())
                    self(self, *member);
        };
        for (const auto& layer : layers)
            for (const auto& graphic : layer->layerGraphics())
                walk(walk, *graphic);
        return found;
    }
};

// The pixelScale argument replaces the value in settings, so a scale set there by the caller has
// no effect.
inline Read readSVG(const std::string& text, double pixelScale = 0.8, VLDSVGReadSettings settings = {}) {
    settings.pixelScale = pixelScale;
    Read read;
    read.delegate = std::make_unique<VLDXMLParserDelegate>("", settings);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    platform::XmlParser first(bytes, read.delegate.get());
    read.delegate->setParser(&first);
    read.parsed = first.parse();
    read.passes = 1;
    if (read.parsed && !read.delegate->delegateParsingError() && read.delegate->secondPassNeeded()) {
        // The same delegate reads the same bytes again, so what the first pass built has to be
        // cleared before the second parser starts.
        read.delegate->clearForSecondPass();
        platform::XmlParser second(bytes, read.delegate.get());
        read.delegate->setParser(&second);
        read.parsed = second.parse();
        read.passes = 2;
    }
    if (read.parsed && !read.delegate->delegateParsingError())
        read.layers = read.delegate->parserResultLayers();
    return read;
}

inline std::int64_t codeOf(const platform::Ref<const platform::ErrorInfo>& error) {
    return error ? error->code() : 0;
}

// A null colour gives four zeros, which cannot be told from a fully transparent black.
inline std::vector<double> rgba(const platform::Ref<const platform::Color>& color) {
    double c[4] = {0, 0, 0, 0};
    if (color)
        color->getRGBA(c);
    return {c[0], c[1], c[2], c[3]};
}

} // namespace svgread
