// SVG drawings read as imports: every input ends in layers of graphics or an error, never both and never
// neither when the parse failed.
#include "FuzzTarget.h"

#include "document/VLDLayer.h"
#include "exchange/VLDXMLParserDelegate.h"

#include "platform/XmlParser.h"

VELONMAR_FUZZ_TARGET(svg_import) {
    VLDXMLParserDelegate delegate("", VLDSVGReadSettings{});
    platform::XmlParser parser(std::vector<std::uint8_t>(data.begin(), data.end()), &delegate);
    delegate.setParser(&parser);
    const bool parsed = parser.parse();
    fuzz::check(parsed || parser.parserError() || delegate.delegateParsingError(), "a failed parse says why");
    fuzz::check(parser.lineNumber() >= 0, "the line number is never negative");
    if (!parsed || delegate.delegateParsingError())
        return;
    for (const platform::Ref<VLDLayer>& layer : delegate.parserResultLayers())
        fuzz::check(layer->propertyListRepresentation().isDictionary(), "every layer writes its dictionary");
}
