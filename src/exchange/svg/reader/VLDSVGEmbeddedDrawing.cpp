#include "exchange/svg/reader/VLDSVGEmbeddedDrawing.h"

#include "document/VLDLayer.h"
#include "exchange/svg/reader/VLDXMLParserDelegate.h"
#include "model/VLDGroup.h"

#include "platform/GzipData.h"

#include <algorithm>
#include <string_view>

namespace {

// The two bytes every gzip stream starts with.
constexpr std::uint8_t kGzipMagic0 = 0x1f;
constexpr std::uint8_t kGzipMagic1 = 0x8b;
// How far into the bytes the root element is looked for.
constexpr std::size_t kSniffedBytes = 4096;

bool isGzip(std::span<const std::uint8_t> bytes) {
    return bytes.size() > 2 && bytes[0] == kGzipMagic0 && bytes[1] == kGzipMagic1;
}

bool startsAsSVG(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                                std::min(bytes.size(), kSniffedBytes));
    const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string_view::npos && text[first] == '<' &&
           text.find("<svg") != std::string_view::npos;
}

} // namespace

bool svgBytesLookLikeDrawing(std::span<const std::uint8_t> bytes) {
    return isGzip(bytes) || startsAsSVG(bytes);
}

std::optional<VLDSVGEmbeddedDrawing> readSVGEmbeddedDrawing(std::span<const std::uint8_t> bytes,
                                                            const VLDSVGReadSettings& settings,
                                                            std::size_t graphicsLeft, std::size_t* bytesLeft,
                                                            std::vector<std::string>* warnings) {
    if (settings.embeddingDepth >= kSVGMostEmbeddingDepth) {
        warnings->push_back("image: an SVG picture nested too deep is not read");
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> expanded;
    if (isGzip(bytes)) {
        expanded = platform::gzipExpandData(bytes, *bytesLeft);
        if (!expanded || !startsAsSVG(*expanded)) {
            warnings->push_back("image: a compressed SVG picture is not read");
            return std::nullopt;
        }
    }
    const std::span<const std::uint8_t> source = expanded ? std::span<const std::uint8_t>(*expanded) : bytes;
    if (source.size() > *bytesLeft) {
        warnings->push_back("image: SVG pictures beyond the file's budget are not read");
        return std::nullopt;
    }
    *bytesLeft -= source.size();
    VLDSVGReadSettings inner = settings;
    ++inner.embeddingDepth;
    inner.maxGraphics = graphicsLeft;
    inner.maxEmbeddedPictureBytes = *bytesLeft;
    inner.recordFontConversions = false;
    // No file name: the picture reads no files beside it.
    VLDXMLParserDelegate delegate("", inner);
    if (!delegate.parseSVGBytes(std::vector<std::uint8_t>(source.begin(), source.end()))) {
        warnings->push_back("image: an SVG picture that does not read is left out");
        return std::nullopt;
    }
    for (const std::string& warning : delegate.importWarnings())
        warnings->push_back(warning);
    // The layers come top first; the group draws the bottom one first.
    std::vector<platform::Ref<VLDGraphic>> members;
    const std::vector<platform::Ref<VLDLayer>> layers = delegate.parserResultLayers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        for (const platform::Ref<VLDGraphic>& graphic : (*layer)->layerGraphics())
            members.push_back(graphic);
    if (members.empty())
        return std::nullopt;
    VLDSVGEmbeddedDrawing drawing{platform::make<VLDGroup>(), delegate.svgDrawingSize()};
    drawing.group->setGroupArray(std::move(members));
    return drawing;
}
