// SVG drawings read as imports, with the second pass the reading operation runs: every input ends in
// layers of graphics or an error, never both and never neither when the parse failed; the layers' builds
// remake every graphic through its stored form.
#include "FuzzTarget.h"

#include "document/VLDLayer.h"
#include "exchange/svg/reader/VLDXMLParserDelegate.h"

#include "platform/XmlParser.h"

namespace {

// Enough graphics for every seed; the cap itself must hold for any input.
constexpr std::size_t kFuzzMaxGraphics = 20000;

} // namespace

VELONMAR_FUZZ_TARGET(svg_import) {
    VLDSVGReadSettings settings;
    settings.pixelScale = 0.8;
    settings.maxGraphics = kFuzzMaxGraphics;
    VLDXMLParserDelegate delegate("", settings);
    const std::vector<std::uint8_t> bytes(data.begin(), data.end());
    platform::XmlParser parser(bytes, &delegate);
    delegate.setParser(&parser);
    bool parsed = parser.parse();
    fuzz::check(parsed || parser.parserError() || delegate.delegateParsingError(), "a failed parse says why");
    fuzz::check(parser.lineNumber() >= 0, "the line number is never negative");
    if (parsed && !delegate.delegateParsingError() && delegate.secondPassNeeded()) {
        const std::size_t definitions = delegate.drawingDefs().size();
        delegate.clearForSecondPass();
        platform::XmlParser again(bytes, &delegate);
        delegate.setParser(&again);
        parsed = again.parse();
        fuzz::check(parsed || again.parserError() || delegate.delegateParsingError(),
                    "a failed second pass says why");
        fuzz::check(delegate.drawingDefs().size() == definitions, "the second pass gathers no definitions");
    }
    if (!parsed || delegate.delegateParsingError())
        return;
    fuzz::check(delegate.svgPagesAcross() >= 1 && delegate.svgPagesDown() >= 1, "a drawing has a page");
    for (const platform::Ref<VLDLayer>& layer : delegate.parserResultLayers()) {
        fuzz::check(layer->propertyListRepresentation().isDictionary(), "every layer writes its dictionary");
        // As the layer's build takes it: every graphic remade through its stored form.
        const std::size_t made = layer->layerGraphics().size();
        const platform::Ref<VLDLayer> built = platform::make<VLDLayer>();
        built->loadLayerRemakingGraphics(layer->skeletonPropertyListRepresentation(), *layer, nullptr);
        fuzz::check(layer->layerGraphics().empty(), "the build takes the made graphics");
        fuzz::check(built->layerGraphics().size() <= made, "no graphic is remade twice");
        fuzz::check(built->propertyListRepresentation().isDictionary(),
                    "every built layer writes its dictionary");
    }
}
